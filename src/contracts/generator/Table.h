#pragma once
// The contract tables as the generator reads them: one unit per table file,
// with its interfaces and its types (enumerations, arrays and classes).
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace contractgen {

// Every fault found in a table; the message starts with "file:line: ".
struct TableError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class NsKind { NetDefault, DataContract, Arrays, Message, Setting, Uri };

struct Namespace {
    NsKind Kind = NsKind::NetDefault;
    std::string Value;  // CLR namespace, setting name or literal URI
    bool operator==(const Namespace&) const = default;
};

// XML Schema built-in types an element, item or parameter may have.
enum class Builtin {
    None,
    String,
    Int,
    Long,
    Short,
    UnsignedByte,
    Double,
    Boolean,
    Decimal,
    DateTime,
    AnyType,
    XmlDocument,  // an XML document held by a shared reference
};

struct Type;
struct Unit;

// What a type name in a row resolves to.
struct TypeRef {
    std::string Name;
    Builtin BuiltinType = Builtin::None;
    const Type* Target = nullptr;
    bool Element = false;  // the target's element class or element array type ("Type:element")
    int Line = 0;
};

struct Element {
    std::string Name;
    TypeRef Type;
    bool Required = false;  // derived flags: no specified flag
    bool Optional = false;  // written flags: has a specified flag
    bool Nillable = false;
    bool NoItemName = false;  // an array element whose item name is not registered
    int ExtraFlags = 0;       // unbounded, unqualified, element reference
    int Line = 0;
};

struct Type {
    enum Kind { Enum, Array, Class, Text, Stream } TypeKind = Class;  // Stream: bytes sent as Base64
    std::string OneName;                                              // as the rows refer to it
    std::string XmlName;                                              // local name on the wire
    std::string Ident;                                                // C++ identifier
    Namespace Ns;
    const Unit* Owner = nullptr;
    int Line = 0;

    std::vector<std::string> Members;       // enumeration members, exact texts
    std::vector<std::string> MemberIdents;  // their C++ identifiers

    TypeRef Item;          // array item type
    std::string ItemName;  // item element name

    TypeRef Base;  // class base type (empty Name when none)
    bool DeclaredOrder = false;
    std::vector<Element> Elements;

    // Has an element class (a class) or an element array type (an array).
    bool HasElement = false;
};

// One registration of the types, in table order: a type, or the element
// class or element array type of one ("element <Type>").
struct TypeRegistration {
    std::string Name;
    const Type* Target = nullptr;
    bool Element = false;
    int Line = 0;
};

struct Param {
    std::string Name;
    TypeRef Type;
    bool Nillable = false;
    enum class Direction { In, InOut, Out } Dir = Direction::In;
    int Line = 0;
};

// An explicit detail of an operation, as written: "ReturnName=x", "flags=n",
// "<param>.flags=n", "<param>.ArrayItemName=x".
struct DetailOption {
    std::string Target;  // parameter or result name; empty for the operation
    std::string Key;
    std::string Value;
    int Line = 0;
};

// A registered entry of a parameter or of the result, with explicit details.
struct ExplicitEntry {
    std::string Name;
    int Flags = 0;
    std::string ArrayItemName;
};

struct Operation {
    std::string Name;
    TypeRef Result;  // Name "void": no result
    std::vector<Param> Params;
    std::vector<DetailOption> Options;
    int Line = 0;

    bool HasResult() const { return Result.Name != "void"; }

    // Explicit details, filled from Options by the resolver.
    std::string ReturnName;
    int MethodFlags = 0;
    std::vector<ExplicitEntry> Entries;  // parameters in order, then the result
};

struct Interface {
    std::string Name;
    std::string Guid;
    Namespace Ns;
    std::string Encoding = "utf-8";
    // Default: namespace + interface name + "/%operationName%"; Namespace:
    // namespace + ActionSeparator + "%operationName%".
    enum class Action { Default, None, Empty, Namespace } SoapAction = Action::Default;
    std::string ActionSeparator;
    bool Document = true;  // registers ioDocument
    // Derived: the convention's details; None: no details; Explicit: as written.
    enum class DetailKind { Derived, None, Explicit } Details = DetailKind::Derived;
    std::vector<Operation> Ops;
    int Line = 0;
};

struct Unit {
    std::string File;  // as given, for messages
    std::string Name;
    std::string CppNamespace;
    std::string RegisterFunction;
    std::string IncludePath;  // of the generated header, e.g. contracts/cargo/WSCargas.h
    std::vector<std::string> Uses;
    std::vector<int> UsesLines;
    std::vector<const Unit*> UsedUnits;
    std::vector<Interface> Interfaces;
    std::vector<std::unique_ptr<Type>> Types;     // in table order
    std::vector<TypeRegistration> Registrations;  // the types and "element" lines, in table order

    // Every class has an element class registered right after it, unless the
    // table says "elementclasses listed": then only the "element" lines make them.
    bool ElementClassesListed = false;
    // Element flags derived from type and occurrence, unless the table says
    // "flags written": then they are the modifiers as written.
    bool WrittenFlags = false;
};

// Reads one table; syntax faults raise TableError.
std::unique_ptr<Unit> ParseTable(const std::string& file, const std::string& text);

// Resolves names and checks the rules (duplicates, unresolved types, order,
// names of arrays and qualified types). `earlier` holds the units that this
// one may use, already resolved.
void ResolveUnit(Unit& unit, const std::vector<const Unit*>& earlier);

// C++ of the unit: its header; its main source (interface descriptions,
// registration rows, registration function and description); and the sources
// of the type descriptions, the unit's types cut into `parts` contiguous
// slices of about equal size (EmitTypeSource takes one slice).
std::string EmitHeader(const Unit& unit);
std::string EmitSource(const Unit& unit);
std::vector<std::vector<const Type*>> SplitTypes(const Unit& unit, int parts);
std::string EmitTypeSource(const Unit& unit, const std::vector<const Type*>& types);

// C++ source of the module's list of units, in the given order: their
// registration one after the other (contracts::RegisterAll) and their
// descriptions (contracts::Units).
std::string EmitUnitList(const std::vector<const Unit*>& units);

// Parses, resolves and checks the table `file` after the `earlier` tables
// (which it may use); `root` is the folder that include paths start from.
// The loaded units stay alive in the returned vector, the last one is `file`.
std::vector<std::unique_ptr<Unit>> LoadTables(const std::string& root, const std::vector<std::string>& earlier,
                                              const std::string& file);

}  // namespace contractgen
