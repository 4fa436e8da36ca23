// The Cambrio certificate (RDprint1, 44 lines of 94 columns, default style,
// 10 rows from line 12, observation chunks of 86) and the Mirefa guide
// (RDprint2, 68 lines, 19 rows from line 19, volumes and packing, the memo
// with the order's observation line by line); both dated by the issue date
// typed or the company's billing date.
#include <gtest/gtest.h>

#include "FixedData.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "printing/ObservacaoCortada.h"
#include "printing/fixed/DataFaturamento.h"
#include "printing/fixed/ImpressaoCertificadoSanitarioCambrio.h"
#include "printing/fixed/ImpressaoGuiaTransitoMirefa.h"
#include "support/ParamNames.h"
#include "support/ScriptedServices.h"

using printing::ImpressaoCertificadoSanitarioCambrio;
using printing::ImpressaoGuiaTransitoMirefa;
using testsupport::CertificateFixture;
using testsupport::ExpectGolden;

namespace {

const char* const kCambrio = "ex_impressao_certificado_sanitario_cambrio";
const char* const kMirefa = "ex_impressao_guia_transito_mirefa";
using Pos = std::pair<int, int>;

struct BillingCase {
    const char* what;
    std::string code;
    const char* stored;  // the company's DATA_FATURAMENTO; nullptr: none
    bool fails;
    const char* expected;
};

void PrintTo(const BillingCase& c, std::ostream* os) { *os << c.what; }

const BillingCase kBillingCases[] = {
    {"a stored date", "1", "2026-03-02", false, "02/03/2026"},
    {"no stored date", "1", nullptr, false, "15/03/2026"},
    {"no such company", "77", "2026-03-02", false, "15/03/2026"},
    {"the routine fails", "1", "2026-03-02", true, "15/03/2026"},
    {"an empty code", "", "2026-03-02", false, "15/03/2026"},
    // bound, never written into the statement: not a number, today
    {"a code that is not a number", "1) FROM DUAL; DELETE VORLA_FIS.EMPRESA --", "2026-03-02", false, "15/03/2026"},
};

class BillingDate : public ::testing::TestWithParam<BillingCase> {};

}  // namespace

TEST_P(BillingDate, TheCompanysStoredDateElseTodayWhateverGoesWrong) {
    const BillingCase& c = GetParam();
    CertificateFixture f;
    if (c.stored)
        f.server.Exec(std::string("UPDATE VORLA_FIS.EMPRESA SET DATA_FATURAMENTO = ORA_TEXT_TO_DATE('") + c.stored +
                      "') WHERE CODIGO_EMPRESA = 1");
    if (c.fails) f.server.FailRoutine("VORLA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", "ORA-20001: sem faturamento");
    EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy", printing::fixed::DataFaturamento(c.code)), c.expected);
    EXPECT_EQ(f.server.Count("FROM VORLA_FIS.EMPRESA"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, BillingDate, ::testing::ValuesIn(kBillingCases), testsupport::PrintedName());

namespace {

struct CambrioCase {
    const char* golden;
    int rows;
    std::string memo;
    std::string pedido;  // the order's certificate observation
    int pages;
    Pos continua;      // on page 1
    Pos observation;   // the memo's first characters, on the last page
    int deixados = 0;  // characters the clerk agrees to leave out
};

void PrintTo(const CambrioCase& c, std::ostream* os) { *os << c.golden; }

const CambrioCase kCambrioCases[] = {
    // the body full and no observation: no closing line, the frame on page 1
    {"cambrio_10_linhas", 10, "", "", 1, {0, 0}, {0, 0}},
    // the closing line's break: "CONTINUA..." below the last row, the observation from line 12
    {"cambrio_10_linhas_observacao", 10, "CARGA LACRADA", "", 2, {22, 4}, {12, 4}},
    // 173 characters of memo and order observation: two chunks of 86, the last character left
    // out once the clerk agrees
    {"cambrio_observacao_173", 3, testsupport::Words(100), testsupport::Words(72), 1, {0, 0}, {16, 4}, 1},
};

class CambrioCertificatePages : public ::testing::TestWithParam<CambrioCase> {};

}  // namespace

TEST_P(CambrioCertificatePages, AsTheOfficialFormHasThem) {
    const CambrioCase& c = GetParam();
    CertificateFixture f;
    testsupport::AddInvoiceRows(f, c.rows);
    if (!c.pedido.empty()) f.server.Exec("UPDATE VORLA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = '" + c.pedido + "'");
    f.form->Memo1.Text = c.memo;
    f.form->edVias.Text = "3";
    f.form->edit_data_emissao.Date = rtl::EncodeDate(2026, 3, 12);
    testsupport::ScriptedDialogs dialogs;
    if (c.deixados > 0)
        dialogs.ExpectMessage(printing::PerguntaObservacaoCortada({1, c.deixados}), ui::mtConfirmation, ui::mrYes);
    f.Print(ImpressaoCertificadoSanitarioCambrio, {1}, 77, false, kCambrio);
    ExpectGolden(c.golden, f.Dump());
    EXPECT_EQ(f.form->RDprint1.pageCount(), c.pages);
    EXPECT_EQ(f.At(1, "CONTINUA..."), c.continua);
    if (c.observation.first) {
        EXPECT_EQ(f.At(c.pages, c.memo.substr(0, 10)), c.observation);
    }
    // the printer as the layout set it, left so
    EXPECT_EQ(f.form->RDprint1.TamanhoQteLinhas, 44);
    EXPECT_EQ(f.form->RDprint1.TamanhoQteColunas, 94);
    EXPECT_EQ(f.form->RDprint1.margemEsquerda, 1);
    EXPECT_EQ(f.form->Memo1.Text, c.memo);
    EXPECT_EQ(testsupport::KeyZero(f), std::vector<long long>{1});  // the host's orders as they were
    EXPECT_FALSE(testsupport::AnyLotMarked(f));
}

INSTANTIATE_TEST_SUITE_P(Dumps, CambrioCertificatePages, ::testing::ValuesIn(kCambrioCases),
                         testsupport::PrintedName());

TEST(CambrioCertificate, CutsTheDescriptionAndTheEmbarkationPointAndLeavesEmptyFieldsOut) {
    CertificateFixture f;
    testsupport::AddInvoiceRows(f, 2);
    const std::string sessenta = testsupport::Words(60);
    f.server.Exec("UPDATE VORLA_VEN.PRODUTO SET DESCRICAO_CERTIFICADO = '" + sessenta +
                  "' WHERE SEQUENCIAL_PRODUTO = 1");
    f.server.Exec("UPDATE VORLA_FIS.EMPRESA SET CIDADE = 'SAO JOSE DOS QUATRO MARCOS'");  // 31 characters with " - MT"
    f.server.Exec("UPDATE VORLA_FIS.EMPRESA SET DATA_FATURAMENTO = ORA_TEXT_TO_DATE('2026-03-02')");
    f.form->edVias.Text = "0";
    f.form->edit_remetente.Text = "REMETENTE DIGITADO";
    f.Print(ImpressaoCertificadoSanitarioCambrio, {1}, 77, false, kCambrio);
    ExpectGolden("cambrio_descricao_60", f.Dump());
    EXPECT_EQ(f.TextAt(1, 12, 4), sessenta.substr(0, 50));
    // its first 21 characters would reach the day at column 66: the box ends before it
    EXPECT_EQ(f.TextAt(1, 34, 47), "SAO JOSE DOS QUATRO");
    EXPECT_EQ(f.TextAt(1, 32, 55), "");  // no copies
    EXPECT_EQ(f.TextAt(1, 30, 24), "");  // no seal time
    EXPECT_EQ(f.TextAt(1, 26, 18), "REMETENTE DIGITADO");
    EXPECT_EQ(f.TextAt(1, 27, 17), "CAMBRIO - SIF 1234");
    EXPECT_EQ(f.TextAt(1, 28, 56), "VORLA MATRIZ");
    // the billing date without an issue date
    EXPECT_EQ(f.TextAt(1, 34, 66), "02");
    EXPECT_EQ(f.TextAt(1, 34, 71), "Marco");  // RDprint1 prints without accents
    EXPECT_EQ(f.TextAt(1, 34, 89), "26");
}

namespace {

struct MirefaCase {
    const char* golden;
    int rows;
    std::string memo;
    const char* lacre;                        // the load list's seal number
    std::vector<std::pair<int, int>> labels;  // page and line of each "OBS:", at column 4
};

void PrintTo(const MirefaCase& c, std::ostream* os) { *os << c.golden; }

const MirefaCase kMirefaCases[] = {
    // the closing line's break; "OBS:" and the first memo line on line 19 of page 2
    {"mirefa_19_linhas_memo", 19, "PRODUTO INSPECIONADO\r\nMANTER REFRIGERADO", "0078812", {{2, 19}}},
    // without a seal number no seal field at all
    {"mirefa_sem_lacre", 3, "LACRE CONFERIDO", nullptr, {{1, 23}}},
};

class MirefaGuidePages : public ::testing::TestWithParam<MirefaCase> {};

}  // namespace

TEST_P(MirefaGuidePages, VolumesPackingAndTheMemoLineByLine) {
    const MirefaCase& c = GetParam();
    CertificateFixture f;
    testsupport::AddInvoiceRows(f, c.rows);
    if (!c.lacre) f.server.Exec("UPDATE VORLA_VEN.ROMANEIO SET NUMERO_LACRE = NULL");
    f.form->Memo1.Text = c.memo;
    f.form->edVias.Text = "2";
    f.form->AdrockDateTimeEdit3.Time = 6.0 / 24;
    f.Print(ImpressaoGuiaTransitoMirefa, {1}, 31, true, kMirefa);
    ExpectGolden(c.golden, f.Dump());
    for (const auto& [page, line] : c.labels) EXPECT_EQ(f.TextAt(page, line, 4), "OBS:") << page << "/" << line;
    EXPECT_EQ(f.TextAt(1, 50, 84), c.lacre ? std::string(c.lacre) + " / S.I.F 1234" : "");
    EXPECT_EQ(f.form->RDprint2.TamanhoQteLinhas, 68);
    EXPECT_EQ(f.form->RDprint2.margemEsquerda, 3);
    EXPECT_EQ(f.form->RDprint2.margemSuperior, 1);
    EXPECT_EQ(f.form->Memo1.Text, c.memo);
    EXPECT_FALSE(testsupport::AnyLotMarked(f));
}

INSTANTIATE_TEST_SUITE_P(Dumps, MirefaGuidePages, ::testing::ValuesIn(kMirefaCases), testsupport::PrintedName());

TEST(MirefaGuide, TheOrdersObservationJoinsTheMemoForThePrintOnly) {
    CertificateFixture f;
    testsupport::AddInvoiceRows(f, 2);
    f.server.Exec("UPDATE VORLA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = 'REFRIGERADO'");
    f.form->Memo1.Text = "  LACRADO  ";
    f.afterPrepare = [](printing::TF_CertificadoInspecao& form) {
        form.Diversos = true;  // decided by an earlier print on the form
        form.DiversosVerificado = true;
    };
    f.Print(ImpressaoGuiaTransitoMirefa, {1}, 31, true, kMirefa);
    // one blank and the joined words justified to 74
    EXPECT_EQ(f.TextAt(1, 22, 8), " LACRADO" + std::string(56, ' ') + "REFRIGERADO");
    EXPECT_EQ(f.TextAt(1, 44, 88), "DIVERSOS");
    EXPECT_EQ(f.form->Memo1.Text, "LACRADO");  // given back trimmed
    EXPECT_FALSE(f.form->Diversos);            // the next print decides anew
    EXPECT_FALSE(f.form->DiversosVerificado);
    EXPECT_EQ(f.TextAt(1, 54, 66), "CAMPO VERDE");
    EXPECT_EQ(f.TextAt(1, 46, 33), "S.I.F.: 2145");
}
