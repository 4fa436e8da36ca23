/*
 * Feeds small tables to the contract generator and checks what it refuses, with the exact message
 * and line, and what it accepts. Most cases go through ErrorOf, which writes the text into a
 * temporary Tables folder, calls LoadTables in this process and returns the error text or an empty
 * string. The last two tests run the built program through the shell instead, to check exit
 * status, stderr and the files left behind. The head constants supply the opening lines of a
 * table, so their length decides the line numbers in the expected messages.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "contracts/generator/Table.h"

namespace {

namespace fs = std::filesystem;
using contractgen::TableError;

// A folder of small tables for one test.
class Tables {
public:
    // Needs a running test, because current_test_info() is null outside one. Two objects in the
    // same test get the same folder, so one must be gone before the next is made; ErrorOf keeps to
    // this by holding its folder in a local.
    Tables() {
        // The process, not the clock's random seed, names it: runs started in
        // the same instant, by other builds too, would share the seed.
        root_ = fs::temp_directory_path() / ("contractgen-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process number and test name may have left,
        // so a stale table cannot affect the result.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~Tables() { fs::remove_all(root_); }

    // The unit name becomes the file name because the loader insists that the two match. Writing
    // the same unit again replaces its table and returns the same path.
    std::string Write(const std::string& unit, const std::string& text) const {
        const fs::path p = root_ / (unit + ".tbl");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before its path is handed out. Binary mode keeps the bytes and line ends exactly as
        // given.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    std::string Root() const { return root_.string(); }

private:
    fs::path root_;
};

// The error of loading `text` as table T.tbl, or "" when it loads.
std::string ErrorOf(const std::string& text, const std::string& earlierText = {}) {
    Tables tables;
    std::vector<std::string> earlier;
    // The earlier table is stored as E.tbl, so its text has to declare unit E.
    if (!earlierText.empty()) earlier.push_back(tables.Write("E", earlierText));
    const std::string file = tables.Write("T", text);
    try {
        // Only the thrown error matters, so the result is dropped. An exception of another type is
        // not caught below and fails the test.
        contractgen::LoadTables(tables.Root(), earlier, file);
    } catch (const TableError& e) {
        std::string message = e.what();
        // Keep "T.tbl:line: message" so that the cases read without the folder.
        const auto slash = message.rfind('/', message.find(".tbl:"));
        return slash == std::string::npos ? message : message.substr(slash + 1);
    }
    return {};
}

const std::string kHead =
    "unit T\nnamespace t\nregister RegistrarT\nxmlns datacontract Dominio.ObjetosDeValor.Embarcador.Carga\n";
const std::string kListed =
    "unit T\nnamespace t\nregister RegistrarT\nelementclasses listed\nxmlns datacontract Dominio.ObjetosDeValor.Embarcador.Carga\n";
// Also five lines. Under "flags written" the modifier "optional" is known and "required" is not;
// with the plain head it is the other way round.
const std::string kWritten =
    "unit T\nnamespace t\nregister RegistrarT\nflags written\nxmlns datacontract Dominio.ObjetosDeValor.Embarcador.Carga\n";
// Ends with the xmlns line because an interface, like a type, is declared under a namespace; the
// interface line is added by the constants below.
const std::string kIntfHead = "unit T\nnamespace t\nregister RegistrarT\nxmlns default\n";
const std::string kIntf = kIntfHead + "interface I {11111111-2222-3333-4444-555555555555}\n";
const std::string kIntfNone = kIntfHead + "interface I {11111111-2222-3333-4444-555555555555} details=none\n";
// Here each operation has to state its own ReturnName and flags, while the other two interface
// heads refuse or do without them.
const std::string kExplicit = kIntfHead + "interface I {11111111-2222-3333-4444-555555555555} details=explicit\n";

// The text is an owned string because it is put together from a head and a tail; the other two
// fields point to literals, which outlive the table.
struct RejectCase {
    const char* what;
    std::string text;
    const char* error;  // the whole message, with the table's name and line
};

// Each table has one fault in mind and is otherwise well formed, so that no other message comes
// first. The line reported is not always the line of the slip: a repeated enumeration member is
// reported at the "enum" line (5), an empty enumeration at the directive that follows it (6), and
// a shared local name at the first of the two types (5).
TEST(ContractGenerator, RejectsFaultyTables) {
    // In the case of members that collide, the literal is split after \xC3\xA7 because a hex
    // escape takes as many hex digits as follow, and the next letter, "a", is one. The two
    // spellings differ as text but give the same C++ name.
    const RejectCase cases[] = {
        {"unresolved element type", kHead + "class A\n    X  Nada\n", "T.tbl:6: unresolved type \"Nada\""},
        {"unresolved parameter type",
         "unit T\nnamespace t\nregister RegistrarT\nxmlns default\ninterface I {11111111-2222-3333-4444-555555555555}\n"
         "    Op  string  p:Nada\n",
         "T.tbl:6: unresolved type \"Nada\""},
        {"unresolved array item", kHead + "array ArrayOfNada Nada\n", "T.tbl:5: unresolved type \"Nada\""},
        {"duplicate type", kHead + "class A\n    X string\nenum A\n    U V\n",
         "T.tbl:7: duplicate type name \"A\" (already declared at "},
        {"duplicate element", kHead + "class A\n    X string\n    X int\n", "T.tbl:7: duplicate element \"X\" in A"},
        {"element repeating one of its base type's", kHead + "class B\n    X string\nclass C base=B\n    X int\n",
         "T.tbl:8: element \"X\" is already an element of the base type"},
        {"element repeating one of a base's base",
         kHead + "class A\n    X string\nclass B base=A\n    Y int\nclass C base=B\n    X int\n",
         "T.tbl:10: element \"X\" is already an element of the base type"},
        {"duplicate member", kHead + "enum E\n    U V\n    U\n", "T.tbl:5: duplicate member \"U\" in E"},
        {"duplicate operation, other case",
         "unit T\nnamespace t\nregister RegistrarT\nxmlns default\ninterface I {11111111-2222-3333-4444-555555555555}\n"
         "    Op  string\n    OP  string\n",
         "T.tbl:7: duplicate operation \"OP\""},
        {"parameter named like the result, other case",
         "unit T\nnamespace t\nregister RegistrarT\nxmlns default\ninterface I {11111111-2222-3333-4444-555555555555}\n"
         "    Op  string  a:int  opresult:string\n",
         "T.tbl:6: parameter \"opresult\" takes the name of the result element"},
        {"element out of order", kHead + "class A\n    Descricao string\n    Codigo int\n",
         "T.tbl:7: element \"Codigo\" is out of order: it must come before \"Descricao\" (or the class must say "
         "order=declared)"},
        {"lower case sorts after upper case", kHead + "class A\n    tipo string\n    Tipo int\n",
         "T.tbl:7: element \"Tipo\" is out of order: it must come before \"tipo\" (or the class must say "
         "order=declared)"},
        {"interface after a type",
         kHead + "class A\n    X string\nxmlns default\ninterface I {11111111-2222-3333-4444-555555555555}\n    Op A\n",
         "T.tbl:8: interface I must come before the types of the unit"},
        {"array not named after its item", kHead + "class A\n    X string\narray ArrayOfB A\n",
         "T.tbl:7: array ArrayOfB must be named ArrayOfA after its item type"},
        {"qualifier against namespace", kHead + "class Embarcador.Frota.A\n    X string\n",
         "T.tbl:5: qualified name Embarcador.Frota.A does not match its namespace: expected Embarcador.Carga.A"},
        {"shared local name left unqualified",
         kHead + "class A\n    X string\nxmlns datacontract Dominio.ObjetosDeValor.Embarcador.Frota\nclass "
                 "Embarcador.Frota.A\n    X string\n",
         "T.tbl:5: types A and Embarcador.Frota.A share the local name A: both need qualified names"},
        {"nillable text element", kHead + "class A\n    X string nillable\n",
         "T.tbl:6: nillable applies to value elements only; \"X\" is always nillable"},
        {"unknown modifier", kHead + "class A\n    X string optional\n",
         "T.tbl:6: unknown element modifier \"optional\""},
        {"unknown directive", kHead + "record A\n", "T.tbl:5: unknown directive \"record\""},
        {"row outside a block", kHead + "    X string\n",
         "T.tbl:5: indented row outside an enum, class or interface block"},
        {"type before xmlns", "unit T\nnamespace t\nregister RegistrarT\nclass A\n    X string\n",
         "T.tbl:4: \"xmlns\" must come before the types"},
        {"empty enumeration", kHead + "enum E\nclass A\n    X E\n", "T.tbl:6: enumeration E has no members"},
        {"unit named unlike its file", "unit Outra\nnamespace t\nregister R\n",
         "T.tbl:1: unit Outra must be in a table named Outra.tbl"},
        {"bad GUID", "unit T\nnamespace t\nregister RegistrarT\nxmlns default\ninterface I {1234}\n    Op string\n",
         "T.tbl:5: \"{1234}\" is not a GUID {xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}"},
        {"unknown used unit", "unit T\nnamespace t\nregister RegistrarT\nuses Nenhuma\n",
         "T.tbl:4: unit \"Nenhuma\" is not an earlier table"},
        {"members that collide in C++",
         kHead + "enum E\n    Poupan\xC3\xA7"
                 "a Poupanca\n",
         "T.tbl:5: members of E collide as C++ name \"Poupanca\""},
        // Element classes and element array types where the table names them.
        {"element line where every class has one", kHead + "class A\n    X string\nelement A\n",
         "T.tbl:7: every class of this unit has an element class; \"element\" needs \"elementclasses listed\""},
        {"element line before its type", kListed + "class B\n    X string\nelement A\nclass A\n    X string\n",
         "T.tbl:8: \"element A\" must come after the type it names"},
        {"element line twice", kListed + "class A\n    X string\nelement A\nelement A\n",
         "T.tbl:9: A has its element class or element array type already"},
        {"element line for an enumeration", kListed + "enum E\n    U V\nelement E\n",
         "T.tbl:8: only a class or an array has an element class or element array type; E is neither"},
        {"result typed with a missing element class",
         "unit T\nnamespace t\nregister RegistrarT\nelementclasses listed\nxmlns default\n"
         "interface I {11111111-2222-3333-4444-555555555555} details=none\n    Op  A:element\n"
         "class A\n    X string\n",
         "T.tbl:7: A has no element class or element array type"},
        // Flags as written.
        {"required where flags are written", kWritten + "class A\n    X string required\n",
         "T.tbl:7: unknown element modifier \"required\""},
        {"optional where flags are derived", kHead + "class A\n    X string optional\n",
         "T.tbl:6: unknown element modifier \"optional\""},
        {"flags after the types", kHead + "class A\n    X string\nflags written\n",
         "T.tbl:7: \"flags\" must come before the interfaces and types"},
        {"item name left out of a non-array", kWritten + "class A\n    X string optional noitemname\n",
         "T.tbl:7: noitemname applies to array elements only; \"X\" is not one"},
        {"array of XML documents", kHead + "array Documentos xmldocument\n",
         "T.tbl:5: arrays of xmldocument are not supported"},
        {"qualified name in a URI namespace",
         "unit T\nnamespace t\nregister RegistrarT\nxmlns uri urn:x\nclass X.A\n    B string\n",
         "T.tbl:5: qualified name X.A needs a data-contract namespace or a namespace setting"},
        {"qualifier unlike the namespace setting",
         "unit T\nnamespace t\nregister RegistrarT\nxmlns setting Ravex\nclass Outro.A\n    B string\n",
         "T.tbl:5: qualified name Outro.A does not match its namespace: expected Ravex.A"},
        // What interfaces with the convention's derived details cannot carry.
        {"anyType parameter with derived details", kIntf + "    Op  string  a:anyType\n",
         "T.tbl:6: an anyType parameter or result needs details=none or details=explicit"},
        {"out parameter with derived details", kIntf + "    Op  string  a:int:out\n",
         "T.tbl:6: an out or inout parameter needs details=none or details=explicit"},
        {"operation without a result with derived details", kIntf + "    Op  void  a:string\n",
         "T.tbl:6: an operation without a result needs details=none or details=explicit"},
        {"named text result with derived details", kIntf + "    Op  Texto\ntext Texto\n",
         "T.tbl:6: a named text parameter or result needs details=none or details=explicit"},
        {"XML document parameter", kIntfNone + "    Op  string  a:xmldocument\n",
         "T.tbl:6: xmldocument parameters are not supported"},
        {"unknown parameter modifier", kIntfNone + "    Op  string  a:int:sometimes\n",
         "T.tbl:6: expected param:Type[:element][:nillable][:inout|:out], found \"a:int:sometimes\""},
        {"continuation without an operation", kIntfNone + "    a:int  b:string\n",
         "T.tbl:6: parameters continue an operation, but no operation precedes them"},
        // Explicit operation details.
        {"details without details=explicit", kIntf + "    Op  string  a:string  ReturnName=r  flags=9\n",
         "T.tbl:6: operation details need details=explicit on the interface"},
        {"explicit details without a result element", kExplicit + "    Op  string  a:string  flags=9\n",
         "T.tbl:6: operation Op needs ReturnName=<result element> with details=explicit"},
        {"explicit details without method flags", kExplicit + "    Op  string  a:string  ReturnName=r\n",
         "T.tbl:6: operation Op needs flags=<n> with details=explicit"},
        {"explicit detail of an unknown parameter",
         kExplicit + "    Op  string  a:string\n        ReturnName=r  flags=9  b.flags=8\n",
         "T.tbl:7: \"b\" is neither a parameter of Op nor its result"},
        {"result element named like a parameter", kExplicit + "    Op  string  a:string  ReturnName=A  flags=9\n",
         "T.tbl:6: parameter \"a\" takes the name of the result element"},
        {"item name of an entry without flags",
         kExplicit + "    Op  string  a:string  ReturnName=r  flags=9  r.ArrayItemName=x\n",
         "T.tbl:6: \"r\" has an ArrayItemName but no flags: it has no entry"},
        {"flags that are not a number", kExplicit + "    Op  string  a:string  ReturnName=r  flags=nove\n",
         "T.tbl:6: flags must be a number, found \"nove\""},
        {"explicit details of an operation without a result", kExplicit + "    Op  void  ReturnName=r  flags=9\n",
         "T.tbl:6: an operation without a result needs details=none"},
        {"array of a byte stream", kHead + "stream S\narray ArrayOfS S\n",
         "T.tbl:6: array ArrayOfS of a byte stream is not supported"},
        {"nillable byte-stream parameter",
         "unit T\nnamespace t\nregister RegistrarT\nxmlns default\ninterface I {11111111-2222-3333-4444-555555555555}\n"
         "    Op  string  dados:S:nillable\nxmlns message\nstream S\n",
         "T.tbl:6: nillable applies to value parameters only; \"dados\" is not one"},
        {"byte stream with an option", kHead + "stream S item=Byte\n", "T.tbl:5: usage: stream <Name>"},
    };
    for (const auto& c : cases) {
        // Each call has a folder of its own life span, so no table of one case is visible to the
        // next.
        const std::string error = ErrorOf(c.text);
        // Compares only as many characters as the expected text has. The duplicate type case
        // relies on this: its text stops at "(already declared at ", before a path that changes
        // with each run. A table that loads gives an empty string and fails the case.
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << c.what << "\n  got: " << error;
    }
}

TEST(ContractGenerator, AcceptsDeclaredOrderBasesAndEarlierUnits) {
    // Declares Anexo in unit E, so the cases below can differ only in whether and how T refers to
    // it.
    const std::string earlier =
        "unit E\nnamespace e\nregister RegistrarE\nxmlns datacontract Dominio.ObjetosDeValor.Embarcador.Carga\n"
        "class Anexo\n    Nome string\n";
    // Several permissions at once: order=declared lets Z come before A, "uses E" makes Anexo
    // visible, and C may add elements to its base. C has no order setting, yet Extra before extra2
    // is in order because upper case sorts first.
    EXPECT_EQ(ErrorOf(kHead + "uses E\nclass B order=declared\n    Z string required\n    A Anexo\n"
                              "class C base=B\n    Extra int nillable\n    extra2 string\n",
                      earlier),
              "");
    // The comparison is cut at 31 characters, just short of the end of the quoted name.
    EXPECT_EQ(ErrorOf(kHead + "class B\n    A E.Nada\n", earlier).substr(0, 31), "T.tbl:6: unresolved type \"E.Nad");
    // Using a unit also reserves its type names. The text after character 37 gives the place of
    // the first declaration, which includes the temporary folder, so it is left out.
    EXPECT_EQ(ErrorOf(kHead + "uses E\nclass Anexo\n    X string\n", earlier).substr(0, 37),
              "T.tbl:6: duplicate type name \"Anexo\" ");
    EXPECT_EQ(ErrorOf(kHead + "class B\n    A Anexo\n", earlier), "T.tbl:6: unresolved type \"Anexo\"")
        << "a unit sees only the units it uses";
}

std::string ReadFile(const fs::path& p) {
    // A file that cannot be opened reads as an empty string, so the content checks below fail on a
    // missing file instead of throwing.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ContractGenerator, ProgramReportsTheFaultAndWritesNothing) {
    Tables tables;
    // Only named here, not created, so its existence later shows whether the program wrote
    // something.
    const fs::path out = fs::path(tables.Root()) / "out";
    const std::string bad = tables.Write("T", kHead + "class A\n    X Nada\n");
    // The shell sends stderr to a file in the test folder, which is how the message can be read
    // back. CONTRACTGEN_EXE comes from the build and names the program to run.
    const std::string command = std::string(CONTRACTGEN_EXE) + " --root " + tables.Root() + " --out " + out.string() +
                                " " + bad + " 2> " + tables.Root() + "/stderr.txt";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code, and WEXITSTATUS has a meaning only when
    // the process ended normally.
    ASSERT_TRUE(WIFEXITED(status));
    // Exactly 1 also tells a reported fault from a program that the shell could not start, which
    // would give 127.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // The program prints the full table path, unlike the shortened form from ErrorOf, and
    // comparing the whole file shows that it prints nothing else.
    EXPECT_EQ(ReadFile(fs::path(tables.Root()) / "stderr.txt"), bad + ":6: unresolved type \"Nada\"\n");
    EXPECT_FALSE(fs::exists(out));

    // Replaces the faulty T.tbl at the same path. The good run follows the check on the output
    // folder, since it is expected to create that folder.
    const std::string good = tables.Write("T", kHead + "class A\n    X string\n");
    ASSERT_EQ(
        std::system((std::string(CONTRACTGEN_EXE) + " --root " + tables.Root() + " --out " + out.string() + " " + good)
                        .c_str()),
        0);
    // The table lies directly in the root, and its header and source are looked for directly in
    // the output folder.
    EXPECT_NE(ReadFile(out / "T.h").find("class A : public soap::TRemotable"), std::string::npos);
    EXPECT_NE(ReadFile(out / "T.cpp").find("void RegistrarT("), std::string::npos);
}

TEST(ContractGenerator, UnitListRegistersTheTablesInListOrder) {
    Tables tables;
    // The folders out/contracts do not exist yet, so the program has to create them for the list.
    const std::string list = tables.Root() + "/out/contracts/Units.cpp";
    // A unit without types is enough here, and its nested namespace e::x shows that the list
    // writes qualified names in full.
    const std::string first = tables.Write("E", "unit E\nnamespace e::x\nregister RegistrarE\n");
    const std::string second = tables.Write("T", kHead + "uses E\nclass A\n    X string\n");
    // Each run replaces stderr.txt, so a later read shows the messages of the latest run only.
    auto run = [&](const std::string& tablesArgs) {
        return std::system((std::string(CONTRACTGEN_EXE) + " --root " + tables.Root() + " --unit-list " + list + " " +
                            tablesArgs + " 2> " + tables.Root() + "/stderr.txt")
                               .c_str());
    };
    ASSERT_EQ(run(first + " " + second), 0);
    const std::string text = ReadFile(list);
    const auto e = text.find("::e::x::RegistrarE();"), t = text.find("::t::RegistrarT();");
    // Both positions must be real before they are compared: npos is the largest value, so a
    // missing T would otherwise count as coming after E.
    ASSERT_NE(e, std::string::npos);
    ASSERT_NE(t, std::string::npos);
    EXPECT_LT(e, t);
    // The list of unit descriptions has to follow the same order as the registration calls.
    EXPECT_LT(text.find("&::e::x::UnitInfo_E()"), text.find("&::t::UnitInfo_T()"));
    EXPECT_NE(text.find("#include \"T.h\""), std::string::npos);

    // Removes the list from the successful run, so that the last check can tell whether the
    // refused run wrote one.
    fs::remove(list);
    EXPECT_NE(run(second + " " + first), 0) << "a table that uses a later one is refused";
    // The message points to the table that has the "uses" line, not to the one given too late.
    EXPECT_EQ(ReadFile(fs::path(tables.Root()) / "stderr.txt"), second + ":5: unit \"E\" is not an earlier table\n");
    EXPECT_FALSE(fs::exists(list));
}

}  // namespace
