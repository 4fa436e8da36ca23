// The LorvenaNorte certificate prints the orders selected in the orders grid
// broken down into their certificate composition, every invoice on pages of
// its own; the guide prints the host's report and its observation in at most
// 8 memo lines.
#include <gtest/gtest.h>

#include "FixedData.h"
#include "printing/fixed/ImpressaoLorvenaNorte.h"
#include "support/ParamNames.h"

using printing::ImpressaoCertificadoSanitarioLorvenaNorte;
using printing::ImpressaoGuiaTransitoLorvenaNorte;
using testsupport::CertificateFixture;
using testsupport::ExpectGolden;
using testsupport::KeyZero;

namespace {

const char* const kCertificado = "ex_impressao_certificado_sanitario_lorvenanorte";
const char* const kGuia = "ex_impressao_guia_transito_lorvenanorte";
using Pos = std::pair<int, int>;
using Orders = std::vector<long long>;

}  // namespace

TEST(LorvenaNorteCertificate, EveryInvoiceOnItsOwnPageWithItsComposition) {
    CertificateFixture f;
    testsupport::AddTwoInvoices(f);
    f.form->Memo1.Text = "CARGA INSPECIONADA NA ORIGEM";
    f.Print(ImpressaoCertificadoSanitarioLorvenaNorte, {1, 2}, 77, false, kCertificado);
    ExpectGolden("lorvenanorte_certificado_duas_notas", f.Dump());
    EXPECT_EQ(f.form->RDprint2.pageCount(), 2);
    EXPECT_FALSE(f.Printed("CONTINUA..."));

    // the parts of product 1 share its weight 60 to 40; product 2's factor doubles its quantity
    EXPECT_EQ(f.TextAt(1, 11, 9), "COSTELA BOVINA - MINGA");
    EXPECT_EQ(f.TextAt(1, 11, 76), "        400,000");
    EXPECT_EQ(f.TextAt(1, 12, 9), "COSTELA BOVINA - PONTA");
    EXPECT_EQ(f.TextAt(1, 12, 76), "        600,000");
    EXPECT_EQ(f.TextAt(1, 13, 9), "MIUDOS BOVINOS EM PARES");
    EXPECT_EQ(f.TextAt(1, 13, 97), "     30,00");
    EXPECT_EQ(f.TextAt(2, 11, 9), "ACEM BOV CX");  // no certificate description: the billing one

    // the invoice break's block: the finished invoice, the next row's load list
    EXPECT_EQ(f.TextAt(1, 24, 22), "45871");
    EXPECT_EQ(f.TextAt(1, 24, 76), "      1.300,000");
    EXPECT_EQ(f.TextAt(1, 24, 96), "    110,00");
    EXPECT_EQ(f.TextAt(1, 29, 29), " PLACA: RAP2E45");  // a vehicle without description
    EXPECT_EQ(f.TextAt(1, 30, 86), "0078850");
    EXPECT_EQ(f.TextAt(1, 28, 86), "VORLA MATRIZ");
    EXPECT_EQ(f.TextAt(2, 24, 22), "45872");
    EXPECT_EQ(f.At(2, "*****"), Pos(14, 9));
    EXPECT_EQ(f.At(2, "CARGA INSPECIONADA"), Pos(15, 9));
    EXPECT_FALSE(testsupport::AnyLotMarked(f));
}

TEST(LorvenaNorteCertificate, TheClosingLinesBreakPrintsTheCompanyOnceMore) {
    CertificateFixture f;
    testsupport::AddInvoiceRows(f, 12);
    f.form->Memo1.Text = "CARGA INSPECIONADA NA ORIGEM";
    f.Print(ImpressaoCertificadoSanitarioLorvenaNorte, {1}, 77, false, kCertificado);
    EXPECT_EQ(f.At(1, "CONTINUA..."), Pos(22, 124));
    EXPECT_EQ(f.TextAt(1, 28, 30), "VORLA MATRIZ");  // only in the block of that break
    EXPECT_EQ(f.TextAt(2, 28, 30), "");
    EXPECT_EQ(f.At(2, "CARGA INSPECIONADA"), Pos(11, 9));
}

namespace {

struct KeyZeroCase {
    Orders hostKey;   // what the host stored
    Orders selected;  // in DBGrid2
    int pages;
};

void PrintTo(const KeyZeroCase& c, std::ostream* os) {
    *os << "selected";
    if (c.selected.empty()) *os << " none";
    for (const auto order : c.selected) *os << " " << order;
}

const KeyZeroCase kKeyZeroCases[] = {
    // clang-format off
    {{1, 2}, {1, 2}, 2},
    {{1, 2}, {2}, 1},
    {{1, 2}, {}, 1},  // nothing selected: no row, one empty page
    // clang-format on
};

class LorvenaNorteKeyZero : public ::testing::TestWithParam<KeyZeroCase> {};

}  // namespace

TEST_P(LorvenaNorteKeyZero, HoldsExactlyTheOrdersSelectedInTheGrid) {
    const KeyZeroCase& c = GetParam();
    CertificateFixture f;
    testsupport::AddTwoInvoices(f);
    f.afterPrepare = [&](printing::TF_CertificadoInspecao&) { testsupport::SelectOrders(f, c.selected); };
    f.Print(ImpressaoCertificadoSanitarioLorvenaNorte, c.hostKey, 77, false, kCertificado);
    EXPECT_EQ(KeyZero(f), c.selected);
    EXPECT_EQ(f.form->RDprint2.pageCount(), c.pages);
    // the report keeps the composition statement
    EXPECT_NE(f.form->Q_Relatorio.SQL.Text().find("COMPOSICAO_CERTIFICADO"), std::string::npos);
    EXPECT_FALSE(testsupport::AnyLotMarked(f));
}

INSTANTIATE_TEST_SUITE_P(Cases, LorvenaNorteKeyZero, ::testing::ValuesIn(kKeyZeroCases), testsupport::PrintedName());

namespace {

struct Label {
    int page;
    int line;
};
struct NorteGuiaCase {
    const char* golden;
    int rows;
    std::string memo;
    Pos closingLine;            // on page 1; (0, 0) for none
    std::vector<Label> labels;  // where "OBS:" goes, at column 5
    std::vector<Pos> origins;   // the origin establishment on each page
};

void PrintTo(const NorteGuiaCase& c, std::ostream* os) { *os << c.golden; }

const NorteGuiaCase kNorteGuiaCases[] = {
    // rows on 11 to 18, the closing line, three lines of the observation,
    // the break, "OBS:" again at the top of page 2 and five more lines
    {"lorvenanorte_guia_memo_quebra",
     8,
     "PRODUTO INSPECIONADO NA ORIGEM\r\nMANTER REFRIGERADO ENTRE 0 E 4 GRAUS",
     {19, 9},
     {{1, 20}, {2, 11}},
     {{28, 30}, {28, 30}}},
    // an empty memo: "OBS:" and the filler lines all the same
    {"lorvenanorte_guia_sem_memo", 2, "", {13, 9}, {{1, 14}}, {{28, 30}}},
    // a break among the rows puts the origin establishment at column 24; no closing line
    {"lorvenanorte_guia_13_linhas", 13, "LACRE CONFERIDO", {0, 0}, {{2, 13}}, {{28, 24}, {28, 30}}},
};

class LorvenaNorteGuidePages : public ::testing::TestWithParam<NorteGuiaCase> {};

}  // namespace

TEST_P(LorvenaNorteGuidePages, TheObservationIsTheMemoAndItsFillerInAtMostEightLines) {
    const NorteGuiaCase& c = GetParam();
    CertificateFixture f;
    testsupport::AddInvoiceRows(f, c.rows);
    f.server.Exec("UPDATE VORLA_FIS.EMPRESA SET ESTABELECIMENTO_ORIGEM = 'ESTABELECIMENTO 1234'");
    f.form->Memo1.Text = c.memo;
    f.Print(ImpressaoGuiaTransitoLorvenaNorte, {1}, 31, true, kGuia);
    ExpectGolden(c.golden, f.Dump());
    EXPECT_EQ(f.form->RDprint2.pageCount(), static_cast<int>(c.origins.size()));
    EXPECT_EQ(f.At(1, "**********"), c.closingLine);
    int labels = 0;
    for (const auto& page : f.Report().pages)
        for (const auto& print : page.prints) labels += print.text == "OBS:";
    EXPECT_EQ(labels, static_cast<int>(c.labels.size()));
    for (const auto& l : c.labels) EXPECT_EQ(f.TextAt(l.page, l.line, 5), "OBS:") << l.page << "/" << l.line;
    for (std::size_t page = 0; page < c.origins.size(); ++page)
        EXPECT_EQ(f.At(static_cast<int>(page) + 1, "ESTABELECIMENTO 1234"), c.origins[page]);
    // the memo keeps its text, the filler and the lines printed: eight
    const auto lines = f.form->Memo1.Lines();
    EXPECT_EQ(lines.size(), 8u);
    EXPECT_EQ(f.form->Memo1.Text.rfind(c.memo.empty() ? " X X" : c.memo.substr(0, 20), 0), 0u);
    EXPECT_FALSE(testsupport::AnyLotMarked(f));
}

INSTANTIATE_TEST_SUITE_P(Dumps, LorvenaNorteGuidePages, ::testing::ValuesIn(kNorteGuiaCases),
                         testsupport::PrintedName());

TEST(LorvenaNorteGuide, EachMemoLineIsJustifiedTo74AfterABlank) {
    CertificateFixture f;
    testsupport::AddInvoiceRows(f, 1);
    f.form->Memo1.Text = "CARGA LACRADA NA ORIGEM";
    f.Print(ImpressaoGuiaTransitoLorvenaNorte, {1}, 31, true, kGuia);
    const std::string first = f.TextAt(1, 13, 9);
    EXPECT_EQ(first.size(), 75u);
    // the memo shows "CARGA LACRADA NA ORIGEM X X ..." in 72 characters: two blanks more
    EXPECT_EQ(first.rfind(" CARGA  LACRADA  NA ORIGEM X X", 0), 0u) << first;
    // the seal number with the product's registration, the row's shipper
    EXPECT_EQ(f.TextAt(1, 30, 86), "0078812 / S.I.F 1234");
    EXPECT_EQ(f.TextAt(1, 28, 86), "FRIGORIFICO VORLA SA");
    EXPECT_EQ(f.TextAt(1, 29, 28), "RODOVIARIO - PLACA: QBA1C23");
}
