#pragma once
// What a generated contract unit registers, as constant rows, and the one
// routine that registers them. The generator decides what each row holds (see
// docs/contracts.md); the texts the registries receive (namespace URIs, SOAP
// action, option texts) are composed here, once for every unit.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "contracts/UnitInfo.h"
#include "platform/soap/InvokeRegistry.h"
#include "platform/soap/TypeInfo.h"
#include "platform/soap/TypeRegistry.h"

namespace contracts::reg {

enum class NsKind : std::uint8_t {
    None,          // no namespace (a parameter without a Namespace option)
    NetDefault,    // the .NET default namespace
    DataContract,  // the data-contract namespace of the CLR namespace in Value
    Arrays,        // the serialization-arrays namespace
    Message,       // the WCF message namespace
    Setting,       // the service namespace setting named in Value
    Uri,           // the URI in Value, as written
};

struct NsRef {
    NsKind Kind = NsKind::None;
    std::string_view Value{};
};

// The URI of a namespace (the placeholder for a setting without a value).
std::string NamespaceUri(const NsRef& ns);

// An array-valued element and the name of its items on the wire.
struct ArrayElementRow {
    std::string_view Element;
    std::string_view ItemName;
};

struct TypeRow {
    soap::TypeInfoRef Info;          // class, enumeration, array or named text type
    soap::TypeInfoRef ElementClass;  // an element class registered right after the class, else null
    std::string_view OneName;        // as the tables name it
    std::string_view XmlName;        // the local name on the wire
    NsRef Ns;
    std::span<const ArrayElementRow> ArrayElements{};  // of a class, in declaration order
    // The row registers the element class or element array type (Info) of
    // the type OneName, which an earlier row registered.
    bool Element = false;
};

// A parameter entry, or the result's (last of an operation): its flags and,
// unless Ns is None, a Namespace option, followed by ArrayItemName when given.
struct ParamRow {
    std::string_view Name;
    int Flags;
    NsRef Ns{};
    std::string_view ArrayItemName{};
};

struct OperationRow {
    std::string_view Name;
    std::span<const ParamRow> Params;  // the parameters that have an entry, then the result
    std::string_view ReturnName{};     // the result element; empty: the name followed by "Result"
    int Flags = 5;                     // of the method entry
};

enum class SoapAction : std::uint8_t {
    Default,    // namespace + interface name + "/%operationName%"
    None,       // no default SOAP action registered
    Empty,      // an empty one
    Namespace,  // namespace + ActionSeparator + "%operationName%"
};

struct InterfaceRow {
    soap::TypeInfoRef Info;
    NsRef Ns;
    std::string_view Encoding;
    SoapAction Action;
    bool Document;                          // registers ioDocument
    std::span<const OperationRow> Details;  // empty when the interface registers no details
    std::string_view ActionSeparator{};     // of SoapAction::Namespace
};

struct UnitRows {
    std::string_view Name;
    std::span<const InterfaceRow> Interfaces;
    std::span<const TypeRow> Types;
    std::string_view RegisterFunction{};
};

// Registers the unit: its interfaces with their operation and parameter
// details, then its types in table order (each class's array item names
// right after it and its element class, when that follows it).
void Register(const UnitRows& unit, soap::TInvokableClassRegistry& inv, soap::TRemotableTypeRegistry& rem);

// The unit's description for the tests and the host's listing.
UnitInfo Describe(const UnitRows& unit);

}  // namespace contracts::reg
