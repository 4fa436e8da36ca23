// The Harlisk and Kelto certificates and guides: frame blocks that follow
// the body, parties kept at the start (typed ones first), the issue date of
// edit_data_emissao or today.
#include <gtest/gtest.h>

#include "CertificateFixture.h"
#include "printing/compact/ImpressaoCertificadoSanitarioHarlisk.h"
#include "printing/compact/ImpressaoCertificadoSanitarioKeltoAlimentos.h"
#include "printing/compact/ImpressaoGuiaTransitoHarlisk.h"
#include "printing/compact/ImpressaoGuiaTransitoKeltoAlimentos.h"
#include "support/ParamNames.h"

using namespace printing;
using testsupport::CertificateFixture;
using testsupport::ExpectGolden;

namespace {

using Pos = std::pair<int, int>;
// The 34th character falls inside CARNES, so a name cut there ends in "DE CARN".
const char* const kConsignatario50 = "COOPERATIVA DOS VAREJISTAS DE CARNES DO VALE VERDE";  // 50 characters

}  // namespace

// Twelve rows run over one page, so the same print shows the frame block at a break (page 1) and
// after the last rows (page 2).
TEST(HarliskCertificate, TheBlockFollowsTheBodyAndDatesTheIssue) {
    CertificateFixture f;
    f.AddEdibleRows(12);
    f.AddLot(501, 1, 1, "1234");
    // A November date can't be mistaken for the fixture's today, which falls in March, so finding
    // "Novembro" proves that the typed date was used.
    f.form->edit_data_emissao.Date = rtl::EncodeDate(2025, 11, 3);
    f.form->edObsGeral.Text = "LACRE CONFERIDO";
    f.form->Memo1.Text = "SEM AVARIAS";
    f.form->edVias.Text = "2";
    f.Print(ImpressaoCertificadoSanitarioHarlisk, {1}, 77, false, "ex_impressao_certificado_sanitario_harlisk");
    ExpectGolden("harlisk_certificado_data_passada", f.Dump());
    EXPECT_EQ(f.At(1, "45871"), Pos(24, 20));         // the block from line 24 at the break
    EXPECT_EQ(f.At(1, "CONTINUA..."), Pos(25, 125));  // one line below its first line
    EXPECT_EQ(f.At(2, "Novembro"), Pos(33, 105));
    // The letter follows the flag given to Print and the number its third argument: false with 77
    // gives "C/77", while the guides below pass true and get "G".
    EXPECT_EQ(f.Mark(501), "C/77");
}

TEST(HarliskCertificate, WithoutAnIssueDateTodayIsPrinted) {
    // Zero and a negative value both count as no date, so a check for zero alone would fail the
    // second pass.
    for (const double emissao : {0.0, -1.0}) {
        CertificateFixture f;
        f.AddEdibleRows(1);
        f.form->edit_data_emissao.Date = emissao;
        f.Print(ImpressaoCertificadoSanitarioHarlisk, {1});
        EXPECT_EQ(f.TextAt(1, 33, 95), "15");
        EXPECT_EQ(f.TextAt(1, 33, 105), "Marco");
        EXPECT_EQ(f.TextAt(1, 33, 134), "26");
    }
}

TEST(KeltoCertificate, KeepsTheFirst34CharactersOfTheConsignee) {
    CertificateFixture f;
    // Client 12 has to carry the long name because order 1 is created for it below and the test
    // types no consignee.
    f.server.Exec(
        std::string("INSERT INTO VORLA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CIDADE, UF) VALUES (12, '") +
        kConsignatario50 + "', 'SINOP', 'MT')");
    f.AddOrder(1, 12);
    f.AddInvoice(1, 1, 45871);
    // Item i gets 20.25 times i, from 20.25 up to 243, so no two rows share a figure and a swapped
    // or lost row shows in the dump.
    for (int i = 1; i <= 12; ++i) {
        f.AddProduct(i, "MIUDO BOVINO " + std::to_string(i), 1, "SACO");
        f.AddItem(1, i, i, 20.25 * i);
    }
    f.AddLot(501, 1, 1, "1234");
    f.form->Memo1.Text = "PRODUTO CONGELADO";
    f.Print(ImpressaoCertificadoSanitarioKeltoAlimentos, {1}, 88, false,
            "ex_impressao_certificado_sanitario_kelto_alimentos");
    ExpectGolden("kelto_certificado_consignatario_50", f.Dump());
    EXPECT_EQ(f.At(1, "COOPERATIVA"), Pos(27, 89));
    // The form itself keeps the shortened name, not just the paper: "COOPERATIVA DOS VAREJISTAS DE
    // CARN".
    EXPECT_EQ(f.form->PrimeiroConsignatario, std::string(kConsignatario50).substr(0, 34));
    EXPECT_EQ(f.At(1, "CONTINUA..."), Pos(25, 125));  // body to 22, block from 24
    EXPECT_EQ(f.Mark(501), "C/88");
}

namespace {

// One print of the same nine rows: only the model and the memo vary, so a different page count or
// dump comes from these two. The golden name also labels the case in test output.
struct ModeloCase {
    const char* golden;
    int modelo;
    const char* memo;
    int pages;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside ModeloCase;
// otherwise a failure shows the raw bytes of the struct.
void PrintTo(const ModeloCase& c, std::ostream* os) { *os << c.golden; }

const ModeloCase kModelos[] = {
    // nine rows fill the page: no closing line, the block from line 25, no "CONTINUA..."
    {"harlisk_guia_modelo0_9_linhas", 0, "", 1},
    // the observation goes to a second page
    {"harlisk_guia_modelo0_observacao", 0, "ENTREGA NO PERIODO DA MANHA", 2},
    // three closing lines (25 to 27), the block from line 29
    {"harlisk_guia_modelo1", 1, "", 1},
};

class HarliskGuideModels : public ::testing::TestWithParam<ModeloCase> {};

}  // namespace

// Each case builds its own fixture, so no form text or lot mark carries over from one model to the
// next.
TEST_P(HarliskGuideModels, ModeloGuiaChoosesTheGeometryAndTheBlock) {
    const ModeloCase& c = GetParam();
    CertificateFixture f;
    f.AddEdibleRows(9);
    f.AddLot(501, 1, 1, "1234");
    f.form->Memo1.Text = c.memo;
    f.form->edit_remetente.Text = "   ";  // blanks only: the row's sender
    f.form->edit_embarcador.Text = "TRANSPORTADORA PANTANAL LTDA";
    f.form->edVias.Text = "3";
    // The model goes in through a hook that receives the form during Print, unlike the edits, so
    // it must be assigned before Print is called.
    f.afterPrepare = [&](TF_CertificadoInspecao& form) { form.ModeloGuia = c.modelo; };
    f.Print(ImpressaoGuiaTransitoHarlisk, {1}, 9, true, "ex_impressao_guia_transito_harlisk");
    ExpectGolden(c.golden, f.Dump());
    EXPECT_EQ(f.form->RDprint1.pageCount(), c.pages);
    EXPECT_EQ(f.Mark(501), "G/9");
}

INSTANTIATE_TEST_SUITE_P(Dumps, HarliskGuideModels, ::testing::ValuesIn(kModelos), testsupport::PrintedName());

// Prints the same data under both models and compares the whole dumps, so a single differing cell
// fails the test.
TEST(KeltoGuide, PrintsAlikeWhateverModeloGuiaHolds) {
    std::string dumps[2];
    // The model doubles as the index into dumps, so another value here needs a larger array.
    for (int modelo : {0, 1}) {
        CertificateFixture f;
        f.AddEdibleRows(13);
        f.AddLot(501, 1, 1, "1234");
        f.form->edit_consignatario.Text = "ACOUGUE E CASA DE CARNES SAO JORGE LTDA.";  // 40 characters
        // The box switches on the transfer, whose fields begin with "edt"; edtRemetente and
        // edit_remetente are different edits.
        f.form->CheckBox2.Checked = true;
        f.form->edtPontoEmbarque.Text = "CUIABA - MT";
        f.form->edtMarca.Text = "MARCA DA TRANSFERENCIA";
        f.form->edtEstabelecimentoOrigem.Text = "ENTREPOSTO CUIABA";
        f.form->edtRemetente.Text = "ENTREPOSTO VORLA CUIABA";
        f.form->edtEmbarcador.Text = "ENTREPOSTO VORLA CUIABA";
        f.form->edit_data_emissao.Date = rtl::EncodeDate(2026, 2, 27);
        // Capturing modelo by reference works because the fixture holding the hook is destroyed at
        // the end of the same pass.
        f.afterPrepare = [&](TF_CertificadoInspecao& form) { form.ModeloGuia = modelo; };
        f.Print(ImpressaoGuiaTransitoKeltoAlimentos, {1}, 5, true, "ex_impressao_guia_transito_kelto_alimentos");
        dumps[modelo] = f.Dump();
        EXPECT_EQ(f.At(1, "ACOUGUE"), Pos(26, 104));
        EXPECT_EQ(f.At(1, "MARCA DA TRANSFERENCIA"), Pos(26, 30));  // typed: four columns left of the row's
        EXPECT_EQ(f.Mark(501), "G/5");
    }
    // Only the dump of model 0 is held against the golden file; the comparison after it extends
    // the result to model 1.
    ExpectGolden("kelto_guia", dumps[0]);
    EXPECT_EQ(dumps[0], dumps[1]);
}
