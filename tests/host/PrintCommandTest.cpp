// vorla-host print: the host's certificate form filled from the demo data,
// printed by the module and written as PDF or text dump.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/db/SqliteEngine.h"
#include "support/ParamNames.h"
#include "support/ProgramRun.h"
#include "support/TestPaths.h"

namespace {

using Outcome = testsupport::ProgramRun;

Outcome run(const QString& program, const QStringList& args, const QTemporaryDir& dir) {
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", dir.path());
    env.insert("XDG_DATA_HOME", dir.filePath("data"));
    return testsupport::RunProgramAt(program.toStdString(), args, env);
}

Outcome host(const QStringList& args, const QTemporaryDir& dir) {
    return run(QString::fromStdString(testsupport::binDir() + "/vorla-host"),
               QStringList{"--data", dir.filePath("db")} + args, dir);
}

// TIPO_DOCUMENTO/NUMERO_DOCUMENTO of a production lot in the host's database.
std::string mark(const QTemporaryDir& dir, int lot) {
    auto session = db::SqliteSession::Open(dir.filePath("db/vorla.db").toStdString());
    const std::string sql =
        "SELECT NVL(TIPO_DOCUMENTO, '-') || '/' || NVL(TO_CHAR(NUMERO_DOCUMENTO), '-')"
        " FROM VORLA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = " +
        std::to_string(lot);
    return db::Scalar(*session, sql).s;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The sample items file of the repository.
QString items() { return QString::fromStdString(testsupport::sourceDir() + "/host/samples/itens_avulsos.txt"); }

std::string readFile(const QString& path) {
    std::ifstream in(path.toStdString());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(HostPrint, WritesTheCertificateAsPdfAndMarksTheShippedLots) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("vastoni.pdf");
    const Outcome r = host({"print", "ex_impressao_certificado_sanitario_vastoni", "--orders", "1,2", "--certificate",
                            "4711", "--out", pdf},
                           dir);
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;

    const Outcome text = run("pdftotext", {"-layout", pdf, "-"}, dir);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    for (const char* part : {"PICANHA BOVINA RESFRIADA", "CONTRA FILE BOVINO RESFRIADO", "ALCATRA BOVINA CONGELADA",
                             "2.456,780", "CAIXA", "45871 a 45872", "SUPERMERCADOS BOM PRECO LTDA",
                             "RODOVIARIO - QBA1C23", "OBS: MANTER RESFRIADO ENTRE 0 E 4 GRAUS"})
        EXPECT_TRUE(has(text.out, part)) << part << "\n" << text.out;

    // lots of another plant and of orders not printed stay unmarked
    EXPECT_EQ(mark(dir, 9001), "C/4711");
    EXPECT_EQ(mark(dir, 9004), "C/4711");
    EXPECT_EQ(mark(dir, 9005), "-/-");
    EXPECT_EQ(mark(dir, 9006), "-/-");
}

TEST(HostPrint, WritesATextDumpOfAGuide) {
    QTemporaryDir dir;
    const QString out = dir.filePath("guia.txt");
    const Outcome r = host({"print", "ex_impressao_certificado_sanitario_vastoni", "--orders", "3", "--kind", "guia",
                            "--certificate", "12", "--out", out},
                           dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string dump = readFile(out);
    // inedible products: the body from line 12, the frame one line below the body
    EXPECT_TRUE(has(dump, "012 004  64 FARINHA DE CARNE E OSSO")) << dump;
    EXPECT_TRUE(has(dump, "025 022  64 45873")) << dump;
    EXPECT_EQ(mark(dir, 9006), "G/12");
}

// An official document is never printed for a list that names an order that
// does not exist: the whole print is refused before anything is printed or
// marked, with the missing orders named and the exit code of a command line
// that cannot be carried out.
struct MissingOrdersCase {
    const char* exportName;
    const char* orders;
    const char* says;
    int lot;  // a lot of an existing order of the list, or of none
};

void PrintTo(const MissingOrdersCase& c, std::ostream* os) { *os << c.exportName << " " << c.orders; }

const MissingOrdersCase kMissingOrders[] = {
    {"ex_impressao_guia_transito_ostrani", "999", "order 999 does not exist", 9101},
    {"ex_impressao_guia_transito_ostrani", "4,999", "order 999 does not exist", 9101},
    {"ex_impressao_certificado_sanitario_vastoni", "1,999,2,1000", "orders 999, 1000 do not exist", 9001},
    {"ex_impressao_certificado_sanitario_lorvena", "40,41,4040", "order 4040 does not exist", 9001},
};

class HostPrintMissingOrders : public ::testing::TestWithParam<MissingOrdersCase> {};

TEST_P(HostPrintMissingOrders, RefuseThePrintBeforeAnythingIsPrintedOrMarked) {
    const MissingOrdersCase& c = GetParam();
    QTemporaryDir dir;
    const QString out = dir.filePath("doc.txt");
    const Outcome r = host({"print", c.exportName, "--orders", c.orders, "--kind", "guia", "--out", out}, dir);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_EQ(r.err, std::string("vorla-host: ") + c.says + ": the print is refused, nothing was printed or marked\n");
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_EQ(mark(dir, c.lot), "-/-");
}

INSTANTIATE_TEST_SUITE_P(Lists, HostPrintMissingOrders, ::testing::ValuesIn(kMissingOrders),
                         testsupport::PrintedName());

// Order 5101 of the freight demo exists but has no invoiced product.
TEST(HostPrint, OrdersWithoutProductsEndTheCommandWithTheModulesRefusal) {
    QTemporaryDir dir;
    const Outcome r = host(
        {"print", "ex_impressao_certificado_sanitario_vastoni", "--orders", "5101", "--out", dir.filePath("x.txt")},
        dir);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_TRUE(has(r.err, "Não há produtos para imprimir!")) << r.err;
    EXPECT_TRUE(has(r.err, "the print was cancelled")) << r.err;
    EXPECT_FALSE(QFile::exists(dir.filePath("x.txt")));
    EXPECT_EQ(mark(dir, 9001), "-/-");
}

// Order 12's observation holds 42 characters more than the Tremosa
// certificate's eight chunks of 120. Nobody sees the module's question, so
// the host answers it with its default button, "Não": nothing is written or
// marked, and stderr says which order, how many characters and the answer.
TEST(HostPrint, AnObservationThatDoesNotFitIsNotPrintedUnattended) {
    QTemporaryDir dir;
    const Outcome r = host({"print", "ex_impressao_certificado_sanitario_tremosa", "--orders", "12", "--certificate",
                            "951", "--out", dir.filePath("t.txt")},
                           dir);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_TRUE(has(r.err, "A observação do pedido 12 não cabe no documento: 42 caracteres não serão impressos."))
        << r.err;
    // stderr says what the host chose for the user, right after the question
    EXPECT_TRUE(has(r.err, "Imprimir assim mesmo?\nvorla-host: answered \"Não\"\n")) << r.err;
    EXPECT_TRUE(has(r.err, "the print was cancelled")) << r.err;
    EXPECT_FALSE(QFile::exists(dir.filePath("t.txt")));
    EXPECT_EQ(mark(dir, 10211), "-/-");
}

// The lots are marked in the print's transaction: a document that is never
// written marks nothing, and the marks of the print before it stay.
TEST(HostPrint, ADocumentThatIsNeverWrittenMarksNoLot) {
    QTemporaryDir dir;
    const QStringList guide{"print", "ex_impressao_certificado_sanitario_vastoni", "--orders", "3", "--kind", "guia"};
    const Outcome first = host(guide + QStringList{"--certificate", "12", "--out", dir.filePath("guia.txt")}, dir);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(mark(dir, 9006), "G/12");
    ASSERT_TRUE(QDir().mkdir(dir.filePath("pasta")));
    struct Case {
        QString out;
        const char* cause;
    };
    const Case cases[] = {
        {dir.filePath("no/such/folder/guia.pdf"), "No such file or directory"},
        {dir.filePath("pasta"), "Is a directory"},
        {"/dev/full", "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out.toStdString());
        const Outcome r = host(guide + QStringList{"--certificate", "99", "--out", c.out}, dir);
        EXPECT_EQ(r.exitCode, 1) << r.out;
        EXPECT_TRUE(has(r.err, c.out.toStdString()) && has(r.err, c.cause)) << r.err;
        EXPECT_FALSE(has(r.out, "printed")) << r.out;
        EXPECT_EQ(mark(dir, 9006), "G/12");
        EXPECT_EQ(mark(dir, 9007), "G/12");
    }
}

// The document takes its name before its lots are marked for good: a print
// killed at the rename leaves the earlier document and the earlier marks; a
// commit of the marks that fails once the document has its name puts the
// earlier document back (or removes a new one) and marks nothing.
TEST(HostPrint, TheDocumentHasItsNameBeforeTheMarksAreCommitted) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir().mkdir(dir.filePath("docs")));
    const QStringList guide{"print", "ex_impressao_certificado_sanitario_vastoni", "--orders", "3", "--kind", "guia"};
    const QString out = dir.filePath("docs/guia.txt");
    ASSERT_EQ(host(guide + QStringList{"--certificate", "12", "--out", out}, dir).exitCode, 0);
    const std::string earlier = readFile(out);
    ASSERT_EQ(mark(dir, 9006), "G/12");
    struct Case {
        const char* name;
        const char* fault;
        const char* file;  // in docs/: guia.txt is there, nova.txt is not
        int exitCode;
        const char* says;
    };
    const Case cases[] = {
        {"killed at the rename", "kill", "guia.txt", -1, ""},
        {"the disk full after the rename", "full-after", "guia.txt", 1, "guia.txt is as it was before this print"},
        {"a new document, the disk full after its rename", "full-after", "nova.txt", 1,
         "nova.txt is as it was before this print"},
    };
    auto inDocs = [&] {
        return QDir(dir.filePath("docs")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    for (const Case& c : cases) {
        const QStringList before = inDocs();
        const QString target = dir.filePath(QString("docs/") + c.file);
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", dir.path());
        env.insert("LD_PRELOAD", QString::fromStdString(testsupport::binDir() + "/libfault_at_rename.so"));
        env.insert("ASAN_OPTIONS", "verify_asan_link_order=0");
        env.insert("VORLA_FAULT_AT_RENAME", c.fault);
        env.insert("VORLA_FAULT_RENAME_TO", target);
        const Outcome r = testsupport::RunProgram(
            "vorla-host",
            QStringList{"--data", dir.filePath("db")} + guide + QStringList{"--certificate", "99", "--out", target},
            env);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name << "\n" << r.err;
        EXPECT_TRUE(has(r.err, c.says)) << c.name << "\n" << r.err;
        EXPECT_FALSE(has(r.out, "marked lot")) << c.name << "\n" << r.out;
        EXPECT_EQ(mark(dir, 9006), "G/12") << c.name;
        EXPECT_EQ(mark(dir, 9007), "G/12") << c.name;
        EXPECT_EQ(readFile(out), earlier) << c.name;
        // A killed print leaves its new document beside the target.
        if (c.exitCode != -1) {
            EXPECT_EQ(inDocs(), before) << c.name << ": nothing of this print is left";
        }
    }
}

// A full-frame layout marks the lots of each row as it prints it: when a row
// fails halfway through the document, the rows before it are not left marked.
TEST(HostPrint, AnExportThatFailsHalfwayMarksNoLot) {
    QTemporaryDir dir;
    ASSERT_EQ(host({"info"}, dir).exitCode, 0);
    {
        // The lot of the order's last row refuses its mark.
        auto session = db::SqliteSession::Open(dir.filePath("db/vorla.db").toStdString());
        session->ExecNative(
            "CREATE TRIGGER LOTE_BLOQUEADO BEFORE UPDATE ON \"VORLA_PCP.LOTE_ENTRADA\" "
            "WHEN OLD.ID_LOTE_ENTRADA = 9760 BEGIN SELECT RAISE(ABORT, 'lote bloqueado'); END");
    }
    const QString pdf = dir.filePath("tremosa.pdf");
    const Outcome r = host(
        {"print", "ex_impressao_certificado_sanitario_tremosa", "--orders", "6", "--certificate", "950", "--out", pdf},
        dir);
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_TRUE(has(r.err, "lote bloqueado")) << r.err;
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(mark(dir, 9741), "-/-");
    EXPECT_EQ(mark(dir, 9759), "-/-");
}

TEST(HostPrint, RefusesWhatItCannotPrint) {
    QTemporaryDir dir;
    const QString badItems = dir.filePath("itens_ruins.txt");
    std::ofstream(badItems.toStdString()) << "PICANHA;10;1;CAIXA\nFRALDINHA;10;doze;CAIXA\n";
    struct Case {
        QStringList args;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {{"print", "ex_nao_existe", "--orders", "1", "--out", dir.filePath("x.pdf")}, 1, "no export ex_nao_existe"},
        {{"print", "ex_impressao_certificado_sanitario_vastoni", "--orders", "1,x", "--out", dir.filePath("x.pdf")},
         2,
         "--orders"},
        {{"print", "ex_impressao_certificado_sanitario_vastoni", "--orders", "1"}, 2, "--out"},
        {{"print", "ex_impressao_certificado_sanitario_vastoni", "--orders", "1", "--kind", "laudo", "--out",
          dir.filePath("x.pdf")},
         2,
         "--kind"},
        {{"print", "ex_impressao_certificado_sanitario_vastoni", "--orders", "1", "--set", "edit_nota=1", "--out",
          dir.filePath("x.pdf")},
         2,
         "the form has no edit_nota"},
        {{"print", "ex_impressao_certificado_sanitario_vastoni", "--orders", "1", "--set", "CheckBox2=sim", "--out",
          dir.filePath("x.pdf")},
         2,
         "0 or 1"},
        {{"print", "ex_impressao_certificado_sanitario_vastoni", "--orders", "1", "--set"}, 2, "--set needs a value"},
        // a document number is a positive whole number
        {{"print", "ex_impressao_certificado_sanitario_vastoni", "--orders", "1", "--certificate", "-5", "--out",
          dir.filePath("x.pdf")},
         2,
         "--certificate takes a document number above 0"},
        {{"print", "ex_impressao_certificado_sanitario_vastoni", "--orders", "1", "--certificate", "0", "--out",
          dir.filePath("x.pdf")},
         2,
         "--certificate takes a document number above 0"},
        {{"print", "ex_impressao_certificado_sanitario_vastoni", "--orders", "1", "--certificate", "4x", "--out",
          dir.filePath("x.pdf")},
         2,
         "--certificate takes a document number above 0"},
        {{"print", "ex_impressao_certificado_sanitario_vastoni", "--orders", "1", "--certificate", "99999999999",
          "--out", dir.filePath("x.pdf")},
         2,
         "--certificate takes a document number above 0"},
        {{"print", "ex_impressao_certificado_sanitario_vastoni", "--orders", "1", "--items", items(), "--out",
          dir.filePath("x.pdf")},
         2,
         "--items is only for the stand-alone exports"},
        {{"print", "ex_impressao_guia_transito_avulso_quintara", "--out", dir.filePath("x.pdf")}, 2, "need --items"},
        {{"print", "ex_impressao_guia_transito_avulso_quintara", "--items", items(), "--orders", "1", "--out",
          dir.filePath("x.pdf")},
         2,
         "--orders is not for ex_impressao_guia_transito_avulso_quintara"},
        {{"print", "ex_impressao_certificado_sanitario_avulso_quintara", "--items", items(), "--certificate", "5",
          "--out", dir.filePath("x.pdf")},
         2,
         "--certificate is not for"},
        {{"print", "ex_impressao_guia_transito_avulso_quintara", "--items", items(), "--set", "edit_notas=1", "--out",
          dir.filePath("x.pdf")},
         2,
         "the stand-alone form has no edit_notas"},
        {{"print", "ex_impressao_guia_transito_avulso_quintara", "--items", dir.filePath("nada.txt"), "--out",
          dir.filePath("x.pdf")},
         1,
         "cannot open the items file"},
        {{"print", "ex_impressao_guia_transito_avulso_quintara", "--items", badItems, "--out", dir.filePath("x.pdf")},
         1,
         "itens_ruins.txt line 2: the volumes \"doze\" are not a number"},
    };
    for (const auto& c : cases) {
        const Outcome r = host(c.args, dir);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(' ').toStdString();
        EXPECT_TRUE(has(r.err, c.message)) << r.err;
        EXPECT_FALSE(QFile::exists(dir.filePath("x.pdf")));
    }
    // nothing was marked with a refused number
    EXPECT_EQ(mark(dir, 9001), "-/-");
}

TEST(HostPrint, FillsTheFormAsTheUserWouldBeforeThePrint) {
    QTemporaryDir dir;
    const QString out = dir.filePath("cert.txt");
    const Outcome r = host(
        {"print", "ex_impressao_certificado_sanitario_vastoni", "--orders", "1", "--set", "edit_notas=99001", "--set",
         "Memo1=CARGA LACRADA\\nNA ORIGEM", "--set", "CheckBox2=1", "--set", "edtMarca=MARCA DA TRANSFERENCIA", "--set",
         "AdrockDateTimeEdit3=07:45", "--set", "edVias=3", "--out", out},
        dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string dump = readFile(out);
    // edible: the frame block on line 25; the memo's lines joined by a blank, the order's observation
    // right after the memo
    for (const char* part : {"025 022  64 99001", "017 004  64 OBS: CARGA LACRADA NA ORIGEMMANTER RESFRIADO",
                             "028 033  64 MARCA DA TRANSFERENCIA", "031 033  64 07:45:00", "033 071  64 03"})
        EXPECT_TRUE(has(dump, part)) << part << "\n" << dump;
}

TEST(HostPrint, WritesTheStandaloneCertificateAndGuideOfTypedItems) {
    QTemporaryDir dir;
    // today's month as printed, without its accent
    const char* const months[] = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                                  "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (const char* exportName :
         {"ex_impressao_certificado_sanitario_avulso_quintara", "ex_impressao_guia_transito_avulso_quintara"}) {
        SCOPED_TRACE(exportName);
        const bool guide = std::string(exportName).find("guia") != std::string::npos;
        const QString pdf = dir.filePath(QString(exportName) + ".pdf");
        // The host's today falls between these two (a month may end meanwhile).
        const QDate before = QDate::currentDate();
        const Outcome r = host({"print", exportName, "--items", items(), "--set", "Edit2=supermercados bom preço",
                                "--set", "Memo1=CARGA INSPECIONADA NA ORIGEM", "--out", pdf},
                               dir);
        const QDate after = QDate::currentDate();
        ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
        EXPECT_TRUE(has(r.out, "printed 1 page(s) to ")) << r.out;

        const Outcome text = run("pdftotext", {"-layout", pdf, "-"}, dir);
        ASSERT_EQ(text.exitCode, 0) << text.err;
        for (const std::string& part :
             {std::string("CARNE BOVINA DESOSSADA CONGELADA - DIANTEIRO"), std::string("MIUDOS BOVINOS CONGELADOS"),
              std::string("FARINHA DE CARNE E OSSO"), std::string("1.850,500"), std::string("TAMBOR"),
              std::string("SUPERMERCADOS BOM PRECO"), std::string("CARGA INSPECIONADA NA ORIGEM")})
            EXPECT_TRUE(has(text.out, part)) << part << "\n" << text.out;
        EXPECT_TRUE(has(text.out, months[before.month() - 1]) || has(text.out, months[after.month() - 1])) << text.out;
        EXPECT_EQ(has(text.out, "CARIMBO OFICIAL"), guide) << text.out;
        EXPECT_EQ(has(text.out, "OBS:CARGA INSPECIONADA"), guide) << text.out;
    }
}

TEST(HostPrint, TheStandaloneFormKeepsItsDefaultsWhereNothingIsTyped) {
    QTemporaryDir dir;
    const QString out = dir.filePath("certificado.txt");
    const Outcome r = host({"print", "ex_impressao_certificado_sanitario_avulso_quintara", "--items", items(), "--set",
                            "Edit9=2", "--out", out},
                           dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string dump = readFile(out);
    // transport, copies and temperature as the form comes; the series as typed
    for (const char* part : {"029 029  64 PLACA: ", "031 061  64 03", "024 116  64 0 GRAUS", "024 052  64 2\n",
                             "011 009  64 CARNE BOVINA DESOSSADA CONGELADA - DIANTEIRO"})
        EXPECT_TRUE(has(dump, part)) << part << "\n" << dump;
}

namespace {

struct CompactCase {
    const char* exportName;
    const char* kind;
    const char* mark;
};

void PrintTo(const CompactCase& c, std::ostream* os) { *os << c.exportName; }

const CompactCase kCompactCases[] = {
    {"ex_impressao_certificado_sanitario_vastoni", "certificado", "C/601"},
    {"ex_impressao_certificado_sanitario_ostrani", "certificado", "C/601"},
    {"ex_impressao_certificado_sanitario_ruvenzo", "certificado", "C/601"},
    {"ex_impressao_certificado_sanitario_harlisk", "certificado", "C/601"},
    {"ex_impressao_certificado_sanitario_kelto_alimentos", "certificado", "C/601"},
    {"ex_ImpressaoGuiaTransitoVastoni", "guia", "G/601"},
    {"ex_impressao_guia_transito_ostrani", "guia", "G/601"},
    {"ex_impressao_guia_transito_harlisk", "guia", "G/601"},
    {"ex_impressao_guia_transito_kelto_alimentos", "guia", "G/601"},
};

class HostPrintCompact : public ::testing::TestWithParam<CompactCase> {};

}  // namespace

// Every compact layout on the demo's full truck (order 4: 25 rows, so every
// one breaks pages), as the clerk would read the PDF.
TEST_P(HostPrintCompact, ReachesTheLayoutOnTheDemoData) {
    const CompactCase& c = GetParam();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QString(c.exportName) + ".pdf");
    const Outcome r = host({"print", c.exportName, "--orders", "4", "--kind", c.kind, "--certificate", "601", "--set",
                            "edit_data_emissao=16/12/2026", "--set", "CheckBox1=1", "--out", pdf},
                           dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Outcome text = run("pdftotext", {"-layout", pdf, "-"}, dir);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    for (const char* part : {"ACEM BOVINO RESFRIADO", "RABADA BOVINA CONGELADA", "CONTINUA...", "45880"})
        EXPECT_TRUE(has(text.out, part)) << part << "\n" << text.out;
    EXPECT_EQ(mark(dir, 9101), c.mark);
    EXPECT_EQ(mark(dir, 9125), c.mark);
}

INSTANTIATE_TEST_SUITE_P(Exports, HostPrintCompact, ::testing::ValuesIn(kCompactCases), testsupport::PrintedName());

// The guides that print the memo line by line, as PDF on the demo data: the
// second company prints the reduced frame block (its fixed brand and the
// seal with the plant), the first company's full block lists both plants
// when its order goes with the second company's.
TEST(HostPrint, WritesTheLineByLineGuidesAsPdf) {
    struct Case {
        const char* exportName;
        const char* orders;
        std::vector<const char*> parts;
        int lot;
    };
    const Case cases[] = {
        {"ex_ImpressaoGuiaTransitoGualtro",
         "7",
         {"OBS : CARGA LACRADA", "7310", "RUVENZO - S.I.F 1234", "0091150 / S.I.F 1234"},
         9061},
        // clang-format off
        {"ex_ImpressaoGuiaTransitoGualtro", "1,7", {"OBS : CARGA LACRADA", "7310 a 45871", "S.I.F.1234 4321"}, 9001},
        {"ex_impressao_guia_transito_ruvenzo", "7", {"OBS : CARGA LACRADA", "7310", "RUVENZO"}, 9062},
        // the first order's observation follows the memo's text
        {"ex_impressao_guia_transito_ubatem", "1", {"OBS : CARGA LACRADA NA ORIGEM MANTER RESFRIADO ENTRE 0 E 4", "45871"},
         // clang-format on
         9002},
        {"ex_impressao_guia_transito_gualtro_perdanos", "6", {"OBS : CARGA LACRADA", "45890", "RABO BOVINO"}, 9760},
    };
    QTemporaryDir dir;
    int numero = 700;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.exportName) + " " + c.orders);
        const QString pdf = dir.filePath("guia.pdf");
        const QString certificate = QString::number(++numero);
        const Outcome r = host({"print", c.exportName, "--orders", c.orders, "--kind", "guia", "--certificate",
                                certificate, "--set", "Memo1=CARGA LACRADA NA ORIGEM", "--out", pdf},
                               dir);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const Outcome text = run("pdftotext", {"-layout", pdf, "-"}, dir);
        ASSERT_EQ(text.exitCode, 0) << text.err;
        for (const char* part : c.parts) EXPECT_TRUE(has(text.out, part)) << part << "\n" << text.out;
        EXPECT_EQ(mark(dir, c.lot), "G/" + certificate.toStdString());
    }
}

TEST(HostPrint, TheOstraniLayoutsPrintValidityAndTheFullYearBeyondColumn136) {
    QTemporaryDir dir;
    for (const char* exportName :
         {"ex_impressao_certificado_sanitario_ostrani", "ex_impressao_guia_transito_ostrani"}) {
        SCOPED_TRACE(exportName);
        const QString out = dir.filePath("ostrani.txt");
        const Outcome r = host({"print", exportName, "--orders", "4", "--set", "CheckBox1=1", "--set",
                                "edit_data_emissao=16/12/2026", "--out", out},
                               dir);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const std::string dump = readFile(out);
        for (const char* part : {"51 lines x 156 columns", "PRODUCAO: 12/12/2026  VALIDADE: 26/01/2027",
                                 "051 152  16 2026", "051 124  16 Dezembro"})
            EXPECT_TRUE(has(dump, part)) << part;
    }
}

namespace {

struct DemoOrder {
    const char* number;
    const char* firstRow;
    const char* lastRow;
    int firstLot, lastLot;  // the lots of the first and the last row
    int pages;
    const char* plates;        // "ROD: " and PLACAS, with the trailer
    const char* vehiclePlate;  // "ROD: " and PLACA_VEICULO
    const char* consignee = "SUPERMERCADOS BOM PRECO LTDA";
};

struct FullFrameCase {
    const char* exportName;
    bool guide;  // marks the first row's lots only
    const DemoOrder* order;
    bool vehiclePlate;  // the transport field without the trailer
    bool issueYear;     // the year of the invoice (2026); else today's, in its layout's digits
    int yearDigits;
    const char* shown = "";           // what else the page must show
    const char* consignee = nullptr;  // the order's consignee as far as its box holds it, when less
};

const DemoOrder kVinteCortes{"6", "ACEM BOVINO RESFRIADO", "RABO BOVINO RESFRIADO", 9741, 9760,
                             2,   "ROD: RTA2B34/RTA5E67",  "ROD: RTA2B34 "};
const DemoOrder kSegundaEmpresa{"7",
                                "FILE MIGNON BOVINO RESFRIADO",
                                "PICANHA BOVINA RESFRIADA",
                                9062,
                                9061,
                                1,
                                "ROD: SNP7F12/SNP8G34",
                                "ROD: SNP7F12 "};
const DemoOrder kSubprodutos{"8",
                             "FARINHA DE SANGUE",
                             "OLEO DE MOCOTO",
                             9203,
                             9204,
                             1,
                             "ROD: SNP1H23",
                             "ROD: SNP1H23",
                             "INDUSTRIA DE RACOES PANTANAL LTDA"};
const DemoOrder kTrintaETresCortes{"11",
                                   "ACEM BOVINO RESFRIADO",
                                   "RABO BOVINO RESFRIADO",
                                   10301,
                                   10130,
                                   3,
                                   "ROD: RTB3C45/RTB6D78",
                                   "ROD: RTB3C45 ",
                                   "DISTRIBUIDORA DE CARNES NOBRES DO CENTRO OESTE SA"};
const DemoOrder kObservacaoLonga{"12",
                                 "ACEM BOVINO RESFRIADO",
                                 "LAGARTO BOVINO RESFRIADO",
                                 10211,
                                 10220,
                                 2,
                                 "ROD: RTB3C45/RTB6D78",
                                 "ROD: RTB3C45 ",
                                 "DISTRIBUIDORA DE CARNES NOBRES DO CENTRO OESTE SA"};

void PrintTo(const FullFrameCase& c, std::ostream* os) { *os << c.exportName; }

const FullFrameCase kFullFrameCases[] = {
    {"ex_impressao_certificado_sanitario_tremosa", false, &kVinteCortes, false, true, 4},
    {"ex_impressao_certificado_sanitario_tremosa_corandi", false, &kSegundaEmpresa, true, false, 4},
    {"ex_impressao_certificado_sanitario_tremosa_maritu", false, &kVinteCortes, false, false, 2},
    {"ex_ImpressaoCertificadoSanitarioTremosaUbatem", false, &kVinteCortes, false, false, 4},
    {"ex_impressao_guia_transito_tremosa", true, &kVinteCortes, false, false, 4},
    {"ex_impressao_guia_transito_tremosa_corandi", true, &kSegundaEmpresa, true, false, 4},
    {"ex_ImpressaoGuiaTransitoTremosaUbatem", true, &kVinteCortes, false, false, 4},
    {"ex_impressao_certificado_sanitario_nerolia", false, &kSubprodutos, false, true, 4, "FRIGORIFICO SARVEDO S/A"},
    // the consignee from column 110 of a page of 155: 46 of its 49 characters
    {"ex_impressao_certificado_sanitario_felmira", false, &kTrintaETresCortes, true, true, 4,
     "FRIGORIFICO FELMIRA LTDA", "DISTRIBUIDORA DE CARNES NOBRES DO CENTRO OESTE"},
    // the observation's last characters: eight chunks of 131 hold all of it
    {"ex_impressao_guia_transito_salvena", true, &kObservacaoLonga, false, true, 4, "EM CADA VOLUME."},
};

class HostPrintFullFrame : public ::testing::TestWithParam<FullFrameCase> {};

}  // namespace

// The full-frame exports on the demo data, as the clerk would read the PDF:
// order 6, twenty cuts with an observation of two chunks (two pages); order
// 7, two cuts of the second company (one page, mostly fill lines), for the
// Corandi forms, whose twelve body lines order 6 fills without a fill line;
// order 8, by-products of the second company, whose inedible Nerolia
// certificate names a fixed shipper; order 11, 33 cuts (three Felmira
// pages); order 12, ten cuts under an observation of eight Salvena chunks.
TEST_P(HostPrintFullFrame, WritesTheDocumentAsPdf) {
    const FullFrameCase& c = GetParam();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("documento.pdf");
    QStringList args{"print", c.exportName, "--orders", c.order->number, "--certificate", "950", "--out", pdf};
    if (c.guide)
        args << "--kind"
             << "guia";
    const int yearBefore = QDate::currentDate().year();
    const Outcome r = host(args, dir);
    const int yearAfter = QDate::currentDate().year();
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_TRUE(has(r.out, "printed " + std::to_string(c.order->pages) + " page(s) of document number 950")) << r.out;

    const Outcome text = run("pdftotext", {"-layout", pdf, "-"}, dir);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // Today's year, or the one the host saw when a year ended meanwhile.
    const auto printedYear = [&](int year) {
        if (c.issueYear) year = 2026;
        return "  " + (c.yearDigits == 4 ? std::to_string(year) : std::to_string(year % 100 + 100).substr(1)) + "\n";
    };
    for (const std::string& part :
         {std::string(c.order->firstRow), std::string(c.order->lastRow), std::string(120, 'x'),
          std::string(c.vehiclePlate ? c.order->vehiclePlate : c.order->plates),
          std::string(c.consignee ? c.consignee : c.order->consignee), std::string(c.shown)})
        EXPECT_TRUE(has(text.out, part)) << part << "\n" << text.out;
    if (c.consignee) {
        EXPECT_FALSE(has(text.out, c.order->consignee)) << text.out;
    }
    EXPECT_TRUE(has(text.out, printedYear(yearBefore)) || has(text.out, printedYear(yearAfter))) << text.out;

    EXPECT_EQ(mark(dir, c.order->firstLot), c.guide ? "G/950" : "C/950");
    EXPECT_EQ(mark(dir, c.order->lastLot), c.guide ? "-/-" : "C/950");
}

INSTANTIATE_TEST_SUITE_P(Exports, HostPrintFullFrame, ::testing::ValuesIn(kFullFrameCases), testsupport::PrintedName());

namespace {

struct FixedCase {
    const char* exportName;
    bool composition;     // the rib's parts instead of the rib
    bool invoicePerPage;  // each page holds one invoice's rows
    const char* stamp;    // "CARIMBO OFICIAL" of the guides, or another text of the frame
};

void PrintTo(const FixedCase& c, std::ostream* os) { *os << c.exportName; }

const FixedCase kFixedCases[] = {
    {"ex_impressao_certificado_sanitario_lorvena", false, false, "45940 a 45942"},
    {"ex_impressao_certificado_sanitario_lorvenanorte", true, true, "VORLA MATRIZ"},
    {"ex_impressao_certificado_sanitario_quintara", true, true, "CONFERIR O LACRE NA CHEGADA"},
    {"ex_impressao_guia_transito_lorvena", true, false, "CARIMBO OFICIAL"},
    {"ex_impressao_guia_transito_lorvenanorte", false, false, "OBS:"},
    {"ex_impressao_guia_transito_quintara", true, true, "CARIMBO OFICIAL"},
};

class HostPrintFixed : public ::testing::TestWithParam<FixedCase> {};

}  // namespace

// The fixed-position exports on the demo data: orders 40 (two invoices, the
// rib in two parts, the offal in pairs) and 41 (a third invoice).
TEST_P(HostPrintFixed, WritesTheDocumentAsPdf) {
    const FixedCase& c = GetParam();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("documento.pdf");
    const Outcome r = host({"print", c.exportName, "--orders", "40,41", "--certificate", "812", "--set",
                            "Memo1=PRODUTOS INSPECIONADOS NA ORIGEM", "--out", pdf},
                           dir);
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    const Outcome text = run("pdftotext", {"-layout", pdf, "-"}, dir);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(has(text.out, "COSTELA BOVINA CONGELADA - PONTA"), c.composition) << text.out;
    EXPECT_EQ(has(text.out, "MIUDOS BOVINOS CONGELADOS EM PARES"), c.composition) << text.out;
    EXPECT_TRUE(has(text.out, "ACEM BOV RESF CX")) << text.out;  // known only by its billing description
    EXPECT_TRUE(has(text.out, c.stamp)) << text.out;
    if (c.invoicePerPage) {
        std::stringstream pages(text.out);
        std::string page;
        int n = 0;
        while (std::getline(pages, page, '\f')) {
            if (page.find_first_not_of(" \n") == std::string::npos) continue;
            ++n;
            int invoices = 0;
            for (const char* invoice : {"45940", "45941", "45942"}) invoices += has(page, invoice);
            EXPECT_EQ(invoices, 1) << page;
        }
        EXPECT_EQ(n, 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Exports, HostPrintFixed, ::testing::ValuesIn(kFixedCases), testsupport::PrintedName());

namespace {

struct OtherFixedCase {
    const char* exportName;
    std::vector<std::string> texts;  // the firm's texts, the labels
};

void PrintTo(const OtherFixedCase& c, std::ostream* os) { *os << c.exportName; }

const OtherFixedCase kOtherFixedCases[] = {
    {"ex_impressao_certificado_sanitario_cambrio", {"CAMBRIO - SIF 1234", "CAMBRIO", "CONTINUA..."}},
    {"ex_impressao_certificado_sanitario_vandrel", {"Temp.: 0 GRAUS", "1234 - Frigor", "CONTINUA..."}},
    {"ex_impressao_certificado_sanitario_vandrel_para", {"Temp.: 0 GRAUS", "1234 - Frigor", "CONTINUA..."}},
    {"ex_impressao_guia_transito_mirefa", {"MIREFA", "S.I.F.: 2145", "OBS:", "Caixa de papel"}},
    {"ex_impressao_guia_transito_tessaly", {"TESSALY - S.I.F.: 3087", "OBS:", "Temp.: 0 GRAUS"}},
    {"ex_impressao_guia_transito_vandrel", {"OBS:", "Temp.: 0 GRAUS", "Vorla Matriz - S.I.F.: 1234"}},
    {"ex_impressao_guia_transito_vandrel_para", {"OBS:", "Temp.: 0 GRAUS", "1234 - Frigor"}},
};

class HostPrintOtherFixed : public ::testing::TestWithParam<OtherFixedCase> {};

}  // namespace

// The fixed-position exports with frame blocks of their own, on order 40 of
// the demo data (14 rows, an observation of the order).
TEST_P(HostPrintOtherFixed, WritesTheDocumentAsPdf) {
    const OtherFixedCase& c = GetParam();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("documento.pdf");
    const Outcome r =
        host({"print", c.exportName, "--orders", "40", "--set", "Memo1=CARGA LACRADA NA ORIGEM", "--out", pdf}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    const Outcome text = run("pdftotext", {"-layout", pdf, "-"}, dir);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    for (const auto& part : c.texts) EXPECT_TRUE(has(text.out, part)) << part << "\n" << text.out;
    // Copies left untouched print nothing, never the edit's own name.
    EXPECT_FALSE(has(text.out, "edVias")) << text.out;
}

INSTANTIATE_TEST_SUITE_P(Exports, HostPrintOtherFixed, ::testing::ValuesIn(kOtherFixedCases),
                         testsupport::PrintedName());

TEST(HostPrint, TheBillingDateOfTheCompanyDatesTheMirefaGuide) {
    QTemporaryDir dir;
    const QString out = dir.filePath("mirefa.txt");
    const Outcome r = host({"print", "ex_impressao_guia_transito_mirefa", "--orders", "40", "--out", out}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string dump = readFile(out);
    // company 1 bills on 21/12/2026, its invoices are of 19/12/2026
    for (const char* part : {"054 097  64 21", "054 107  64 Dezembro", "054 127  64 2026", "68 lines x 133 columns",
                             "margins left 3 top 1"})
        EXPECT_TRUE(has(dump, part)) << part << "\n" << dump;
    // a typed issue date wins
    const Outcome typed = host({"print", "ex_impressao_guia_transito_mirefa", "--orders", "40", "--set",
                                "edit_data_emissao=05/01/2027", "--out", out},
                               dir);
    ASSERT_EQ(typed.exitCode, 0) << typed.err;
    EXPECT_TRUE(has(readFile(out), "054 097  64 05")) << readFile(out);
}

TEST(HostPrint, TheFixedPositionLayoutsLeaveTheLotsAlone) {
    QTemporaryDir dir;
    const QString out = dir.filePath("lorvena.txt");
    const Outcome r =
        host({"print", "ex_impressao_certificado_sanitario_lorvena", "--orders", "1,2", "--out", out}, dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(mark(dir, 9001), "-/-");
    EXPECT_EQ(mark(dir, 9004), "-/-");
    // the "BRESCALO" order of company 4 sends in the name of company 3
    const Outcome b =
        host({"print", "ex_impressao_certificado_sanitario_lorvena", "--orders", "45", "--out", out}, dir);
    ASSERT_EQ(b.exitCode, 0) << b.err;
    const std::string dump = readFile(out);
    EXPECT_TRUE(has(dump, "026 086  64 Vorla Alimentos Ltda.")) << dump;
    EXPECT_TRUE(has(dump, "028 086  64 FRIGORIFICO LORVENA LTDA")) << dump;
}

TEST(HostPrint, OrdersOfTwoClientsPrintDiversos) {
    QTemporaryDir dir;
    const QString out = dir.filePath("guia.txt");
    const Outcome r = host({"print", "ex_impressao_guia_transito_harlisk", "--orders", "1,3", "--kind", "guia", "--set",
                            "ModeloGuia=1", "--out", out},
                           dir);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string dump = readFile(out);
    // model 1: consignee at (33, 103), destination at (37, 97), the block on lines 29 to 49
    for (const char* part : {"033 103  64 DIVERSOS", "037 097  64 DIVERSOS", "49 lines", "049 092  16"})
        EXPECT_TRUE(has(dump, part)) << part << "\n" << dump;
}

// The print says which lots it marked with which document, and what a lot
// carried before, so that the user sees a trial print overwrite the marks of
// the real one; a layout that marks nothing says so.
TEST(HostPrint, TellsWhichLotsItMarkedAndWhatTheyCarriedBefore) {
    QTemporaryDir dir;
    const struct {
        QStringList args;
        std::string out;  // the lines after "printed ..."
    } prints[] = {
        {{"ex_impressao_certificado_sanitario_vastoni", "--orders", "2,1", "--certificate", "4711"},
         "marked lot 9001 of order 1 with certificado 4711\n"
         "marked lot 9002 of order 1 with certificado 4711\n"
         "marked lot 9003 of order 1 with certificado 4711\n"
         "marked lot 9004 of order 2 with certificado 4711\n"},
        {{"ex_ImpressaoGuiaTransitoVastoni", "--orders", "1", "--kind", "guia", "--certificate", "12"},
         "marked lot 9001 of order 1 with guia 12 (was certificado 4711)\n"
         "marked lot 9002 of order 1 with guia 12 (was certificado 4711)\n"
         "marked lot 9003 of order 1 with guia 12 (was certificado 4711)\n"},
        {{"ex_ImpressaoGuiaTransitoVastoni", "--orders", "1", "--kind", "guia", "--certificate", "12"},
         "marked lot 9001 of order 1 with guia 12\n"
         "marked lot 9002 of order 1 with guia 12\n"
         "marked lot 9003 of order 1 with guia 12\n"},
        {{"ex_impressao_certificado_sanitario_lorvena", "--orders", "1,2", "--certificate", "13"}, "marked no lot\n"},
    };
    for (const auto& p : prints) {
        const Outcome r = host(QStringList{"print"} + p.args + QStringList{"--out", dir.filePath("x.txt")}, dir);
        const std::string what = p.args.join(' ').toStdString();
        ASSERT_EQ(r.exitCode, 0) << what << r.err;
        const std::size_t printed = r.out.find('\n');
        ASSERT_EQ(r.out.rfind("printed ", 0), 0u) << what << r.out;
        EXPECT_EQ(r.out.substr(printed + 1), p.out) << what;
    }
    EXPECT_EQ(mark(dir, 9001), "G/12");
    EXPECT_EQ(mark(dir, 9004), "C/4711");
}
