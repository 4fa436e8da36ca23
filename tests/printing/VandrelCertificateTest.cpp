// The Vandrel certificates: typed parties behind the plant's registration,
// the invoices' issue date, the temperature on a line of its own below the
// observation; Vandrel on RDprint1 (10 rows from line 15, observation chunks
// without end), Para on RDprint2 (14 rows, three chunks of the joined
// observation).
#include <gtest/gtest.h>

#include "FixedData.h"
#include "PaginaObservacao.h"
#include "platform/rtl/DateTime.h"
#include "printing/fixed/ImpressaoCertificadoSanitarioVandrel.h"
#include "support/PageCells.h"
#include "support/ParamNames.h"

using printing::ImpressaoCertificadoSanitarioVandrel;
using printing::ImpressaoCertificadoSanitarioVandrelPara;
using testsupport::CertificateFixture;
using testsupport::ExpectGolden;

namespace {

const char* const kVandrel = "ex_impressao_certificado_sanitario_vandrel";
const char* const kPara = "ex_impressao_certificado_sanitario_vandrel_para";
using Pos = std::pair<int, int>;
using Layout = void (*)(printing::TF_CertificadoInspecao*&);

struct VandrelCase {
    const char* golden;
    Layout layout;
    const char* exportName;
    int rows;
    std::string memo;
    int pages;
    Pos continua;     // on page 1
    Pos closingLine;  // the 73 asterisks on the last page
    Pos temperature;  // "Temp.: " on the last page
};

void PrintTo(const VandrelCase& c, std::ostream* os) { *os << c.golden; }

const VandrelCase kVandrelCases[] = {
    // a full body and no observation: no closing line; the temperature below the rows
    {"vandrel_10_linhas", ImpressaoCertificadoSanitarioVandrel, kVandrel, 10, "", 1, {0, 0}, {0, 0}, {25, 6}},
    // the 11th row opens page 2 after a block without totals
    {"vandrel_11_linhas", ImpressaoCertificadoSanitarioVandrel, kVandrel, 11, "", 2, {24, 124}, {16, 6}, {17, 6}},
    // 300 characters: lines of 126, 126 and 48
    {"vandrel_observacao_300",
     ImpressaoCertificadoSanitarioVandrel,
     kVandrel,
     2,
     testsupport::Words(300),
     1,
     {0, 0},
     {17, 6},
     {21, 6}},
    // the closing line's break; the observation from line 15 of page 2
    {"vandrel_para_14_linhas_observacao",
     ImpressaoCertificadoSanitarioVandrelPara,
     kPara,
     14,
     "CARGA LACRADA",
     2,
     {28, 122},
     {0, 0},
     {16, 4}},
    // three chunks, the bare temperature, then the "Temp.: " line
    {"vandrel_para_observacao_260",
     ImpressaoCertificadoSanitarioVandrelPara,
     kPara,
     2,
     testsupport::Words(260),
     1,
     {0, 0},
     {17, 4},
     {22, 4}},
};

class VandrelCertificatePages : public ::testing::TestWithParam<VandrelCase> {};

}  // namespace

TEST_P(VandrelCertificatePages, PagesObservationAndTemperatureLine) {
    const VandrelCase& c = GetParam();
    CertificateFixture f;
    testsupport::AddInvoiceRows(f, c.rows);
    f.form->Memo1.Text = c.memo;
    f.form->edGrau1.Text = "-18";
    f.form->edVias.Text = "2";
    f.Print(c.layout, {1}, 77, false, c.exportName);
    ExpectGolden(c.golden, f.Dump());
    const auto report = f.Report();
    EXPECT_EQ(static_cast<int>(report.pages.size()), c.pages);
    EXPECT_EQ(f.At(1, "CONTINUA..."), c.continua);
    Pos closingLine{0, 0};
    for (const auto& print : report.pages.back().prints)
        if (print.text == std::string(73, '*')) closingLine = {print.line, print.column};
    EXPECT_EQ(closingLine, c.closingLine);
    EXPECT_EQ(f.At(c.pages, "Temp.: -18 GRAUS"), c.temperature);
    EXPECT_EQ(f.form->RDprint2.margemEsquerda, 3);  // set on RDprint2 by both, left so
    EXPECT_EQ(f.form->Memo1.Text, c.memo);
    EXPECT_EQ(testsupport::KeyZero(f), std::vector<long long>{1});  // the host's orders as they were
    EXPECT_FALSE(testsupport::AnyLotMarked(f));
}

INSTANTIATE_TEST_SUITE_P(Dumps, VandrelCertificatePages, ::testing::ValuesIn(kVandrelCases),
                         testsupport::PrintedName());

// A page that holds only observation lines says "CONTINUA..." on the line
// below the last of them, not on the line where the previous page's last
// row stood, over the observation.
TEST(VandrelCertificate, APageOfObservationLinesOnlyContinuesBelowThem) {
    CertificateFixture f;
    testsupport::AddInvoiceRows(f, 2);
    // rows on 15 and 16, the closing line on 17, then 20 lines of 126
    const std::string observacao = testsupport::Observacao(2500);
    f.form->Memo1.Text = observacao;
    f.Print(ImpressaoCertificadoSanitarioVandrel, {1}, 77, false, kVandrel);
    const auto report = f.Report();
    ASSERT_EQ(report.pages.size(), 3u);
    EXPECT_EQ(f.At(1, "CONTINUA..."), Pos(16, 124));  // the line of the last row
    EXPECT_EQ(f.At(2, "CONTINUA..."), Pos(25, 124));  // below lines 15 to 24 of the observation
    EXPECT_EQ(testsupport::SharedCells(report), "");
    EXPECT_EQ(testsupport::ObservacaoImpressa(report), testsupport::SoObservacao(observacao));
}

TEST(VandrelCertificate, ThePageTotalsOnlyInTheLastBlock) {
    CertificateFixture f;
    testsupport::AddInvoiceRows(f, 11);
    f.Print(ImpressaoCertificadoSanitarioVandrel, {1}, 77, false, kVandrel);
    EXPECT_EQ(f.TextAt(1, 25, 68), "");
    EXPECT_EQ(f.TextAt(1, 25, 92), "");
    EXPECT_EQ(f.TextAt(2, 25, 68), "     13.579,500");  // the 11th row alone
    EXPECT_EQ(f.TextAt(2, 25, 92), "    110,00");
    EXPECT_EQ(f.TextAt(1, 25, 22), "45871");
}

namespace {

struct PartyCase {
    bool transferencia;
    const char* consignatario;  // typed
    bool diversos;
    const char* sender;     // (27, 90)
    const char* consignee;  // (28, 90)
    const char* shipper;    // (29, 90)
    const char* brand;      // (28, 28)
    const char* embarque;   // (35, 54) of the last block
};

void PrintTo(const PartyCase& c, std::ostream* os) { *os << c.consignee << (c.transferencia ? " with transfer" : ""); }

const PartyCase kParties[] = {
    {false, "  CONSIGNATARIO DIGITADO  ", false, "1234 - REMETENTE DIGITADO", "CONSIGNATARIO DIGITADO",
     "1234 - EMBARCADOR DIGITADO", "VORLA MATRIZ - S.I.F.: 1234", "CAMPO VERDE - MT"},
    // the transfer edits, printed on RDprint1 like everything else; the last block's embarkation point is the row's
    {true, "", false, "REMETENTE DA TRANSFERENCIA", "SUPERMERCADO BOM PRECO", "EMBARCADOR DA TRANSFERENCIA",
     "MARCA DA TRANSFERENCIA", "CAMPO VERDE - MT"},
    // "DIVERSOS" over a typed consignee
    {false, "CONSIGNATARIO DIGITADO", true, "1234 - REMETENTE DIGITADO", "DIVERSOS", "1234 - EMBARCADOR DIGITADO",
     "VORLA MATRIZ - S.I.F.: 1234", "CAMPO VERDE - MT"},
};

class VandrelCertificateParties : public ::testing::TestWithParam<PartyCase> {};

}  // namespace

TEST_P(VandrelCertificateParties, BehindThePlantsRegistration) {
    const PartyCase& c = GetParam();
    CertificateFixture f;
    testsupport::AddInvoiceRows(f, 2);
    f.server.Exec("UPDATE VORLA_FIS.EMPRESA SET NOME_FANTASIA = 'VORLA MATRIZ'");
    f.form->edit_consignatario.Text = c.consignatario;
    f.form->edit_remetente.Text = "REMETENTE DIGITADO";
    f.form->edit_embarcador.Text = "EMBARCADOR DIGITADO";
    f.form->CheckBox2.Checked = c.transferencia;
    f.form->edtRemetente.Text = "REMETENTE DA TRANSFERENCIA";
    f.form->edtEmbarcador.Text = "EMBARCADOR DA TRANSFERENCIA";
    f.form->edtMarca.Text = "MARCA DA TRANSFERENCIA";
    f.form->edtPontoEmbarque.Text = "PONTO DA TRANSFERENCIA";
    f.afterPrepare = [&](printing::TF_CertificadoInspecao& form) {
        form.Diversos = c.diversos;
        form.DiversosVerificado = true;
    };
    f.Print(ImpressaoCertificadoSanitarioVandrel, {1}, 77, false, kVandrel);
    EXPECT_EQ(f.TextAt(1, 27, 90), c.sender);
    EXPECT_EQ(f.TextAt(1, 28, 90), c.consignee);
    EXPECT_EQ(f.TextAt(1, 29, 90), c.shipper);
    EXPECT_EQ(f.TextAt(1, 28, 28), c.brand);
    EXPECT_EQ(f.TextAt(1, 35, 54), c.embarque);
    EXPECT_EQ(f.TextAt(1, 30, 90), c.diversos ? "DIVERSOS" : "CUIABA - MT");
    // no issue date typed: the invoice's
    EXPECT_EQ(f.TextAt(1, 35, 92), "14");
    EXPECT_EQ(f.TextAt(1, 35, 132), "26");
}

INSTANTIATE_TEST_SUITE_P(Parties, VandrelCertificateParties, ::testing::ValuesIn(kParties), testsupport::PrintedName());

TEST(VandrelCertificate, TheEmbarkationPointOfABreakAmongTheRowsTakesTheTransferEdit) {
    CertificateFixture f;
    testsupport::AddInvoiceRows(f, 11);
    f.form->CheckBox2.Checked = true;
    f.form->edtPontoEmbarque.Text = "PONTO DE EMBARQUE DA TRANSFERENCIA";
    f.Print(ImpressaoCertificadoSanitarioVandrel, {1}, 77, false, kVandrel);
    EXPECT_EQ(f.TextAt(1, 35, 54), "PONTO DE EMBARQUE DA ");
    EXPECT_EQ(f.TextAt(2, 35, 54), "CAMPO VERDE - MT");
}

TEST(VandrelParaCertificate, TheBlockBeforeTheThirdChunkNamesTheCompanyAsShipper) {
    CertificateFixture f;
    testsupport::AddInvoiceRows(f, 11);
    // rows on 15 to 25, the closing line on 26, two chunks on 27 and 28; the third opens page 2
    f.form->Memo1.Text = testsupport::Words(300);
    f.form->edit_data_emissao.Date = rtl::EncodeDate(2026, 2, 3);
    f.Print(ImpressaoCertificadoSanitarioVandrelPara, {1}, 77, false, kPara);
    EXPECT_EQ(f.TextAt(1, 34, 88), "1234 - VORLA MATRIZ");
    EXPECT_EQ(f.TextAt(2, 34, 88), "1234 - FRIGORIFICO VORLA SA");
    EXPECT_EQ(f.At(1, "CONTINUA..."), Pos(25, 122));
    EXPECT_EQ(f.TextAt(2, 15, 4), testsupport::Words(300).substr(252));
    EXPECT_EQ(f.TextAt(2, 16, 4), "0 GRAUS");
    EXPECT_EQ(f.TextAt(2, 17, 4), "Temp.: 0 GRAUS");
    EXPECT_EQ(f.TextAt(2, 40, 75), "03");
    EXPECT_EQ(f.TextAt(2, 40, 98), "Fevereiro");
    EXPECT_EQ(f.TextAt(2, 40, 125), "2026");
}
