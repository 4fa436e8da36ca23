// Reads a contract table. The format is line oriented: a directive starts in
// the first column, the rows of a block (enumeration members, class elements,
// interface operations) are indented under it; "#" starts a comment.
#include <cctype>
#include <sstream>

#include "contracts/generator/Table.h"

namespace contractgen {

namespace {

// Splits at runs of whitespace, so tabs and repeated blanks between columns don't matter and no
// returned word is empty. A blank line gives an empty vector.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Holds the state carried from one table line to the next: the open block, the current XML
// namespace and how far the table has got. Feed the lines to Line in order, then call Finish once.
// Rows are added to the last interface or type in the unit, so nothing may be appended there while
// a block is open except by the directive that opens it.
class Parser {
public:
    Parser(const std::string& file, Unit& unit) : file_(file), unit_(unit) {}

    // Puts the file and the current line in front of the message, in the form TableError promises.
    // Being noreturn, it lets callers go on as if the tested condition held, with no return after
    // the call.
    [[noreturn]] void Fail(const std::string& message) const {
        throw TableError(file_ + ":" + std::to_string(line_) + ": " + message);
    }

    void Line(int number, std::string text) {
        line_ = number;
        // "#" starts a comment where it starts a word; inside a word (a SOAP
        // action pattern, a URI) it is text.
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '#' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t')) {
                // Cuts from the "#" to the end of the line, so a line holding only a comment ends
                // up without words and is skipped. Such a line doesn't close an open block.
                text.erase(i);
                break;
            }
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const auto words = Words(text);
        if (words.empty()) return;
        // Looks at the raw text because Words drops leading blanks. The empty check above
        // guarantees that text[0] exists.
        const bool indented = text[0] == ' ' || text[0] == '\t';
        if (indented) Row(words);
        else Directive(words);
    }

    // The last block has no directive after it to close it, so its emptiness check has to run
    // here. Faults found here carry the number of the last line read.
    void Finish() {
        if (unit_.Name.empty()) Fail("the table declares no unit");
        CloseBlock();
    }

private:
    enum class Block { None, Enum, Class, Interface };

    // Runs before each directive is handled and again at the end of the input. It is the point
    // where an enumeration or interface without rows is refused; a class without elements is
    // accepted. The line reported is that of the directive that ends the block, not the one that
    // opened it, which is why the message names the block.
    void CloseBlock() {
        if (block_ == Block::Enum && unit_.Types.back()->Members.empty())
            Fail("enumeration " + unit_.Types.back()->OneName + " has no members");
        if (block_ == Block::Interface && unit_.Interfaces.back().Ops.empty())
            Fail("interface " + unit_.Interfaces.back().Name + " has no operations");
        block_ = Block::None;
    }

    // Gate for interfaces and types. Once one has been declared, "namespace" and "register" are
    // refused, so a missing one could no longer be supplied; it has to be caught before the first
    // declaration.
    void NeedHeader(const std::string& what) {
        if (unit_.Name.empty()) Fail("\"unit\" must be the first directive");
        if (unit_.CppNamespace.empty()) Fail("\"namespace\" must come before " + what);
        if (unit_.RegisterFunction.empty()) Fail("\"register\" must come before " + what);
        if (!haveNs_) Fail("\"xmlns\" must come before " + what);
    }

    // Both limits count the directive word itself: 2, 2 means exactly one argument.
    void Arity(const std::vector<std::string>& w, std::size_t min, std::size_t max, const char* usage) {
        if (w.size() < min || w.size() > max) Fail(std::string("usage: ") + usage);
    }

    // Splits at the first "=", so a value may hold further ones: "action=namespace=" gives key
    // "action" and value "namespace=". Either half may come back empty; callers that need text
    // there test for it. Without "=" the outputs are left untouched.
    static bool KeyValue(const std::string& word, std::string& key, std::string& value) {
        auto eq = word.find('=');
        if (eq == std::string::npos) return false;
        key = word.substr(0, eq);
        value = word.substr(eq + 1);
        return true;
    }

    // Ends the open block first, so any unindented directive, even "xmlns", stops the rows of the
    // block above it. The settings for the whole unit are accepted only until started_ is set,
    // because what follows is read under them.
    void Directive(const std::vector<std::string>& w) {
        CloseBlock();
        const std::string& d = w[0];
        if (d != "unit" && unit_.Name.empty()) Fail("\"unit\" must be the first directive");
        if (d == "unit") {
            Arity(w, 2, 2, "unit <Name>");
            if (!unit_.Name.empty()) Fail("a table holds one unit");
            unit_.Name = w[1];
        } else if (d == "namespace") {
            Arity(w, 2, 2, "namespace <c++::namespace>");
            if (started_) Fail("\"namespace\" must come before the interfaces and types");
            unit_.CppNamespace = w[1];
        } else if (d == "register") {
            Arity(w, 2, 2, "register <FunctionName>");
            if (started_) Fail("\"register\" must come before the interfaces and types");
            unit_.RegisterFunction = w[1];
        } else if (d == "uses") {
            Arity(w, 2, 2, "uses <Unit>");
            if (started_) Fail("\"uses\" must come before the interfaces and types");
            unit_.Uses.push_back(w[1]);
            // Kept in step with Uses: the same index in both vectors gives a name and the line it
            // was written on.
            unit_.UsesLines.push_back(line_);
        } else if (d == "elementclasses") {
            Arity(w, 2, 2, "elementclasses all|listed");
            if (started_) Fail("\"elementclasses\" must come before the interfaces and types");
            if (w[1] != "all" && w[1] != "listed") Fail("usage: elementclasses all|listed");
            unit_.ElementClassesListed = w[1] == "listed";
        } else if (d == "flags") {
            Arity(w, 2, 2, "flags derived|written");
            // ElementRow reads this setting while parsing to decide which modifiers it accepts. A
            // change after the first class would leave one unit with rows read under two rules.
            if (started_) Fail("\"flags\" must come before the interfaces and types");
            if (w[1] != "derived" && w[1] != "written") Fail("usage: flags derived|written");
            unit_.WrittenFlags = w[1] == "written";
        } else if (d == "element") {
            Arity(w, 2, 2, "element <Type>");
            NeedHeader("the types");
            if (!typesStarted_) Fail("\"element\" must come after the type it names");
            // Records only the name and leaves Target null. The entry goes into Registrations but
            // not into Types, so its place among the types is kept without declaring another type.
            unit_.Registrations.push_back(TypeRegistration{w[1], nullptr, true, line_});
        } else if (d == "text") {
            Arity(w, 2, 2, "text <Name>");
            NewType(Type::Text, w[1]);
        } else if (d == "stream") {
            Arity(w, 2, 2, "stream <Name>");
            NewType(Type::Stream, w[1]);
        } else if (d == "xmlns") {
            XmlNs(w);
        } else if (d == "interface") {
            InterfaceLine(w);
        } else if (d == "enum") {
            Arity(w, 2, 2, "enum <Name>");
            NewType(Type::Enum, w[1]);
            block_ = Block::Enum;
        } else if (d == "class") {
            ClassLine(w);
        } else if (d == "array") {
            ArrayLine(w);
        } else {
            Fail("unknown directive \"" + d + "\"");
        }
    }

    // May be repeated anywhere in the table after "unit". Interfaces and types copy the namespace
    // in force when they are declared, so a new "xmlns" affects only the declarations below it.
    void XmlNs(const std::vector<std::string>& w) {
        if (w.size() < 2)
            Fail("usage: xmlns default|datacontract <CLR namespace>|arrays|message|setting <Name>|uri <URI>");
        const std::string& k = w[1];
        // Starts from a fresh value, so the text of an earlier "uri" or "setting" can't linger
        // when a kind without a value follows.
        Namespace ns;
        if (k == "default" || k == "arrays" || k == "message") {
            Arity(w, 2, 2, "xmlns default|arrays|message");
            ns.Kind = k == "default" ? NsKind::NetDefault : k == "arrays" ? NsKind::Arrays : NsKind::Message;
        } else if (k == "datacontract" || k == "setting" || k == "uri") {
            Arity(w, 3, 3, "xmlns datacontract|setting|uri <value>");
            ns.Kind = k == "datacontract" ? NsKind::DataContract : k == "setting" ? NsKind::Setting : NsKind::Uri;
            ns.Value = w[2];
        } else {
            Fail("unknown namespace kind \"" + k + "\"");
        }
        ns_ = ns;
        haveNs_ = true;
    }

    void InterfaceLine(const std::vector<std::string>& w) {
        // Three fixed words plus at most four options, one for each key. Options may come in any
        // order, and a repeated key takes its last value.
        Arity(w, 3, 7,
              "interface <Name> <{GUID}> [encoding=..] [action=default|none|empty|namespace[<separator>]] "
              "[style=document|rpc] [details=all|none|explicit]");
        NeedHeader("an interface");
        if (typesStarted_) Fail("interface " + w[1] + " must come before the types of the unit");
        started_ = true;
        Interface intf;
        intf.Name = w[1];
        intf.Guid = w[2];
        intf.Ns = ns_;
        intf.Line = line_;
        for (std::size_t i = 3; i < w.size(); ++i) {
            std::string key, value;
            if (!KeyValue(w[i], key, value)) Fail("expected key=value, found \"" + w[i] + "\"");
            if (key == "encoding") intf.Encoding = value;
            else if (key == "action" && value == "default") intf.SoapAction = Interface::Action::Default;
            else if (key == "action" && value == "none") intf.SoapAction = Interface::Action::None;
            else if (key == "action" && value == "empty") intf.SoapAction = Interface::Action::Empty;
            else if (key == "action" && value.rfind("namespace", 0) == 0) {
                // The test above matches a prefix, and whatever follows the word is the separator:
                // "action=namespace/" stores "/", while plain "action=namespace" stores an empty
                // string. A "#" works here too, since inside a word it doesn't start a comment.
                intf.SoapAction = Interface::Action::Namespace;
                intf.ActionSeparator = value.substr(std::string("namespace").size());
            } else if (key == "style" && (value == "document" || value == "rpc")) intf.Document = value == "document";
            else if (key == "details" && value == "all") intf.Details = Interface::DetailKind::Derived;
            else if (key == "details" && value == "none") intf.Details = Interface::DetailKind::None;
            else if (key == "details" && value == "explicit") intf.Details = Interface::DetailKind::Explicit;
            else Fail("unknown interface option \"" + w[i] + "\"");
        }
        unit_.Interfaces.push_back(std::move(intf));
        block_ = Block::Interface;
    }

    // Shared by all type directives. It adds the type to Types and to Registrations together,
    // which keeps both in table order. It opens no block: callers whose types take rows set block_
    // afterwards, so an indented row under an array, text or stream is an error.
    Type& NewType(Type::Kind kind, const std::string& name) {
        NeedHeader("the types");
        started_ = typesStarted_ = true;
        auto t = std::make_unique<Type>();
        t->TypeKind = kind;
        t->OneName = name;
        t->Ns = ns_;
        // The address outlives parsing because ParseTable allocates the unit on the heap and hands
        // over that same object. Copying or moving a Unit to another place would leave its types
        // pointing at the old one.
        t->Owner = &unit_;
        t->Line = line_;
        // The raw pointer is taken before the move below empties t. It stays valid as Types grows,
        // since the vector relocates the owning pointers and not the types themselves.
        unit_.Registrations.push_back(TypeRegistration{name, t.get(), false, line_});
        unit_.Types.push_back(std::move(t));
        return *unit_.Types.back();
    }

    void ClassLine(const std::vector<std::string>& w) {
        Arity(w, 2, 4, "class <Name> [base=<Type>] [order=declared]");
        Type& t = NewType(Type::Class, w[1]);
        for (std::size_t i = 2; i < w.size(); ++i) {
            std::string key, value;
            // Only the name is stored, so a base may be declared further down the table. "base="
            // with nothing after it falls through to the error, because an empty name means no
            // base.
            if (KeyValue(w[i], key, value) && key == "base" && !value.empty()) t.Base.Name = value;
            else if (w[i] == "order=declared") t.DeclaredOrder = true;
            else Fail("unknown class option \"" + w[i] + "\"");
        }
        block_ = Block::Class;
    }

    void ArrayLine(const std::vector<std::string>& w) {
        Arity(w, 3, 4, "array <Name> <ItemType> [item=<ItemElementName>]");
        Type& t = NewType(Type::Array, w[1]);
        t.Item.Name = w[2];
        // Without the option ItemName stays empty, which tells an omitted name from a written one;
        // for that reason "item=" is refused.
        if (w.size() == 4) {
            std::string key, value;
            if (!KeyValue(w[3], key, value) || key != "item" || value.empty())
                Fail("unknown array option \"" + w[3] + "\"");
            t.ItemName = value;
        }
    }

    void Row(const std::vector<std::string>& w) {
        switch (block_) {
        case Block::None: Fail("indented row outside an enum, class or interface block");
        case Block::Enum:
            // A row may list several members and a block may have several rows; all are appended
            // in reading order, with duplicates kept.
            for (const auto& m : w) unit_.Types.back()->Members.push_back(m);
            return;
        case Block::Class: return ElementRow(w);
        case Block::Interface: return OperationRow(w);
        }
    }

    void ElementRow(const std::vector<std::string>& w) {
        if (w.size() < 2)
            Fail(unit_.WrittenFlags
                     ? "usage: <Element> <Type> [optional] [nillable] [unbounded] [unqualified] [ref] [noitemname]"
                     : "usage: <Element> <Type> [required] [nillable] [unbounded] [unqualified] [ref] [noitemname]");
        // Modifiers may come in any order, and repeating one changes nothing. The extra flags are
        // separate bits joined by or: "unbounded unqualified" gives 2 | 8 = 10. "required" and
        // "optional" each belong to one flags mode, and in the other they end up as unknown
        // modifiers.
        Element e;
        e.Name = w[0];
        e.Type.Name = w[1];
        e.Type.Line = line_;
        e.Line = line_;
        for (std::size_t i = 2; i < w.size(); ++i) {
            const std::string& m = w[i];
            // With written flags an element is plain unless marked optional;
            // with derived ones it is optional unless marked required.
            if (m == "required" && !unit_.WrittenFlags) e.Required = true;
            else if (m == "optional" && unit_.WrittenFlags) e.Optional = true;
            else if (m == "noitemname") e.NoItemName = true;
            else if (m == "nillable") e.Nillable = true;
            else if (m == "unbounded") e.ExtraFlags |= 2;
            else if (m == "unqualified") e.ExtraFlags |= 8;
            else if (m == "ref") e.ExtraFlags |= 128;
            else Fail("unknown element modifier \"" + m + "\"");
        }
        unit_.Types.back()->Elements.push_back(std::move(e));
    }

    static std::vector<std::string> Split(const std::string& word, char separator) {
        std::vector<std::string> parts;
        std::string part;
        std::istringstream in(word);
        while (std::getline(in, part, separator)) parts.push_back(part);
        // getline reports no empty part after a final separator, so it is added here. "a:" becomes
        // "a" and "", which lets callers reject the stray colon; otherwise it would read the same
        // as "a".
        if (!word.empty() && word.back() == separator) parts.emplace_back();
        return parts;
    }

    // A result or parameter type: Type or Type:element.
    TypeRef TypeWord(const std::vector<std::string>& parts, std::size_t& i) {
        TypeRef r;
        r.Name = parts[i];
        r.Line = line_;
        // Leaves i on the last part used, so the caller knows where the type ended. For
        // "Cargo:element" starting at 0, i ends at 1; for plain "Cargo" it stays at 0.
        if (i + 1 < parts.size() && parts[i + 1] == "element") {
            r.Element = true;
            ++i;
        }
        return r;
    }

    // <Operation> <ResultType>[:element]|void [param:Type[:element][:nillable][:inout|:out]]... [key=value]...
    // An indented row that starts with a parameter or a key=value word
    // continues the operation above it.
    void OperationRow(const std::vector<std::string>& w) {
        auto& ops = unit_.Interfaces.back().Ops;
        std::size_t first = 2;
        // The first word alone decides, so an operation name can't contain ":" or "=". A
        // continuation row is read from word 0, while a new operation has its name and result in
        // words 0 and 1.
        const bool continuation = w[0].find(':') != std::string::npos || w[0].find('=') != std::string::npos;
        if (continuation) {
            if (ops.empty()) Fail("parameters continue an operation, but no operation precedes them");
            first = 0;
        } else {
            if (w.size() < 2) Fail("usage: <Operation> <ResultType> [param:Type[:nillable]]...");
            Operation op;
            op.Name = w[0];
            const auto parts = Split(w[1], ':');
            std::size_t i = 0;
            op.Result = TypeWord(parts, i);
            // Anything left after the type is an error, since a result takes no modifiers:
            // "Cargo:nillable" has two parts but i stays at 0, and 1 != 2. "Cargo:element" passes
            // with 2 == 2.
            if (parts.empty() || parts[0].empty() || i + 1 != parts.size())
                Fail("expected a result type or Type:element, found \"" + w[1] + "\"");
            op.Line = line_;
            ops.push_back(std::move(op));
        }
        // Taken only after the push above, which may move the operations in memory and would
        // invalidate an earlier reference.
        Operation& op = ops.back();
        for (std::size_t i = first; i < w.size(); ++i) {
            // Tested before the split at ":", so an option value may itself contain colons. The
            // result of KeyValue can be ignored because "=" is known to be there.
            if (w[i].find('=') != std::string::npos) {
                std::string key, value;
                KeyValue(w[i], key, value);
                DetailOption d;
                d.Line = line_;
                d.Value = value;
                // Only the key is searched for a dot; dots in the value are kept. "cargo.flags=4"
                // gives Target "cargo", Key "flags" and Value "4", while "flags=4" leaves Target
                // empty. Neither the key nor the target is checked here, and the value stays text.
                if (auto dot = key.find('.'); dot != std::string::npos) {
                    d.Target = key.substr(0, dot);
                    d.Key = key.substr(dot + 1);
                } else {
                    d.Key = key;
                }
                op.Options.push_back(std::move(d));
                continue;
            }
            const auto parts = Split(w[i], ':');
            if (parts.size() < 2 || parts[0].empty() || parts[1].empty())
                Fail("expected param:Type[:element][:nillable][:inout|:out], found \"" + w[i] + "\"");
            Param p;
            p.Name = parts[0];
            std::size_t k = 1;
            p.Type = TypeWord(parts, k);
            // Starts behind the type: in "c:Cargo:element:out" TypeWord moves k from 1 to 2, so
            // the loop begins at 3 with "out". "nillable" may appear once, and a direction only
            // while Dir is still In, so "inout" and "out" exclude each other. "element" is
            // accepted only directly after the type.
            for (++k; k < parts.size(); ++k) {
                if (parts[k] == "nillable" && !p.Nillable) p.Nillable = true;
                else if (parts[k] == "inout" && p.Dir == Param::Direction::In) p.Dir = Param::Direction::InOut;
                else if (parts[k] == "out" && p.Dir == Param::Direction::In) p.Dir = Param::Direction::Out;
                else Fail("expected param:Type[:element][:nillable][:inout|:out], found \"" + w[i] + "\"");
            }
            p.Line = line_;
            op.Params.push_back(std::move(p));
        }
    }

    // Both references belong to the caller, so the file name and the unit must outlive the parser.
    const std::string& file_;
    Unit& unit_;
    int line_ = 0;
    Block block_ = Block::None;
    Namespace ns_;
    bool haveNs_ = false;
    bool started_ = false;       // an interface or type has been declared
    bool typesStarted_ = false;  // a type has been declared
};

}  // namespace

// Stops at the first fault: the exception leaves through here and the partly filled unit is freed
// with it. The returned unit holds type references by name only, with their Target pointers still
// null; ResolveUnit has to run before they can be followed.
std::unique_ptr<Unit> ParseTable(const std::string& file, const std::string& text) {
    auto unit = std::make_unique<Unit>();
    unit->File = file;
    Parser parser(file, *unit);
    std::istringstream in(text);
    int number = 0;
    // Numbers start at 1, and blank and comment lines count too, so messages match what an editor
    // shows.
    for (std::string line; std::getline(in, line);) parser.Line(++number, line);
    parser.Finish();
    return unit;
}

}  // namespace contractgen
