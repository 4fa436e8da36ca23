/*
 * Keeps a list of interface entries that registration calls fill and lookups search from front to
 * back. RegisterInterface must come first for an interface, since the other Register calls find
 * its entry through Lookup and do nothing without one. They then refine the operations and
 * parameters copied from the type description, adding those it lacks. Pointers from the Find
 * methods lead into vectors, so a later registration that grows one can invalidate them.
 */
#include "platform/soap/InvokeRegistry.h"

#include <utility>

#include "platform/soap/Names.h"

namespace soap {

const ParamEntry* MethodEntry::FindParam(std::string_view name) const {
    for (const auto& p : Params)
        if (SameText(p.Name, name)) return &p;
    return nullptr;
}

const MethodEntry* InterfaceEntry::FindMethod(std::string_view name) const {
    for (const auto& m : Methods)
        if (SameText(m.Name, name)) return &m;
    return nullptr;
}

InterfaceEntry* TInvokableClassRegistry::Lookup(const TypeInfo& intf) {
    // The cast may drop const because Lookup runs on a non-const registry, whose entries are not
    // const either; the search itself stays in Find.
    return const_cast<InterfaceEntry*>(std::as_const(*this).Find(intf));
}

const InterfaceEntry* TInvokableClassRegistry::Find(const TypeInfo& intf) const {
    // Compares addresses, not contents, so callers must pass the very TypeInfo object that was
    // registered.
    for (const auto& e : FInterfaces)
        if (e.Info == &intf) return &e;
    return nullptr;
}

const InterfaceEntry* TInvokableClassRegistry::FindByName(std::string_view name) const {
    for (const auto& e : FInterfaces)
        if (SameText(e.Name, name)) return &e;
    return nullptr;
}

const InterfaceEntry* TInvokableClassRegistry::FindByGuid(std::string_view guid) const {
    // Entries without a GUID are passed over, so an empty guid finds nothing rather than the first
    // of them.
    for (const auto& e : FInterfaces)
        if (!e.Guid.empty() && SameText(e.Guid, guid)) return &e;
    return nullptr;
}

void TInvokableClassRegistry::RegisterInterface(const TypeInfo& intf, std::string_view nameSpace,
                                                std::string_view wsdlEncoding, std::string_view documentation,
                                                std::string_view externalName) {
    if (intf.Kind != TypeKind::Interface || Lookup(intf)) return;
    InterfaceEntry e;
    // Only the address is kept, so the description must live as long as the entry is used.
    e.Info = &intf;
    e.Name = intf.Name;
    e.Guid = intf.Guid;
    e.Namespace = nameSpace;
    e.WSDLEncoding = wsdlEncoding;
    e.Documentation = documentation;
    e.ExternalName = externalName;
    // The operations and parameters the interface declares are known from
    // the start; details registered later refine them.
    for (const auto& m : intf.Methods) {
        MethodEntry me;
        me.Name = m.Name;
        for (const auto& p : m.Params) me.Params.push_back(ParamEntry{std::string(p.Name), {}, {}, 0});
        e.Methods.push_back(std::move(me));
    }
    FInterfaces.push_back(std::move(e));
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const TypeInfo& intf, std::string_view action) {
    if (auto* e = Lookup(intf)) e->SOAPAction = action;
}

void TInvokableClassRegistry::RegisterInvokeOptions(const TypeInfo& intf, TIntfInvokeOptions options) {
    if (auto* e = Lookup(intf)) e->Options |= options;
}

// The reference leads into entry.Methods and holds only until another operation is added there.
MethodEntry& TInvokableClassRegistry::MethodOf(InterfaceEntry& entry, std::string_view methodName) {
    for (auto& m : entry.Methods)
        if (SameText(m.Name, methodName)) return m;
    entry.Methods.push_back(MethodEntry{std::string(methodName), {}, {}, 0, {}});
    return entry.Methods.back();
}

void TInvokableClassRegistry::RegisterMethodInfo(const TypeInfo& intf, std::string_view methodName,
                                                 std::string_view externalName, std::string_view options, int flags) {
    auto* e = Lookup(intf);
    if (!e) return;
    MethodEntry& m = MethodOf(*e, methodName);
    m.ExternalName = externalName;
    m.Options = options;
    m.Flags = flags;
}

void TInvokableClassRegistry::RegisterParamInfo(const TypeInfo& intf, std::string_view methodName,
                                                std::string_view paramName, std::string_view externalName,
                                                std::string_view options, int flags) {
    auto* e = Lookup(intf);
    if (!e) return;
    MethodEntry& m = MethodOf(*e, methodName);
    ParamEntry* p = nullptr;
    for (auto& q : m.Params)
        if (SameText(q.Name, paramName)) p = &q;
    if (!p) {
        m.Params.push_back(ParamEntry{std::string(paramName), {}, {}, 0});
        p = &m.Params.back();
    }
    p->ExternalName = externalName;
    p->Options = options;
    // Flags gather here, whereas RegisterMethodInfo overwrites them: 1 and then 4 leaves 5.
    p->Flags |= flags;
}

std::string TInvokableClassRegistry::GetActionURIOfOperation(const TypeInfo& intf, std::string_view methodName) const {
    const InterfaceEntry* e = Find(intf);
    if (!e) return {};
    std::string name(methodName);
    // A known operation uses its external name or else its registered spelling; an unknown one
    // keeps the caller's. With the pattern "urn:x#%operationName%", asking for "getbin" when
    // GetBin is registered without an external name gives "urn:x#GetBin".
    if (const MethodEntry* m = e->FindMethod(methodName)) name = m->ExternalName.empty() ? m->Name : m->ExternalName;
    std::string action = e->SOAPAction;
    // Only the first placeholder is replaced, and a pattern without one is returned as it stands.
    if (auto pos = action.find(kOperationNamePlaceholder); pos != std::string::npos)
        action.replace(pos, kOperationNamePlaceholder.size(), name);
    return action;
}

TInvokableClassRegistry& InvRegistry() {
    // Built on the first call, so code running during static initialisation can register whatever
    // the order of the units.
    static TInvokableClassRegistry registry;
    return registry;
}

}  // namespace soap
