// The Lorvena guide: 15 rows a page from line 12 of the whole print's
// composition, the observation (asterisks, "Obs:" and the memo in lines of
// 126) at the foot of every full page and filling the last page, the guide
// frame block on lines 27 to 39 with "CARIMBO OFICIAL" and the issue date.
#include <gtest/gtest.h>

#include "FixedData.h"
#include "platform/rtl/Format.h"
#include "printing/fixed/ImpressaoGuiaTransitoLorvena.h"
#include "support/ParamNames.h"

using printing::ImpressaoGuiaTransitoLorvena;
using testsupport::CertificateFixture;
using testsupport::ExpectGolden;

namespace {

const char* const kExport = "ex_impressao_guia_transito_lorvena";
using Pos = std::pair<int, int>;

const std::string kAsteriscos(126, '*');

std::string Row(int i) {
    char descricao[64];
    std::snprintf(descricao, sizeof descricao, "CORTE BOVINO %02d", i);
    return descricao;
}

struct LorvenaGuiaCase {
    const char* golden;
    int rows;
    std::string memo;
    std::vector<int> rowsPerPage;
    // the page and first line of the asterisks of each observation printed
    std::vector<std::pair<int, int>> observations;
    Pos closingLine;  // the 74 asterisks on the last page; (0, 0) for none
};

void PrintTo(const LorvenaGuiaCase& c, std::ostream* os) { *os << c.golden; }

const LorvenaGuiaCase kLorvenaGuiaCases[] = {
    // 20 characters: 150 of text, two lines; 13 rows a full page, then the text on lines 25 and 26;
    // the last page's 4 rows, the text and lines of "X" down to line 26
    {"lorvena_guia_30_linhas", 30, "CARGA LACRADA NA ORI", {13, 13, 4}, {{1, 25}, {2, 25}, {3, 16}}, {0, 0}},
    // the text fills lines 25 and 26 of the only page
    {"lorvena_guia_13_linhas", 13, "CARGA LACRADA NA ORI", {13}, {{1, 25}}, {0, 0}},
    // no memo: no observation, the closing line below the last row
    {"lorvena_guia_sem_memo", 17, "", {15, 2}, {}, {14, 5}},
    // one character: the full pages carry it, the last page neither it nor the closing line
    {"lorvena_guia_memo_1", 16, " X ", {13, 3}, {{1, 25}}, {0, 0}},
};

class LorvenaGuidePages : public ::testing::TestWithParam<LorvenaGuiaCase> {};

}  // namespace

TEST_P(LorvenaGuidePages, TheObservationStandsAtTheFootOfEveryPage) {
    const LorvenaGuiaCase& c = GetParam();
    CertificateFixture f;
    testsupport::AddInvoiceRows(f, c.rows);
    f.form->Memo1.Text = c.memo;
    f.form->edVias.Text = "2";
    f.Print(ImpressaoGuiaTransitoLorvena, {1}, 31, true, kExport);
    ExpectGolden(c.golden, f.Dump());
    const auto report = f.Report();
    ASSERT_EQ(report.pages.size(), c.rowsPerPage.size());
    for (std::size_t page = 0, row = 1; page < c.rowsPerPage.size(); ++page) {
        EXPECT_EQ(f.At(static_cast<int>(page) + 1, Row(static_cast<int>(row))), Pos(12, 5));
        row += static_cast<std::size_t>(c.rowsPerPage[page]);
    }
    int observations = 0;
    for (const auto& page : report.pages)
        for (const auto& print : page.prints) observations += print.text == kAsteriscos;
    EXPECT_EQ(observations, static_cast<int>(c.observations.size()));
    for (const auto& [page, line] : c.observations) {
        EXPECT_EQ(f.TextAt(page, line, 5), kAsteriscos) << page << "/" << line;
        EXPECT_EQ(f.TextAt(page, line + 1, 5).rfind("Obs:" + rtl::Trim(c.memo), 0), 0u) << page << "/" << line;
    }
    Pos closingLine{0, 0};
    for (const auto& print : report.pages.back().prints)
        if (print.text == std::string(74, '*')) closingLine = {print.line, print.column};
    EXPECT_EQ(closingLine, c.closingLine);
    EXPECT_FALSE(testsupport::AnyLotMarked(f));
}

INSTANTIATE_TEST_SUITE_P(Dumps, LorvenaGuidePages, ::testing::ValuesIn(kLorvenaGuiaCases), testsupport::PrintedName());

TEST(LorvenaGuide, TheLastPageIsFilledWithTheTextThenLinesOfX) {
    CertificateFixture f;
    testsupport::AddInvoiceRows(f, 4);
    f.form->Memo1.Text = testsupport::Words(200);
    f.Print(ImpressaoGuiaTransitoLorvena, {1}, 31, true, kExport);
    // 330 characters of text: lines 16 to 18, the third filled up with "X", then "X" to line 26
    EXPECT_EQ(f.TextAt(1, 16, 5), kAsteriscos);
    EXPECT_EQ(f.TextAt(1, 17, 5), "Obs:" + testsupport::Words(200).substr(0, 122));
    EXPECT_EQ(f.TextAt(1, 18, 5), testsupport::Words(200).substr(122) + std::string(48, 'X'));
    for (int line = 19; line <= 26; ++line) EXPECT_EQ(f.TextAt(1, line, 5), std::string(126, 'X')) << line;
    EXPECT_EQ(f.TextAt(1, 27, 5), "");
}

namespace {

struct PartyCase {
    const char* remetente;  // the company's legal name
    bool transferencia;
    const char* sender;   // G7 at (29, 84)
    const char* shipper;  // G11 at (32, 86)
};

void PrintTo(const PartyCase& c, std::ostream* os) { *os << c.remetente << (c.transferencia ? " with transfer" : ""); }

const PartyCase kParties[] = {
    {"FRIGORIFICO VORLA SA", false, "REMETENTE DIGITADO", "EMBARCADOR DIGITADO"},
    // the rule takes company 3 whatever the edits hold
    {"BRESCALO", false, "FRIGORIFICO TERCEIRO LTDA", "FRIGORIFICO LORVENA LTDA"},
    // the transfer edits win over both
    {"BRESCALO", true, "REMETENTE DA TRANSFERENCIA", "EMBARCADOR DA TRANSFERENCIA"},
};

class LorvenaGuideParties : public ::testing::TestWithParam<PartyCase> {};

}  // namespace

TEST_P(LorvenaGuideParties, FromTheEditsUnlessBrescalo) {
    const PartyCase& c = GetParam();
    CertificateFixture f;
    f.server.Exec(
        "INSERT INTO VORLA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_EMPRESA, CIDADE, UF, SIF)"
        " VALUES (3, 'FRIGORIFICO TERCEIRO LTDA', 'TERCEIRO', 'CUIABA', 'MT', 3333)");
    f.server.Exec(std::string("UPDATE VORLA_FIS.EMPRESA SET RAZAO_SOCIAL = '") + c.remetente +
                  "' WHERE CODIGO_EMPRESA = 1");
    testsupport::AddInvoiceRows(f, 2);
    f.form->edit_consignatario.Text = "CONSIGNATARIO DIGITADO";
    f.form->edit_remetente.Text = "REMETENTE DIGITADO";
    f.form->edit_embarcador.Text = "EMBARCADOR DIGITADO";
    f.form->edit_data_emissao.Date = rtl::EncodeDate(2026, 1, 9);
    f.form->CheckBox2.Checked = c.transferencia;
    f.form->edtRemetente.Text = "REMETENTE DA TRANSFERENCIA";
    f.form->edtEmbarcador.Text = "EMBARCADOR DA TRANSFERENCIA";
    f.form->edtPontoEmbarque.Text = "PONTO DA TRANSFERENCIA";
    f.form->edtEstabelecimentoOrigem.Text = "";
    f.Print(ImpressaoGuiaTransitoLorvena, {1}, 31, true, kExport);
    EXPECT_EQ(f.TextAt(1, 29, 84), c.sender);
    EXPECT_EQ(f.TextAt(1, 32, 86), c.shipper);
    EXPECT_EQ(f.TextAt(1, 31, 84), "CONSIGNATARIO DIGITADO");
    EXPECT_EQ(f.TextAt(1, 31, 28), "CARIMBO OFICIAL");
    EXPECT_EQ(f.TextAt(1, 29, 28), c.transferencia ? "PONTO DA TRANSFERENCIA" : "CAMPO VERDE - MT");
    // the transfer's origin, even empty; else the plant's registration
    EXPECT_EQ(f.TextAt(1, 32, 35), c.transferencia ? "" : "S.I.F 1234");
    EXPECT_EQ(f.TextAt(1, 39, 98), "09");
    EXPECT_EQ(f.TextAt(1, 39, 110), "Janeiro");
    EXPECT_EQ(f.TextAt(1, 39, 128), "2026");
    EXPECT_EQ(f.TextAt(1, 39, 72), "CAMPO VERDE");
    EXPECT_EQ(f.TextAt(1, 37, 74), "");  // no copies typed
}

INSTANTIATE_TEST_SUITE_P(Parties, LorvenaGuideParties, ::testing::ValuesIn(kParties), testsupport::PrintedName());

TEST(LorvenaGuide, DiversosStandsTwoColumnsRightOfTheDestination) {
    for (const bool diversos : {false, true}) {
        CertificateFixture f;
        testsupport::AddInvoiceRows(f, 2);
        f.afterPrepare = [&](printing::TF_CertificadoInspecao& form) {
            form.Diversos = diversos;
            form.DiversosVerificado = true;
        };
        f.Print(ImpressaoGuiaTransitoLorvena, {1}, 31, true, kExport);
        EXPECT_EQ(f.TextAt(1, 34, 86), diversos ? "DIVERSOS" : "");
        EXPECT_EQ(f.TextAt(1, 34, 84), diversos ? "" : "CUIABA - MT");
        EXPECT_EQ(f.TextAt(1, 31, 84), diversos ? "DIVERSOS" : "SUPERMERCADO BOM PRECO");
        // today's date without an issue date
        EXPECT_EQ(f.TextAt(1, 39, 98), "15");
        EXPECT_EQ(f.TextAt(1, 39, 110), "Março");
    }
}
