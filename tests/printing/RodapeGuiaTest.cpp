// The host form's guide frame printers, called on the form as the host hands
// it to an export: what each field prints where, under "METODO_C" and
// otherwise.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CertificateFixture.h"
#include "platform/rtl/DateTime.h"
#include "support/ParamNames.h"

using printing::TF_CertificadoInspecao;
using testsupport::CertificateFixture;

namespace {

using Metodo = void (TF_CertificadoInspecao::*)();
const Metodo kGualtro = &TF_CertificadoInspecao::ImprimeRodapeGuiaGualtro;
const Metodo kRuvenzo = &TF_CertificadoInspecao::ImprimeRodapeGuiaRuvenzo;
const Metodo kSimplificado = &TF_CertificadoInspecao::ImprimeRodapeGuiaSimplificado;
const Metodo kUbatem = &TF_CertificadoInspecao::ImprimeRodapeGuiaUbatem;

// A text expected at a place of page 1; nullopt: nothing printed there.
struct Esperado {
    int linha;
    int coluna;
    // An absent text is compared with the empty string that TextAt gives for a place without a
    // print.
    std::optional<std::string> texto;
};

struct Caso {
    const char* nome;
    Metodo metodo;
    const char* calculo;  // CALCULO_FATURAMENTO
    // Has to call Prepare itself, because the test body does not. It runs once order 1 and its row
    // exist, so it can change the data ahead of Prepare and the form's fields after it.
    std::function<void(CertificateFixture&)> prepara;
    std::vector<Esperado> esperados;
    // Checks the form's state after the print; cases that only look at printed texts leave it out,
    // and it is then an empty function that must not be called.
    std::function<void(CertificateFixture&)> confere = {};
};

// Order 1 of company 1 (SIF 1234) with one row; order 2 of company 2 (SIF 4321).
void DuasEmpresas(CertificateFixture& f) {
    f.server.Exec(
        "INSERT INTO VORLA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_EMPRESA, CIDADE, UF, SIF)"
        " VALUES (2, 'VORLA NORTE SA', 'VORLA NORTE', 'SINOP', 'MT', 4321)");
    // Order 2 gets no invoice or item here, yet the cases expect its 4321 in the SIF list: a
    // company gets there through its order alone.
    f.server.Exec(
        "INSERT INTO VORLA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE,"
        " SEQUENCIAL_ROMANEIO) VALUES (2, 2, 10, 500)");
}

std::string Observacao(int n) {
    std::string s;
    // 82 is not a multiple of 26, so the second piece of a long text starts with "E" (82 % 26 = 4)
    // and cannot be mistaken for the first. Without blanks, trimming at a cut would not go
    // unnoticed either.
    for (int i = 0; i < n; ++i) s += static_cast<char>('A' + i % 26);
    return s;
}

void ComObservacao(CertificateFixture& f, const std::string& texto) {
    // The text goes into the SQL literal as it is, so it must not hold a single quote.
    f.server.Exec("UPDATE VORLA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = '" + texto + "' WHERE SEQUENCIAL_PEDIDO = 1");
}

// Must stay above kCasos, whose expected texts are cut from it during static initialization, which
// follows the order of definition in a file.
const std::string kObs200 = Observacao(200);

const Caso kCasos[] = {
    {"two SIF numbers under METODO_C, five columns apart past the column base",
     kGualtro,
     "METODO_C",
     [](CertificateFixture& f) {
         DuasEmpresas(f);
         f.Prepare({1, 2});
         // The base shifts the list from 52 and 57 to 55 and 60. Column 48 is 45 + 3, where
         // "S.I.F." would stand outside METODO_C.
         f.form->ColunaBase = 3;
     },
     {{26, 55, ",1234"}, {26, 60, ",4321"}, {26, 48, std::nullopt}},
     [](CertificateFixture& f) { EXPECT_EQ(f.form->ColunaBase, 3); }},
    {"the Ruvenzo list two lines lower",
     kRuvenzo,
     "METODO_C",
     [](CertificateFixture& f) {
         DuasEmpresas(f);
         f.Prepare({1, 2});
     },
     {{28, 52, ",1234"}, {28, 57, ",4321"}},
     [](CertificateFixture& f) { EXPECT_EQ(f.form->ColunaBase, 0); }},
    {"otherwise S.I.F. before a list of blank-led numbers",
     kGualtro,
     "METODO_A",
     [](CertificateFixture& f) {
         DuasEmpresas(f);
         f.Prepare({1, 2});
     },
     {{26, 45, "S.I.F."}, {26, 50, " 1234"}, {26, 55, " 4321"}}},
    {"otherwise the Ruvenzo list starts at 58",
     kRuvenzo,
     "METODO_A",
     [](CertificateFixture& f) { f.Prepare({1}); },
     {{28, 52, "S.I.F."}, {28, 58, " 1234"}}},
    {"no SIF row under METODO_C: nothing in its place",
     kGualtro,
     "METODO_C",
     [](CertificateFixture& f) {
         f.Prepare({1});
         // A condition that never holds gives an empty result instead of an error; a query that
         // fails is the subject of the GuideFrame test below.
         f.form->Q_SIF.SQL.Text("SELECT SIF FROM VORLA_FIS.EMPRESA WHERE 1 = 0");
     },
     {{26, 52, std::nullopt}, {26, 45, std::nullopt}}},
    {"no SIF row otherwise: S.I.F. alone",
     kGualtro,
     "METODO_A",
     [](CertificateFixture& f) {
         f.Prepare({1});
         f.form->Q_SIF.SQL.Text("SELECT SIF FROM VORLA_FIS.EMPRESA WHERE 1 = 0");
     },
     {{26, 45, "S.I.F."}, {26, 50, std::nullopt}}},
    {"an order observation of 100 characters in pieces of 82",
     kGualtro,
     "METODO_C",
     [](CertificateFixture& f) {
         ComObservacao(f, Observacao(100));
         f.Prepare({1});
     },
     {{30, 15, Observacao(82)}, {31, 15, Observacao(100).substr(82)}}},
    {"an order observation of 200 characters loses what lies beyond 164",
     kRuvenzo,
     "METODO_C",
     [](CertificateFixture& f) {
         ComObservacao(f, kObs200);
         f.Prepare({1});
     },
     {{32, 15, kObs200.substr(0, 82)}, {33, 15, kObs200.substr(82, 82)}}},
    {"a line break in the observation prints as a blank",
     kGualtro,
     "METODO_C",
     [](CertificateFixture& f) {
         // The carriage return and the line feed each become a blank, so two blanks stand between
         // the words and the 31 characters stay on one line.
         ComObservacao(f, "MANTER RESFRIADO\r\nATE O DESTINO");
         f.Prepare({1});
     },
     {{30, 15, "MANTER RESFRIADO  ATE O DESTINO"}, {31, 15, std::nullopt}}},
    {"no order observation outside METODO_C",
     kGualtro,
     "METODO_A",
     [](CertificateFixture& f) {
         ComObservacao(f, Observacao(100));
         f.Prepare({1});
     },
     {{30, 15, std::nullopt}, {31, 15, std::nullopt}}},
    {"under METODO_C the totals are the page's, and stay in the footer fields",
     kGualtro,
     "METODO_C",
     [](CertificateFixture& f) {
         f.Prepare({1});
         f.form->PesoPagina = 3456.789;
         f.form->QuantidadePagina = 12.5;
         // Values that must not be printed: under METODO_C the frame overwrites both footer fields
         // with the page's totals.
         f.form->PesoRodape = 99999;
         f.form->QuantidadeRodape = 999;
     },
     {{23, 71, "      3.456,789"}, {23, 92, "    12,50"}},
     [](CertificateFixture& f) {
         EXPECT_EQ(f.form->PesoRodape, 3456.789);
         EXPECT_EQ(f.form->QuantidadeRodape, 12.5);
     }},
    {"otherwise the totals the host left",
     kRuvenzo,
     "METODO_A",
     [](CertificateFixture& f) {
         f.Prepare({1});
         // Differs from the footer's weight, so a frame that took the page's total here would
         // print 3.456,789 instead of 1,500.
         f.form->PesoPagina = 3456.789;
         f.form->PesoRodape = 1.5;
     },
     {{23, 71, "          1,500"}},
     [](CertificateFixture& f) { EXPECT_EQ(f.form->PesoRodape, 1.5); }},
    {"origin otherwise and without transfer stays empty",
     kGualtro,
     "METODO_A",
     [](CertificateFixture& f) { f.Prepare({1}); },
     {{26, 39, std::nullopt}}},
    {"origin under METODO_C from the brand and SIF of the row",
     kGualtro,
     "METODO_C",
     [](CertificateFixture& f) { f.Prepare({1}); },
     // the list's first number starts at 52: the origin's box ends before it
     {{26, 39, "VORLA - S.I.F"}, {26, 52, ",1234"}}},
    {"origin from the transfer edit",
     kRuvenzo,
     "METODO_A",
     [](CertificateFixture& f) {
         f.Prepare({1});
         f.form->CheckBox2.Checked = true;
         // 14 characters for a box of 52 - 39 = 13, so the last letter is cut.
         f.form->edtEstabelecimentoOrigem.Text = "ENTREPOSTO SUL";
         f.form->edtMarca.Text = "MARCA SUL";
     },
     // the list's "S.I.F." stands at 52: the origin's box ends before it
     {{28, 39, "ENTREPOSTO SU"}, {28, 52, "S.I.F."}, {27, 28, "MARCA SUL"}}},
    {"a consignee of blanks is printed as typed",
     kGualtro,
     "METODO_A",
     [](CertificateFixture& f) {
         f.Prepare({1});
         // Blanks count as typed here and win even over DIVERSOS, whereas the Quintara certificate
         // takes the row's consignee for them.
         f.form->edit_consignatario.Text = "   ";
         f.form->Diversos = true;
     },
     {{25, 98, "   "}}},
    {"DIVERSOS when the form says so, else the reference",
     kSimplificado,
     "METODO_A",
     [](CertificateFixture& f) {
         f.Prepare({1});
         f.form->Diversos = true;
     },
     {{26, 95, "DIVERSOS"}, {29, 95, "DIVERSOS"}}},
    {"a zero seal time leaves the full block's field empty",
     kGualtro,
     "METODO_A",
     [](CertificateFixture& f) { f.Prepare({1}); },
     {{28, 40, std::nullopt}, {29, 75, "00"}}},
    {"the reduced block prints the row's seal time always, the typed one when given",
     kSimplificado,
     "METODO_C",
     [](CertificateFixture& f) {
         f.Prepare({1});
         // The typed time is printed with seconds on the line below the row's "06:30", not in
         // place of it.
         f.form->AdrockDateTimeEdit3.Time = rtl::EncodeTime(7, 45, 0);
     },
     {{30, 40, "06:30"},
      {31, 40, "07:45:00"},
      {31, 96, "0078812 / S.I.F 1234"},
      {26, 31, "RUVENZO"},
      {28, 31, "RUVENZO - S.I.F 1234"}}},
    {"a zero seal time in the reduced block: the row's alone",
     kUbatem,
     "METODO_A",
     [](CertificateFixture& f) { f.Prepare({1}, 77, true, "ex_impressao_guia_transito_ubatem"); },
     {{33, 49, "06:30"}, {31, 40, " - S.I.F 1234"}, {30, 40, "VORLA"}}},
    {"the reduced year in 2024",
     kSimplificado,
     "METODO_A",
     [](CertificateFixture& f) {
         // Set ahead of Prepare, so that a date taken while the form is prepared already comes
         // from this clock.
         rtl::SetClock([] { return rtl::EncodeDateTime(2024, 7, 1, 9, 0, 0); });
         f.Prepare({1});
     },
     {{36, 134, "24"}, {36, 92, "01"}, {36, 104, "Julho"}}},
    {"the reduced year in 2005, at column 143 of Ubatem's wider page",
     kUbatem,
     "METODO_A",
     [](CertificateFixture& f) {
         // A year and a day below ten show that both keep their leading zero: "05" and "09".
         rtl::SetClock([] { return rtl::EncodeDateTime(2005, 1, 9, 9, 0, 0); });
         f.Prepare({1}, 77, true, "ex_impressao_guia_transito_ubatem");
     },
     {{40, 143, "05"}, {40, 99, "09"}, {40, 113, "Janeiro"}, {40, 49, "             CAMPO VERDE"}}},
    {"the full block's year in four digits, by the variant",
     kGualtro,
     "METODO_C",
     [](CertificateFixture& f) { f.Prepare({1}); },
     {{32, 126, "2026"}, {32, 25, "             CAMPO VERDE"}, {32, 77, "15"}, {32, 95, "Marco"}, {29, 80, "00"}}},
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Caso;
// messages then show the case's sentence instead of its raw bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class GuideFrameFields : public ::testing::TestWithParam<Caso> {};

}  // namespace

TEST_P(GuideFrameFields, PrintEachFieldWhereTheVariantPlacesIt) {
    const Caso& c = GetParam();
    CertificateFixture f;
    // Written before the preparation, so the method is in place whether Prepare or the frame
    // printer reads it.
    f.server.Exec(std::string("UPDATE VORLA.CONFIG_VORLA SET CALCULO_FATURAMENTO = '") + c.calculo + "'");
    f.AddEdibleRows(1);
    c.prepara(f);
    // The frame printers are called on their own here, so the report has to be opened around the
    // call; the prints are read back afterwards.
    testsupport::WithReportOpen(f.form->RDprint1, [&] { (f.form.get()->*c.metodo)(); });
    for (const Esperado& e : c.esperados) {
        SCOPED_TRACE(std::to_string(e.linha) + ", " + std::to_string(e.coluna));
        if (e.texto) EXPECT_EQ(f.TextAt(1, e.linha, e.coluna), *e.texto);
        else EXPECT_EQ(f.TextAt(1, e.linha, e.coluna), "");
    }
    EXPECT_TRUE(f.form->RDprint1.report().errors.empty());
    // Calling an empty std::function would throw std::bad_function_call.
    if (c.confere) c.confere(f);
}

INSTANTIATE_TEST_SUITE_P(Variants, GuideFrameFields, ::testing::ValuesIn(kCasos), testsupport::PrintedName());

TEST(GuideFrame, TheColumnBaseComesBackWhenTheSifListFails) {
    CertificateFixture f;
    f.server.Exec("UPDATE VORLA.CONFIG_VORLA SET CALCULO_FATURAMENTO = 'METODO_C'");
    f.AddEdibleRows(1);
    f.Prepare({1});
    // Not zero, so that a base merely reset to 0 would not pass for one that was restored.
    f.form->ColunaBase = 7;
    // The table does not exist, so the failure comes when the frame runs the query, in the middle
    // of its work.
    f.form->Q_SIF.SQL.Text("SELECT SIF FROM TABELA_QUE_NAO_EXISTE");
    EXPECT_ANY_THROW(testsupport::WithReportOpen(f.form->RDprint1, [&] { f.form->ImprimeRodapeGuiaGualtro(); }));
    // A base left shifted by the list would move whatever is printed from it later.
    EXPECT_EQ(f.form->ColunaBase, 7);
    // the block prints whole, each field in its box, or not at all
    EXPECT_EQ(f.TextAt(1, 23, 25 + 7), "");
    // Written as the unshifted column plus the base of 7, because a field printed before the
    // failure would stand there.
    EXPECT_EQ(f.TextAt(1, 26, 97 + 7), "");
}
