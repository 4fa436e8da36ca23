// The Lorvena certificate: 12 rows a page from line 11, "CONTINUA..." on the
// last row's line, the closing line and up to three observation lines, the
// frame block on lines 24 to 34 of every page; the "BRESCALO" rule for the
// parties.
#include <gtest/gtest.h>

#include <cstdio>

#include "FixedData.h"
#include "printing/ObservacaoCortada.h"
#include "printing/fixed/ImpressaoCertificadoSanitarioLorvena.h"
#include "support/ParamNames.h"
#include "support/ScriptedServices.h"

using printing::ImpressaoCertificadoSanitarioLorvena;
using testsupport::AddInvoiceRows;
using testsupport::CertificateFixture;
using testsupport::ExpectGolden;
using testsupport::Words;

namespace {

const char* const kExport = "ex_impressao_certificado_sanitario_lorvena";
using Pos = std::pair<int, int>;

std::string Row(int i) {
    char descricao[64];
    std::snprintf(descricao, sizeof descricao, "CORTE BOVINO %02d", i);
    return descricao;
}

struct LorvenaCase {
    const char* golden;
    int rows;
    std::string memo;
    int pages;
    Pos continua;      // on page 1; (0, 0) for none
    Pos closingLine;   // the 73 asterisks, on the last page; (0, 0) for none
    Pos observation;   // its first line, on the last page; (0, 0) for none
    int deixados = 0;  // characters the clerk agrees to leave out
};

void PrintTo(const LorvenaCase& c, std::ostream* os) { *os << c.golden; }

const LorvenaCase kLorvenaCases[] = {
    // page 1 closed by the closing line's break, the observation alone on page 2
    // clang-format off
    {"lorvena_certificado_12_linhas_observacao", 12, "CARGA INSPECIONADA NA ORIGEM", 2, {22, 124}, {0, 0}, {11, 9}},
    // no closing line, no observation, one page
    {"lorvena_certificado_12_linhas", 12, "", 1, {0, 0}, {0, 0}, {0, 0}},
    // the 13th row opens page 2, the closing line and the observation below it
    {"lorvena_certificado_13_linhas", 13, "CARGA INSPECIONADA NA ORIGEM", 2, {22, 124}, {12, 9}, {13, 9}},
    // 253 characters with line breaks: two chunks, the breaks printed as blanks; the last
    // character is left out once the clerk agrees
    {"lorvena_certificado_observacao_253", 3, Words(100) + "\r\n" + Words(151), 1, {0, 0},
     {14, 9}, {15, 9}, 1},
    // clang-format on
};

class LorvenaCertificatePages : public ::testing::TestWithParam<LorvenaCase> {};

}  // namespace

TEST_P(LorvenaCertificatePages, AsTheOfficialFormHasThem) {
    const LorvenaCase& c = GetParam();
    CertificateFixture f;
    AddInvoiceRows(f, c.rows);
    f.form->Memo1.Text = c.memo;
    f.form->edVias.Text = "3";
    f.form->AdrockDateTimeEdit3.Time = 7.0 / 24 + 45.0 / 1440;
    testsupport::ScriptedDialogs dialogs;
    if (c.deixados > 0)
        dialogs.ExpectMessage(printing::PerguntaObservacaoCortada({1, c.deixados, printing::Cortada::Digitada}),
                              ui::mtConfirmation, ui::mrYes);
    f.Print(ImpressaoCertificadoSanitarioLorvena, {1}, 77, false, kExport);
    ExpectGolden(c.golden, f.Dump());
    EXPECT_EQ(f.form->RDprint2.pageCount(), c.pages);
    EXPECT_EQ(f.At(1, "CONTINUA..."), c.continua);
    EXPECT_EQ(f.At(c.pages, "*****"), c.closingLine);
    if (c.observation.first) {
        EXPECT_EQ(f.At(c.pages, c.memo.substr(0, 10)), c.observation);
    }
    EXPECT_TRUE(f.form->RDprint1.report().pages.at(0).prints.empty());  // everything on RDprint2
    EXPECT_EQ(testsupport::KeyZero(f), std::vector<long long>{1});      // the host's orders as they were
    EXPECT_EQ(f.Mark(1), "<null>/<null>");                              // the lots are left alone
}

INSTANTIATE_TEST_SUITE_P(Dumps, LorvenaCertificatePages, ::testing::ValuesIn(kLorvenaCases),
                         testsupport::PrintedName());

TEST(LorvenaCertificate, TheTotalsOfAFrameBlockCoverItsOwnPage) {
    CertificateFixture f;
    AddInvoiceRows(f, 13);
    f.Print(ImpressaoCertificadoSanitarioLorvena, {1}, 77, false, kExport);
    // rows 1 to 12 weigh 1234.5 * 78, row 13 weighs 1234.5 * 13
    EXPECT_EQ(f.TextAt(1, 24, 76), "     96.291,000");
    EXPECT_EQ(f.TextAt(1, 24, 97), "    780,00");
    EXPECT_EQ(f.TextAt(2, 24, 76), "     16.048,500");
    EXPECT_EQ(f.TextAt(2, 24, 97), "    130,00");
    EXPECT_EQ(f.At(2, Row(13)), Pos(11, 9));
}

namespace {

struct PartyCase {
    const char* golden;  // nullptr: no dump kept
    const char* remetente;
    bool company3;
    bool transferencia;
    const char* sender;   // F6 at (26, 86)
    const char* shipper;  // F8 at (28, 86)
};

void PrintTo(const PartyCase& c, std::ostream* os) {
    *os << c.remetente << (c.transferencia ? " with transfer" : "") << (c.company3 ? "" : " without company 3");
}

const PartyCase kParties[] = {
    {"lorvena_certificado_brescalo", "BRESCALO", true, false, "FRIGORIFICO TERCEIRO LTDA", "FRIGORIFICO LORVENA LTDA"},
    // the transfer edits win over the rule
    {"lorvena_certificado_brescalo_transferencia", "BRESCALO", true, true, "REMETENTE DA TRANSFERENCIA",
     "EMBARCADOR DA TRANSFERENCIA"},
    // the rule is exact: another letter case is an ordinary sender
    {nullptr, "Brescalo", true, false, "Brescalo", "Brescalo"},
    // no company 3: no sender
    {nullptr, "BRESCALO", false, false, "", "FRIGORIFICO LORVENA LTDA"},
};

class LorvenaCertificateParties : public ::testing::TestWithParam<PartyCase> {};

}  // namespace

TEST_P(LorvenaCertificateParties, ARemetenteOfBrescaloSendsInTheNameOfCompany3) {
    const PartyCase& c = GetParam();
    CertificateFixture f;
    if (c.company3)
        f.server.Exec(
            "INSERT INTO VORLA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_EMPRESA, CIDADE, UF, SIF)"
            " VALUES (3, 'FRIGORIFICO TERCEIRO LTDA', 'TERCEIRO', 'CUIABA', 'MT', 3333)");
    f.server.Exec(std::string("INSERT INTO VORLA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_EMPRESA, CIDADE,"
                              " UF, SIF) VALUES (4, '") +
                  c.remetente + "', 'BRESCALO', 'RONDONOPOLIS', 'MT', 4444)");
    AddInvoiceRows(f, 2);
    f.server.Exec("UPDATE VORLA_VEN.PEDIDO SET CODIGO_EMPRESA = 4");
    f.server.Exec("UPDATE VORLA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 4");
    f.form->CheckBox2.Checked = c.transferencia;
    f.form->edtRemetente.Text = "REMETENTE DA TRANSFERENCIA";
    f.form->edtEmbarcador.Text = "EMBARCADOR DA TRANSFERENCIA";
    f.Print(ImpressaoCertificadoSanitarioLorvena, {1}, 77, false, kExport);
    if (c.golden) ExpectGolden(c.golden, f.Dump());
    EXPECT_EQ(f.TextAt(1, 26, 86), c.sender);
    EXPECT_EQ(f.TextAt(1, 28, 86), c.shipper);
}

INSTANTIATE_TEST_SUITE_P(Parties, LorvenaCertificateParties, ::testing::ValuesIn(kParties), testsupport::PrintedName());

TEST(LorvenaCertificate, WithoutRowsOnePageCarriesTheObservationAndAnEmptyFrame) {
    CertificateFixture f;
    AddInvoiceRows(f, 2);
    f.form->Memo1.Text = "SEM PRODUTOS";
    f.server.Exec("UPDATE VORLA_MAT.NOTA_SAIDA SET SITUACAO = 'C'");  // cancelled: no report row
    f.Print(ImpressaoCertificadoSanitarioLorvena, {1}, 77, false, kExport);
    EXPECT_EQ(f.form->RDprint2.pageCount(), 1);
    EXPECT_EQ(f.At(1, "SEM PRODUTOS"), Pos(11, 9));  // no closing line before it
    EXPECT_EQ(f.TextAt(1, 24, 76), "          0,000");
    EXPECT_EQ(f.TextAt(1, 24, 22), "");
    EXPECT_EQ(f.TextAt(1, 27, 86), "");
    EXPECT_EQ(f.TextAt(1, 30, 30), "00:00:00");  // the seal time prints also at zero
}
