/*
 * Turns a unit's constant rows into calls on the two SOAP registries, or into a description for
 * listings. Namespace references become URIs, which feed the SOAP actions, the parameter options
 * and the type entries. URIs that come from settings are read anew on each call, so
 * SetServiceNamespace has to run before Register or Describe; texts composed earlier keep the old
 * value.
 */
#include "contracts/Registration.h"

#include "contracts/Namespaces.h"

namespace contracts::reg {

std::string NamespaceUri(const NsRef& ns) {
    switch (ns.Kind) {
    case NsKind::None: return {};
    case NsKind::NetDefault: return std::string(kNetDefaultNamespace);
    case NsKind::DataContract: return DataContractNamespace(ns.Value);
    case NsKind::Arrays: return std::string(kSerializationArraysNamespace);
    case NsKind::Message: return std::string(kWcfMessageNamespace);
    case NsKind::Setting: return ServiceNamespace(ns.Value);
    case NsKind::Uri: return std::string(ns.Value);
    }
    // Reached only by a value outside the enumerators, which then counts as no namespace.
    return {};
}

namespace {

// With both options the text is [Namespace="...", ArrayItemName="..."]; with neither it stays
// empty, without brackets.
std::string ParamOptions(const ParamRow& p) {
    std::string text;
    if (p.Ns.Kind != NsKind::None) text = "Namespace=\"" + NamespaceUri(p.Ns) + "\"";
    if (!p.ArrayItemName.empty())
        text += (text.empty() ? "" : ", ") + std::string("ArrayItemName=\"") + std::string(p.ArrayItemName) + "\"";
    return text.empty() ? text : "[" + text + "]";
}

// The registered name is the class's own identifier; the XML name goes as
// external name where it differs.
std::string_view ExternalName(const soap::TypeInfo& info, std::string_view xmlName) {
    return info.Name == xmlName ? std::string_view{} : xmlName;
}

}  // namespace

// Keeps no record of earlier calls: each one passes all rows on, so registering only once is up to
// the caller.
void Register(const UnitRows& unit, soap::TInvokableClassRegistry& inv, soap::TRemotableTypeRegistry& rem) {
    for (const InterfaceRow& i : unit.Interfaces) {
        const soap::TypeInfo& intf = i.Info();
        const std::string ns = NamespaceUri(i.Ns);
        inv.RegisterInterface(intf, ns, i.Encoding, "", "");
        const std::string placeholder(soap::kOperationNamePlaceholder);
        switch (i.Action) {
        case SoapAction::Default:
            // Namespace "N/" and interface "I" give "N/I/" plus the placeholder. No slash is added
            // before the interface name, so the namespace must end with its own separator.
            inv.RegisterDefaultSOAPAction(intf, ns + std::string(intf.Name) + "/" + placeholder);
            break;
        case SoapAction::Namespace:
            inv.RegisterDefaultSOAPAction(intf, ns + std::string(i.ActionSeparator) + placeholder);
            break;
        // An empty action is still registered, unlike None, which leaves the registry without a
        // call.
        case SoapAction::Empty: inv.RegisterDefaultSOAPAction(intf, ""); break;
        case SoapAction::None: break;
        }
        if (i.Document) inv.RegisterInvokeOptions(intf, soap::ioDocument);
        for (const OperationRow& op : i.Details) {
            const std::string returnName =
                op.ReturnName.empty() ? std::string(op.Name) + "Result" : std::string(op.ReturnName);
            inv.RegisterMethodInfo(intf, op.Name, "", "[ReturnName=\"" + returnName + "\"]", op.Flags);
            for (const ParamRow& p : op.Params)
                inv.RegisterParamInfo(intf, op.Name, p.Name, "", ParamOptions(p), p.Flags);
        }
    }
    for (const TypeRow& t : unit.Types) {
        const soap::TypeInfo& info = t.Info();
        const std::string uri = NamespaceUri(t.Ns);
        if (info.Kind != soap::TypeKind::Class) {
            rem.RegisterXSInfo(info, uri, info.Name, ExternalName(info, t.XmlName));
            continue;
        }
        rem.RegisterXSClass(info, uri, info.Name, ExternalName(info, t.XmlName), false, soap::ocDefault);
        if (t.ElementClass) {
            const soap::TypeInfo& element = t.ElementClass();
            // The element class shares the URI and XML name of its class; its XML name is passed
            // without the comparison made for the class.
            rem.RegisterXSClass(element, uri, element.Name, t.XmlName, false, soap::ocDefault);
        }
        for (const ArrayElementRow& a : t.ArrayElements)
            rem.RegisterExternalPropName(info, a.Element, "[ArrayItemName=\"" + std::string(a.ItemName) + "\"]");
    }
}

UnitInfo Describe(const UnitRows& unit) {
    UnitInfo info{unit.Name, unit.RegisterFunction, {}, {}};
    for (const InterfaceRow& i : unit.Interfaces) info.Interfaces.push_back(i.Info);
    for (const TypeRow& t : unit.Types) {
        // An element row adds no entry of its own but completes the one with the same OneName, so
        // the row of that type must come earlier in the table; without a match it leaves the
        // description unchanged.
        if (!t.Element) {
            info.Types.push_back(UnitTypeEntry{t.Info, t.ElementClass, t.OneName, t.XmlName, NamespaceUri(t.Ns)});
            continue;
        }
        for (UnitTypeEntry& e : info.Types)
            if (e.OneName == t.OneName) e.ElementClass = t.Info;
    }
    return info;
}

}  // namespace contracts::reg
