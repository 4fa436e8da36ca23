/*
 * Prints the Vastoni sanitary certificate through a CertificateFixture and checks the printed
 * pages, the document mark left on the lots and the totals that stay on the form. A test first
 * fills the fixture's database and form, then calls Print, which works from both. Whole layouts
 * are compared with golden dumps, while single positions and marks are asserted directly. A mark
 * reads as a letter and a number, such as C/77, and <null>/<null> stands for a lot that carries
 * none. Refusal, rollback and a second print over earlier marks are covered as well.
 */
#include <gtest/gtest.h>

#include "CertificateFixture.h"
#include "platform/rtl/Exceptions.h"
#include "printing/compact/ImpressaoCertificadoSanitarioVastoni.h"
#include "support/ParamNames.h"
#include "support/ScriptedServices.h"

using printing::ImpressaoCertificadoSanitarioVastoni;
using testsupport::CertificateFixture;
using testsupport::ExpectGolden;

namespace {

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Each case prints on a fresh database and compares the pages with its
// golden dump; the lots of the company's plant carry the document afterwards.
struct VastoniCase {
    // Also the text that PrintTo gives for the case.
    const char* golden;
    int edibleRows;
    // A null pointer selects the long text built in the test, while "" is a memo that is really
    // empty.
    const char* observation;  // typed in Memo1
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// VastoniCase; otherwise a failure would show the raw bytes of the struct.
void PrintTo(const VastoniCase& c, std::ostream* os) { *os << c.golden; }

const VastoniCase kVastoniCases[] = {
    // clang-format off
    {"vastoni_full_page", 10, ""},         // the page fills exactly: no "CONTINUA..."
    {"vastoni_one_row_over", 11, ""},      // one row over: a second page with nine closing lines
    {"vastoni_25_rows", 25, "SEM OBSERVACOES ADICIONAIS"},
    {"vastoni_long_observation", 9, nullptr},  // 140 characters: the second chunk starts the next page
    // clang-format on
};

class VastoniCertificatePages : public ::testing::TestWithParam<VastoniCase> {};

}  // namespace

TEST_P(VastoniCertificatePages, PrintsPagesAsTheGoldenDump) {
    const VastoniCase& c = GetParam();
    CertificateFixture f;
    f.AddEdibleRows(c.edibleRows);
    f.AddLot(501, 1, 1, "1234");
    // 135 characters, 140 with "OBS: "
    f.form->Memo1.Text = c.observation ? c.observation : repeat("CARGA LACRADA ", 9) + "NA ORIGEM";
    f.Print(ImpressaoCertificadoSanitarioVastoni, {1});
    ExpectGolden(c.golden, f.Dump());
    EXPECT_EQ(f.Mark(501), "C/77");
}

// The TEST_P body runs once for each row of the table, and without this instantiation it would not
// run at all.
INSTANTIATE_TEST_SUITE_P(Dumps, VastoniCertificatePages, ::testing::ValuesIn(kVastoniCases),
                         testsupport::PrintedName());

TEST(VastoniCertificate, InedibleProductsTakeTheOtherGeometry) {
    CertificateFixture f;
    f.AddOrder(1, 10, "MANTER SOB REFRIGERACAO");
    f.AddInvoice(1, 1, 45871);
    f.AddProduct(1, "SEBO BOVINO INDUSTRIAL", 0, "TAMBOR");
    f.AddProduct(2, "FARINHA DE CARNE E OSSO", 0, "SACO");
    f.AddItem(1, 1, 12, 2400);
    f.AddItem(1, 2, 40, 2000);
    f.AddLot(501, 1, 1, "1234");
    f.form->edVias.Text = "3";
    f.form->AdrockDateTimeEdit3.Time = rtl::EncodeTime(7, 45, 0);
    f.Print(ImpressaoCertificadoSanitarioVastoni, {1}, 12, true);
    ExpectGolden("vastoni_inedible", f.Dump());
    EXPECT_EQ(f.Mark(501), "G/12");
}

TEST(VastoniCertificate, AnEdibleValueOtherThanZeroOrOneKeepsTheFrameOnItsLine) {
    CertificateFixture f;
    f.AddOrder(1);
    f.AddInvoice(1, 1, 45871);
    f.AddProduct(1, "MIUDOS BOVINOS", 2);
    f.AddItem(1, 1, 5, 50);
    f.Print(ImpressaoCertificadoSanitarioVastoni, {1});
    const auto prints = f.form->RDprint1.report().pages.at(0).prints;
    // Matches the whole text, not a part of it, and gives the line and column of the first print
    // that has it, or (0, 0) when none does.
    auto at = [&](const std::string& text) {
        for (const auto& p : prints)
            if (p.text == text) return std::make_pair(p.line, p.column);
        return std::make_pair(0, 0);
    };
    EXPECT_EQ(at("MIUDOS BOVINOS"), std::make_pair(12, 4));  // inedible geometry
    EXPECT_EQ(at("45871"), std::make_pair(24, 22));          // no one-line shift
    EXPECT_EQ(at("Marco"), std::make_pair(34, 103));
}

TEST(VastoniCertificate, OrdersWithoutProductsAreRefusedAndNothingIsMarked) {
    CertificateFixture f;
    f.AddOrder(1);
    f.AddLot(501, 1, 1, "1234");
    testsupport::ScriptedDialogs dialogs;
    // The dialog is scripted before Print, because the message comes up during that call; Done
    // then confirms that it was really shown.
    dialogs.ExpectMessage("Não há produtos para imprimir!", ui::mtError, ui::mrOk, ui::MsgDlgButtons{ui::mbOK});
    EXPECT_THROW(f.Print(ImpressaoCertificadoSanitarioVastoni, {1}), rtl::EAbort);
    EXPECT_TRUE(dialogs.Done());
    EXPECT_TRUE(f.form->RDprint1.report().pages.at(0).prints.empty());
    // A refused print still leaves one page in the report, which is why pages.at(0) can be read
    // and found empty.
    EXPECT_EQ(f.form->RDprint1.pageCount(), 1);
    EXPECT_EQ(f.Mark(501), "<null>/<null>");
}

TEST(VastoniCertificate, AReportWithoutRowsPrintsTheEmptyFormAndMarksNothing) {
    CertificateFixture f;
    f.AddOrder(1);
    f.AddInvoice(1, 1, 45871, "C");  // only a cancelled invoice: products, but no report row
    f.AddProduct(1, "PICANHA BOVINA", 1);
    f.AddItem(1, 1, 10, 100);
    f.AddLot(501, 1, 1, "1234");
    f.Print(ImpressaoCertificadoSanitarioVastoni, {1});
    ExpectGolden("vastoni_empty_report", f.Dump());
    EXPECT_EQ(f.Mark(501), "<null>/<null>");
}

TEST(VastoniCertificate, MarksOnlyTheLotsOfTheCompanysPlantAndOverwritesEarlierMarks) {
    CertificateFixture f;
    f.AddEdibleRows(2);
    f.AddOrder(2, 11);
    f.AddLot(501, 1, 1, "1234");
    f.AddLot(502, 1, 2, "1234");
    f.AddLot(503, 1, 2, "4321");  // another plant's lot
    f.AddLot(504, 2, 1, "1234");  // an order not printed
    f.Print(ImpressaoCertificadoSanitarioVastoni, {1});
    EXPECT_EQ(f.Mark(501), "C/77");
    EXPECT_EQ(f.Mark(502), "C/77");
    EXPECT_EQ(f.Mark(503), "<null>/<null>");
    EXPECT_EQ(f.Mark(504), "<null>/<null>");

    // A new form gives the second print a fresh report, while the database stays. Lot 501
    // therefore enters it already marked C/77 and must come out as G/78.
    f.form = std::make_unique<printing::TF_CertificadoInspecao>();
    f.Print(ImpressaoCertificadoSanitarioVastoni, {1}, 78, true);
    EXPECT_EQ(f.Mark(501), "G/78");
    EXPECT_EQ(f.Mark(503), "<null>/<null>");
}

TEST(VastoniCertificate, MarkingThatFailsPartWayLeavesNoLotMarked) {
    // Runs once with no transaction open and once inside one that the caller began, since the
    // marking has to undo its own work in both.
    for (const bool callerTransaction : {false, true}) {
        SCOPED_TRACE(callerTransaction ? "inside the host's transaction" : "on its own");
        CertificateFixture f;
        f.AddEdibleRows(3);
        for (int lote : {501, 502, 503}) f.AddLot(lote, 1, lote - 500, "1234");
        // The second lot's update fails, whichever lot comes first.
        f.server.Exec(R"(CREATE TRIGGER RECUSA_SEGUNDO_LOTE BEFORE UPDATE ON "VORLA_PCP.LOTE_ENTRADA"
                         WHEN (SELECT COUNT(*) FROM "VORLA_PCP.LOTE_ENTRADA" WHERE NUMERO_DOCUMENTO IS NOT NULL) > 0
                         BEGIN SELECT RAISE(ABORT, 'ORA-20001: lote bloqueado'); END)");
        if (callerTransaction) f.database.StartTransaction();
        EXPECT_THROW(f.Print(ImpressaoCertificadoSanitarioVastoni, {1}), rtl::EDatabaseError);
        // The host's own transaction stays open for the host to end; none is left behind otherwise.
        EXPECT_EQ(f.database.InTransaction(), callerTransaction);
        // Read before the rollback below, so with a caller's transaction the empty marks come from
        // the marking's own undo and not from the host's.
        for (int lote : {501, 502, 503}) EXPECT_EQ(f.Mark(lote), "<null>/<null>") << lote;
        if (callerTransaction) f.database.Rollback();
    }
}

TEST(VastoniCertificate, PageTotalsRestartAfterEachBreak) {
    CertificateFixture f;
    f.AddEdibleRows(12);
    f.Print(ImpressaoCertificadoSanitarioVastoni, {1});
    // rows 11 and 12 on the second page: 10*11 + 10*12 volumes, 1234.5*(11+12) kg
    EXPECT_DOUBLE_EQ(f.form->QuantidadePagina, 230);
    EXPECT_DOUBLE_EQ(f.form->PesoPagina, 1234.5 * 23);
    EXPECT_EQ(f.form->PrimeiroConsignatario, "SUPERMERCADO BOM PRECO");
    EXPECT_EQ(f.form->PrimeiroDestino, "CUIABA - MT");
    EXPECT_TRUE(f.form->Q_Relatorio.Eof());
}
