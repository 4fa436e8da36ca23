// The guides that print the memo line by line under "OBS:", the order's
// observation joined into the memo for the time of the print: Tessaly (10
// rows from line 14, the company's billing date, each line's first 72
// characters) and the Vandrel guides (typed parties behind the plant's
// registration, the invoices' issue date, each line justified to 72).
#include <gtest/gtest.h>

#include <tuple>

#include "FixedData.h"
#include "platform/rtl/DateTime.h"
#include "printing/fixed/ImpressaoGuiaTransitoMirefa.h"
#include "printing/fixed/ImpressaoGuiaTransitoTessaly.h"
#include "printing/fixed/ImpressaoGuiaTransitoVandrel.h"
#include "support/ParamNames.h"

using printing::ImpressaoGuiaTransitoMirefa;
using printing::ImpressaoGuiaTransitoTessaly;
using printing::ImpressaoGuiaTransitoVandrel;
using printing::ImpressaoGuiaTransitoVandrelPara;
using testsupport::CertificateFixture;
using testsupport::ExpectGolden;

namespace {

const char* const kTessaly = "ex_impressao_guia_transito_tessaly";
const char* const kVandrel = "ex_impressao_guia_transito_vandrel";
const char* const kPara = "ex_impressao_guia_transito_vandrel_para";
using Layout = void (*)(printing::TF_CertificadoInspecao*&);
using Pos = std::pair<int, int>;

// n typed lines "LINHA 01" ... of the memo.
std::string MemoLines(int n) {
    std::string memo;
    for (int i = 1; i <= n; ++i) {
        char linha[32];
        std::snprintf(linha, sizeof linha, "LINHA %02d DO MEMO", i);
        memo += std::string(i > 1 ? "\r\n" : "") + linha;
    }
    return memo;
}

// Where an "OBS:" stands and how the memo line beside it begins.
struct Label {
    int page;
    int line;
    std::string text;
};

struct MemoLineCase {
    const char* golden;
    Layout layout;
    const char* exportName;
    int rows;
    std::string memo;
    int labelColumn;
    int lineColumn;
    std::vector<Label> labels;  // every "OBS:"
    int closingLine;            // on page 1 (0: none)
};

void PrintTo(const MemoLineCase& c, std::ostream* os) { *os << c.golden; }

const MemoLineCase kMemoLineCases[] = {
    // page 1 closed by the closing line's break; "OBS:" and the line on line 14 of page 2
    {"tessaly_10_linhas_memo",
     ImpressaoGuiaTransitoTessaly,
     kTessaly,
     10,
     "CARGA LACRADA NA ORIGEM",
     6,
     12,
     {{2, 14, " CARGA LACRADA NA ORIGEM"}},
     0},
    // the closing line on 19, lines 1 to 4 on 20 to 23, "OBS:" again at the top of page 2
    {"tessaly_5_linhas_memo_12",
     ImpressaoGuiaTransitoTessaly,
     kTessaly,
     5,
     MemoLines(12),
     6,
     12,
     {{1, 20, " LINHA 01 DO MEMO"}, {2, 14, " LINHA 05 DO MEMO"}},
     19},
    // the closing line on 18, lines 1 to 6 on 19 to 24, line 7 at the top of page 2
    {"vandrel_guia_3_linhas_memo_12",
     ImpressaoGuiaTransitoVandrel,
     kVandrel,
     3,
     MemoLines(12),
     6,
     12,
     {{1, 19, " LINHA  01  DO  "}, {2, 15, " LINHA  07  DO  "}},
     18},
    // Para: 14 rows, the break of the closing line, "OBS:" at 4 and the line at 10 on line 15
    {"vandrel_para_guia_14_linhas",
     ImpressaoGuiaTransitoVandrelPara,
     kPara,
     14,
     "CARGA LACRADA",
     4,
     10,
     {{2, 15, " CARGA" + std::string(60, ' ') + "LACRADA"}},
     0},
};

class MemoLineGuidePages : public ::testing::TestWithParam<MemoLineCase> {};

}  // namespace

TEST_P(MemoLineGuidePages, TheMemoLineByLineWithOBSOnItsFirstLineAndAtTheTopOfAPage) {
    const MemoLineCase& c = GetParam();
    CertificateFixture f;
    testsupport::AddInvoiceRows(f, c.rows);
    f.form->Memo1.Text = c.memo;
    f.form->edVias.Text = "3";
    f.Print(c.layout, {1}, 31, true, c.exportName);
    ExpectGolden(c.golden, f.Dump());
    const auto report = f.Report();
    int labels = 0;
    for (const auto& page : report.pages)
        for (const auto& print : page.prints) labels += print.text == "OBS:";
    EXPECT_EQ(labels, static_cast<int>(c.labels.size()));
    for (const auto& l : c.labels) {
        EXPECT_EQ(f.TextAt(l.page, l.line, c.labelColumn), "OBS:") << l.page;
        EXPECT_EQ(f.TextAt(l.page, l.line, c.lineColumn).rfind(l.text, 0), 0u)
            << l.page << ": " << f.TextAt(l.page, l.line, c.lineColumn);
    }
    Pos closingLine{0, 0};
    for (const auto& print : report.pages.front().prints)
        if (print.text == std::string(74, '*')) closingLine = {print.line, print.column};
    EXPECT_EQ(closingLine.first, c.closingLine);
    EXPECT_EQ(f.form->RDprint2.margemEsquerda, 3);
    EXPECT_EQ(f.form->Memo1.Text, c.memo);
    EXPECT_EQ(testsupport::KeyZero(f), std::vector<long long>{1});  // the host's orders as they were
    EXPECT_FALSE(testsupport::AnyLotMarked(f));
}

INSTANTIATE_TEST_SUITE_P(Dumps, MemoLineGuidePages, ::testing::ValuesIn(kMemoLineCases), testsupport::PrintedName());

TEST(TessalyGuide, TransferEditsOnlyWhenFilledAndTheBillingDate) {
    CertificateFixture f;
    testsupport::AddInvoiceRows(f, 2);
    f.server.Exec("UPDATE VORLA_FIS.EMPRESA SET DATA_FATURAMENTO = ORA_TEXT_TO_DATE('2026-03-02')");
    f.server.Exec("UPDATE VORLA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = 'MANTER REFRIGERADO'");
    f.form->Memo1.Text = " " + testsupport::Words(100) + " ";
    f.form->CheckBox2.Checked = true;
    f.form->edtMarca.Text = "";
    f.form->edtEmbarcador.Text = "";
    f.form->edtRemetente.Text = "REMETENTE DA TRANSFERENCIA";
    f.form->edit_data_emissao.Date = rtl::EncodeDate(2026, 1, 5);  // not read by this guide
    f.Print(ImpressaoGuiaTransitoTessaly, {1}, 31, true, kTessaly);
    // the joined memo wraps at 72: its first line's first 72 characters after a blank
    EXPECT_EQ(f.TextAt(1, 17, 12), " " + testsupport::Words(100).substr(0, 70));  // the blank of the break stays
    EXPECT_EQ(f.TextAt(1, 18, 12).rfind(" " + testsupport::Words(100).substr(70), 0), 0u);
    EXPECT_NE(f.TextAt(1, 18, 12).find("MANTER REFRIGERADO"), std::string::npos);
    EXPECT_EQ(f.TextAt(1, 28, 25), "TESSALY - S.I.F.: 3087");  // an empty brand edit
    EXPECT_EQ(f.TextAt(1, 29, 90), "FRIGORIFICO VORLA SA");    // an empty shipper edit
    EXPECT_EQ(f.TextAt(1, 27, 90), "REMETENTE DA TRANSFERENCIA");
    EXPECT_EQ(f.TextAt(1, 35, 88), "02");  // the billing date, not the invoice's nor the typed one
    EXPECT_EQ(f.TextAt(1, 35, 99), "Março");
    EXPECT_EQ(f.form->Memo1.Text, " " + testsupport::Words(100) + " ");
}

TEST(TessalyGuide, WithoutMemoNorObservationNoOBS) {
    for (const int rows : {10, 4}) {
        CertificateFixture f;
        testsupport::AddInvoiceRows(f, rows);
        f.Print(ImpressaoGuiaTransitoTessaly, {1}, 31, true, kTessaly);
        EXPECT_FALSE(f.Printed("OBS:"));
        EXPECT_EQ(f.Report().pages.size(), 1u) << rows;
        // the closing line only where the page has room
        EXPECT_EQ(f.TextAt(1, 14 + rows, 6), rows < 10 ? std::string(74, '*') : "") << rows;
    }
}

namespace {

struct VandrelPartyCase {
    bool transferencia;
    const char* remetente;      // typed
    const char* consignatario;  // typed
    const char* sender;         // (27, 90)
    const char* consignee;      // (28, 90)
    const char* shipper;        // (29, 90)
};

void PrintTo(const VandrelPartyCase& c, std::ostream* os) {
    *os << c.sender << (c.transferencia ? " with transfer" : "");
}

const VandrelPartyCase kVandrelParties[] = {
    {false, "", "CONSIGNATARIO DIGITADO", "1234 - FRIGORIFICO VORLA SA", "CONSIGNATARIO DIGITADO",
     "1234 - FRIGORIFICO VORLA SA"},
    {false, "REMETENTE DIGITADO", "", "1234 - REMETENTE DIGITADO", "SUPERMERCADO BOM PRECO",
     "1234 - FRIGORIFICO VORLA SA"},
    // an empty transfer edit prints an empty field
    {true, "REMETENTE DIGITADO", "", "REMETENTE DA TRANSFERENCIA", "SUPERMERCADO BOM PRECO", ""},
};

class VandrelGuideParties : public ::testing::TestWithParam<VandrelPartyCase> {};

}  // namespace

TEST_P(VandrelGuideParties, BehindThePlantsRegistrationAndTransferEditsEvenEmpty) {
    const VandrelPartyCase& c = GetParam();
    CertificateFixture f;
    testsupport::AddInvoiceRows(f, 2);
    f.form->edit_remetente.Text = c.remetente;
    f.form->edit_consignatario.Text = c.consignatario;
    f.form->CheckBox2.Checked = c.transferencia;
    f.form->edtRemetente.Text = "REMETENTE DA TRANSFERENCIA";
    f.form->edtEmbarcador.Text = "";
    f.Print(ImpressaoGuiaTransitoVandrel, {1}, 31, true, kVandrel);
    EXPECT_EQ(f.TextAt(1, 27, 90), c.sender);
    EXPECT_EQ(f.TextAt(1, 28, 90), c.consignee);
    EXPECT_EQ(f.TextAt(1, 29, 90), c.shipper);
    EXPECT_EQ(f.TextAt(1, 35, 91), "14");  // the invoice's issue date
    EXPECT_EQ(f.TextAt(1, 35, 132), "26");
}

INSTANTIATE_TEST_SUITE_P(Parties, VandrelGuideParties, ::testing::ValuesIn(kVandrelParties),
                         testsupport::PrintedName());

TEST(VandrelParaGuide, ABreakInsideTheObservationMovesInvoicesAndSeries) {
    CertificateFixture f;
    testsupport::AddInvoiceRows(f, 12);
    f.form->edSerie.Text = "2";
    // leading blank lines go with the trimming of the memo
    f.form->Memo1.Text = "\r\n\r\n" + MemoLines(4) + "  ";
    f.Print(ImpressaoGuiaTransitoVandrelPara, {1}, 31, true, kPara);
    // rows on 15 to 26, the closing line on 27, the first memo line on 28, the break
    EXPECT_EQ(f.TextAt(1, 27, 4), std::string(74, '*'));
    EXPECT_EQ(f.TextAt(1, 28, 4), "OBS:");
    EXPECT_EQ(f.TextAt(1, 30, 27), "45871");
    EXPECT_EQ(f.TextAt(1, 30, 50), "2");
    EXPECT_EQ(f.TextAt(1, 30, 23), "");
    EXPECT_EQ(f.TextAt(2, 15, 4), "OBS:");
    EXPECT_EQ(f.TextAt(2, 30, 23), "45871");  // the last block as the others
    EXPECT_EQ(f.TextAt(2, 30, 53), "2");
    EXPECT_EQ(f.form->Memo1.Text, MemoLines(4));  // given back trimmed
}

// An error after the memo took the order's observation: the memo is given
// back all the same; only a finished Mirefa guide clears "DIVERSOS".
namespace {

struct MemoBackCase {
    const char* name;
    Layout layout;
    const char* memoAfter;
};

void PrintTo(const MemoBackCase& c, std::ostream* os) { *os << c.name; }

const MemoBackCase kMemoBackCases[] = {
    {"Mirefa", ImpressaoGuiaTransitoMirefa, "CARGA LACRADA"},
    {"Tessaly", ImpressaoGuiaTransitoTessaly, "  CARGA LACRADA  "},
    {"Vandrel", ImpressaoGuiaTransitoVandrel, "  CARGA LACRADA  "},
    {"Vandrel Para", ImpressaoGuiaTransitoVandrelPara, "CARGA LACRADA"},
};

enum class Impressao { Completa, Falha };

void PrintTo(Impressao i, std::ostream* os) { *os << (i == Impressao::Falha ? "failing" : "printed"); }

class MemoLineGuidesMemo : public ::testing::TestWithParam<std::tuple<MemoBackCase, Impressao>> {};

}  // namespace

TEST_P(MemoLineGuidesMemo, ComesBackAlsoWhenThePrintFails) {
    const auto& [c, impressao] = GetParam();
    const bool falha = impressao == Impressao::Falha;
    CertificateFixture f;
    testsupport::AddInvoiceRows(f, 2);
    f.server.Exec("UPDATE VORLA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = 'OBSERVACAO DO PEDIDO'");
    f.form->Memo1.Text = "  CARGA LACRADA  ";
    f.afterPrepare = [&](printing::TF_CertificadoInspecao& form) {
        form.Diversos = true;
        form.DiversosVerificado = true;
        // a report without invoice numbers: the first frame block fails
        if (falha)
            form.Q_Relatorio.SQL.Text(
                "SELECT 'CORTE' DESCRICAO, 10 PESO, 1 QUANTIDADE, 1 NUMERO_VOLUMES, 'CX' EMBALAGEM,"
                " 'CX' NATUREZA_VOLUME, 'C' CONSIGNATARIO, 'D' DESTINO, 'R' REMETENTE, 'E' EMBARCADOR,"
                " 'OBSERVACAO DO PEDIDO' OBSERVACAO_CERTIFICADO, 1 CODIGO_EMPRESA, '1234' SIF_EMPRESA,"
                " SYSDATE DATA_EMISSAO FROM DUAL");
        if (falha) form.Q_Relatorio.Open();
    };
    if (falha) {
        EXPECT_THROW(f.Print(c.layout, {1}, 31, true, ""), std::exception);
    } else {
        f.Print(c.layout, {1}, 31, true, "");
        EXPECT_TRUE(f.Printed("PEDIDO"));  // the joined observation
    }
    EXPECT_EQ(f.form->Memo1.Text, c.memoAfter);
    const bool limpa = c.layout == ImpressaoGuiaTransitoMirefa && !falha;
    EXPECT_EQ(f.form->Diversos, !limpa);
    EXPECT_EQ(f.form->DiversosVerificado, !limpa);
}

INSTANTIATE_TEST_SUITE_P(Layouts, MemoLineGuidesMemo,
                         ::testing::Combine(::testing::ValuesIn(kMemoBackCases),
                                            ::testing::Values(Impressao::Completa, Impressao::Falha)),
                         testsupport::PrintedName());
