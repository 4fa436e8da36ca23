// Resolves the names of a table and enforces the rules of the contracts:
// every type resolves, no name is declared twice, class elements stand in
// ordinal order unless the class declares its own, arrays are named after
// their items, and qualified names agree with their namespaces.
#include <algorithm>
#include <map>
#include <set>

#include "contracts/generator/Table.h"

namespace contractgen {

namespace {

// Matching is exact, so case counts. A namespace piece, type, interface or operation that hits
// this set is rejected, while an enumeration member gets a trailing underscore instead.
const std::set<std::string> kKeywords = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch", "char",
    "char8_t", "char16_t", "char32_t", "class", "compl", "concept", "const", "consteval", "constexpr", "constinit",
    "const_cast", "continue", "co_await", "co_return", "co_yield", "decltype", "default", "delete", "do", "double",
    "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto", "if",
    "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or",
    "or_eq", "private", "protected", "public", "register", "reinterpret_cast", "requires", "return", "short", "signed",
    "sizeof", "static", "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local", "throw",
    "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile",
    "wchar_t", "while", "xor", "xor_eq",
    // macros of the C library that would swallow an identifier
    "NULL", "TRUE", "FALSE", "EOF", "DOMAIN", "OVERFLOW", "UNDERFLOW", "errno", "assert", "stdin", "stdout", "stderr"};

// An empty string is no identifier. The loops that split names at "." or "::" rely on this to
// reject a missing piece, as in "A..B". The casts to unsigned char are needed because the ctype
// functions are undefined for negative values.
bool IsIdent(const std::string& s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Compares without regard to case; interface, operation and parameter names use it, while type and
// element names are compared exactly. The size test must come first, because std::equal with three
// iterators would read past the end of a shorter b.
bool SameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// None means "not a builtin" and sends Resolve on to the types in scope.
Builtin BuiltinNamed(const std::string& n) {
    static const std::map<std::string, Builtin> names = {// clang-format off
        {"string", Builtin::String},   {"int", Builtin::Int},       {"long", Builtin::Long},
        {"short", Builtin::Short},     {"unsignedByte", Builtin::UnsignedByte},
        {"double", Builtin::Double},   {"boolean", Builtin::Boolean}, {"decimal", Builtin::Decimal},
                                                         // clang-format on
                                                         {"dateTime", Builtin::DateTime},
                                                         {"anyType", Builtin::AnyType},
                                                         {"xmldocument", Builtin::XmlDocument}};
    auto it = names.find(n);
    return it == names.end() ? Builtin::None : it->second;
}

// Gives false for None, so a reference to a table type never counts as a value here. ClassRules
// adds enumerations to the value types itself.
bool IsValueBuiltin(Builtin b) {
    return b != Builtin::None && b != Builtin::String && b != Builtin::AnyType && b != Builtin::XmlDocument;
}

// Latin letters with accents written with their base letter, for C++ names
// of enumeration members; the member text itself is kept as it is.
std::string Transliterate(const std::string& text, bool& ok) {
    // Indexed by the second UTF-8 byte minus 0x80, as these characters all start with byte C3. For
    // example "ç" is C3 A7: A7 - 80 is 27 hex, or 39, which is entry 7 of the third row, "c". The
    // "*" and "/" entries mark the two signs in this range that are not letters.
    static const char* kLatin1 =  // U+00C0 .. U+00FF
        "AAAAAAACEEEEIIII"
        "DNOOOOO*OUUUUYTs"
        "aaaaaaaceeeeiiii"
        "dnooooo/ouuuuyty";
    std::string out;
    ok = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if ((c == 0xC3) && i + 1 < text.size()) {
            // The increment consumes the second byte, so the loop goes on with the next character.
            const unsigned char d = static_cast<unsigned char>(text[++i]);
            if (d < 0x80 || d > 0xBF) {
                ok = false;
                continue;
            }
            const char base = kLatin1[d - 0x80];
            if (base == '*' || base == '/') ok = false;
            out += base;
        } else {
            // Reached for other non-ASCII bytes and for a C3 that ends the text. Once ok is false
            // it stays false, and the text returned then lacks the characters that could not be
            // mapped, so callers must test ok before using it.
            ok = false;
        }
    }
    return out;
}

// Checks one unit and fills in its derived fields through a single call of Run. The first broken
// rule throws, which can leave the unit partly filled in. Both constructor arguments are held by
// reference and must outlive the object.
class Resolver {
public:
    Resolver(Unit& unit, const std::vector<const Unit*>& earlier) : u_(unit), earlier_(earlier) {}

    // The order matters. Header finds the used units that Scope reads, and Names sets every
    // XmlName before ArrayRules asks for that of an item, which may be declared further down.
    // Qualification and Clashes compare namespaces, which ArrayRules can replace. Interfaces and
    // Identifiers read the HasElement flags set by ElementRegistrations.
    void Run() {
        Header();
        Scope();
        for (auto& t : u_.Types) Names(*t);
        for (auto& t : u_.Types) TypeRules(*t);
        for (auto& t : u_.Types) Qualification(*t);
        ElementRegistrations();
        Clashes();
        Interfaces();
        Identifiers();
    }

private:
    [[noreturn]] void Fail(int line, const std::string& message) const {
        throw TableError(u_.File + ":" + std::to_string(line) + ": " + message);
    }

    void Header() {
        if (!IsIdent(u_.Name)) Fail(1, "unit name \"" + u_.Name + "\" is not an identifier");
        if (!IsIdent(u_.RegisterFunction))
            Fail(1, "register function \"" + u_.RegisterFunction + "\" is not an identifier");
        std::string ns = u_.CppNamespace;
        // Tests each piece between "::" marks. For "a::b" the first pass takes "a" and moves pos
        // to 3; the second finds no mark, and the huge count npos - pos makes substr take the
        // rest, "b". An empty namespace, or one ending in "::", yields an empty piece and fails.
        for (std::size_t pos = 0;;) {
            auto next = ns.find("::", pos);
            if (!IsIdent(ns.substr(pos, next - pos)) || kKeywords.count(ns.substr(pos, next - pos)))
                Fail(1, "\"" + ns + "\" is not a C++ namespace");
            if (next == std::string::npos) break;
            pos = next + 2;
        }
        for (std::size_t i = 0; i < u_.Uses.size(); ++i) {
            auto it =
                std::find_if(earlier_.begin(), earlier_.end(), [&](const Unit* e) { return e->Name == u_.Uses[i]; });
            if (it == earlier_.end()) Fail(u_.UsesLines[i], "unit \"" + u_.Uses[i] + "\" is not an earlier table");
            // UsedUnits doubles as the record of what was seen, so it must be empty when the run
            // starts.
            if (std::find(u_.UsedUnits.begin(), u_.UsedUnits.end(), *it) != u_.UsedUnits.end())
                Fail(u_.UsesLines[i], "unit \"" + u_.Uses[i] + "\" is used twice");
            u_.UsedUnits.push_back(*it);
        }
    }

    // Brings in the types of the units named in Uses, but not those of units which they use in
    // turn. A type that this unit needs must come from a unit it names itself.
    void Scope() {
        for (const Unit* used : u_.UsedUnits)
            for (const auto& t : used->Types) scope_[t->OneName] = t.get();
        for (auto& t : u_.Types) {
            // emplace leaves an existing entry alone, so on a clash the iterator leads to the
            // earlier declaration. That one may belong to a used unit, which is why the message
            // takes the file from its owner.
            auto [it, added] = scope_.emplace(t->OneName, t.get());
            if (!added) {
                const Type* other = it->second;
                Fail(t->Line, "duplicate type name \"" + t->OneName + "\" (already declared at " + other->Owner->File +
                                  ":" + std::to_string(other->Line) + ")");
            }
        }
    }

    // Derives both short forms of a type name: "A.B.C" gets XmlName "C" and Ident "A_B_C". The
    // keyword test looks at the whole Ident, so a keyword may be one piece of a dotted name but
    // not the entire name.
    void Names(Type& t) {
        std::string prefix;
        auto dot = t.OneName.rfind('.');
        t.XmlName = dot == std::string::npos ? t.OneName : t.OneName.substr(dot + 1);
        t.Ident = t.OneName;
        std::replace(t.Ident.begin(), t.Ident.end(), '.', '_');
        for (std::size_t pos = 0;;) {
            auto next = t.OneName.find('.', pos);
            if (!IsIdent(t.OneName.substr(pos, next - pos))) Fail(t.Line, "\"" + t.OneName + "\" is not a type name");
            if (next == std::string::npos) break;
            pos = next + 1;
        }
        if (kKeywords.count(t.Ident)) Fail(t.Line, "type name \"" + t.OneName + "\" is a C++ keyword");
    }

    // On return exactly one of the two is settled: a builtin type, or a Target in scope. Builtin
    // names are tried first and so win over a table type with the same name. LocalName and the
    // rules below take a null Target to mean a builtin.
    void Resolve(TypeRef& ref, int line) {
        ref.BuiltinType = BuiltinNamed(ref.Name);
        if (ref.BuiltinType != Builtin::None) return;
        auto it = scope_.find(ref.Name);
        if (it == scope_.end()) Fail(line, "unresolved type \"" + ref.Name + "\"");
        ref.Target = it->second;
    }

    static std::string LocalName(const TypeRef& ref) { return ref.Target ? ref.Target->XmlName : ref.Name; }

    void TypeRules(Type& t) {
        switch (t.TypeKind) {
        case Type::Enum: return EnumRules(t);
        case Type::Array: return ArrayRules(t);
        case Type::Class: return ClassRules(t);
        case Type::Text: return;
        case Type::Stream: return;
        }
    }

    // MemberIdents gets one entry per member, in the same order, so the two lists share their
    // indexes. The first set catches equal member texts, the second catches different texts that
    // end up as one C++ name, such as "São" and "Sao".
    void EnumRules(Type& t) {
        std::set<std::string> members, idents;
        for (const auto& m : t.Members) {
            if (!members.insert(m).second) Fail(t.Line, "duplicate member \"" + m + "\" in " + t.OneName);
            bool ok;
            std::string id = Transliterate(m, ok);
            if (!ok || id.empty()) Fail(t.Line, "member \"" + m + "\" of " + t.OneName + " has no C++ name");
            // The digit prefix has to come before IsIdent, which rejects a leading digit: "1a"
            // becomes "_1a". A keyword is changed after it, so "new" becomes "new_", and the
            // collision test then sees the final name.
            if (std::isdigit(static_cast<unsigned char>(id[0]))) id = "_" + id;
            if (!IsIdent(id)) Fail(t.Line, "member \"" + m + "\" of " + t.OneName + " is not a name");
            if (kKeywords.count(id)) id += "_";
            if (!idents.insert(id).second)
                Fail(t.Line, "members of " + t.OneName + " collide as C++ name \"" + id + "\"");
            t.MemberIdents.push_back(id);
        }
    }

    void ArrayRules(Type& t) {
        Resolve(t.Item, t.Line);
        const Builtin b = t.Item.BuiltinType;
        if (b == Builtin::Decimal || b == Builtin::DateTime || b == Builtin::XmlDocument)
            Fail(t.Line, "arrays of " + t.Item.Name + " are not supported");
        // Beyond the unsupported shape, this keeps the namespace step below independent of order:
        // only arrays have their Ns replaced, so the Ns of an item that is no array is already
        // final.
        if (t.Item.Target && t.Item.Target->TypeKind == Type::Array)
            Fail(t.Line, "array " + t.OneName + " of an array is not supported");
        if (t.Item.Target && t.Item.Target->TypeKind == Type::Stream)
            Fail(t.Line, "array " + t.OneName + " of a byte stream is not supported");
        const std::string item = LocalName(t.Item);
        if (t.ItemName.empty()) t.ItemName = item;
        // An array with any other local name keeps the namespace it came with. The item's local
        // name is used as written, so an array of the builtin int must be called "ArrayOfint".
        // With a builtin item the namespace kind becomes Arrays, which Qualification does not
        // accept for a dotted name.
        if (t.XmlName.rfind("ArrayOf", 0) == 0) {
            if (t.XmlName != "ArrayOf" + item)
                Fail(t.Line, "array " + t.OneName + " must be named ArrayOf" + item + " after its item type");
            // An ArrayOf type lives in the namespace of its item type.
            if (t.Item.Target) t.Ns = t.Item.Target->Ns;
            else t.Ns = Namespace{NsKind::Arrays, {}};
        }
    }

    void ClassRules(Type& t) {
        std::vector<const Element*> inherited;
        if (!t.Base.Name.empty()) {
            Resolve(t.Base, t.Line);
            const Type* base = t.Base.Target;
            if (!base || base->TypeKind != Type::Class) Fail(t.Line, "base " + t.Base.Name + " is not a class");
            // The search stops at the class itself, so a later base and a class that names itself
            // both fail. A base from a used unit needs no test, as that unit was resolved before.
            // The rule also means that the base's own Base is resolved by now and that the chain
            // walked below cannot loop.
            if (base->Owner == &u_) {
                auto self = std::find_if(u_.Types.begin(), u_.Types.end(), [&](auto& p) { return p.get() == &t; });
                auto pos = std::find_if(u_.Types.begin(), self, [&](auto& p) { return p.get() == base; });
                if (pos == self) Fail(t.Line, "base " + base->OneName + " must be declared before " + t.OneName);
            }
            for (const Type* b = base; b; b = b->Base.Target)
                for (const auto& e : b->Elements) inherited.push_back(&e);
        }
        for (std::size_t i = 0; i < t.Elements.size(); ++i) {
            Element& e = t.Elements[i];
            if (!IsIdent(e.Name)) Fail(e.Line, "element name \"" + e.Name + "\" is not a name");
            for (std::size_t j = 0; j < i; ++j)
                if (t.Elements[j].Name == e.Name) Fail(e.Line, "duplicate element \"" + e.Name + "\" in " + t.OneName);
            for (const Element* b : inherited)
                if (b->Name == e.Name)
                    Fail(e.Line, "element \"" + e.Name + "\" is already an element of the base type");
            // Comparing each element with the one before it is enough to prove the whole list
            // sorted. The order is by byte value, so capitals come before small letters: "Nome"
            // then "id" passes, "id" then "Nome" fails.
            if (!t.DeclaredOrder && i > 0 && !(t.Elements[i - 1].Name < e.Name))
                Fail(e.Line, "element \"" + e.Name + "\" is out of order: it must come before \"" +
                                 t.Elements[i - 1].Name + "\" (or the class must say order=declared)");
            Resolve(e.Type, e.Line);
            const bool value =
                IsValueBuiltin(e.Type.BuiltinType) || (e.Type.Target && e.Type.Target->TypeKind == Type::Enum);
            // Derived flags make text, object and array elements nillable.
            if (e.Nillable && !value && !u_.WrittenFlags)
                Fail(e.Line, "nillable applies to value elements only; \"" + e.Name + "\" is always nillable");
            if (e.NoItemName && !(e.Type.Target && e.Type.Target->TypeKind == Type::Array))
                Fail(e.Line, "noitemname applies to array elements only; \"" + e.Name + "\" is not one");
        }
    }

    // A data-contract namespace qualifies by its CLR namespace (shortened
    // below Dominio.ObjetosDeValor), a namespace setting by the setting's name.
    static std::string Qualifier(const Namespace& ns) {
        static const std::string root = "Dominio.ObjetosDeValor";
        if (ns.Value == root) return "ObjetosDeValor";
        // The dot in the prefix keeps a longer sibling name from matching:
        // "Dominio.ObjetosDeValor.Carga" gives "Carga", but "Dominio.ObjetosDeValorX" is returned
        // whole.
        if (ns.Value.rfind(root + ".", 0) == 0) return ns.Value.substr(root.size() + 1);
        return ns.Value;
    }

    // Only dotted names are checked. With namespace value "Dominio.ObjetosDeValor.Carga" and
    // XmlName "Tipo", the full name has to be "Carga.Tipo".
    void Qualification(const Type& t) {
        auto dot = t.OneName.rfind('.');
        if (dot == std::string::npos) return;
        if (t.Ns.Kind != NsKind::DataContract && t.Ns.Kind != NsKind::Setting)
            Fail(t.Line, "qualified name " + t.OneName + " needs a data-contract namespace or a namespace setting");
        const std::string expected = Qualifier(t.Ns) + "." + t.XmlName;
        if (t.OneName != expected)
            Fail(t.Line, "qualified name " + t.OneName + " does not match its namespace: expected " + expected);
    }

    // Groups everything in scope by local name, then compares each type of this unit with the
    // others in its group. Sharing a local name is allowed only if the namespaces differ and both
    // full names are dotted. Two used units that clash only with each other are not reported here.
    void Clashes() {
        std::map<std::string, std::vector<const Type*>> byLocal;
        for (const auto& [name, t] : scope_) byLocal[t->XmlName].push_back(t);
        for (const auto& t : u_.Types) {
            for (const Type* other : byLocal[t->XmlName]) {
                if (other == t.get()) continue;
                const int line = t->Line;
                if (other->Ns == t->Ns)
                    Fail(line, "duplicate XML type " + t->XmlName + " in the same namespace as " + other->OneName);
                if (t->OneName.find('.') == std::string::npos || other->OneName.find('.') == std::string::npos)
                    Fail(line, "types " + t->OneName + " and " + other->OneName + " share the local name " +
                                   t->XmlName + ": both need qualified names");
            }
        }
    }

    // The "element" lines: each names a class or an array declared above it
    // and gives it its element class or element array type, once.
    void ElementRegistrations() {
        // Filled while the registrations are walked in order, so an "element" line finds only the
        // types whose own entry came earlier. Those other entries must arrive with their Target
        // set.
        std::set<const Type*> declared;
        for (auto& r : u_.Registrations) {
            auto it = scope_.find(r.Name);
            const Type* t = it == scope_.end() ? nullptr : it->second;
            if (!r.Element) {
                declared.insert(r.Target);
                continue;
            }
            if (!u_.ElementClassesListed)
                Fail(r.Line,
                     "every class of this unit has an element class; \"element\" needs \"elementclasses listed\"");
            if (!t || t->Owner != &u_) Fail(r.Line, "unresolved type \"" + r.Name + "\"");
            if (t->TypeKind != Type::Class && t->TypeKind != Type::Array)
                Fail(r.Line,
                     "only a class or an array has an element class or element array type; " + r.Name + " is neither");
            if (!declared.count(t)) Fail(r.Line, "\"element " + r.Name + "\" must come after the type it names");
            if (t->HasElement) Fail(r.Line, r.Name + " has its element class or element array type already");
            r.Target = t;
            // scope_ holds pointers to const, so the flag is set through the unit's own list,
            // where the same type can be changed.
            for (auto& own : u_.Types)
                if (own.get() == t) own->HasElement = true;
        }
        // Without a listed set, each class has an element class and no other type has one, arrays
        // included.
        if (!u_.ElementClassesListed)
            for (auto& t : u_.Types) t->HasElement = t->TypeKind == Type::Class;
    }

    // For the parameters and results of interfaces. Class elements go through Resolve alone,
    // without the HasElement test. For a type of a used unit the flag was set when that unit was
    // resolved.
    void ResolveRef(TypeRef& ref, int line) {
        Resolve(ref, line);
        if (ref.Element && !(ref.Target && ref.Target->HasElement))
            Fail(line, ref.Name + " has no element class or element array type");
    }

    // What an interface's parameters and results may be. The convention's
    // derived details know only input parameters and results of its types;
    // the rest needs an interface that registers no details or its own.
    void CheckParamType(const Interface& intf, const TypeRef& ref, bool out, int line) {
        // Stands before the early return because it holds for all kinds of details; the checks
        // after it apply to derived ones only.
        if (ref.BuiltinType == Builtin::XmlDocument) Fail(line, "xmldocument parameters are not supported");
        if (intf.Details != Interface::DetailKind::Derived) return;
        const std::string need = " needs details=none or details=explicit";
        if (ref.BuiltinType == Builtin::AnyType) Fail(line, "an anyType parameter or result" + need);
        if (ref.Target && ref.Target->TypeKind == Type::Text) Fail(line, "a named text parameter or result" + need);
        if (out) Fail(line, "an out or inout parameter" + need);
    }

    // Explicit details: the operation's ReturnName and flags, and the flags and
    // item name of the parameters and the result that have an entry.
    void ExplicitDetails(const Interface& intf, Operation& op) {
        if (intf.Details != Interface::DetailKind::Explicit) {
            if (!op.Options.empty())
                Fail(op.Options.front().Line, "operation details need details=explicit on the interface");
            return;
        }
        if (!op.HasResult()) Fail(op.Line, "an operation without a result needs details=none");
        bool haveFlags = false;
        // ReturnName is picked out in a pass of its own because options may come in any order, and
        // the main pass needs the name to recognise options aimed at the result.
        for (const auto& d : op.Options)
            if (d.Target.empty() && d.Key == "ReturnName") op.ReturnName = d.Value;
        if (op.ReturnName.empty() || !IsIdent(op.ReturnName))
            Fail(op.Line, "operation " + op.Name + " needs ReturnName=<result element> with details=explicit");
        for (const auto& p : op.Params)
            if (SameText(p.Name, op.ReturnName))
                Fail(p.Line, "parameter \"" + p.Name + "\" takes the name of the result element");
        // One slot per parameter, in order, and the last for the result: with two parameters the
        // result is slot 2. present records which slots were given flags.
        std::vector<ExplicitEntry> entries(op.Params.size() + 1);
        std::vector<bool> present(entries.size(), false);
        for (std::size_t i = 0; i < op.Params.size(); ++i) entries[i].Name = op.Params[i].Name;
        entries.back().Name = op.ReturnName;
        auto number = [&](const DetailOption& d) {
            // At most three digits and nothing else, so the value lies between 0 and 999 and
            // std::stoi cannot throw. A sign or a blank is rejected.
            if (d.Value.empty() || d.Value.size() > 3 || d.Value.find_first_not_of("0123456789") != std::string::npos)
                Fail(d.Line, "flags must be a number, found \"" + d.Value + "\"");
            return std::stoi(d.Value);
        };
        for (const auto& d : op.Options) {
            if (d.Target.empty()) {
                if (d.Key == "ReturnName") continue;
                if (d.Key != "flags") Fail(d.Line, "unknown operation detail \"" + d.Key + "\"");
                op.MethodFlags = number(d);
                haveFlags = true;
                continue;
            }
            // The names in the slots are distinct, since equal parameter names and a parameter
            // named like the result were refused earlier, so the first match is the only one. Case
            // counts here.
            std::size_t k = 0;
            while (k < entries.size() && entries[k].Name != d.Target) ++k;
            if (k == entries.size())
                Fail(d.Line, "\"" + d.Target + "\" is neither a parameter of " + op.Name + " nor its result");
            if (d.Key == "flags") {
                entries[k].Flags = number(d);
                present[k] = true;
            } else if (d.Key == "ArrayItemName" && IsIdent(d.Value)) {
                entries[k].ArrayItemName = d.Value;
            } else {
                Fail(d.Line, "unknown parameter detail \"" + d.Key + "=" + d.Value + "\"");
            }
        }
        if (!haveFlags) Fail(op.Line, "operation " + op.Name + " needs flags=<n> with details=explicit");
        // Entries come out in parameter order with the result last, whatever the order of the
        // options. A slot with neither flags nor an item name is simply left out.
        for (std::size_t k = 0; k < entries.size(); ++k) {
            if (present[k]) op.Entries.push_back(entries[k]);
            else if (!entries[k].ArrayItemName.empty())
                Fail(op.Line, "\"" + entries[k].Name + "\" has an ArrayItemName but no flags: it has no entry");
        }
    }

    void Interfaces() {
        std::vector<const Interface*> seen;
        for (auto& intf : u_.Interfaces) {
            if (!IsIdent(intf.Name) || kKeywords.count(intf.Name))
                Fail(intf.Line, "interface name \"" + intf.Name + "\" is not a name");
            for (const Interface* s : seen)
                if (SameText(s->Name, intf.Name)) Fail(intf.Line, "duplicate interface \"" + intf.Name + "\"");
            for (const Unit* used : u_.UsedUnits)
                for (const auto& o : used->Interfaces)
                    if (SameText(o.Name, intf.Name))
                        Fail(intf.Line, "interface \"" + intf.Name + "\" is already declared by unit " + used->Name);
            seen.push_back(&intf);
            const std::string& g = intf.Guid;
            // The size test comes first, so front, back and the indexing below are never used on a
            // string that is too short.
            bool guid = g.size() == 38 && g.front() == '{' && g.back() == '}';
            // Positions 1 to 36 lie between the braces. Groups of 8, 4, 4, 4 and 12 digits put the
            // hyphens at 9, 14, 19 and 24. The loop ends at the first wrong character.
            for (std::size_t i = 1; guid && i < 37; ++i)
                guid = (i == 9 || i == 14 || i == 19 || i == 24) ? g[i] == '-'
                                                                 : std::isxdigit(static_cast<unsigned char>(g[i]));
            if (!guid) Fail(intf.Line, "\"" + g + "\" is not a GUID {xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}");
            for (std::size_t i = 0; i < intf.Ops.size(); ++i) {
                Operation& op = intf.Ops[i];
                if (!IsIdent(op.Name) || kKeywords.count(op.Name))
                    Fail(op.Line, "operation name \"" + op.Name + "\" is not a name");
                for (std::size_t j = 0; j < i; ++j)
                    if (SameText(intf.Ops[j].Name, op.Name)) Fail(op.Line, "duplicate operation \"" + op.Name + "\"");
                if (op.HasResult()) {
                    ResolveRef(op.Result, op.Line);
                    CheckParamType(intf, op.Result, false, op.Line);
                } else if (intf.Details == Interface::DetailKind::Derived) {
                    Fail(op.Line, "an operation without a result needs details=none or details=explicit");
                }
                for (std::size_t k = 0; k < op.Params.size(); ++k) {
                    Param& p = op.Params[k];
                    if (!IsIdent(p.Name)) Fail(p.Line, "parameter name \"" + p.Name + "\" is not a name");
                    // Applies whatever the kind of details: operation "Add" cannot have a
                    // parameter "AddResult", nor "addresult". ExplicitDetails makes the same test
                    // against the ReturnName that is given.
                    if (SameText(p.Name, op.Name + "Result"))
                        Fail(p.Line, "parameter \"" + p.Name + "\" takes the name of the result element");
                    for (std::size_t j = 0; j < k; ++j)
                        if (SameText(op.Params[j].Name, p.Name))
                            Fail(p.Line, "duplicate parameter \"" + p.Name + "\" of " + op.Name);
                    ResolveRef(p.Type, p.Line);
                    CheckParamType(intf, p.Type, p.Dir != Param::Direction::In, p.Line);
                    if (p.Nillable && !IsValueBuiltin(p.Type.BuiltinType))
                        Fail(p.Line, "nillable applies to value parameters only; \"" + p.Name + "\" is not one");
                }
                // Runs after the parameter loop because it looks parameters up by name and counts
                // on them being unique.
                ExplicitDetails(intf, op);
            }
        }
    }

    // Puts the names the unit claims into one set, whatever they stand for, each with the line
    // that took it first. This also catches types that differ only in punctuation: "A.B" and "A_B"
    // both have the Ident "A_B".
    void Identifiers() {
        std::map<std::string, int> idents;
        auto add = [&](const std::string& id, int line) {
            // The generated source names its constant rows k<Upper>...
            if (id.size() > 1 && id[0] == 'k' && std::isupper(static_cast<unsigned char>(id[1])))
                Fail(line, "C++ name \"" + id + "\" is reserved for the generated rows");
            auto [it, added] = idents.emplace(id, line);
            if (!added)
                Fail(line, "C++ name \"" + id + "\" is already taken (line " + std::to_string(it->second) + ")");
        };
        add(u_.RegisterFunction, 1);
        add("UnitInfo_" + u_.Name, 1);
        for (const auto& intf : u_.Interfaces) add(intf.Name, intf.Line);
        for (const auto& t : u_.Types) {
            add(t->Ident, t->Line);
            // Types other than classes claim a TypeInfo_ name as well. An array "ArrayOfX" with an
            // element type therefore takes four names: its Ident and Ident_Element, each with and
            // without the TypeInfo_ prefix.
            if (t->TypeKind != Type::Class) add("TypeInfo_" + t->Ident, t->Line);
            if (!t->HasElement) continue;
            add(t->Ident + "_Element", t->Line);
            if (t->TypeKind == Type::Array) add("TypeInfo_" + t->Ident + "_Element", t->Line);
        }
    }

    Unit& u_;
    const std::vector<const Unit*>& earlier_;
    // Keyed by the full dotted name. The pointers are borrowed from this unit and the used ones,
    // which own the types.
    std::map<std::string, const Type*> scope_;
};

}  // namespace

// The earlier units must be resolved already, since their XmlName, Ns and HasElement values are
// read. The unit keeps pointers to them and to their types, so they have to live as long as it
// does. Call this once per parsed unit: several lists are appended to, and a second run would
// report its uses as repeated.
void ResolveUnit(Unit& unit, const std::vector<const Unit*>& earlier) { Resolver(unit, earlier).Run(); }

}  // namespace contractgen
