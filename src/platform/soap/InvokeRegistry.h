#pragma once
// Registry of invokable interfaces: for each interface its namespace, encoding,
// SOAP action pattern and invoke options, and per operation and parameter the
// external name, option text and flags that a caller of the service uses.
#include <string>
#include <string_view>
#include <vector>

#include "platform/soap/TypeInfo.h"

namespace soap {

enum TIntfInvokeOption : unsigned {
    ioDocument = 1u << 0,  // document style; without it an interface is rpc style
};
using TIntfInvokeOptions = unsigned;

// Stands in the SOAP action pattern for the name of the operation called.
inline constexpr std::string_view kOperationNamePlaceholder = "%operationName%";

struct ParamEntry {
    std::string Name;
    std::string ExternalName;
    std::string Options;  // option text, e.g. [Namespace="..."]
    int Flags = 0;
};

struct MethodEntry {
    std::string Name;
    std::string ExternalName;
    std::string Options;
    int Flags = 0;
    std::vector<ParamEntry> Params;

    // Found without regard to case; null when absent.
    const ParamEntry* FindParam(std::string_view name) const;
};

struct InterfaceEntry {
    PTypeInfo Info = nullptr;
    std::string Name;
    std::string Guid;
    std::string Namespace;
    std::string WSDLEncoding;
    std::string Documentation;
    std::string ExternalName;
    std::string SOAPAction;  // default pattern with %operationName%
    TIntfInvokeOptions Options = 0;
    std::vector<MethodEntry> Methods;

    const MethodEntry* FindMethod(std::string_view name) const;
};

class TInvokableClassRegistry {
public:
    // A second registration of the same interface changes nothing.
    void RegisterInterface(const TypeInfo& intf, std::string_view nameSpace, std::string_view wsdlEncoding,
                           std::string_view documentation, std::string_view externalName);

    // The calls below are ignored for an interface that is not registered.
    void RegisterDefaultSOAPAction(const TypeInfo& intf, std::string_view action);
    void RegisterInvokeOptions(const TypeInfo& intf, TIntfInvokeOptions options);  // added to the set
    // Replaces external name, option text and flags of the operation (added when missing).
    void RegisterMethodInfo(const TypeInfo& intf, std::string_view methodName, std::string_view externalName,
                            std::string_view options, int flags);
    // Replaces external name and option text of the parameter (added when
    // missing) and adds the flags to those it has.
    void RegisterParamInfo(const TypeInfo& intf, std::string_view methodName, std::string_view paramName,
                           std::string_view externalName, std::string_view options, int flags);

    const InterfaceEntry* Find(const TypeInfo& intf) const;
    const InterfaceEntry* FindByName(std::string_view name) const;  // without regard to case
    const InterfaceEntry* FindByGuid(std::string_view guid) const;  // without regard to case
    // The SOAP action of an operation: the pattern with the operation's
    // external name (or its name) put in; empty for unknown interfaces.
    std::string GetActionURIOfOperation(const TypeInfo& intf, std::string_view methodName) const;

    const std::vector<InterfaceEntry>& Interfaces() const { return FInterfaces; }

private:
    InterfaceEntry* Lookup(const TypeInfo& intf);
    MethodEntry& MethodOf(InterfaceEntry& entry, std::string_view methodName);
    std::vector<InterfaceEntry> FInterfaces;
};

// The process-wide registry that the contract units fill at load.
TInvokableClassRegistry& InvRegistry();

}  // namespace soap
