// Writes the C++ of a resolved unit: the header with enumerations, array
// aliases, type and element classes and interfaces; the sources with their
// run-time descriptions (constant data, split over several files so that no
// one file holds the whole unit) and the unit's rows for contracts::reg.
#include <algorithm>
#include <sstream>

#include "contracts/generator/Table.h"

namespace contractgen {

namespace {

std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7F) {
            // Octal escapes stop after three digits, so the next character
            // cannot run into them; the bytes stay exactly as in the table.
            const char oct[] = {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
                                static_cast<char>('0' + (c & 7)), 0};
            out += oct;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string Qual(const Type& t) { return "::" + t.Owner->CppNamespace + "::" + t.Ident; }

// A namespace as a row of contracts::reg (the URI is composed at registration).
std::string NsRow(const Namespace& ns) {
    switch (ns.Kind) {
    case NsKind::NetDefault: return "{contracts::reg::NsKind::NetDefault, {}}";
    case NsKind::DataContract: return "{contracts::reg::NsKind::DataContract, " + Quote(ns.Value) + "}";
    case NsKind::Arrays: return "{contracts::reg::NsKind::Arrays, {}}";
    case NsKind::Message: return "{contracts::reg::NsKind::Message, {}}";
    case NsKind::Setting: return "{contracts::reg::NsKind::Setting, " + Quote(ns.Value) + "}";
    case NsKind::Uri: return "{contracts::reg::NsKind::Uri, " + Quote(ns.Value) + "}";
    }
    return {};
}

bool IsObject(const TypeRef& r) {
    return r.BuiltinType == Builtin::Decimal || r.BuiltinType == Builtin::DateTime ||
           (r.Target && r.Target->TypeKind == Type::Class);
}
bool IsArray(const TypeRef& r) { return r.Target && r.Target->TypeKind == Type::Array; }
bool IsText(const TypeRef& r) { return r.Target && r.Target->TypeKind == Type::Text; }
bool IsEnum(const TypeRef& r) { return r.Target && r.Target->TypeKind == Type::Enum; }
bool IsStream(const TypeRef& r) { return r.Target && r.Target->TypeKind == Type::Stream; }
bool IsObjectArray(const TypeRef& r) { return IsArray(r) && IsObject(r.Target->Item); }
bool IsValue(const TypeRef& r) {
    return IsEnum(r) || (r.BuiltinType != Builtin::None && r.BuiltinType != Builtin::String &&
                         r.BuiltinType != Builtin::AnyType && r.BuiltinType != Builtin::XmlDocument);
}
// Held by value but moved in: text, arrays, byte streams, variants and document references.
bool IsMovable(const TypeRef& r) {
    return r.BuiltinType == Builtin::String || r.BuiltinType == Builtin::AnyType ||
           r.BuiltinType == Builtin::XmlDocument || IsArray(r) || IsText(r) || IsStream(r);
}

std::string CppType(const TypeRef& r) {
    switch (r.BuiltinType) {
    case Builtin::String: return "std::string";
    case Builtin::Int: return "std::int32_t";
    case Builtin::Long: return "std::int64_t";
    case Builtin::Short: return "std::int16_t";
    case Builtin::UnsignedByte: return "std::uint8_t";
    case Builtin::Double: return "double";
    case Builtin::Boolean: return "bool";
    case Builtin::Decimal: return "soap::TXSDecimal*";
    case Builtin::DateTime: return "soap::TXSDateTime*";
    case Builtin::AnyType: return "rtl::Variant";
    case Builtin::XmlDocument: return "soap::IXMLDocument";
    case Builtin::None: break;
    }
    const std::string element = r.Element ? "_Element" : "";
    return Qual(*r.Target) + element + (r.Target->TypeKind == Type::Class ? "*" : "");
}

std::string ValueKindOf(const TypeRef& r) {
    static const char* names[] = {"",       "String",  "Int",     "Long",     "Short",   "UnsignedByte",
                                  "Double", "Boolean", "Decimal", "DateTime", "Variant", "XmlDocument"};
    std::string k;
    if (r.BuiltinType != Builtin::None) k = names[static_cast<int>(r.BuiltinType)];
    else if (r.Target->TypeKind == Type::Enum) k = "Enumeration";
    else if (r.Target->TypeKind == Type::Text) k = "String";
    else if (r.Target->TypeKind == Type::Array) k = "Array";
    else if (r.Target->TypeKind == Type::Stream) k = "Bytes";
    else k = "Object";
    return "soap::ValueKind::" + k;
}

std::string InfoRef(const TypeRef& r) {
    if (r.BuiltinType == Builtin::Decimal) return "&soap::TXSDecimal::ClassTypeInfo";
    if (r.BuiltinType == Builtin::DateTime) return "&soap::TXSDateTime::ClassTypeInfo";
    if (!r.Target) return "nullptr";
    const std::string element = r.Element ? "_Element" : "";
    if (r.Target->TypeKind == Type::Class) return "&" + Qual(*r.Target) + element + "::ClassTypeInfo";
    return "&::" + r.Target->Owner->CppNamespace + "::TypeInfo_" + r.Target->Ident + element;
}

// Whether the element has a specified flag (it is optional).
bool Specified(const Unit& u, const Element& e) { return u.WrittenFlags ? e.Optional : !e.Required; }

int Flags(const Unit& u, const Element& e) {
    int flags = Specified(u, e) ? 1 : 0;
    if (e.Nillable || (!u.WrittenFlags && !IsValue(e.Type))) flags |= 4;
    return flags | e.ExtraFlags;
}

bool UsesBuiltin(const Unit& u, Builtin b) {
    for (const auto& t : u.Types) {
        if (t->TypeKind == Type::Array && t->Item.BuiltinType == b) return true;
        for (const auto& e : t->Elements)
            if (e.Type.BuiltinType == b) return true;
    }
    for (const auto& intf : u.Interfaces)
        for (const auto& op : intf.Ops) {
            if (op.Result.BuiltinType == b) return true;
            for (const auto& p : op.Params)
                if (p.Type.BuiltinType == b) return true;
        }
    return false;
}

bool Owns(const Type& t) {
    for (const auto& e : t.Elements)
        if (IsObject(e.Type) || IsObjectArray(e.Type)) return true;
    return false;
}

std::string ParamCpp(const Param& p) {
    if (p.Dir != Param::Direction::In) return CppType(p.Type) + "&";
    if (IsMovable(p.Type)) return "const " + CppType(p.Type) + "&";
    return CppType(p.Type);
}

void EmitAccessors(std::ostringstream& o, const Unit& u, const Element& e) {
    const std::string t = CppType(e.Type);
    const std::string f = "F" + e.Name;
    const bool specified = Specified(u, e);
    const std::string mark = specified ? " " + f + "_Specified = true;" : "";
    o << "    // " << e.Name << ": " << e.Type.Name << (specified ? ", optional" : ", always written") << ", flags "
      << Flags(u, e) << "\n";
    if (IsMovable(e.Type)) {
        o << "    const " << t << "& Get" << e.Name << "() const { return " << f << "; }\n";
        o << "    void Set" << e.Name << "(" << t << " value) { " << f << " = std::move(value);" << mark << " }\n";
    } else if (IsObject(e.Type)) {
        const std::string cls = t.substr(0, t.size() - 1);
        o << "    " << t << " Get" << e.Name << "() const { return " << f << "; }\n";
        o << "    // Takes the object over; the object held before stays with its holder.\n";
        o << "    void Set" << e.Name << "(" << t << " value) { " << f << " = value;" << mark << " }\n";
        o << "    void Set" << e.Name << "(std::unique_ptr<" << cls << "> value) { Set" << e.Name
          << "(value.release()); }\n";
    } else {
        o << "    " << t << " Get" << e.Name << "() const { return " << f << "; }\n";
        o << "    void Set" << e.Name << "(" << t << " value) { " << f << " = value;" << mark << " }\n";
    }
    if (specified) o << "    bool " << e.Name << "_Specified() const { return " << f << "_Specified; }\n";
}

void EmitClass(std::ostringstream& o, const Unit& u, const Type& t) {
    const std::string base = t.Base.Target ? Qual(*t.Base.Target) : "soap::TRemotable";
    o << "\n// " << t.OneName << " (XML type " << t.XmlName << ")\n";
    o << "class " << t.Ident << " : public " << base << " {\npublic:\n";
    o << "    " << t.Ident << "() = default;\n";
    if (Owns(t)) o << "    ~" << t.Ident << "() override;\n";
    o << "    static const soap::TypeInfo& ClassTypeInfo();\n";
    o << "    const soap::TypeInfo& ClassInfo() const override { return ClassTypeInfo(); }\n\n";
    for (const auto& e : t.Elements) EmitAccessors(o, u, e);
    o << "\nprivate:\n";
    for (const auto& e : t.Elements) {
        const std::string init = IsObject(e.Type) ? " = nullptr" : IsMovable(e.Type) ? "" : "{}";
        o << "    " << CppType(e.Type) << " F" << e.Name << init << ";\n";
        if (Specified(u, e)) o << "    bool F" << e.Name << "_Specified = false;\n";
    }
    o << "};\n";
    if (!t.HasElement) return;
    o << "\n// The element class of " << t.XmlName << ": registered under the same XML name, adds nothing.\n";
    o << "class " << t.Ident << "_Element : public " << t.Ident << " {\npublic:\n";
    o << "    static const soap::TypeInfo& ClassTypeInfo();\n";
    o << "    const soap::TypeInfo& ClassInfo() const override { return ClassTypeInfo(); }\n};\n";
}

void EmitInterface(std::ostringstream& o, const Interface& intf) {
    o << "\nclass " << intf.Name << " : public soap::IInvokable {\npublic:\n";
    o << "    static const soap::TypeInfo& InterfaceTypeInfo();\n";
    for (const auto& op : intf.Ops) {
        o << "    virtual " << (op.HasResult() ? CppType(op.Result) : "void") << " " << op.Name << "(";
        for (std::size_t i = 0; i < op.Params.size(); ++i)
            o << (i ? ", " : "") << ParamCpp(op.Params[i]) << " /*" << op.Params[i].Name << "*/";
        o << ") = 0;\n";
    }
    o << "};\n";
}

// The entry of a parameter or result: flags and the namespace and item name
// of its option text; false where the parameter has none.
bool ParamRowOf(const TypeRef& r, bool nillable, bool result, std::string& row, const std::string& name) {
    int flags = 4;
    std::string ns = "{}", item;
    if (r.Target && r.Target->TypeKind == Type::Class) {
        ns = NsRow(r.Target->Ns);
    } else if (IsArray(r)) {
        ns = NsRow(r.Target->Ns);
        item = r.Target->ItemName;
    } else if (IsEnum(r) || IsStream(r)) {
        ns = NsRow(r.Target->Ns);
        flags = result ? 4 : 0;
    } else if (!(r.BuiltinType == Builtin::String || nillable || result)) {
        return false;
    }
    row = "{" + Quote(name) + ", " + std::to_string(flags) + ", " + ns + (item.empty() ? "" : ", " + Quote(item)) + "}";
    return true;
}

std::string Lambda(const std::string& params, const std::string& body) { return "[](" + params + ") { " + body + " }"; }

void EmitEnumInfo(std::ostringstream& o, const Unit& u, const Type& t) {
    o << "\nconst soap::TypeInfo& TypeInfo_" << t.Ident << "() {\n    static constexpr std::string_view members[] = {";
    for (std::size_t i = 0; i < t.Members.size(); ++i)
        o << (i ? "," : "") << (i % 6 == 0 ? "\n        " : " ") << Quote(t.Members[i]);
    o << "};\n    static constexpr soap::TypeInfo info{.Kind = soap::TypeKind::Enumeration, .Name = " << Quote(t.Ident)
      << ", .UnitName = " << Quote(u.Name) << ", .Members = members};\n    return info;\n}\n";
}

void EmitArrayInfo(std::ostringstream& o, const Unit& u, const Type& t) {
    // The element array type is a second description of the same items.
    for (const std::string& ident : {t.Ident, t.Ident + "_Element"}) {
        if (ident != t.Ident && !t.HasElement) break;
        o << "\nconst soap::TypeInfo& TypeInfo_" << ident << "() {\n";
        o << "    static constexpr soap::TypeInfo info{.Kind = soap::TypeKind::DynArray, .Name = " << Quote(ident)
          << ", .UnitName = " << Quote(u.Name) << ",\n        .ItemKind = " << ValueKindOf(t.Item)
          << ", .ItemTypeName = " << Quote(t.Item.Name) << ", .ItemType = " << InfoRef(t.Item)
          << "};\n    return info;\n}\n";
    }
}

void EmitTextInfo(std::ostringstream& o, const Unit& u, const Type& t) {
    o << "\nconst soap::TypeInfo& TypeInfo_" << t.Ident << "() {\n";
    o << "    static constexpr soap::TypeInfo info{.Kind = soap::TypeKind::String, .Name = " << Quote(t.Ident)
      << ", .UnitName = " << Quote(u.Name) << "};\n    return info;\n}\n";
}

void EmitStreamInfo(std::ostringstream& o, const Unit& u, const Type& t) {
    o << "\nconst soap::TypeInfo& TypeInfo_" << t.Ident << "() {\n";
    o << "    static constexpr soap::TypeInfo info{.Kind = soap::TypeKind::ByteStream, .Name = " << Quote(t.Ident)
      << ", .UnitName = " << Quote(u.Name) << "};\n    return info;\n}\n";
}

void EmitDestructor(std::ostringstream& o, const Type& t) {
    // Arrays of objects first, then the objects, each in declaration order;
    // every slot is cleared before its object is freed.
    o << "\n" << t.Ident << "::~" << t.Ident << "() {\n";
    for (const auto& e : t.Elements)
        if (IsObjectArray(e.Type))
            o << "    for (auto& item : F" << e.Name
              << ") {\n        auto* object = item;\n        item = nullptr;\n        delete object;\n"
              << "    }\n    F" << e.Name << ".clear();\n";
    for (const auto& e : t.Elements)
        if (IsObject(e.Type))
            o << "    {\n        auto* object = F" << e.Name << ";\n        F" << e.Name
              << " = nullptr;\n        delete object;\n    }\n";
    o << "}\n";
}

// The class of an object element or of an array's object items, without the pointer.
std::string ObjectClass(const TypeRef& r) {
    const std::string t = CppType(r);
    return t.substr(0, t.size() - 1);
}

void EmitClassInfo(std::ostringstream& o, const Unit& u, const Type& t) {
    if (Owns(t)) EmitDestructor(o, t);
    o << "\nconst soap::TypeInfo& " << t.Ident << "::ClassTypeInfo() {\n";
    if (!t.Elements.empty()) {
        o << "    static constexpr soap::PropInfo props[] = {\n";
        const std::string self = "static_cast<" + t.Ident + "&>(o)";
        for (const auto& e : t.Elements) {
            o << "        {" << Quote(e.Name) << ", " << Quote(e.Type.Name) << ", " << ValueKindOf(e.Type) << ", "
              << InfoRef(e.Type) << ", " << Flags(u, e) << ",\n         ";
            // The flag as a member of the remotable base: points into objects of this class only.
            o << (Specified(u, e) ? "static_cast<bool soap::TRemotable::*>(&" + t.Ident + "::F" + e.Name + "_Specified)"
                                  : "nullptr");
            if (IsObject(e.Type)) {
                o << ",\n         "
                  << Lambda("soap::TRemotable& o, soap::TRemotable* v",
                            self + ".Set" + e.Name + "(contracts::ObjectAs<" + ObjectClass(e.Type) + ">(v));");
            } else if (IsObjectArray(e.Type)) {
                o << ", nullptr,\n         "
                  << Lambda("soap::TRemotable& o, soap::TRemotable* v",
                            "auto* item = contracts::ObjectAs<" + ObjectClass(e.Type.Target->Item) +
                                ">(v); auto& h = " + self + "; h.F" + e.Name + ".push_back(item);" +
                                (Specified(u, e) ? " h.F" + e.Name + "_Specified = true;" : ""));
            }
            o << "},\n";
        }
        o << "    };\n";
    }
    o << "    static constexpr soap::TypeInfo info{.Kind = soap::TypeKind::Class, .Name = " << Quote(t.Ident)
      << ", .UnitName = " << Quote(u.Name) << ",\n        .Parent = " << (t.Base.Target ? InfoRef(t.Base) : "nullptr")
      << ",\n        .Create = []() -> soap::TRemotable* { return new " << t.Ident << "(); }"
      << (t.Elements.empty() ? "" : ",\n        .Props = props") << "};\n    return info;\n}\n";
    if (!t.HasElement) return;
    o << "\nconst soap::TypeInfo& " << t.Ident << "_Element::ClassTypeInfo() {\n";
    o << "    static constexpr soap::TypeInfo info{.Kind = soap::TypeKind::Class, .Name = "
      << Quote(t.Ident + "_Element") << ", .UnitName = " << Quote(u.Name) << ",\n        .Parent = &" << t.Ident
      << "::ClassTypeInfo,\n        .Create = []() -> soap::TRemotable* { return new " << t.Ident
      << "_Element(); }};\n    return info;\n}\n";
}

void EmitInterfaceInfo(std::ostringstream& o, const Unit& u, const Interface& intf) {
    o << "\nconst soap::TypeInfo& " << intf.Name << "::InterfaceTypeInfo() {\n";
    for (std::size_t k = 0; k < intf.Ops.size(); ++k) {
        const auto& op = intf.Ops[k];
        if (op.Params.empty()) continue;
        o << "    static constexpr soap::ParamInfo params" << k << "[] = {";
        for (std::size_t i = 0; i < op.Params.size(); ++i) {
            const auto& p = op.Params[i];
            const char* dir = p.Dir == Param::Direction::In ? "In" : p.Dir == Param::Direction::InOut ? "InOut" : "Out";
            o << (i ? ", " : "") << "{" << Quote(p.Name) << ", " << Quote(p.Type.Name) << ", " << ValueKindOf(p.Type)
              << ", " << InfoRef(p.Type) << ", soap::ParamDirection::" << dir << "}";
        }
        o << "};\n";
    }
    o << "    static constexpr soap::IntfMethodInfo methods[] = {\n";
    for (std::size_t k = 0; k < intf.Ops.size(); ++k) {
        const auto& op = intf.Ops[k];
        o << "        {" << Quote(op.Name) << ", " << (op.Params.empty() ? "{}" : "params" + std::to_string(k)) << ", "
          << (op.HasResult() ? Quote(op.Result.Name) + ", " + InfoRef(op.Result) : "{}, nullptr") << "},\n";
    }
    o << "    };\n    static constexpr soap::TypeInfo info{.Kind = soap::TypeKind::Interface, .Name = "
      << Quote(intf.Name) << ", .UnitName = " << Quote(u.Name) << ",\n        .Guid = " << Quote(intf.Guid)
      << ", .Methods = methods};\n    return info;\n}\n";
}

void EmitRows(std::ostringstream& o, const Unit& u) {
    o << "\nnamespace {\n";
    std::vector<std::string> interfaceRows;
    for (std::size_t i = 0; i < u.Interfaces.size(); ++i) {
        const Interface& intf = u.Interfaces[i];
        std::string details = "{}";
        if (intf.Details != Interface::DetailKind::None) {
            std::vector<std::string> ops;
            for (std::size_t k = 0; k < intf.Ops.size(); ++k) {
                const Operation& op = intf.Ops[k];
                const std::string name = "kParams" + std::to_string(i) + "_" + std::to_string(k);
                std::vector<std::string> rows;
                std::string row;
                if (intf.Details == Interface::DetailKind::Explicit) {
                    for (const auto& e : op.Entries)
                        rows.push_back("{" + Quote(e.Name) + ", " + std::to_string(e.Flags) + ", {}" +
                                       (e.ArrayItemName.empty() ? "" : ", " + Quote(e.ArrayItemName)) + "}");
                } else {
                    for (const auto& p : op.Params)
                        if (ParamRowOf(p.Type, p.Nillable, false, row, p.Name)) rows.push_back(row);
                    ParamRowOf(op.Result, false, true, row, op.Name + "Result");
                    rows.push_back(row);
                }
                std::string params = "{}";
                if (!rows.empty()) {
                    o << "constexpr contracts::reg::ParamRow " << name << "[] = {";
                    for (std::size_t r = 0; r < rows.size(); ++r)
                        o << "\n    " << rows[r] << (r + 1 < rows.size() ? "," : "");
                    o << "};\n";
                    params = name;
                }
                if (intf.Details == Interface::DetailKind::Explicit)
                    ops.push_back("{" + Quote(op.Name) + ", " + params + ", " + Quote(op.ReturnName) + ", " +
                                  std::to_string(op.MethodFlags) + "}");
                else ops.push_back("{" + Quote(op.Name) + ", " + params + "}");
            }
            details = "kOperations" + std::to_string(i);
            o << "constexpr contracts::reg::OperationRow " << details << "[] = {";
            for (const auto& op : ops) o << "\n    " << op << ",";
            o << "\n};\n";
        }
        const char* action = intf.SoapAction == Interface::Action::Default     ? "Default"
                             : intf.SoapAction == Interface::Action::None      ? "None"
                             : intf.SoapAction == Interface::Action::Namespace ? "Namespace"
                                                                               : "Empty";
        interfaceRows.push_back("{&" + intf.Name + "::InterfaceTypeInfo, " + NsRow(intf.Ns) + ", " +
                                Quote(intf.Encoding) + ", contracts::reg::SoapAction::" + action + ", " +
                                (intf.Document ? "true" : "false") + ", " + details + ", " +
                                Quote(intf.ActionSeparator) + "}");
    }
    if (!interfaceRows.empty()) {
        o << "constexpr contracts::reg::InterfaceRow kInterfaces[] = {";
        for (const auto& r : interfaceRows) o << "\n    " << r << ",";
        o << "\n};\n";
    }
    for (std::size_t i = 0; i < u.Types.size(); ++i) {
        const Type& t = *u.Types[i];
        std::string rows;
        for (const auto& e : t.Elements)
            if (IsArray(e.Type) && !e.NoItemName)
                rows += "\n    {" + Quote(e.Name) + ", " + Quote(e.Type.Target->ItemName) + "},";
        if (!rows.empty())
            o << "constexpr contracts::reg::ArrayElementRow kArrays" << i << "[] = {" << rows << "\n};\n";
    }
    if (!u.Registrations.empty()) {
        // One row per registration, in table order: a type (a class with its
        // element class unless they are listed), or a listed element class or
        // element array type.
        o << "constexpr contracts::reg::TypeRow kTypes[] = {\n";
        for (const TypeRegistration& r : u.Registrations) {
            const Type& t = *r.Target;
            const std::string ident = t.Ident + (r.Element ? "_Element" : "");
            const std::string info = t.TypeKind == Type::Class ? "&" + ident + "::ClassTypeInfo" : "&TypeInfo_" + ident;
            const std::string element = !r.Element && t.TypeKind == Type::Class && !u.ElementClassesListed
                                            ? "&" + t.Ident + "_Element::ClassTypeInfo"
                                            : "nullptr";
            std::size_t index = 0;
            while (u.Types[index].get() != &t) ++index;
            bool arrays = false;
            for (const auto& e : t.Elements) arrays = arrays || (IsArray(e.Type) && !e.NoItemName);
            o << "    {" << info << ", " << element << ", " << Quote(t.OneName) << ", " << Quote(t.XmlName) << ", "
              << NsRow(t.Ns);
            if (r.Element) o << ", {}, true";
            else if (arrays) o << ", kArrays" << index;
            o << "},\n";
        }
        o << "};\n";
    }
    o << "constexpr contracts::reg::UnitRows kUnit{" << Quote(u.Name) << ", "
      << (interfaceRows.empty() ? "{}" : "kInterfaces") << ", " << (u.Registrations.empty() ? "{}" : "kTypes") << ", "
      << Quote(u.RegisterFunction) << "};\n";
    o << "\n}  // namespace\n";
}

}  // namespace

std::string EmitHeader(const Unit& u) {
    std::ostringstream o;
    o << "#pragma once\n// Generated from the contract table of unit " << u.Name << ". Do not edit.\n";
    o << "#include <cstdint>\n#include <memory>\n#include <string>\n#include <utility>\n#include <vector>\n\n";
    o << "#include \"contracts/UnitInfo.h\"\n#include \"platform/soap/InvokeRegistry.h\"\n"
      << "#include \"platform/soap/Remotable.h\"\n#include \"platform/soap/TypeRegistry.h\"\n"
      << "#include \"platform/soap/XSDateTime.h\"\n#include \"platform/soap/XSDecimal.h\"\n";
    if (UsesBuiltin(u, Builtin::AnyType)) o << "#include \"platform/rtl/Variant.h\"\n";
    if (UsesBuiltin(u, Builtin::XmlDocument)) o << "#include \"platform/soap/XMLDocument.h\"\n";
    for (const Unit* used : u.UsedUnits) o << "#include \"" << used->IncludePath << "\"\n";
    o << "\nnamespace " << u.CppNamespace << " {\n";
    for (const auto& t : u.Types)
        if (t->TypeKind == Type::Enum) {
            o << "\n// " << t->OneName << "\nenum class " << t->Ident << " : int {";
            for (std::size_t i = 0; i < t->MemberIdents.size(); ++i)
                o << (i ? "," : "") << (i % 8 == 0 ? "\n    " : " ") << t->MemberIdents[i];
            o << "\n};\nconst soap::TypeInfo& TypeInfo_" << t->Ident << "();\n";
        }
    o << "\n";
    for (const auto& t : u.Types)
        if (t->TypeKind == Type::Class) o << "class " << t->Ident << ";\n";
    for (const auto& t : u.Types)
        if (t->TypeKind == Type::Text)
            o << "\n// " << t->OneName << ": a named text type\nusing " << t->Ident
              << " = std::string;\nconst soap::TypeInfo& TypeInfo_" << t->Ident << "();\n";
        else if (t->TypeKind == Type::Stream)
            o << "\n// " << t->OneName << ": bytes, sent as their Base64 text\nusing " << t->Ident
              << " = std::vector<std::uint8_t>;\nconst soap::TypeInfo& TypeInfo_" << t->Ident << "();\n";
    for (const auto& t : u.Types)
        if (t->TypeKind == Type::Array) {
            o << "\nusing " << t->Ident << " = std::vector<" << CppType(t->Item)
              << ">;\nconst soap::TypeInfo& TypeInfo_" << t->Ident << "();\n";
            if (t->HasElement)
                o << "// The element array type of " << t->XmlName << ": the same items, a description of its own.\n"
                  << "using " << t->Ident << "_Element = " << t->Ident << ";\nconst soap::TypeInfo& TypeInfo_"
                  << t->Ident << "_Element();\n";
        }
    for (const auto& t : u.Types)
        if (t->TypeKind == Type::Class) EmitClass(o, u, *t);
    for (const auto& intf : u.Interfaces) EmitInterface(o, intf);
    o << "\n// Registers the unit's interfaces and types; the module's start-up calls it once.\n";
    o << "void " << u.RegisterFunction << "();\n";
    o << "void " << u.RegisterFunction << "(soap::TInvokableClassRegistry& inv, soap::TRemotableTypeRegistry& rem);\n";
    o << "const contracts::UnitInfo& UnitInfo_" << u.Name << "();\n";
    o << "\n}  // namespace " << u.CppNamespace << "\n";
    return o.str();
}

std::vector<std::vector<const Type*>> SplitTypes(const Unit& u, int parts) {
    // Contiguous slices of about equal weight: a type weighs its elements and
    // members, plus one for itself.
    std::size_t total = 0;
    for (const auto& t : u.Types) total += 1 + t->Elements.size() + t->Members.size();
    std::vector<std::vector<const Type*>> slices(static_cast<std::size_t>(std::max(parts, 1)));
    std::size_t done = 0;
    for (const auto& t : u.Types) {
        const std::size_t index = std::min(slices.size() - 1, done * slices.size() / std::max<std::size_t>(total, 1));
        slices[index].push_back(t.get());
        done += 1 + t->Elements.size() + t->Members.size();
    }
    return slices;
}

std::string EmitSource(const Unit& u) {
    std::ostringstream o;
    o << "// Generated from the contract table of unit " << u.Name << ". Do not edit.\n";
    o << "#include \"" << u.IncludePath << "\"\n\n#include \"contracts/Registration.h\"\n";
    o << "\nnamespace " << u.CppNamespace << " {\n";
    for (const auto& intf : u.Interfaces) EmitInterfaceInfo(o, u, intf);
    EmitRows(o, u);
    o << "\nvoid " << u.RegisterFunction
      << "(soap::TInvokableClassRegistry& inv, soap::TRemotableTypeRegistry& rem) { contracts::reg::Register(kUnit, "
         "inv, rem); }\n";
    o << "\n// The unit's initialization: a counter lets only its first run register.\n";
    o << "void " << u.RegisterFunction << "() {\n    static int initializationCount = 0;\n"
      << "    if (initializationCount++ == 0) " << u.RegisterFunction
      << "(soap::InvRegistry(), soap::RemTypeRegistry());\n}\n";
    o << "\nconst contracts::UnitInfo& UnitInfo_" << u.Name
      << "() {\n    static const contracts::UnitInfo info = contracts::reg::Describe(kUnit);\n    return info;\n}\n";
    o << "\n}  // namespace " << u.CppNamespace << "\n";
    return o.str();
}

std::string EmitTypeSource(const Unit& u, const std::vector<const Type*>& types) {
    std::ostringstream o;
    o << "// Generated from the contract table of unit " << u.Name << ". Do not edit.\n";
    o << "#include \"" << u.IncludePath << "\"\n\n#include \"contracts/ElementAccess.h\"\n";
    o << "\nnamespace " << u.CppNamespace << " {\n";
    for (const Type* t : types) {
        if (t->TypeKind == Type::Enum) EmitEnumInfo(o, u, *t);
        else if (t->TypeKind == Type::Array) EmitArrayInfo(o, u, *t);
        else if (t->TypeKind == Type::Text) EmitTextInfo(o, u, *t);
        else if (t->TypeKind == Type::Stream) EmitStreamInfo(o, u, *t);
        else EmitClassInfo(o, u, *t);
    }
    o << "\n}  // namespace " << u.CppNamespace << "\n";
    return o.str();
}

std::string EmitUnitList(const std::vector<const Unit*>& units) {
    std::ostringstream o;
    o << "// Generated from the module's list of contract units. Do not edit.\n";
    o << "#include \"contracts/RegisterAll.h\"\n\n";
    for (const Unit* u : units) o << "#include \"" << u->IncludePath << "\"\n";
    o << "\nnamespace contracts {\n\nvoid RegisterAll() {\n";
    for (const Unit* u : units) o << "    ::" << u->CppNamespace << "::" << u->RegisterFunction << "();\n";
    o << "}\n\nvoid RegisterAll(soap::TInvokableClassRegistry& inv, soap::TRemotableTypeRegistry& rem) {\n";
    for (const Unit* u : units) o << "    ::" << u->CppNamespace << "::" << u->RegisterFunction << "(inv, rem);\n";
    o << "}\n\nconst std::vector<const UnitInfo*>& Units() {\n    static const std::vector<const UnitInfo*> units = {";
    for (std::size_t i = 0; i < units.size(); ++i)
        o << (i ? "," : "") << "\n        &::" << units[i]->CppNamespace << "::UnitInfo_" << units[i]->Name << "()";
    o << "\n    };\n    return units;\n}\n\n}  // namespace contracts\n";
    return o.str();
}

}  // namespace contractgen
