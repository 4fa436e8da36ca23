// Writes the C++ of a resolved unit: enumerations, array aliases, type and
// element classes, interfaces, their run-time descriptions, the unit's
// description and its registration function.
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

std::string NsExpr(const Namespace& ns) {
    switch (ns.Kind) {
        case NsKind::NetDefault: return "std::string(contracts::kNetDefaultNamespace)";
        case NsKind::DataContract: return "contracts::DataContractNamespace(" + Quote(ns.Value) + ")";
        case NsKind::Arrays: return "std::string(contracts::kSerializationArraysNamespace)";
        case NsKind::Message: return "std::string(contracts::kWcfMessageNamespace)";
        case NsKind::Setting: return "contracts::ServiceNamespace(" + Quote(ns.Value) + ")";
        case NsKind::Uri: return "std::string(" + Quote(ns.Value) + ")";
    }
    return {};
}

bool IsObject(const TypeRef& r) {
    return r.BuiltinType == Builtin::Decimal || r.BuiltinType == Builtin::DateTime ||
           (r.Target && r.Target->TypeKind == Type::Class);
}
bool IsArray(const TypeRef& r) { return r.Target && r.Target->TypeKind == Type::Array; }
bool IsEnum(const TypeRef& r) { return r.Target && r.Target->TypeKind == Type::Enum; }
bool IsObjectArray(const TypeRef& r) { return IsArray(r) && IsObject(r.Target->Item); }
bool IsValue(const TypeRef& r) {
    return IsEnum(r) || (r.BuiltinType != Builtin::None && r.BuiltinType != Builtin::String &&
                         r.BuiltinType != Builtin::AnyType);
}
// Held by value but moved in: text, arrays and variants.
bool IsMovable(const TypeRef& r) {
    return r.BuiltinType == Builtin::String || r.BuiltinType == Builtin::AnyType || IsArray(r);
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
        case Builtin::None: break;
    }
    return Qual(*r.Target) + (r.Target->TypeKind == Type::Class ? "*" : "");
}

std::string ValueKindOf(const TypeRef& r) {
    static const char* names[] = {"", "String", "Int", "Long", "Short", "UnsignedByte", "Double", "Boolean",
                                  "Decimal", "DateTime", "Variant"};
    std::string k;
    if (r.BuiltinType != Builtin::None) k = names[static_cast<int>(r.BuiltinType)];
    else if (r.Target->TypeKind == Type::Enum) k = "Enumeration";
    else if (r.Target->TypeKind == Type::Array) k = "Array";
    else k = "Object";
    return "soap::ValueKind::" + k;
}

std::string InfoRef(const TypeRef& r) {
    if (r.BuiltinType == Builtin::Decimal) return "&soap::TXSDecimal::ClassTypeInfo";
    if (r.BuiltinType == Builtin::DateTime) return "&soap::TXSDateTime::ClassTypeInfo";
    if (!r.Target) return "nullptr";
    if (r.Target->TypeKind == Type::Class) return "&" + Qual(*r.Target) + "::ClassTypeInfo";
    return "&::" + r.Target->Owner->CppNamespace + "::TypeInfo_" + r.Target->Ident;
}

int Flags(const Element& e) {
    int flags = e.Required ? 0 : 1;
    if (!IsValue(e.Type) || e.Nillable) flags |= 4;
    return flags | e.ExtraFlags;
}

bool UsesVariant(const Unit& u) {
    for (const auto& t : u.Types) {
        if (t->TypeKind == Type::Array && t->Item.BuiltinType == Builtin::AnyType) return true;
        for (const auto& e : t->Elements)
            if (e.Type.BuiltinType == Builtin::AnyType) return true;
    }
    return false;
}

bool Owns(const Type& t) {
    for (const auto& e : t.Elements)
        if (IsObject(e.Type) || IsObjectArray(e.Type)) return true;
    return false;
}

std::string ParamCpp(const TypeRef& r) {
    if (IsMovable(r)) return "const " + CppType(r) + "&";
    return CppType(r);
}

void EmitAccessors(std::ostringstream& o, const Element& e) {
    const std::string t = CppType(e.Type);
    const std::string f = "F" + e.Name;
    const std::string mark = e.Required ? "" : " " + f + "_Specified = true;";
    o << "    // " << e.Name << ": " << e.Type.Name << (e.Required ? ", required" : ", optional") << ", flags "
      << Flags(e) << "\n";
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
    if (!e.Required)
        o << "    bool " << e.Name << "_Specified() const { return " << f << "_Specified; }\n";
}

void EmitClass(std::ostringstream& o, const Type& t) {
    const std::string base = t.Base.Target ? Qual(*t.Base.Target) : "soap::TRemotable";
    o << "\n// " << t.OneName << " (XML type " << t.XmlName << ")\n";
    o << "class " << t.Ident << " : public " << base << " {\npublic:\n";
    o << "    " << t.Ident << "() = default;\n";
    if (Owns(t)) o << "    ~" << t.Ident << "() override;\n";
    o << "    static const soap::TypeInfo& ClassTypeInfo();\n";
    o << "    const soap::TypeInfo& ClassInfo() const override { return ClassTypeInfo(); }\n\n";
    for (const auto& e : t.Elements) EmitAccessors(o, e);
    o << "\nprivate:\n";
    for (const auto& e : t.Elements) {
        const std::string init = IsObject(e.Type) ? " = nullptr" : IsMovable(e.Type) ? "" : "{}";
        o << "    " << CppType(e.Type) << " F" << e.Name << init << ";\n";
        if (!e.Required) o << "    bool F" << e.Name << "_Specified = false;\n";
    }
    o << "};\n\n";
    o << "// The element class of " << t.XmlName << ": registered after the type class, adds nothing.\n";
    o << "class " << t.Ident << "_Element : public " << t.Ident << " {\npublic:\n";
    o << "    static const soap::TypeInfo& ClassTypeInfo();\n";
    o << "    const soap::TypeInfo& ClassInfo() const override { return ClassTypeInfo(); }\n};\n";
}

void EmitInterface(std::ostringstream& o, const Interface& intf) {
    o << "\nclass " << intf.Name << " : public soap::IInvokable {\npublic:\n";
    o << "    static const soap::TypeInfo& InterfaceTypeInfo();\n";
    for (const auto& op : intf.Ops) {
        o << "    virtual " << CppType(op.Result) << " " << op.Name << "(";
        for (std::size_t i = 0; i < op.Params.size(); ++i)
            o << (i ? ", " : "") << ParamCpp(op.Params[i].Type) << " /*" << op.Params[i].Name << "*/";
        o << ") = 0;\n";
    }
    o << "};\n";
}

// Option text and flags of a parameter or result, or false where none is registered.
bool ParamDetails(const TypeRef& r, bool nillable, bool result, std::string& options, int& flags) {
    auto nsOption = [](const Type& t) { return "\"[Namespace=\\\"\" + " + NsExpr(t.Ns) + " + \"\\\"\"" ; };
    if (r.Target && r.Target->TypeKind == Type::Class) {
        options = nsOption(*r.Target) + " + \"]\"";
        flags = 4;
    } else if (IsArray(r)) {
        options = nsOption(*r.Target) + " + \", ArrayItemName=\\\"" + r.Target->ItemName + "\\\"]\"";
        flags = 4;
    } else if (IsEnum(r)) {
        options = nsOption(*r.Target) + " + \"]\"";
        flags = result ? 4 : 0;
    } else if (r.BuiltinType == Builtin::String || nillable || result) {
        options = "\"\"";
        flags = 4;
    } else {
        return false;
    }
    return true;
}

void EmitRegistration(std::ostringstream& o, const Unit& u) {
    o << "\nvoid " << u.RegisterFunction
      << "(soap::TInvokableClassRegistry& inv, soap::TRemotableTypeRegistry& rem) {\n";
    o << "    [[maybe_unused]] auto& invokable = inv;\n    [[maybe_unused]] auto& types = rem;\n";
    for (const auto& intf : u.Interfaces) {
        o << "    {\n        const soap::TypeInfo& intf = " << intf.Name << "::InterfaceTypeInfo();\n";
        o << "        const std::string ns = " << NsExpr(intf.Ns) << ";\n";
        o << "        inv.RegisterInterface(intf, ns, " << Quote(intf.Encoding) << ", \"\", \"\");\n";
        if (intf.SoapAction == Interface::Action::Default)
            o << "        inv.RegisterDefaultSOAPAction(intf, ns + " << Quote(intf.Name + "/%operationName%")
              << ");\n";
        else if (intf.SoapAction == Interface::Action::Empty)
            o << "        inv.RegisterDefaultSOAPAction(intf, \"\");\n";
        if (intf.Document) o << "        inv.RegisterInvokeOptions(intf, soap::ioDocument);\n";
        if (intf.Details) {
            for (const auto& op : intf.Ops) {
                o << "        inv.RegisterMethodInfo(intf, " << Quote(op.Name) << ", \"\", "
                  << Quote("[ReturnName=\"" + op.Name + "Result\"]") << ", 5);\n";
                std::string options;
                int flags;
                for (const auto& p : op.Params)
                    if (ParamDetails(p.Type, p.Nillable, false, options, flags))
                        o << "        inv.RegisterParamInfo(intf, " << Quote(op.Name) << ", " << Quote(p.Name)
                          << ", \"\", " << options << ", " << flags << ");\n";
                ParamDetails(op.Result, false, true, options, flags);
                o << "        inv.RegisterParamInfo(intf, " << Quote(op.Name) << ", " << Quote(op.Name + "Result")
                  << ", \"\", " << options << ", " << flags << ");\n";
            }
        }
        o << "    }\n";
    }
    for (const auto& tp : u.Types) {
        const Type& t = *tp;
        const std::string ext = t.Ident == t.XmlName ? "\"\"" : Quote(t.XmlName);
        if (t.TypeKind != Type::Class) {
            o << "    rem.RegisterXSInfo(TypeInfo_" << t.Ident << "(), " << NsExpr(t.Ns) << ", " << Quote(t.Ident)
              << ", " << ext << ");\n";
            continue;
        }
        o << "    rem.RegisterXSClass(" << t.Ident << "::ClassTypeInfo(), " << NsExpr(t.Ns) << ", "
          << Quote(t.Ident) << ", " << ext << ", false, soap::ocDefault);\n";
        o << "    rem.RegisterXSClass(" << t.Ident << "_Element::ClassTypeInfo(), " << NsExpr(t.Ns) << ", "
          << Quote(t.Ident + "_Element") << ", " << Quote(t.XmlName) << ", false, soap::ocDefault);\n";
        for (const auto& e : t.Elements)
            if (IsArray(e.Type))
                o << "    rem.RegisterExternalPropName(" << t.Ident << "::ClassTypeInfo(), " << Quote(e.Name)
                  << ", " << Quote("[ArrayItemName=\"" + e.Type.Target->ItemName + "\"]") << ");\n";
    }
    o << "}\n\nvoid " << u.RegisterFunction << "() { " << u.RegisterFunction
      << "(soap::InvRegistry(), soap::RemTypeRegistry()); }\n";
}

void EmitTypeInfos(std::ostringstream& o, const Unit& u) {
    const std::string unit = Quote(u.Name);
    for (const auto& tp : u.Types) {
        const Type& t = *tp;
        if (t.TypeKind == Type::Enum) {
            o << "\nconst soap::TypeInfo& TypeInfo_" << t.Ident << "() {\n";
            o << "    static const soap::TypeInfo info{.Kind = soap::TypeKind::Enumeration, .Name = "
              << Quote(t.Ident) << ", .UnitName = " << unit << ",\n        .Members = {";
            for (std::size_t i = 0; i < t.Members.size(); ++i)
                o << (i ? "," : "") << (i % 6 == 0 ? "\n            " : " ") << Quote(t.Members[i]);
            o << "}};\n    return info;\n}\n";
        } else if (t.TypeKind == Type::Array) {
            o << "\nconst soap::TypeInfo& TypeInfo_" << t.Ident << "() {\n";
            o << "    static const soap::TypeInfo info{.Kind = soap::TypeKind::DynArray, .Name = " << Quote(t.Ident)
              << ", .UnitName = " << unit << ",\n        .ItemKind = " << ValueKindOf(t.Item)
              << ", .ItemTypeName = " << Quote(t.Item.Name) << ", .ItemType = " << InfoRef(t.Item)
              << "};\n    return info;\n}\n";
        } else {
            if (Owns(t)) {
                // Arrays of objects first, then the objects, each in declaration
                // order; every slot is cleared before its object is freed.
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
            o << "\nconst soap::TypeInfo& " << t.Ident << "::ClassTypeInfo() {\n";
            o << "    static const soap::TypeInfo info{.Kind = soap::TypeKind::Class, .Name = " << Quote(t.Ident)
              << ", .UnitName = " << unit << ",\n        .Parent = " << (t.Base.Target ? InfoRef(t.Base) : "nullptr")
              << ",\n        .Create = []() -> soap::TRemotable* { return new " << t.Ident << "(); },\n";
            o << "        .Props = {\n";
            for (const auto& e : t.Elements) {
                o << "            {" << Quote(e.Name) << ", " << Quote(e.Type.Name) << ", " << ValueKindOf(e.Type)
                  << ", " << InfoRef(e.Type) << ", " << Flags(e) << ",\n             ";
                if (e.Required)
                    o << "[](const soap::TRemotable&) { return true; }},\n";
                else
                    o << "[](const soap::TRemotable& o) { return static_cast<const " << t.Ident << "&>(o).F"
                      << e.Name << "_Specified; }},\n";
            }
            o << "        }};\n    return info;\n}\n";
            o << "\nconst soap::TypeInfo& " << t.Ident << "_Element::ClassTypeInfo() {\n";
            o << "    static const soap::TypeInfo info{.Kind = soap::TypeKind::Class, .Name = "
              << Quote(t.Ident + "_Element") << ", .UnitName = " << unit << ",\n        .Parent = &" << t.Ident
              << "::ClassTypeInfo,\n        .Create = []() -> soap::TRemotable* { return new " << t.Ident
              << "_Element(); }};\n    return info;\n}\n";
        }
    }
    for (const auto& intf : u.Interfaces) {
        o << "\nconst soap::TypeInfo& " << intf.Name << "::InterfaceTypeInfo() {\n";
        o << "    static const soap::TypeInfo info{.Kind = soap::TypeKind::Interface, .Name = " << Quote(intf.Name)
          << ", .UnitName = " << unit << ",\n        .Guid = " << Quote(intf.Guid) << ",\n        .Methods = {\n";
        for (const auto& op : intf.Ops) {
            o << "            {" << Quote(op.Name) << ", {";
            for (std::size_t i = 0; i < op.Params.size(); ++i) {
                const auto& p = op.Params[i];
                o << (i ? ", " : "") << "{" << Quote(p.Name) << ", " << Quote(p.Type.Name) << ", "
                  << ValueKindOf(p.Type) << ", " << InfoRef(p.Type) << "}";
            }
            o << "}, " << Quote(op.Result.Name) << ", " << InfoRef(op.Result) << "},\n";
        }
        o << "        }};\n    return info;\n}\n";
    }
}

void EmitUnitInfo(std::ostringstream& o, const Unit& u) {
    o << "\nconst contracts::UnitInfo& UnitInfo_" << u.Name << "() {\n";
    o << "    static const contracts::UnitInfo info{" << Quote(u.Name) << ",\n        {";
    for (std::size_t i = 0; i < u.Interfaces.size(); ++i)
        o << (i ? ", " : "") << "&" << u.Interfaces[i].Name << "::InterfaceTypeInfo";
    o << "},\n        {\n";
    for (const auto& tp : u.Types) {
        const Type& t = *tp;
        if (t.TypeKind == Type::Class)
            o << "            {&" << t.Ident << "::ClassTypeInfo, &" << t.Ident << "_Element::ClassTypeInfo, ";
        else
            o << "            {&TypeInfo_" << t.Ident << ", nullptr, ";
        o << Quote(t.OneName) << ", " << Quote(t.XmlName) << ", " << NsExpr(t.Ns) << "},\n";
    }
    o << "        }};\n    return info;\n}\n";
}

}  // namespace

std::string EmitHeader(const Unit& u) {
    std::ostringstream o;
    o << "#pragma once\n// Generated from the contract table of unit " << u.Name << ". Do not edit.\n";
    o << "#include <cstdint>\n#include <memory>\n#include <string>\n#include <utility>\n#include <vector>\n\n";
    o << "#include \"contracts/UnitInfo.h\"\n#include \"platform/soap/InvokeRegistry.h\"\n"
      << "#include \"platform/soap/Remotable.h\"\n#include \"platform/soap/TypeRegistry.h\"\n"
      << "#include \"platform/soap/XSDateTime.h\"\n#include \"platform/soap/XSDecimal.h\"\n";
    if (UsesVariant(u)) o << "#include \"platform/rtl/Variant.h\"\n";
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
        if (t->TypeKind == Type::Array)
            o << "\nusing " << t->Ident << " = std::vector<" << CppType(t->Item) << ">;\nconst soap::TypeInfo& TypeInfo_"
              << t->Ident << "();\n";
    for (const auto& t : u.Types)
        if (t->TypeKind == Type::Class) EmitClass(o, *t);
    for (const auto& intf : u.Interfaces) EmitInterface(o, intf);
    o << "\n// Registers the unit's interfaces and types; the module's start-up calls it once.\n";
    o << "void " << u.RegisterFunction << "();\n";
    o << "void " << u.RegisterFunction << "(soap::TInvokableClassRegistry& inv, soap::TRemotableTypeRegistry& rem);\n";
    o << "const contracts::UnitInfo& UnitInfo_" << u.Name << "();\n";
    o << "\n}  // namespace " << u.CppNamespace << "\n";
    return o.str();
}

std::string EmitSource(const Unit& u) {
    std::ostringstream o;
    o << "// Generated from the contract table of unit " << u.Name << ". Do not edit.\n";
    o << "#include \"" << u.IncludePath << "\"\n\n#include \"contracts/Namespaces.h\"\n";
    o << "\nnamespace " << u.CppNamespace << " {\n";
    EmitTypeInfos(o, u);
    EmitUnitInfo(o, u);
    EmitRegistration(o, u);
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
    o << "}\n\nconst std::vector<const UnitInfo*>& Units() {\n    static const std::vector<const UnitInfo*> units = {";
    for (std::size_t i = 0; i < units.size(); ++i)
        o << (i ? "," : "") << "\n        &::" << units[i]->CppNamespace << "::UnitInfo_" << units[i]->Name << "()";
    o << "\n    };\n    return units;\n}\n\n}  // namespace contracts\n";
    return o.str();
}

}  // namespace contractgen
