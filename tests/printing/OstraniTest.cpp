// The Ostrani certificate and guide: the frame block on fixed lines 38 to
// 51 of a wide page, and under CheckBox1 a production and validity line
// below each product that has one.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <tuple>

#include "CertificateFixture.h"
#include "printing/compact/ImpressaoCertificadoSanitarioOstrani.h"
#include "printing/compact/ImpressaoGuiaTransitoOstrani.h"
#include "support/ParamNames.h"

using printing::ImpressaoCertificadoSanitarioOstrani;
using printing::ImpressaoGuiaTransitoOstrani;
using testsupport::CertificateFixture;
using testsupport::ExpectGolden;

namespace {

const char* const kCertificado = "ex_impressao_certificado_sanitario_ostrani";
const char* const kGuia = "ex_impressao_guia_transito_ostrani";
using Pos = std::pair<int, int>;

// n edible rows on order 1, invoice 45871 (products and lots 1..n); the
// products for which `comValidade` holds keep 45 days and were made on
// 10/03/2026, so their rows carry "PRODUCAO: 10/03/2026  VALIDADE: 24/04/2026".
void AddRows(CertificateFixture& f, int n, const std::function<bool(int)>& comValidade) {
    f.AddOrder(1);
    f.AddInvoice(1, 1, 45871);
    for (int i = 1; i <= n; ++i) {
        char descricao[64];
        std::snprintf(descricao, sizeof descricao, "CORTE BOVINO %02d RESFRIADO", i);
        f.AddProduct(i, descricao, 1, "CAIXA", comValidade(i) ? 45 : 0);
        f.AddItem(1, i, 10 * i, 100.5 * i);
        f.AddLot(i, 1, i, "1234", "2026-03-10");
    }
}

std::string Row(int i) {
    char descricao[64];
    std::snprintf(descricao, sizeof descricao, "CORTE BOVINO %02d", i);
    return descricao;
}

}  // namespace

TEST(OstraniCertificate, ARowWithItsValidityLineMayUseLine37BeforeThePageBreaks) {
    CertificateFixture f;
    AddRows(f, 13, [](int i) { return i > 1; });
    f.form->CheckBox1.Checked = true;
    f.form->Memo1.Text = "CARGA INSPECIONADA";
    f.form->edit_data_emissao.Date = rtl::EncodeDate(2026, 3, 12);
    f.Print(ImpressaoCertificadoSanitarioOstrani, {1}, 77, false, kCertificado);
    ExpectGolden("ostrani_certificado_validade", f.Dump());
    // row 1 alone on line 15, rows 2 to 12 with their validity lines, row 12 on 36 and 37
    EXPECT_EQ(f.At(1, Row(12)), Pos(36, 7));
    EXPECT_EQ(f.At(1, "PRODUCAO: 10/03/2026  VALIDADE: 24/04/2026"), Pos(17, 7));  // of row 2
    EXPECT_EQ(f.At(1, "CONTINUA..."), Pos(36, 135));                               // on the last product row's line
    EXPECT_EQ(f.At(2, Row(13)), Pos(15, 7));
    EXPECT_EQ(f.At(1, "2026"), Pos(51, 152));  // the year of the issue date, beyond column 136
    EXPECT_EQ(f.Mark(1), "C/77");
}

TEST(OstraniCertificate, WithoutCheckBox1NoValidityLineIsPrinted) {
    CertificateFixture f;
    AddRows(f, 13, [](int) { return true; });
    f.Print(ImpressaoCertificadoSanitarioOstrani, {1}, 77, false, kCertificado);
    ExpectGolden("ostrani_certificado_sem_validade", f.Dump());
    EXPECT_FALSE(f.Printed("PRODUCAO"));
    EXPECT_EQ(f.form->RDprint1.pageCount(), 1);  // 13 rows fit the 22 body lines
}

namespace {

struct OstraniGuiaCase {
    const char* golden;
    int rows;
    int comValidade;  // the one row with a validity line, 0 for none
    Pos continua;
};

void PrintTo(const OstraniGuiaCase& c, std::ostream* os) { *os << c.golden; }

const OstraniGuiaCase kOstraniGuiaCases[] = {
    // rows 1 to 20 on lines 15 to 34, row 21 and its validity line on 35 and 36
    {"ostrani_guia_validade", 22, 21, {37, 135}},
    // the 22nd row goes to a new page: line 36 is left to the observation and closing lines
    {"ostrani_guia_21_linhas", 22, 0, {36, 135}},
};

class OstraniGuidePages : public ::testing::TestWithParam<OstraniGuiaCase> {};

}  // namespace

TEST_P(OstraniGuidePages, ProductRowsBreakAt21LinesAndTheObservationAt22) {
    const OstraniGuiaCase& c = GetParam();
    CertificateFixture f;
    AddRows(f, c.rows, [&](int i) { return i == c.comValidade; });
    f.form->CheckBox1.Checked = true;
    f.form->edVias.Text = "2";
    f.Print(ImpressaoGuiaTransitoOstrani, {1}, 31, true, kGuia);
    ExpectGolden(c.golden, f.Dump());
    EXPECT_EQ(f.At(1, "CONTINUA..."), c.continua);
    EXPECT_EQ(f.At(2, Row(22)), Pos(15, 7));
    EXPECT_EQ(f.Mark(1), "G/31");
}

INSTANTIATE_TEST_SUITE_P(Dumps, OstraniGuidePages, ::testing::ValuesIn(kOstraniGuiaCases), testsupport::PrintedName());

TEST(OstraniGuide, TheObservationBreaksOnlyWhenLine36IsUsed) {
    CertificateFixture f;
    AddRows(f, 21, [](int) { return false; });
    // two chunks: the first on line 36, the second on the next page
    f.form->Memo1.Text = std::string(150, 'X');
    f.Print(ImpressaoGuiaTransitoOstrani, {1}, 31, true, kGuia);
    EXPECT_EQ(f.At(1, "OBS: XXX"), Pos(36, 7));
    EXPECT_EQ(f.At(1, "CONTINUA..."), Pos(37, 135));
    EXPECT_EQ(f.At(2, "XXXXX"), Pos(15, 7));
    EXPECT_EQ(f.At(2, "*****"), Pos(16, 7));  // closing lines to line 36
}

namespace {

struct OrigemCase {
    const char* metodo;
    bool transferencia;
    const char* origem;  // at (43, 35)
};

void PrintTo(const OrigemCase& c, std::ostream* os) { *os << c.metodo << (c.transferencia ? " with transfer" : ""); }

const OrigemCase kOrigemCases[] = {
    {"METODO_A", false, nullptr},
    {"METODO_C", false, "VORLA - S.I.F 1234"},
    {"METODO_A", true, "FRIGORIFICO DE ORIGEM"},
};

struct OstraniLayout {
    const char* nome;
    CertificateFixture::Layout layout;
};

void PrintTo(const OstraniLayout& l, std::ostream* os) { *os << l.nome; }

const OstraniLayout kOstraniLayouts[] = {
    {"certificate", ImpressaoCertificadoSanitarioOstrani},
    {"guide", ImpressaoGuiaTransitoOstrani},
};

class OstraniFrame : public ::testing::TestWithParam<std::tuple<OstraniLayout, OrigemCase>> {};

}  // namespace

TEST_P(OstraniFrame, TheRowsOriginIsPrintedOnlyUnderMetodoC) {
    const auto& [l, c] = GetParam();
    const auto layout = l.layout;
    CertificateFixture f;
    f.server.Exec(std::string("UPDATE VORLA.CONFIG_VORLA SET CALCULO_FATURAMENTO = '") + c.metodo + "'");
    AddRows(f, 2, [](int) { return false; });
    f.form->CheckBox2.Checked = c.transferencia;
    f.form->edtEstabelecimentoOrigem.Text = "FRIGORIFICO DE ORIGEM";
    f.Print(layout, {1}, 77, false, kCertificado);
    bool origemImpressa = false;
    const auto report = f.form->RDprint1.report();
    for (const auto& p : report.pages.at(0).prints)
        if (p.line == 43 && p.column == 35) {
            origemImpressa = true;
            EXPECT_EQ(p.text, c.origem ? c.origem : "");
        }
    EXPECT_EQ(origemImpressa, c.origem != nullptr);
}

INSTANTIATE_TEST_SUITE_P(Layouts, OstraniFrame,
                         ::testing::Combine(::testing::ValuesIn(kOstraniLayouts), ::testing::ValuesIn(kOrigemCases)),
                         testsupport::PrintedName());
