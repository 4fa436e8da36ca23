// vorla-host slips: demo slips written as PDF (and PNG) into a folder.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/BRCodeCheck.h"
#include "support/LeitorBRCode.h"
#include "support/PdfTools.h"
#include "support/ProgramRun.h"
#include "support/TestPaths.h"

namespace {

using Outcome = testsupport::ProgramRun;

// Runs the program to its end on Qt's offscreen platform, so no display is needed. HOME and TMPDIR
// both point into the test's own folder: whatever a run leaves behind turns up there, where the
// tests list the directory and compare it with what they expect.
Outcome slips(const QStringList& args, const QTemporaryDir& dir, testsupport::ProgramLimits limits = {}) {
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", dir.path());
    env.insert("TMPDIR", dir.path());
    return testsupport::RunProgram("vorla-host", QStringList{"slips"} + args, env, 120000, {}, limits);
}

// Binary mode keeps the content byte for byte. A file that cannot be opened reads as an empty
// string rather than an error, so a caller comparing two reads needs a size or existence check as
// well.
std::string bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(HostSlips, WritesTheChosenBanksAsPdfAndImages) {
    QTemporaryDir dir;
    const std::string out = dir.filePath("out").toStdString();
    // Bank 1 is given in its short form, while the file names expected below carry the padded code
    // 001.
    const Outcome r = slips({"--banks", "341,1", "--out", QString::fromStdString(out), "--images"}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Each file has to exist and also be named on standard output, so a slip that is written but
    // not reported fails too.
    for (const char* file : {"boleto-341.pdf", "boleto-341.png", "boleto-341-ficha.png", "boleto-001.pdf",
                             "boleto-001.png", "boleto-001-ficha.png"}) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(out) / file)) << file;
        EXPECT_TRUE(has(r.out, file)) << r.out;
    }
    const std::string text = testsupport::PdfToText(out + "/boleto-341.pdf");
    EXPECT_TRUE(has(text, "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)")) << text;
    EXPECT_TRUE(has(text, "FRIGORÍFICO VORLA LTDA")) << text;
    // The bar code is read from the rendered page, not from the PDF's text. pdftoppm adds the page
    // number to the prefix, which gives page-1.png, and && keeps zbarimg from running when the
    // rendering failed. Interleaved 2 of 5 is the symbology of boletos, whose 44 digits start with
    // the bank code (001) and the currency digit (9).
    const std::string bars = testsupport::RunCommand("pdftoppm -r 300 -png '" + out + "/boleto-001.pdf' '" + out +
                                                     "/page' && zbarimg -q '" + out + "/page-1.png' 2>/dev/null");
    EXPECT_TRUE(has(bars, "I2/5:0019")) << bars;
    // The PDFs made in the temporary folder on the way are not left behind.
    for (const auto& e : std::filesystem::directory_iterator(dir.path().toStdString()))
        EXPECT_FALSE(e.path().filename().string().starts_with("Tit")) << e.path();
}

TEST(HostSlips, TheOtherLayoutsAsTheReadmeShowsThem) {
    QTemporaryDir dir;
    const std::string out = dir.filePath("out").toStdString();
    // Banks 104 and 021 are written only when they are named, as the default run below leaves them
    // out. The suffix in 399sr picks another layout of bank 399 and stays in the file name, so it
    // cannot overwrite boleto-399.pdf.
    const Outcome r = slips({"--banks", "104,021,399sr", "--out", QString::fromStdString(out)}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::pair<const char*, const char*> cases[] = {{"boleto-104.pdf", "SAC CAIXA"},
                                                         {"boleto-021.pdf", "CHAVE ASBACE: "},
                                                         {"boleto-399sr.pdf", "CNR - COBRANÇA NÃO REGISTRADA"}};
    for (const auto& [file, text] : cases) {
        const std::string pdf = testsupport::PdfToText(out + "/" + file);
        EXPECT_TRUE(has(pdf, text)) << file << "\n" << pdf;
    }
}

TEST(HostSlips, ByDefaultOneSlipPerBankOfTheDefaultLayout) {
    QTemporaryDir dir;
    const std::string out = dir.filePath("all").toStdString();
    const Outcome r = slips({"--out", QString::fromStdString(out)}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    int pdfs = 0;
    // Everything in the folder is counted, not just names ending in .pdf, so a stray image or
    // leftover file would also break the total.
    for (const auto& e : std::filesystem::directory_iterator(out)) {
        ++pdfs;
        EXPECT_GE(testsupport::PdfPageCount(e.path().string()), 1) << e.path();
    }
    EXPECT_EQ(pdfs, 32);  // every bank with a class but 104 and 021
    EXPECT_FALSE(std::filesystem::exists(out + "/boleto-104.pdf"));
    EXPECT_FALSE(std::filesystem::exists(out + "/boleto-021.pdf"));
    EXPECT_TRUE(std::filesystem::exists(out + "/boleto-399.pdf"));
}

// A slip with the PIX charge of a stored location: bank 341's slip, whose QR
// code the title builds without a request; it scans to the payload printed.
TEST(HostSlips, ThePixQrCodeOfAStoredLocation) {
    QTemporaryDir dir;
    const std::string out = dir.filePath("pix").toStdString();
    // No --banks here: the PIX options alone narrow the run to bank 341, where a run without them
    // writes a slip for each default bank.
    const Outcome r =
        slips({"--pix-location", "pix.itau.example/qr/v2/cobv/9d36b84fc70b478fb95c12729b90ca25", "--pix-id", "12",
               "--pix-txid", "7978C0C97EA847E78E8849634473C1F1", "--out", QString::fromStdString(out)},
              dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // This has to stop the test on failure, because the next statement computes with the position
    // of "PIX " without checking that it was found.
    ASSERT_TRUE(has(r.out, "PIX 000201")) << r.out;
    // Takes the rest of the line after "PIX ". For "PIX 000201\n" at position 0 the line break is
    // at 10, so the length is 10 - 0 - 4 = 6 and the result is "000201".
    const std::string payload =
        r.out.substr(r.out.find("PIX ") + 4, r.out.find('\n', r.out.find("PIX ")) - r.out.find("PIX ") - 4);
    const auto lido = testsupport::LerBRCode(payload);
    EXPECT_TRUE(lido.crcValido) << payload;
    // In a BR Code, field 26 is a group with fields of its own, hence the second index. Its field
    // 25 carries the location exactly as it was given on the command line, without a scheme.
    EXPECT_EQ(lido.campos["26"]["25"], "pix.itau.example/qr/v2/cobv/9d36b84fc70b478fb95c12729b90ca25");
    EXPECT_EQ(lido.campos["62"]["05"], "***") << "the transaction id stays in the location";
    EXPECT_TRUE(testsupport::BRCodeValido(payload));
    EXPECT_EQ(lido.campos["59"], "Frigorifico Vorla Ltda");
    std::vector<std::string> arquivos;
    for (const auto& e : std::filesystem::directory_iterator(out)) arquivos.push_back(e.path().filename().string());
    EXPECT_EQ(arquivos, std::vector<std::string>{"boleto-341.pdf"}) << "bank 341 only";
    // The page is rendered and scanned like a payer's phone would do it. The comparison includes
    // the "QR-Code:" prefix and the closing line break, so neither another symbol on the slip nor
    // a longer code that merely starts with the payload can match.
    const std::string lidos = testsupport::ImageSymbols(testsupport::PdfPagePng(out + "/boleto-341.pdf", 1));
    EXPECT_TRUE(has(lidos, "QR-Code:" + payload + "\n")) << lidos;
    // The same cut as for the payload, with 8 as the length of "QR-Code:". The scanned text is
    // parsed separately from the printed line, so the check covers what the slip itself carries.
    const auto decodificado =
        lidos.substr(lidos.find("QR-Code:") + 8, lidos.find('\n', lidos.find("QR-Code:")) - lidos.find("QR-Code:") - 8);
    EXPECT_EQ(testsupport::LerBRCodeEmv(decodificado).adicionais["05"], "***") << "as printed on the slip";
}

namespace {

// What the temporary folder of the runs holds.
std::vector<std::string> namesIn(const QString& folder) {
    // Directory iteration has no fixed order, so the names are sorted to let callers compare whole
    // lists with ==. Only the top level is listed, not the content of subfolders.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.toStdString()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The payload a run printed on its "PIX" line.
std::string printedPayload(const std::string& out) {
    // Without a PIX line the result is empty instead of an exception from substr. Callers should
    // therefore check the payload's content first, since an empty one would be found in any text.
    const std::size_t at = out.find("PIX ");
    return at == std::string::npos ? "" : out.substr(at + 4, out.find('\n', at) - at - 4);
}

}  // namespace

// Runs at the same second name their slips' PDF files in the temporary
// folder alike ("Tit" + nosso número + document + the clock's digits): each
// run's go into a folder of its own. Here the names bank 341's demo slip
// would take in the next minutes are held by folders of another run.
TEST(HostSlips, ASlipsFileOnTheWayIsTheRunsOwn) {
    QTemporaryDir dir;
    const QDateTime now = QDateTime::currentDateTime();
    // Makes 243 folders, one for each second from two before now to 240 after it, as the run reads
    // the clock itself at a moment the test cannot know. A run at 14:07:09 would want the name
    // ending in 140709.pdf. Folders are used because a file cannot be written over a folder of the
    // same name, so a run that put its PDF directly here would fail.
    for (int second = -2; second <= 240; ++second)
        ASSERT_TRUE(
            QDir(dir.path()).mkdir("Tit12345678NF-47101" + now.addSecs(second).toString("ddMMyyyyhhmmss") + ".pdf"));
    const std::vector<std::string> held = namesIn(dir.path());
    const QString out = dir.filePath("out");
    const Outcome r = slips({"--banks", "341", "--out", out}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(has(testsupport::PdfToText(out.toStdString() + "/boleto-341.pdf"), "FRIGORÍFICO VORLA LTDA"));
    std::vector<std::string> after = namesIn(dir.path());
    // The output folder lies in the same temporary folder and is the one addition expected.
    // std::remove keeps the order of the others, so the list stays sorted and comparable with the
    // earlier one.
    after.erase(std::remove(after.begin(), after.end(), "out"), after.end());
    EXPECT_EQ(after, held) << "the run's own folder is gone";
}

// Two runs at once, each with the PIX location of its own charge: each
// slip carries its own run's QR code, round after round.
TEST(HostSlips, RunsAtOnceEachPrintTheirOwnPixCode) {
    QTemporaryDir dir;
    // The environment is built here again because slips() returns only when its run is over, and
    // these runs have to overlap. Both share one TMPDIR, which is where they could get in each
    // other's way.
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", dir.path());
    env.insert("TMPDIR", dir.path());
    const std::string locations[] = {"pix.itau.example/qr/v2/cobv/9d36b84fc70b478fb95c12729b90ca25",
                                     "pix.itau.example/qr/v2/cobv/5a1e0c7f2b3d4e8f9a6b7c8d9e0f1a2b"};
    for (int round = 0; round < 4; ++round) {
        QProcess runs[2];
        // Both processes are started before either is waited for. Waiting inside this loop would
        // run them one after the other and test nothing about runs at once.
        for (int k = 0; k < 2; ++k) {
            runs[k].setProcessEnvironment(env);
            // Each run gets its own location, id and output folder: run 1 of round 0 uses id 13
            // and writes into r0-1. Only the temporary folder is shared.
            runs[k].start(QString::fromStdString(testsupport::binDir() + "/vorla-host"),
                          {"slips", "--pix-location", QString::fromStdString(locations[k]), "--pix-id",
                           QString::number(12 + k), "--out", dir.filePath(QString("r%1-%2").arg(round).arg(k))});
        }
        for (int k = 0; k < 2; ++k) {
            const std::string what = "round " + std::to_string(round) + ", run " + std::to_string(k);
            ASSERT_TRUE(runs[k].waitForFinished(120000)) << what;
            // QProcess buffers the output, so it can still be read in full after the process has
            // ended.
            const std::string out = runs[k].readAllStandardOutput().toStdString();
            ASSERT_EQ(runs[k].exitCode(), 0) << what << "\n" << runs[k].readAllStandardError().toStdString();
            const std::string payload = printedPayload(out);
            // Two steps tie the slip to its run: the printed payload has to contain this run's
            // location, and the code scanned from the slip has to equal that payload. Checking
            // only the second would miss a run that both printed and drew the other's charge.
            EXPECT_TRUE(has(payload, locations[k])) << what << ": " << payload;
            const std::string pdf = dir.filePath(QString("r%1-%2/boleto-341.pdf").arg(round).arg(k)).toStdString();
            const std::string read = testsupport::ImageSymbols(testsupport::PdfPagePng(pdf, 1, 200));
            EXPECT_TRUE(has(read, "QR-Code:" + payload + "\n")) << what << "\n" << read;
            // With two runs, 1 - k is the index of the other one: 0 gives 1 and 1 gives 0.
            EXPECT_FALSE(has(read, locations[1 - k])) << what << ": the other run's code\n" << read;
        }
    }
    // The names are built as r0-0, r0-1, r1-0 and so on, which is already the sorted order namesIn
    // returns.
    std::vector<std::string> outputs;
    for (int round = 0; round < 4; ++round)
        for (int k = 0; k < 2; ++k) outputs.push_back("r" + std::to_string(round) + "-" + std::to_string(k));
    EXPECT_EQ(namesIn(dir.path()), outputs) << "only the slips' folders: nothing of the runs is left";
}

// Slips written again over the earlier ones with the disk full: an error, and
// every earlier file stays whole.
TEST(HostSlips, AFullDiskIsAnErrorAndLeavesTheEarlierSlips) {
    QTemporaryDir dir;
    const std::filesystem::path out = dir.filePath("out").toStdString();
    const QStringList args{"--banks", "341", "--out", QString::fromStdString(out.string()), "--images"};
    // The first run has no limit and writes the files that the second must leave untouched.
    ASSERT_EQ(slips(args, dir).exitCode, 0);
    std::vector<std::pair<std::string, std::string>> earlier;
    for (const char* name : {"boleto-341.pdf", "boleto-341.png", "boleto-341-ficha.png"})
        earlier.emplace_back(name, bytes(out / name));
    // The PDF has to be larger than the limit of the second run (16 * 1024 = 16384 bytes). If the
    // demo slip ever became smaller, that run would succeed and the test would prove nothing, so
    // it stops here. It also shows that the PDF was really read, as bytes() returns an empty
    // string for a missing file.
    ASSERT_GT(earlier[0].second.size(), 16u * 1024);

    // A limit on file size stands in for the full disk: a write beyond it fails partway through
    // the file. That is why the message expected below is "File too large" and not the one for a
    // disk without space.
    const Outcome r = slips(args, dir, {.fileSizeLimit = 16 * 1024});
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_TRUE(has(r.err, "slip of bank 341") && has(r.err, "File too large")) << r.err;
    // EXPECT_TRUE around == is deliberate: EXPECT_EQ would print both binary files on a mismatch.
    for (const auto& [name, content] : earlier) EXPECT_TRUE(bytes(out / name) == content) << name;
    std::vector<std::string> inOut;
    for (const auto& e : std::filesystem::directory_iterator(out)) inOut.push_back(e.path().filename().string());
    std::sort(inOut.begin(), inOut.end());
    // The ficha image comes first because '-' sorts before '.' in ASCII.
    EXPECT_EQ(inOut, (std::vector<std::string>{"boleto-341-ficha.png", "boleto-341.pdf", "boleto-341.png"}))
        << "the new file is removed";
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.path().toStdString()))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"out"}) << "the slip's PDF of the temporary folder is not left behind";
}

// A bank is named by its three-digit code, and a shorter one is that code
// without its leading zeros.
TEST(HostSlips, ShortBankCodesArePaddedToThreeDigits) {
    QTemporaryDir dir;
    const std::string out = dir.filePath("out").toStdString();
    // Both forms in one list: 33 has to become 033, and 094 is already complete and has to stay as
    // it is.
    const Outcome r = slips({"--banks", "33,094", "--out", QString::fromStdString(out)}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(out)) files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"boleto-033.pdf", "boleto-094.pdf"}));
    EXPECT_TRUE(has(testsupport::PdfToText(out + "/boleto-033.pdf"), "033-7")) << "bank 033's code box";
}

TEST(HostSlips, CommandLineErrors) {
    QTemporaryDir dir;
    // An ordinary file at the path that one case passes as its output folder. The temporary stream
    // is closed at the end of the statement, so the file exists before any run starts.
    std::ofstream(dir.filePath("afile").toStdString()) << "x";
    struct Case {
        QStringList args;
        int exitCode;
        const char* message;
    };
    // Exit code 2 marks arguments refused as such, and 1 a run that failed at its work, such as an
    // unusable folder or a location no slip can be made for. The cases of that last kind write to
    // folder p, which is checked after the loop. Bank 41 is reported as 041, so the padding comes
    // before the lookup.
    const Case cases[] = {
        {{"--banks", "341"}, 2, "slips needs --out DIR"},
        {{"--banks", "998", "--out", dir.filePath("o")}, 2, "no slips for bank 998"},
        {{"--banks", "41", "--out", dir.filePath("o")}, 2, "no slips for bank 041\n"},
        {{"--out", dir.filePath("o"), "--frob"}, 2, "unexpected argument --frob"},
        {{"--banks", "341", "--out", dir.filePath("afile")}, 1, "cannot write into"},
        {{"--pix-id", "12", "--out", dir.filePath("o")}, 2, "needs both --pix-location URL and --pix-id N"},
        {{"--pix-location", "pix.banco.example/qr/v2/1", "--out", dir.filePath("o")}, 2, "needs both"},
        {{"--pix-location", "pix.banco.example/qr/v2/1", "--pix-id", "abc", "--out", dir.filePath("o")},
         2,
         "--pix-id needs the location's id, a number above 0"},
        {{"--pix-location", "pix.banco.example/qr/v2/1", "--pix-id", "0", "--out", dir.filePath("o")},
         2,
         "a number above 0"},
        {{"--banks", "341,237", "--pix-location", "pix.banco.example/qr/v2/1", "--pix-id", "12", "--out",
          dir.filePath("o")},
         2,
         "PIX charges are made for bank 341 only, not for bank 237"},
        // A location whose payload a payer's bank would refuse prints no slip.
        {{"--pix-location", "pix.banco.example/cobrança/1", "--pix-id", "12", "--out", dir.filePath("p")},
         1,
         "vorla-host: slip of bank 341: URL da location contém caracteres fora do ASCII: "
         "pix.banco.example/cobrança/1\n"},
        {{"--pix-location", "pix.banco.example/a b", "--pix-id", "12", "--out", dir.filePath("p")},
         1,
         "URL da location contém espaços: pix.banco.example/a b\n"},
        {{"--pix-location", "http://pix.banco.example/qr/v2/1", "--pix-id", "12", "--out", dir.filePath("p")},
         1,
         "URL da location não usa HTTPS: http://pix.banco.example/qr/v2/1\n"},
    };
    for (const auto& c : cases) {
        const Outcome r = slips(c.args, dir);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(has(r.err, c.message)) << r.err;
    }
    // One check serves all the cases that share folder p. The folder itself may exist, but no slip
    // may be in it.
    EXPECT_FALSE(std::filesystem::exists(dir.filePath("p").toStdString() + "/boleto-341.pdf"));
}
