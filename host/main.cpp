// vorla-host: a small host application for the module. It creates the Qt
// application, opens the embedded database of its data folder, leaves its
// connection parameters for the module, loads the module, hands it the
// session through DBSync, does what the command line asks, calls LibExit and
// unloads the module before the Qt application goes.
#include "host/CertificatePrint.h"
#include "host/CnabCommand.h"
#include "host/FreightCommand.h"
#include "host/HostOptions.h"
#include "host/HostSession.h"
#include "host/ModuleLoader.h"

#include <QApplication>

#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void printInfo(const host::ModuleLoader& module, host::HostSession& session, int language,
               const std::vector<std::string>& handedOver) {
    std::printf("module: %s\n", module.Path().c_str());
    std::printf("exports:\n");
    for (const auto& name : module.Exports()) std::printf("  %s\n", name.c_str());
    std::printf("session: %s\n", session.DatabasePath().c_str());
    std::printf("  user: %s\n", session.User().c_str());
    std::printf("  company: %lld\n", static_cast<long long>(session.Company()));
    std::printf("  language: %d\n", language);
    std::printf("  parameters taken by DBSync:");
    for (const auto& name : handedOver) std::printf(" %s;", name.c_str());
    std::printf("\n");
}

int run(const host::HostOptions& options) {
    std::optional<host::PrintRequest> print;
    if (options.command == "print") {
        std::string error;
        print = host::ParsePrintArgs(options.commandArgs, error);
        if (!print) {
            std::fprintf(stderr, "vorla-host: %s\nusage: %s\n", error.c_str(), host::PrintUsage());
            return 2;
        }
    }
    std::optional<host::FreightRequest> freight;
    if (options.command == "freight") {
        std::string error;
        freight = host::ParseFreightArgs(options.commandArgs, error);
        if (!freight) {
            std::fprintf(stderr, "vorla-host: %s\nusage: %s\n", error.c_str(), host::FreightUsage());
            return 2;
        }
    }
    const std::string dataDir = options.dataDir.empty() ? host::DefaultDataDir() : options.dataDir;
    host::HostSession session(dataDir);
    const auto handedOver = session.WriteConnectionParameters(options.language);

    host::ModuleLoader module(host::DefaultModulePath());
    // An exception of the module lives in the module's code: its text is
    // copied while the module is still loaded, and the module frees its
    // instances before it is unloaded, also after a failure.
    std::string failure;
    int result = 0;
    try {
        module.DBSync(session.Handle());
        if (session.PendingParameterRows() != 0)
            throw std::runtime_error("the module did not take the connection parameters");
        if (options.command == "info") printInfo(module, session, options.language, handedOver);
        if (print) result = host::RunPrint(*print, [&](const char* name) { return module.Symbol(name); }, session.Handle());
        if (freight) result = host::RunFreight(*freight, [&](const char* name) { return module.Symbol(name); });
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unexpected error in the module";
    }
    if (!failure.empty()) {
        try {
            module.LibExit();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "vorla-host: LibExit: %s\n", e.what());
        }
        throw std::runtime_error(failure);
    }
    try {
        module.LibExit();
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("LibExit: ") + e.what());
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const std::optional<host::HostOptions> options = host::ParseHostOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "vorla-host: %s\n%s", error.c_str(), host::HostUsage());
        return 2;
    }
    // Bank files need neither a window system, the database nor the module.
    if (options->command == "cnab") return host::RunCnab(options->commandArgs);
    QApplication app(argc, argv);
    try {
        return run(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vorla-host: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "vorla-host: unexpected error\n");
    }
    return 1;
}
