/*
 * Checks a list of text lines and the Windows-1252 conversion it relies on when saving and
 * loading. Lists are filled from text, edited, searched, read as name=value pairs, and passed
 * through files or raw bytes. File tests compare exact bytes, because line ends, encoding and byte
 * order marks are part of the result. Failed saves are followed by a look at the target, which
 * must hold its earlier content.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <iterator>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "support/FileSizeLimit.h"

using namespace rtl;

namespace {

// Mixes Latin letters with signs such as the euro, dashes and curly quotes, which Windows-1252
// keeps in 0x80 to 0x9F, where Latin-1 has only control codes.
const std::string kAccented = "AÇÃO ÉÍÓÚ ç ã õ àâêô ü «€» – ‘x’ “y” …";

// Binary mode, so CR and LF can be compared byte for byte.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(StringList, TextSplitsOnEveryLineBreak) {
    const struct {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\n\n", {"", ""}},
        {"a\n\rb", {"a", "", "b"}},
        {"", {}},
    };
    // CR LF counts as one break but LF CR as two, so a\n\rb has an empty line in the middle. A
    // final break ends the last line without opening another: a\r\n is one line.
    for (const auto& c : cases) {
        TStringList l;
        l.Text(c.text);
        EXPECT_EQ(l.Lines(), c.lines) << c.text;
    }
    TStringList l;
    l.Text("x\ny");
    // On output each line ends in CR LF, the last one included, whatever break it was read with.
    EXPECT_EQ(l.Text(), "x\r\ny\r\n");
}

TEST(StringList, EditingAndSearching) {
    TStringList l;
    EXPECT_EQ(l.Add("um"), 0);
    EXPECT_EQ(l.Add("Três"), 1);
    l.Insert(1, "dois");
    // An index equal to the count is allowed and appends.
    l.Insert(3, "quatro");
    EXPECT_EQ(l.Lines(), (std::vector<std::string>{"um", "dois", "Três", "quatro"}));
    EXPECT_EQ(l.IndexOf("TRÊS"), 2);
    l.CaseSensitive = true;
    EXPECT_EQ(l.IndexOf("TRÊS"), -1);
    EXPECT_EQ(l.IndexOf("Três"), 2);
    l.Delete(0);
    EXPECT_EQ(l[0], "dois");
    EXPECT_EQ(l.Count(), 3);
    // Adding a list to itself must stop at the three lines it had at the start, although it grows
    // meanwhile.
    l.AddStrings(l);
    EXPECT_EQ(l.Count(), 6);
    // The count is 6, so 5 is the last valid index.
    EXPECT_THROW(l[6], EStringListError);
    EXPECT_THROW(l.Delete(-1), EStringListError);
    EXPECT_THROW(l.Insert(8, "x"), EStringListError);
}

TEST(StringList, NameValueLines) {
    TStringList l;
    l.Text("Servidor=db01\nPorta=1521\nsem sinal\nVazio=");
    EXPECT_EQ(l.Values("servidor"), "db01");
    EXPECT_EQ(l.Values("Porta"), "1521");
    // A missing name and an empty value both read as an empty string; IndexOfName tells them
    // apart.
    EXPECT_EQ(l.Values("falta"), "");
    EXPECT_EQ(l.Names(0), "Servidor");
    EXPECT_EQ(l.Names(2), "");
    EXPECT_EQ(l.ValueFromIndex(1), "1521");
    EXPECT_EQ(l.IndexOfName("VAZIO"), 3);
    l.SetValue("Porta", "1522");
    l.SetValue("Usuario", "a=b");
    // Setting an empty value removes the line, while Vazio=, which came in through Text, stays. In
    // Usuario=a=b only the first equals sign separates name from value.
    l.SetValue("Servidor", "");
    EXPECT_EQ(l.Text(), "Porta=1522\r\nsem sinal\r\nVazio=\r\nUsuario=a=b\r\n");
    EXPECT_EQ(l.Values("Usuario"), "a=b");
}

TEST(CodePage, AccentedTextRoundTripsThroughWindows1252) {
    const std::string ansi = Utf8ToCp1252(kAccented);
    EXPECT_EQ(ansi.substr(0, 4), "A\xC7\xC3O");
    EXPECT_NE(ansi.find('\x80'), std::string::npos);  // the euro sign
    EXPECT_EQ(ansi.size(), 38u);                      // one byte per character
    EXPECT_EQ(Cp1252ToUtf8(ansi), kAccented);
    // The bytes Windows-1252 leaves undefined still read as characters.
    EXPECT_EQ(Cp1252ToUtf8("a\x81"
                           "b"),
              "a\xC2\x81"
              "b");
}

TEST(CodePage, CharactersWithoutAnAnsiFormAreRefused) {
    try {
        Utf8ToCp1252("ok ação 漢");
        FAIL() << "expected EConvertError";
    } catch (const EConvertError& e) {
        EXPECT_NE(e.Message().find("U+6F22"), std::string::npos) << e.Message();
        // Positions count characters from 1: two letters, a blank, four letters and a blank put
        // the refused one at 9. Counted in bytes it would be 11, since ç and ã take two each.
        EXPECT_NE(e.Message().find("position 9"), std::string::npos) << e.Message();
    }
    EXPECT_THROW(Utf8ToCp1252("a\xFF"), EConvertError);
    EXPECT_THROW(Utf8ToCp1252("\xC3"), EConvertError);  // cut short
}

TEST(StringList, SavesAnsiWithCrLfAndLoadsItBack) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("remessa.txt").toStdString();
    TStringList out;
    out.Text(kAccented + "\nlinha 2");
    // No encoding is given, and the bytes checked below show that the default is Windows-1252.
    out.SaveToFile(path);
    const std::string bytes = readFile(path);
    EXPECT_EQ(bytes, Utf8ToCp1252(kAccented) + "\r\nlinha 2\r\n");
    TStringList in;
    in.LoadFromFile(path, TextEncoding::Ansi);
    EXPECT_EQ(in.Lines(), out.Lines());
    TStringList detected;
    // Detection works here because the accented bytes aren't valid UTF-8: 0xC7 is followed by
    // 0xC3, which isn't a continuation byte.
    detected.LoadFromFile(path);
    EXPECT_EQ(detected.Lines(), out.Lines());
}

TEST(StringList, RefusedCharacterLeavesTheFileAlone) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("f.txt").toStdString();
    writeFile(path, "old\r\n");
    TStringList l;
    l.Add("emoji 🙂");
    // The conversion has to fail before the target is touched.
    EXPECT_THROW(l.SaveToFile(path), EConvertError);
    EXPECT_EQ(readFile(path), "old\r\n");
    // The exact comparison below also shows that no byte order mark is written for UTF-8.
    l.SaveToFile(path, TextEncoding::Utf8);
    EXPECT_EQ(readFile(path), "emoji 🙂\r\n");
}

// A remittance rewritten on a full disk: the earlier file stays whole.
TEST(StringList, AFullDiskLeavesTheFileAlone) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("remessa.txt").toStdString();
    const std::string earlier = "01REMESSA01COBRANCA\r\n9000001\r\n";
    writeFile(path, earlier);
    TStringList l;
    // Each line has 399 characters plus CR LF, so 200 lines make 80200 bytes, well over the 16 KiB
    // limit below.
    for (int i = 0; i < 200; ++i) l.Add(std::string(398, '1') + std::to_string(i % 10));
    {
        testsupport::FileSizeLimit fullDisk(16 * 1024);
        EXPECT_THROW(l.SaveToFile(path), EFCreateError);
    }
    EXPECT_EQ(readFile(path), earlier);
}

TEST(StringList, ByteOrderMarkSelectsTheEncoding) {
    const struct {
        // A std::string and not a char pointer, because the UTF-16 cases contain zero bytes and
        // need explicit lengths.
        std::string bytes;
        TextEncoding enc;
        std::vector<std::string> lines;
    } cases[] = {
        // clang-format off
        {"\xEF\xBB\xBF" "ação\r\nb", TextEncoding::Ansi, {"ação", "b"}},
        {std::string("\xFF\xFE" "a\0\xE7\0\r\0\n\0b\0", 12), TextEncoding::Ansi, {"aç", "b"}},
        {std::string("\xFE\xFF\0a\0\xE7\0\n\0b", 10), TextEncoding::Ansi, {"aç", "b"}},
        {"a\xE7\xE3o", TextEncoding::Detect, {"ação"}},   // not UTF-8: Windows-1252
        {"ação", TextEncoding::Detect, {"ação"}},          // valid UTF-8
        {"a\xC3\xA7", TextEncoding::Ansi, {"aÃ§"}},        // forced Windows-1252
        // clang-format on
    };
    // A byte order mark outranks the encoding asked for: the first three cases request Ansi and
    // are still read as UTF-8 or UTF-16. Without a mark, Ansi is obeyed even when the bytes are
    // valid UTF-8.
    for (const auto& c : cases) {
        TStringList l;
        l.LoadFromBytes(c.bytes, c.enc);
        EXPECT_EQ(l.Lines(), c.lines) << c.bytes;
    }
    TStringList l;
    // After the mark a single byte is left, half a UTF-16 unit, which must be refused rather than
    // dropped.
    EXPECT_THROW(l.LoadFromBytes(std::string("\xFF\xFE"
                                             "a",
                                             3)),
                 EConvertError);
}

TEST(StringList, MissingFilesRaise) {
    QTemporaryDir dir;
    TStringList l;
    EXPECT_THROW(l.LoadFromFile(dir.filePath("none.txt").toStdString()), EFOpenError);
    EXPECT_THROW(l.SaveToFile(dir.filePath("no/such/dir.txt").toStdString()), EFCreateError);
}

}  // namespace
