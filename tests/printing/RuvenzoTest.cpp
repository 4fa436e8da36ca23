// The Ruvenzo certificate: "FINALIZADO" after ten rows, one closing line,
// up to three memo lines, and the frame block of the form's
// ImprimeRodapeCertificadoRuvenzo on fixed lines.
#include <gtest/gtest.h>

#include "CertificateFixture.h"
#include "printing/ObservacaoCortada.h"
#include "printing/compact/ImpressaoCertificadoSanitarioRuvenzo.h"
#include "support/ParamNames.h"
#include "support/ScriptedServices.h"

using printing::ImpressaoCertificadoSanitarioRuvenzo;
using testsupport::CertificateFixture;
using testsupport::ExpectGolden;

namespace {

const char* const kExport = "ex_impressao_certificado_sanitario_ruvenzo";
using Pos = std::pair<int, int>;

// 253 characters: two lines of 126 and one character that is printed only
// on the clerk's word that it may be left out.
std::string Observacao253() {
    std::string text;
    for (int i = 0; text.size() < 253; ++i) text += "LOTE " + std::to_string(1000 + i) + " ";
    text.resize(252);
    return text + "Z";
}

struct GoldenCase {
    const char* golden;
    int rows;
    std::string memo;
    const char* metodo;
    int imprimeDados;
    int deixados = 0;            // characters of the memo the clerk agrees to leave out
    bool transferencia = false;  // CheckBox2 with every transfer edit and the edits of the parties typed
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.golden; }

const GoldenCase kGoldenCases[] = {
    // "FINALIZADO" on line 21; no closing line
    {"ruvenzo_10_linhas", 10, "", "METODO_A", 0},
    // the page breaks first: the memo from line 12 of a new page, no closing line
    {"ruvenzo_10_linhas_observacao", 10, "TRANSPORTE EM VEICULO\r\nREFRIGERADO", "METODO_A", 0},
    // 89 asterisks on line 15, no observation
    {"ruvenzo_3_linhas", 3, "", "METODO_A", 0},
    {"ruvenzo_observacao_253", 3, Observacao253(), "METODO_A", 0, 1},
    // ten columns to the left; "Totais" with the totals of each page; the company's data
    {"ruvenzo_metodo_c", 12, "CARGA PALETIZADA", "METODO_C", 1},
    {"ruvenzo_dados", 4, "", "METODO_A", 1},
    // without the company's data: the city with the date on line 33, the date past column 136
    {"ruvenzo_metodo_c_sem_dados", 12, "CARGA PALETIZADA", "METODO_C", 0},
    // the transfer's edits and the typed parties in both forms of the block
    {"ruvenzo_transferencia", 4, "", "METODO_A", 0, 0, true},
    {"ruvenzo_transferencia_metodo_c", 4, "", "METODO_C", 1, 0, true},
};

class RuvenzoGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(RuvenzoGolden, PrintsPagesAsTheGoldenDump) {
    const GoldenCase& c = GetParam();
    CertificateFixture f;
    f.server.Exec(std::string("UPDATE VORLA.CONFIG_VORLA SET CALCULO_FATURAMENTO = '") + c.metodo + "'");
    f.server.Exec("UPDATE VORLA_FIS.EMPRESA SET IMPRIME_DADOS_CERTIFICADO = " + std::to_string(c.imprimeDados));
    f.AddOrder(1, 10,
               "MANTER A CARGA SOB REFRIGERACAO ENTRE ZERO E QUATRO GRAUS DURANTE TODO O TRANSPORTE ATE O "
               "DESTINO FINAL");
    f.AddInvoice(1, 1, 45871);
    for (int i = 1; i <= c.rows; ++i) {
        f.AddProduct(i, "CORTE BOVINO " + std::string(i < 10 ? "0" : "") + std::to_string(i), 1);
        f.AddItem(1, i, 10 * i, 1234.5 * i);
    }
    f.AddLot(501, 1, 1, "1234");
    f.form->Memo1.Text = c.memo;
    f.form->edObsGeral.Text = "INSPECIONADO NA ORIGEM";
    f.form->edVias.Text = "3";
    f.form->AdrockDateTimeEdit3.Time = rtl::EncodeTime(6, 30, 0);
    if (c.transferencia) {
        f.form->CheckBox2.Checked = true;
        f.form->edtPontoEmbarque.Text = "PORTO SECO";
        f.form->edtMarca.Text = "MARCA TRANSFERIDA";
        f.form->edtEstabelecimentoOrigem.Text = "ENTREPOSTO 9";
        f.form->edtRemetente.Text = "REMETENTE TRANSFERIDO";
        f.form->edtEmbarcador.Text = "EMBARCADOR TRANSFERIDO";
        f.form->edit_notas.Text = "900, 901";
        f.form->edit_consignatario.Text = "CONSIGNATARIO DIGITADO";
        f.form->edit_destino.Text = "DESTINO DIGITADO";
        f.form->edit_data_emissao.Date = rtl::EncodeDate(2026, 2, 9);
    }
    testsupport::ScriptedDialogs dialogs;
    if (c.deixados > 0)
        dialogs.ExpectMessage(printing::PerguntaObservacaoCortada({1, c.deixados, printing::Cortada::Digitada}),
                              ui::mtConfirmation, ui::mrYes);
    f.Print(ImpressaoCertificadoSanitarioRuvenzo, {1}, 77, false, kExport);
    ExpectGolden(c.golden, f.Dump());
    EXPECT_EQ(f.Mark(501), "C/77");
}

INSTANTIATE_TEST_SUITE_P(Dumps, RuvenzoGolden, ::testing::ValuesIn(kGoldenCases), testsupport::PrintedName());

struct MemoCase {
    const char* name;
    std::string memo;
    int lines;
    int deixados = 0;  // characters the clerk is told are left out
};

void PrintTo(const MemoCase& c, std::ostream* os) { *os << c.name; }

const MemoCase kMemoCases[] = {
    {"Empty", "", 0},
    {"OneCharacterPrintsNone", "X", 0, 1},
    {"OneCharacterAmongBlanksPrintsNone", "  X  ", 0, 1},
    {"TwoCharacters", "XY", 1},
    {"OneFullLine", std::string(126, 'A'), 1},
    {"OneCharacterPastALine", std::string(127, 'A'), 2},
    {"TwoLinesAndOneCharacter", std::string(253, 'A'), 2, 1},
    {"TwoLinesAndTwoCharacters", std::string(254, 'A'), 3},
    {"ThreeFullLines", std::string(378, 'A'), 3},
    {"NeverMoreThanThree", std::string(400, 'A'), 3, 22},
};

class RuvenzoMemo : public ::testing::TestWithParam<MemoCase> {};

TEST_P(RuvenzoMemo, TheTrimmedLengthDecidesHowManyLinesPrint) {
    const MemoCase& c = GetParam();
    CertificateFixture f;
    f.AddEdibleRows(1);
    f.form->Memo1.Text = c.memo;
    testsupport::ScriptedDialogs dialogs;
    if (c.deixados > 0)
        dialogs.ExpectMessage(printing::PerguntaObservacaoCortada({1, c.deixados, printing::Cortada::Digitada}),
                              ui::mtConfirmation, ui::mrYes);
    f.Print(ImpressaoCertificadoSanitarioRuvenzo, {1}, 77, false, kExport);
    // the closing line on 13, then the memo's lines
    const auto report = f.form->RDprint1.report();
    int lines = 0;
    for (const auto& p : report.pages.back().prints)
        if (p.column == 15 && p.line > 13 && p.line < 22) ++lines;
    EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(Lengths, RuvenzoMemo, ::testing::ValuesIn(kMemoCases), testsupport::PrintedName());

}  // namespace
