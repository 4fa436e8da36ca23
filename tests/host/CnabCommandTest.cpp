// vorla-host cnab: remittance files written and return files read through the
// host's copy of the boleto engine, on a machine without a display.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>

#include "support/ParamNames.h"
#include "support/ProgramRun.h"
#include "support/TestPaths.h"

namespace {

using Outcome = testsupport::ProgramRun;

// Keeps the rest of the caller's environment and drops the display variables together with Qt's
// platform choice, so a desktop session or a setting on the machine cannot change how the host
// starts. HOME becomes the test's own folder.
QProcessEnvironment environment(const QTemporaryDir& dir) {
    auto env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    env.insert("HOME", dir.path());
    return env;
}

// Puts the subcommand in front, so a caller lists only what follows "cnab". The limits stay at
// their defaults except in the full disk test, which caps the file size.
Outcome cnab(const QStringList& args, const QTemporaryDir& dir, testsupport::ProgramLimits limits = {}) {
    return testsupport::RunProgram("vorla-host", QStringList{"cnab"} + args, environment(dir), 60000, dir.path(),
                                   limits);
}

// Binary mode matters, since the tests count CR LF pairs and one file ends with 0x1A. A file that
// cannot be opened gives an empty string, not an error, which is why several tests assert the size
// before they cut or change the content.
std::string bytes(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Whether the file holds exactly these bytes, with its size when it does not.
::testing::AssertionResult holds(const QString& path, const std::string& expected) {
    // A missing file counts as 0 bytes here. When two files differ at the same length the message
    // shows equal sizes, and the content is left out to keep long records off the log.
    const std::string b = bytes(path);
    if (b == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path.toStdString() << " holds " << b.size() << " other bytes, not the "
                                         << expected.size() << " expected";
}

// Samples are read from the source tree. A test that needs a damaged one writes its altered copy
// to its temporary folder and leaves the sample as it is.
std::string sample(const char* name) { return testsupport::sourceDir() + "/tests/boleto/samples/" + name; }

}  // namespace

namespace {

// In the 400 layout each title takes one line between header and trailer, so six titles give 6 + 2
// = 8 lines.
struct RemittanceCase {
    const char* bank;
    const char* layout;
    // The width leaves out the line end, so the test adds 2 for CR LF.
    std::size_t width, lines;  // six titles
    // Counted from zero, as substr wants it: 76 is the 77th column.
    std::size_t bankAt;        // where the bank's code stands in the first line
};

// GoogleTest finds this through the argument's type, so it has to stay in the same namespace as
// the struct.
void PrintTo(const RemittanceCase& c, std::ostream* os) { *os << c.bank << " " << c.layout; }

// Bank 104 stands here twice because it is the one bank that takes both layouts; the refusal test
// below checks that 341 is turned down for 240.
const RemittanceCase kRemittances[] = {
    {"341", "400", 400, 8, 76},
    {"653", "400", 400, 8, 76},
    {"104", "400", 400, 8, 76},
    {"104", "240", 240, 16, 0},
};

class HostCnabRemittance : public ::testing::TestWithParam<RemittanceCase> {};

}  // namespace

TEST_P(HostCnabRemittance, WritesTheFileOfTheBankAndLayout) {
    const RemittanceCase& c = GetParam();
    QTemporaryDir dir;
    const QString file = dir.filePath(QString("remessa%1_%2.rem").arg(c.bank, c.layout));
    const Outcome r = cnab({"write", "--bank", c.bank, "--layout", c.layout, "--titles", "6", "--out", file}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(has(r.out, "6 titles")) << r.out;
    const std::string b = bytes(file);
    // Six titles give 8 * 402 = 3216 bytes in the 400 layout and 16 * 242 = 3872 in the 240 one.
    // This must stop the test on failure, because substr below throws when its start lies past the
    // end.
    ASSERT_EQ(b.size(), c.lines * (c.width + 2));
    // With the total size settled, a line that is too long or too short moves the next CR LF away
    // from its place and shows up here.
    for (std::size_t i = 0; i < c.lines; ++i) EXPECT_EQ(b.substr(i * (c.width + 2) + c.width, 2), "\r\n");
    EXPECT_EQ(b.substr(c.bankAt, 3), c.bank);
}

INSTANTIATE_TEST_SUITE_P(Banks, HostCnabRemittance, ::testing::ValuesIn(kRemittances), testsupport::PrintedName());

namespace {

// The layout is the text the report prints, not an option of the command.
struct ReturnSample {
    const char* name;
    const char* layout;
};

void PrintTo(const ReturnSample& r, std::ostream* os) { *os << r.name; }

const ReturnSample kReturnSamples[] = {{"retorno_341.ret", "CNAB400"},
                                       {"retorno_653.ret", "CNAB400"},
                                       {"retorno_104_400.ret", "CNAB400"},
                                       {"retorno_104_240.ret", "CNAB240"}};

class HostCnabReturn : public ::testing::TestWithParam<ReturnSample> {};

}  // namespace

TEST_P(HostCnabReturn, ReadsItAndPrintsTheReport) {
    const auto& [name, layout] = GetParam();
    QTemporaryDir dir;
    // Neither bank nor layout is passed, so the host has to find both out for itself.
    const Outcome r = cnab({"read", QString::fromStdString(sample(name))}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The closing newline makes the match cover the whole value, not just its beginning.
    EXPECT_TRUE(has(r.out, std::string("Layout do arquivo: ") + layout + "\n")) << r.out;
    EXPECT_TRUE(has(r.out, "Tipo ocorrência  : O título foi liquidado\n")) << r.out;
    // In Windows-1252 the accented letter is the single byte 0xC3, while the expected text holds
    // its two UTF-8 bytes, so a name passed through undecoded does not match.
    EXPECT_TRUE(has(r.out, ": JOÃO DA SILVA")) << "decoded from Windows-1252";
}

INSTANTIATE_TEST_SUITE_P(Banks, HostCnabReturn, ::testing::ValuesIn(kReturnSamples), testsupport::PrintedName());

TEST(HostCnab, RefusalsAreClearMessagesWithAnExitCode) {
    QTemporaryDir dir;
    // A return needs its header and its trailer.
    const std::string itau = bytes(QString::fromStdString(sample("retorno_341.ret")));
    // A record is 400 characters and CR LF, 402 bytes. The sample must be longer than two records,
    // or the cut below would take nothing away.
    ASSERT_GT(itau.size(), 2 * 402u);
    // The unnamed stream closes at the end of the statement, so the bytes are on file before the
    // host reads them.
    std::ofstream(dir.filePath("duas_linhas.ret").toStdString(), std::ios::binary) << itau.substr(0, 2 * 402);
    // Opening the stream is enough to create the empty file.
    std::ofstream(dir.filePath("vazio.ret").toStdString(), std::ios::binary);
    struct Case {
        QStringList args;
        int exitCode;
        const char* message;
    };
    // Exit code 2 goes with a command line that is wrong in itself, and 1 with a well-formed
    // command whose file cannot be written or read as a return.
    const Case cases[] = {
        {{}, 2, "cnab needs write or read"},
        {{"write", "--bank", "237", "--out", "x.rem"}, 2, "--bank must be"},
        {{"write", "--bank", "341"}, 2, "needs --out FILE"},
        {{"write", "--bank", "341", "--layout", "240", "--out", "x.rem"}, 2, "--layout 240 is only for bank 104"},
        {{"write", "--bank", "104", "--layout", "300", "--out", "x.rem"}, 2, "--layout must be 240 or 400"},
        {{"write", "--bank", "341", "--titles", "0", "--out", "x.rem"}, 2, "--titles must be"},
        {{"write", "--bank", "341", "--out", dir.filePath("no/such/folder/x.rem")}, 1, "x.rem"},
        {{"read"}, 2, "cnab read needs the return file"},
        {{"read", dir.filePath("missing.ret")}, 1, "não foi localizado"},
        {{"read", dir.filePath("duas_linhas.ret")}, 1, "linha 2: falta o trailer do arquivo"},
        {{"read", dir.filePath("vazio.ret")}, 1, "vazio.ret has fewer than 2 records: no return to read"},
    };
    for (const Case& c : cases) {
        const Outcome r = cnab(c.args, dir);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString() << "\n" << r.err;
        EXPECT_TRUE(has(r.err, c.message)) << r.err;
    }
}

// A day without movement is a return of no title, also after a transfer
// through a Windows tool that ended it with a DOS end-of-file character.
TEST(HostCnab, ADayWithoutMovementReadsAsNoTitles) {
    QTemporaryDir dir;
    std::string itau = bytes(QString::fromStdString(sample("retorno_341.ret")));
    // The offsets below rely on exactly seven records: the trailer is the last and starts at 6 *
    // 402 = 2412.
    ASSERT_EQ(itau.size(), 7 * 402u);
    std::string trailer = itau.substr(6 * 402);
    // The last six characters of a record are its sequence number. The trailer now follows the
    // header directly, so it becomes record 2; the length stays the same.
    trailer.replace(394, 6, "000002");
    const QString file = dir.filePath("sem_movimento.ret");
    // The concatenation binds tighter than the stream operator, so header, trailer and end-of-file
    // byte go out as one string of 402 + 402 + 1 = 805 bytes.
    std::ofstream(file.toStdString(), std::ios::binary) << itau.substr(0, 402) + trailer + "\x1A";
    const Outcome r = cnab({"read", file}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The number shows that the report was printed; the missing occurrence lines alone would also
    // fit a run that printed nothing.
    EXPECT_TRUE(has(r.out, "Número do arquivo: 42\n")) << r.out;
    EXPECT_FALSE(has(r.out, "Tipo ocorrência")) << r.out;
}

// A return of a bank that reads no returns is no report of an empty return.
TEST(HostCnab, AReturnOfABankWithoutAReaderIsRefused) {
    QTemporaryDir dir;
    std::string itau = bytes(QString::fromStdString(sample("retorno_341.ret")));
    ASSERT_GT(itau.size(), 402u);
    // The same place as in the remittance's first line. Three digits replace three, so the record
    // keeps its width and the bank is all that differs from a readable return.
    itau.replace(76, 3, "237");
    const QString file = dir.filePath("bradesco.ret");
    std::ofstream(file.toStdString(), std::ios::binary) << itau;
    const Outcome r = cnab({"read", file}, dir);
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_TRUE(has(r.err, "o banco 237 não lê arquivos de retorno")) << r.err;
    EXPECT_FALSE(has(r.out, "Número do arquivo")) << r.out;
}

// A return cut in transit, or a remittance of a title the layout cannot
// carry, is a message and a non-zero exit, and no report or file.
TEST(HostCnab, ACutReturnIsRefusedNamingTheLine) {
    QTemporaryDir dir;
    const std::string itau = bytes(QString::fromStdString(sample("retorno_341.ret")));
    const QString file = dir.filePath("cortado.ret");
    // Five of the seven records, cut at a record's end, so each line left is whole and the absent
    // trailer is the one thing to report.
    std::ofstream(file.toStdString(), std::ios::binary) << itau.substr(0, 5 * 402);
    const Outcome r = cnab({"read", file}, dir);
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_TRUE(has(r.err, "linha 5: falta o trailer do arquivo")) << r.err;
    EXPECT_FALSE(has(r.out, "Tipo ocorrência")) << r.out;
}

// A remittance rewritten over last night's: a full disk, or the host killed at
// its first write to the file, leave the earlier file byte for byte.
TEST(HostCnab, AFailedWriteLeavesTheEarlierRemittanceByteForByte) {
    QTemporaryDir dir;
    const QString file = dir.filePath("remessa.rem");
    ASSERT_EQ(cnab({"write", "--bank", "341", "--titles", "3", "--out", file}, dir).exitCode, 0);
    const std::string earlier = bytes(file);
    ASSERT_EQ(earlier.size(), 5u * 402);
    // 200 titles make 202 * 402 = 81204 bytes, well over the 16384 allowed below, so the limit
    // strikes while the file is being written.
    const QStringList rewrite{"write", "--bank", "341", "--titles", "200", "--out", file};

    const Outcome full = cnab(rewrite, dir, {.fileSizeLimit = 16 * 1024});
    EXPECT_EQ(full.exitCode, 1) << full.out;
    EXPECT_TRUE(has(full.err, "remessa.rem") && has(full.err, "File too large")) << full.err;
    EXPECT_FALSE(has(full.out, "wrote")) << full.out;
    EXPECT_TRUE(holds(file, earlier));
    // Hidden entries are listed too, otherwise a leftover with a leading dot would go unseen.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"remessa.rem"})
        << "the new file is removed";

    // Built by hand because cnab() has no way to add variables to the environment.
    auto env = environment(dir);
    env.insert("LD_PRELOAD", QString::fromStdString(testsupport::binDir() + "/libkill_at_first_write.so"));
    // An instrumented build wants its runtime first; the preloaded library stands before it here.
    env.insert("ASAN_OPTIONS", "verify_asan_link_order=0");
    const Outcome killed = testsupport::RunProgram("vorla-host", QStringList{"cnab"} + rewrite, env, 60000, dir.path());
    // A process that ends by itself reports 0 to 255, so -1 cannot be the host's own exit code.
    EXPECT_EQ(killed.exitCode, -1) << "not killed: " << killed.out << killed.err;
    // The folder is not listed this time: a killed process cannot clear up after itself.
    EXPECT_TRUE(holds(file, earlier));

    // The same command without limit or preload has to succeed, also over whatever the killed run
    // left in the folder.
    const Outcome again = cnab(rewrite, dir);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(bytes(file).size(), 202u * 402);
}
