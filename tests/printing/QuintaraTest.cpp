// The Quintara certificate and guide print the composition of the orders,
// every invoice on pages of its own: the certificate closes each invoice with
// its observation block, the guide prints the orders selected in the grid and
// its observation in at most ten memo lines.
#include <gtest/gtest.h>

#include "FixedData.h"
#include "PaginaObservacao.h"
#include "platform/rtl/Format.h"
#include "printing/fixed/ImpressaoQuintara.h"
#include "support/PageCells.h"
#include "support/ParamNames.h"

using printing::ImpressaoCertificadoSanitarioQuintara;
using printing::ImpressaoGuiaTransitoQuintara;
using testsupport::CertificateFixture;
using testsupport::ExpectGolden;
using testsupport::KeyZero;

namespace {

const char* const kCertificado = "ex_impressao_certificado_sanitario_quintara";
const char* const kGuia = "ex_impressao_guia_transito_quintara";
using Pos = std::pair<int, int>;
const std::string kAsteriscos(126, '*');
const std::string kXs(126, 'X');

// The lines from `from` to `to` of a page that hold 126 "X" at column 9.
int XLines(CertificateFixture& f, int page, int from, int to) {
    int n = 0;
    for (int line = from; line <= to; ++line) n += f.TextAt(page, line, 9) == kXs;
    return n;
}

// "X X X ..." of n characters.
std::string Filler(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += i % 2 ? ' ' : 'X';
    return s;
}

struct QuintaraCase {
    const char* golden;
    int rows;
    int observation;          // characters of the order's observation
    std::vector<int> blocks;  // on each page, the line of the block's asterisks (0: none)
    Pos continua;             // on page 1; (0, 0) for none
};

void PrintTo(const QuintaraCase& c, std::ostream* os) { *os << c.golden; }

const QuintaraCase kQuintaraCases[] = {
    // 330 characters of text, three lines: rows on 11 to 13, the block on 14 to 16, "X" to 22
    {"quintara_certificado_3_linhas_observacao_200", 3, 200, {14}, {0, 0}},
    // rows on 11 to 19 and the block where its room is left; the 10th row opens page 2,
    // "CONTINUA..." below the block; the invoice's last row takes the block again
    {"quintara_certificado_15_linhas", 15, 200, {20, 17}, {23, 124}},
};

class QuintaraCertificatePages : public ::testing::TestWithParam<QuintaraCase> {};

}  // namespace

TEST_P(QuintaraCertificatePages, TheObservationBlockClosesTheInvoicesPage) {
    const QuintaraCase& c = GetParam();
    CertificateFixture f;
    testsupport::AddInvoiceRows(f, c.rows);
    f.server.Exec("UPDATE VORLA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = '" + testsupport::Words(c.observation) + "'");
    f.form->edit_data_emissao.Date = rtl::EncodeDate(2026, 3, 14);
    f.Print(ImpressaoCertificadoSanitarioQuintara, {1}, 77, false, kCertificado);
    ExpectGolden(c.golden, f.Dump());
    ASSERT_EQ(f.Report().pages.size(), c.blocks.size());
    for (std::size_t page = 0; page < c.blocks.size(); ++page) {
        const int p = static_cast<int>(page) + 1, at = c.blocks[page];
        EXPECT_EQ(f.TextAt(p, at, 9), kAsteriscos) << p;
        EXPECT_EQ(f.TextAt(p, at + 1, 9).rfind("Obs:" + testsupport::Words(20), 0), 0u) << p;
        EXPECT_EQ(XLines(f, p, at + 3, 22), 22 - at - 2) << p;  // "X" down to line 22
    }
    EXPECT_EQ(f.At(1, "CONTINUA..."), c.continua);
    EXPECT_FALSE(testsupport::AnyLotMarked(f));
}

INSTANTIATE_TEST_SUITE_P(Dumps, QuintaraCertificatePages, ::testing::ValuesIn(kQuintaraCases),
                         testsupport::PrintedName());

TEST(QuintaraCertificate, EachInvoicesBlockShowsItsOwnOrdersObservation) {
    CertificateFixture f;
    testsupport::AddTwoInvoices(f, "OBSERVACAO DO PEDIDO UM", "OBSERVACAO DO PEDIDO DOIS");
    f.form->Memo1.Text = "CARGA LACRADA";
    f.Print(ImpressaoCertificadoSanitarioQuintara, {1, 2}, 77, false, kCertificado);
    ExpectGolden("quintara_certificado_duas_notas", f.Dump());
    EXPECT_EQ(f.Report().pages.size(), 2u);
    EXPECT_EQ(f.TextAt(1, 15, 9).rfind("Obs:CARGA LACRADA OBSERVACAO DO PEDIDO UMXXX", 0), 0u);
    EXPECT_EQ(f.TextAt(2, 15, 9).rfind("Obs:CARGA LACRADA OBSERVACAO DO PEDIDO DOISXXX", 0), 0u);
    // the invoice break's block shows the finished invoice and the next invoice's load list
    EXPECT_EQ(f.TextAt(1, 24, 22), "45871");
    EXPECT_EQ(f.TextAt(1, 30, 86), "0078850");
    EXPECT_EQ(f.TextAt(2, 24, 22), "45872");
    EXPECT_FALSE(f.Printed("CONTINUA..."));
    EXPECT_EQ(f.form->Memo1.Text, "CARGA LACRADA");  // the certificate leaves the memo alone
}

TEST(QuintaraCertificate, WithoutObservationOneLineOfAsterisksAndTheServersDate) {
    CertificateFixture f;
    testsupport::AddInvoiceRows(f, 3);
    f.server.SetServerClockOffset(2);  // the server is two days ahead of the workstation
    f.Print(ImpressaoCertificadoSanitarioQuintara, {1}, 77, false, kCertificado);
    EXPECT_EQ(f.TextAt(1, 14, 9), kAsteriscos);
    EXPECT_EQ(f.TextAt(1, 15, 9), "");
    EXPECT_EQ(f.TextAt(1, 34, 76), "17");
    EXPECT_EQ(f.TextAt(1, 34, 126), "26");
}

TEST(QuintaraCertificate, TypedPartiesUnlessBrescalo) {
    for (const bool brescalo : {false, true}) {
        SCOPED_TRACE(brescalo ? "BRESCALO" : "typed");
        CertificateFixture f;
        f.server.Exec(
            "INSERT INTO VORLA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_EMPRESA, CIDADE, UF, SIF)"
            " VALUES (3, 'FRIGORIFICO TERCEIRO LTDA', 'TERCEIRO', 'CUIABA', 'MT', 3333)");
        if (brescalo) f.server.Exec("UPDATE VORLA_FIS.EMPRESA SET RAZAO_SOCIAL = 'BRESCALO' WHERE CODIGO_EMPRESA = 1");
        testsupport::AddInvoiceRows(f, 2);
        f.form->edit_consignatario.Text = "  ";  // blanks: the row's consignee
        f.form->edit_remetente.Text = "REMETENTE DIGITADO";
        f.form->edit_embarcador.Text = "EMBARCADOR DIGITADO";
        f.form->CheckBox2.Checked = true;  // not read by the certificate
        f.form->edtRemetente.Text = "REMETENTE DA TRANSFERENCIA";
        f.Print(ImpressaoCertificadoSanitarioQuintara, {1}, 77, false, kCertificado);
        EXPECT_EQ(f.TextAt(1, 26, 86), brescalo ? "FRIGORIFICO TERCEIRO LTDA" : "REMETENTE DIGITADO");
        EXPECT_EQ(f.TextAt(1, 28, 86), brescalo ? "FRIGORIFICO LORVENA LTDA" : "EMBARCADOR DIGITADO");
        EXPECT_EQ(f.TextAt(1, 27, 86), "SUPERMERCADO BOM PRECO");
    }
}

TEST(QuintaraGuide, TheMemoAndItsFillerInTenLinesOfWhichFiveArePrinted) {
    CertificateFixture f;
    testsupport::AddTwoInvoices(f);
    f.form->Memo1.Text = "  CARGA INSPECIONADA NA ORIGEM  ";
    f.form->edVias.Text = "3";
    f.afterPrepare = [&](printing::TF_CertificadoInspecao&) { testsupport::SelectOrders(f, {1, 2}); };
    f.Print(ImpressaoGuiaTransitoQuintara, {1, 2}, 31, true, kGuia);
    ExpectGolden("quintara_guia_duas_notas_memo", f.Dump());
    ASSERT_EQ(f.Report().pages.size(), 2u);
    // page 2: the second invoice's rows on 12 to 14, the closing line, then "OBS:" on 16
    EXPECT_EQ(f.TextAt(2, 15, 5), std::string(74, '*'));
    EXPECT_EQ(f.TextAt(2, 16, 5), "OBS:");
    EXPECT_EQ(f.TextAt(2, 16, 9).rfind("CARGA INSPECIONADA NA ORIGEM X X", 0), 0u);
    // the next 126 characters of the text each, trimmed: they begin at a blank
    for (int line = 17; line <= 20; ++line) EXPECT_EQ(f.TextAt(2, line, 9), Filler(125)) << line;
    for (int line = 21; line <= 25; ++line) EXPECT_EQ(f.TextAt(2, line, 9), "") << line;
    EXPECT_EQ(f.TextAt(2, 26, 9), "");
    // the memo keeps the filled text, cut to ten lines
    EXPECT_EQ(f.form->Memo1.Lines().size(), 10u);
    EXPECT_EQ(f.form->Memo1.Text.rfind("CARGA INSPECIONADA NA ORIGEM X X", 0), 0u);
    // the invoice break: the finished invoice, the next invoice's row fields
    EXPECT_EQ(f.TextAt(1, 27, 18), "45871");
    EXPECT_EQ(f.TextAt(1, 35, 84), "0078850 / S.I.F 1234");
    EXPECT_EQ(f.TextAt(1, 31, 28), "CARIMBO OFICIAL");
    EXPECT_EQ(f.TextAt(1, 37, 74), "03");
    EXPECT_EQ(f.TextAt(2, 39, 128), "2026");
    EXPECT_EQ(KeyZero(f), (std::vector<long long>{1, 2}));
    EXPECT_FALSE(testsupport::AnyLotMarked(f));
}

TEST(QuintaraGuide, KeyZeroHoldsExactlyTheSelectedOrders) {
    struct Case {
        std::vector<long long> selected;
        bool printsRows;
    };
    const Case cases[] = {{{2}, true}, {{}, false}};
    for (const auto& c : cases) {
        CertificateFixture f;
        testsupport::AddTwoInvoices(f);
        f.afterPrepare = [&](printing::TF_CertificadoInspecao&) { testsupport::SelectOrders(f, c.selected); };
        f.Print(ImpressaoGuiaTransitoQuintara, {1, 2}, 31, true, kGuia);
        EXPECT_EQ(KeyZero(f), c.selected);
        EXPECT_EQ(f.Printed("PALETA BOVINA"), c.printsRows);
        EXPECT_FALSE(f.Printed("COSTELA"));
        // an empty memo: no filler, no observation; the closing line only below rows
        EXPECT_FALSE(f.Printed("OBS:"));
        EXPECT_EQ(f.TextAt(1, 15, 5), c.printsRows ? std::string(74, '*') : "");
    }
}

TEST(QuintaraGuide, DiversosStandsTwoColumnsRightOfTheDestination) {
    CertificateFixture f;
    testsupport::AddInvoiceRows(f, 2);
    f.afterPrepare = [](printing::TF_CertificadoInspecao& form) {
        form.Diversos = true;
        form.DiversosVerificado = true;
    };
    f.Print(ImpressaoGuiaTransitoQuintara, {1}, 31, true, kGuia);
    EXPECT_EQ(f.TextAt(1, 34, 86), "DIVERSOS");
    EXPECT_EQ(f.TextAt(1, 34, 84), "");
    EXPECT_EQ(f.TextAt(1, 31, 84), "DIVERSOS");
}

// The first order's short observation plans three lines; the second order's
// 899 characters need nine, and a third invoice of the second order, of six
// rows, follows.
// Each block gets the room of its own order, and where the body ends before
// the block does, the frame block, "CONTINUA..." on line 23 and a new page
// come first: no observation text below line 22, every frame field where it
// belongs, and both orders' texts whole.
TEST(QuintaraCertificate, ALongObservationGoesOnOnANewPageInsteadOfOverTheFrameBlock) {
    CertificateFixture f;
    const std::string curta = testsupport::Observacao(150);
    const std::string longa = testsupport::Observacao(899, true);
    testsupport::AddTwoInvoices(f, curta, longa);
    // a later invoice of order 2 with six rows
    f.AddInvoice(3, 2, 45873);
    f.server.Exec("UPDATE VORLA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 501 WHERE SEQUENCIAL_NOTA_SAIDA = 3");
    for (int produto = 4; produto <= 9; ++produto) {
        if (produto > 5) f.AddProduct(produto, "CORTE BOVINO " + std::to_string(produto), 1);
        f.AddItem(3, produto, produto, 20.0 * produto);
    }
    f.Print(ImpressaoCertificadoSanitarioQuintara, {1, 2}, 77, false, kCertificado);
    const lineprinter::Report report = f.Report();

    EXPECT_EQ(testsupport::SharedCells(report), "");
    for (std::size_t page = 0; page < report.pages.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        for (const auto& p : report.pages[page].prints)
            if (testsupport::ImpressaoDaObservacao(p.text)) {
                EXPECT_LE(p.line, 22) << p.text;
            }
        // the frame block's first line: invoice, series, totals
        EXPECT_NE(f.TextAt(static_cast<int>(page) + 1, 24, 22), "");
        EXPECT_NE(f.TextAt(static_cast<int>(page) + 1, 24, 76), "");
        EXPECT_EQ(f.TextAt(static_cast<int>(page) + 1, 34, 76).size(), 2u);  // the day
    }
    // the second order's block does not fit the page of its invoice's rows
    bool continua = false;
    for (std::size_t page = 0; page + 1 < report.pages.size(); ++page)
        continua = continua || f.TextAt(static_cast<int>(page) + 1, 23, 124) == "CONTINUA...";
    EXPECT_TRUE(continua);
    // the first order's text once, then the second order's, whole, as often as its invoices' pages take it
    const std::string impressa = testsupport::ObservacaoImpressa(report);
    const std::string primeira = testsupport::SoObservacao(curta);
    const std::string segunda = testsupport::SoObservacao(longa);
    ASSERT_EQ(impressa.substr(0, primeira.size()), primeira);
    const std::string resto = impressa.substr(primeira.size());
    ASSERT_FALSE(resto.empty());
    EXPECT_EQ(resto.size() % segunda.size(), 0u);
    for (std::size_t at = 0; at < resto.size(); at += segunda.size())
        EXPECT_EQ(resto.substr(at, segunda.size()), segunda) << "copy from " << at;
}

// A block longer than the body area itself (1,600 characters: fourteen
// lines) goes on after "CONTINUA..." on the next page, down to its last
// character, and that page's body ends with "X" lines.
TEST(QuintaraCertificate, ABlockLongerThanTheBodyGoesOnOnTheNextPage) {
    CertificateFixture f;
    const std::string longa = testsupport::Observacao(1600, true);
    testsupport::AddTwoInvoices(f, longa);
    f.Print(ImpressaoCertificadoSanitarioQuintara, {1}, 77, false, kCertificado);
    const lineprinter::Report report = f.Report();
    ASSERT_EQ(report.pages.size(), 2u);
    EXPECT_EQ(testsupport::SharedCells(report), "");
    EXPECT_EQ(f.TextAt(1, 23, 124), "CONTINUA...");
    EXPECT_EQ(f.TextAt(2, 23, 124), "");
    EXPECT_EQ(f.TextAt(1, 24, 22), "45871");
    EXPECT_EQ(f.TextAt(2, 24, 22), "45871");
    EXPECT_EQ(f.TextAt(2, 22, 9), kXs);
    EXPECT_EQ(testsupport::ObservacaoImpressa(report), testsupport::SoObservacao(longa));
}
