#pragma once
// Run-time descriptions of the types that the SOAP registries know: enumerations
// with their member texts, arrays with their item type, remotable classes with
// their elements, and invokable interfaces with their operations. The contract
// generator writes one description per type, as constant data; the registries
// and the tests read them.
#include <cstdint>
#include <span>
#include <string_view>

namespace soap {

class TRemotable;
struct TypeInfo;
using PTypeInfo = const TypeInfo*;
// Types may refer to each other in cycles, so references go through the
// accessor of the other type's description rather than its address.
using TypeInfoRef = const TypeInfo& (*)();

enum class TypeKind {
    Enumeration,
    DynArray,
    Class,
    Interface,
    String,      // a named text type: a distinct type whose value is text
    ByteStream,  // a named sequence of bytes, written as the Base64 text of the bytes
};

// What a value of an element, array item, parameter or result holds.
enum class ValueKind {
    String,
    Int,
    Long,
    Short,
    UnsignedByte,
    Double,
    Boolean,
    Decimal,      // an owned TXSDecimal
    DateTime,     // an owned TXSDateTime
    Variant,      // anyType
    Enumeration,  // the member's ordinal
    Object,       // an owned remotable object
    Array,
    XmlDocument,  // a shared XML document, released rather than freed
    Bytes,        // a byte stream (TypeKind::ByteStream)
};

// Which way a parameter travels: with the request, both ways, or only with
// the response.
enum class ParamDirection { In, InOut, Out };

// Element flags, held as the property's index.
enum ElementFlag : int {
    efOptional = 1,
    efUnbounded = 2,
    efNillable = 4,
    efUnqualified = 8,
    efElementRef = 128,
};

struct PropInfo {
    std::string_view Name;      // element name, which is its wire name
    std::string_view TypeName;  // one name of the element's type
    ValueKind Kind;
    TypeInfoRef Type;  // null for XML Schema built-in types
    int Index;         // element flags
    // The object's specified flag of the element (a member of the element's
    // class); null for an element that has none and is always written.
    bool TRemotable::*Specified = nullptr;
    // Object elements (nested type, decimal, dateTime): stores an object of the
    // element's class as the element's setter does, which takes it over.
    void (*SetObject)(TRemotable&, TRemotable*) = nullptr;
    // Arrays of objects: appends an item of the item class, which the array then owns.
    void (*AddItem)(TRemotable&, TRemotable*) = nullptr;
};

struct ParamInfo {
    std::string_view Name;
    std::string_view TypeName;
    ValueKind Kind;
    TypeInfoRef Type;
    ParamDirection Direction = ParamDirection::In;
};

struct IntfMethodInfo {
    std::string_view Name;
    std::span<const ParamInfo> Params;  // in declaration order
    std::string_view ResultTypeName;    // empty for an operation without a result
    TypeInfoRef ResultType;
};

struct TypeInfo {
    TypeKind Kind;
    std::string_view Name;        // the implementation's own identifier
    std::string_view UnitName{};  // the contract unit that declares it

    // Enumeration: member texts in ordinal order, exactly as sent.
    std::span<const std::string_view> Members{};

    // DynArray
    ValueKind ItemKind = ValueKind::String;
    std::string_view ItemTypeName{};
    TypeInfoRef ItemType = nullptr;

    // Class
    TypeInfoRef Parent = nullptr;  // base type, null for direct TRemotable descendants
    TRemotable* (*Create)() = nullptr;
    std::span<const PropInfo> Props{};  // own elements, in declaration (wire) order

    // Interface
    std::string_view Guid{};
    std::span<const IntfMethodInfo> Methods{};  // in interface order
};

// Member text of an enumeration value; empty when out of range.
std::string_view EnumName(const TypeInfo& info, int ordinal);
// Ordinal of a member text (exact, case included); -1 when not a member.
int EnumValue(const TypeInfo& info, std::string_view name);

}  // namespace soap
