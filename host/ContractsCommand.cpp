/*
 * Prints what the SOAP registries hold for one contract unit or for all of them. RunContracts
 * checks the argument first, then hands over the deployment's namespaces and calls RegisterAll;
 * only after that does PrintUnit look up a unit's interfaces and types, since it reads them from
 * the registries and not from the unit's own tables. Entries the registries don't find are left
 * out without a message. The listing goes to stdout, complaints to stderr.
 */
#include "host/ContractsCommand.h"

#include <cstdio>
#include <exception>
#include <map>

#include "contracts/Namespaces.h"
#include "contracts/RegisterAll.h"
#include "frame/DeploymentSettings.h"
#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/TypeRegistry.h"

namespace host {

namespace {

// One tally per kind, used both for a namespace's row and for the unit's total. The zero
// initialisers let byNamespace create a row on first use that is ready to be counted up.
struct Counts {
    int complexTypes = 0, arrays = 0, enumerations = 0, texts = 0, streams = 0;
};

void PrintInterface(const soap::InterfaceEntry& e) {
    std::printf("  interface %s %s\n", e.Name.c_str(), e.Guid.c_str());
    std::printf("    namespace: %s\n", e.Namespace.c_str());
    // Every contract without an action of its own registers the empty one.
    std::printf("    SOAP action: %s\n", e.SOAPAction.empty() ? "(empty)" : e.SOAPAction.c_str());
    std::printf("    encoding: %s\n", e.WSDLEncoding.empty() ? "(none)" : e.WSDLEncoding.c_str());
    std::printf("    style: %s\n", (e.Options & soap::ioDocument) ? "document" : "rpc");
    std::printf("    operations: %zu\n", e.Methods.size());
    for (const auto& m : e.Methods) {
        std::printf("      %s", m.Name.c_str());
        if (!m.Options.empty() || m.Flags) std::printf(" %s flags %d", m.Options.c_str(), m.Flags);
        std::printf("\n");
        for (const auto& p : m.Params) {
            if (p.Options.empty() && p.Flags == 0)  // a parameter the unit registered nothing for
                std::printf("        %s (no entry)\n", p.Name.c_str());
            else
                std::printf("        %s%s%s flags %d\n", p.Name.c_str(), p.Options.empty() ? "" : " ",
                            p.Options.c_str(), p.Flags);
        }
    }
}

void PrintUnit(const contracts::UnitInfo& unit) {
    // Printed with an explicit length, so the name needs no terminating zero.
    std::printf("unit %.*s\n", static_cast<int>(unit.Name.size()), unit.Name.data());
    for (const auto& intf : unit.Interfaces)
        if (const soap::InterfaceEntry* e = soap::InvRegistry().Find(intf())) PrintInterface(*e);
    std::map<std::string, Counts> byNamespace;
    Counts total;
    for (const auto& t : unit.Types) {
        const soap::RemTypeEntry* e = soap::RemTypeRegistry().Find(t.Info());
        if (!e) continue;
        // The row is created here, before the kind is looked at, so a namespace holding nothing
        // but interface types still prints, as a row of zeros.
        Counts& c = byNamespace[e->URI];
        switch (t.Info().Kind) {
        case soap::TypeKind::Class: ++c.complexTypes, ++total.complexTypes; break;
        case soap::TypeKind::DynArray: ++c.arrays, ++total.arrays; break;
        case soap::TypeKind::Enumeration: ++c.enumerations, ++total.enumerations; break;
        case soap::TypeKind::String: ++c.texts, ++total.texts; break;
        case soap::TypeKind::ByteStream: ++c.streams, ++total.streams; break;
        case soap::TypeKind::Interface: break;
        }
    }
    std::printf("  types by namespace (complex types, arrays, enumerations, text types, byte streams):\n");
    // The map keeps its rows in ascending URI order, so the listing doesn't depend on the order of
    // unit.Types.
    for (const auto& [uri, c] : byNamespace)
        std::printf("    %4d %4d %4d %4d %4d  %s\n", c.complexTypes, c.arrays, c.enumerations, c.texts, c.streams,
                    uri.c_str());
    std::printf("  total: %d complex types, %d arrays, %d enumerations, %d text types, %d byte streams\n",
                total.complexTypes, total.arrays, total.enumerations, total.texts, total.streams);
}

}  // namespace

int RunContracts(const std::vector<std::string>& args) {
    if (args.size() > 1) {
        std::fprintf(stderr, "vorla-host: contracts takes at most one unit\nusage: vorla-host contracts [UNIT]\n");
        return 2;
    }
    // Null stands for every unit. An unknown name returns 2 below, so after that check null can't
    // mean a search that failed.
    const contracts::UnitInfo* only = nullptr;
    if (!args.empty()) {
        for (const contracts::UnitInfo* u : contracts::Units())
            if (u->Name == args[0]) only = u;
        if (!only) {
            std::fprintf(stderr, "vorla-host: unknown contract unit %s; the units are:", args[0].c_str());
            for (const contracts::UnitInfo* u : contracts::Units())
                std::fprintf(stderr, " %.*s", static_cast<int>(u->Name.size()), u->Name.data());
            std::fprintf(stderr, "\n");
            return 2;
        }
    }
    // The namespaces the deployment gives, as the module's start-up sets them.
    try {
        // Has to come before RegisterAll to match the start-up order. An exception here ends the
        // command with 1, with nothing registered or printed.
        for (const auto& [setting, uri] : frame::DeploymentSettings::Load().ServiceNamespaces)
            contracts::SetServiceNamespace(setting, uri);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorla-host: %s\n", e.what());
        return 1;
    }
    contracts::RegisterAll();
    for (const contracts::UnitInfo* u : contracts::Units())
        if (!only || u == only) PrintUnit(*u);
    return 0;
}

}  // namespace host
