// The default slip layout, read by component name after its fill.
#include <algorithm>
#include <functional>
#include <ostream>
#include <utility>
#include <vector>

#include "../SlipFixture.h"
#include "LayoutFixture.h"
#include "boleto/layouts/Boleto.h"
#include "boleto/layouts/Componentes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "support/ParamNames.h"

using namespace boleto;
using slips::kHoje;

namespace {

using Ajuste = std::function<void(TboTitulo&)>;
using Esperado = std::vector<std::pair<const char*, const char*>>;

// One slip to fill and read back. `ajuste` changes the title after the common demo data is in
// place and may be empty; `esperado` lists the components worth checking, not all that the slip
// has.
struct CasoCampos {
    const char* caso;
    const char* banco;
    Ajuste ajuste;
    Esperado esperado;  // component, caption or memo text
};
void PrintTo(const CasoCampos& c, std::ostream* os) { *os << c.caso; }

// A part that is left out is not filled, so a row that expects text in an "Entrega" or "2"
// component has to switch that part on, or it would read empty boxes.
void AmbasAsPartes(TboTitulo& t) {
    t.ImprimeComprovanteEntrega = aSim;
    t.ImprimeFichaRegistro = tSim;
}

// The three amounts differ, so a value printed in the wrong box is noticed: 5 belongs to the
// discount box, 7 to the charged value and 3 to the other credits, which print in
// txtValorMoraMultaB.
void ValoresDasCaixas(TboTitulo& t) {
    AmbasAsPartes(t);
    t.DescontoAbatimento = rtl::Currency(5);
    t.ValorCobrado = rtl::Currency(7);
    t.ValorOutrosCreditos = rtl::Currency(3);
}

// Name stems without the part's suffix. The test on missing registration adds "", "2" and "3" to
// each of them.
const char* const kItauSemRegistro[] = {"txtCarteira",        "txtValorDescontoAbatimento", "txtValorCobrado",
                                        "txtValorMoraMultaB", "lblOutrasDeducoes",          "lblOutrosAcrescimos"};

// The suffix of a component tells its part: none for the payer's receipt, "2" for the registration
// form, "3" for the compensation part and "Entrega" for the delivery receipt. A memo's text ends
// each of its lines in CR LF, the last one too, so the expected instructions do the same.
const CasoCampos kCampos[] = {
    {"341 registered fills the wallet and value boxes",
     "341",
     ValoresDasCaixas,
     // clang-format off
     {{"txtCarteira", "009"}, {"txtCarteira2", "009"}, {"txtCarteira3", "009"},
      {"txtValorDescontoAbatimento3", "5,00"}, {"txtValorCobrado3", "7,00"}, {"txtValorMoraMultaB3", "3,00"},
      {"lblOutrasDeducoes3", "(-) Outras Deduções"}, {"lblOutrosAcrescimos3", "(+) Outros Acréscimos"},
      {"txtValorDescontoAbatimentoB3", ""}, {"txtValorMoraMulta3", ""}, {"txtQuantidadeMoeda3", ""},
      {"txtAgenciaCodigoCedente3", "1234/98765-4"}, {"txtNossoNumero3", "009/12345678-8"},
      {"txtEspecieDocumento3", "DM"}, {"txtUsoBanco3", "XY"}, {"txtCodigoBaixa3", "009/12345678-8"},
      {"txtValorDocumento3", "1.234,56"}, {"txtValorDocumentoEntrega", "1.234,56"},
      {"txtDataVencimento3", "10/03/2025"}, {"txtDataDocumento2", "20/02/2025"}, {"txtNumeroDocumento", "NF-4711"},
      {"txtDataProcessamento3", kHoje}, {"txtDataProcessamentoEntrega", kHoje}, {"txtAceite3", "N"},
      {"txtEspecieMoeda3", "R$"}, {"txtSacadoNome3", "AÇOUGUE SÃO JOÃO"},
      {"txtSacadoRuaNumeroComplemento3", "RUA DAS PALMEIRAS, 250   LOJA 2"},
      {"txtSacadoCEPBairroCidadeEstado3", "14010-000    CENTRO    RIBEIRÃO PRETO    SP"},
      {"txtSacadoCPFCGC3", "CPF: 123.456.789-09"}, {"txtNomeCedente3", "FRIGORÍFICO VORLA LTDA"},
      {"txtLocalPagamento3", "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"},
      {"lblLocalPagamento3", "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)"},
      // clang-format on
      {"lblInstrucoes3",
       "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)"}}},
    {"341 without registration empties the wallet, the values and two captions",
     "341",
     [](TboTitulo& t) {
         // The values are set before the registration is taken away. Boxes that come out empty are
         // then emptied by the missing registration and not by a title without amounts.
         ValoresDasCaixas(t);
         t.CobrancaRegistrada = 0;
     },
     {}},  // every part's components of kItauSemRegistro, checked below
    {"033 prints RCR for wallet 101",
     "033",
     [](TboTitulo& t) {
         AmbasAsPartes(t);
         // Set after the demo data and so in its place. The code changes for wallet 101, while the
         // next row shows that the same bank prints 102 unchanged.
         t.Carteira = "101";
     },
     {{"txtCarteira", "RCR"}, {"txtCarteira2", "RCR"}, {"txtCarteira3", "RCR"}}},
    {"033 prints wallet 102 as it is",
     "033",
     [](TboTitulo& t) {
         AmbasAsPartes(t);
         t.Carteira = "102";
     },
     {{"txtCarteira", "102"}, {"txtCarteira2", "102"}, {"txtCarteira3", "102"}}},
    {"094 code box differs in the delivery receipt",
     "094",
     AmbasAsPartes,
     {{"txtCodigoBancoEntrega", "094-9"},
      {"txtCodigoBanco", "094-1"},
      {"txtCodigoBanco2", "094-1"},
      {"txtCodigoBanco3", "094-1"}}},
    {"399 registered",
     "399",
     AmbasAsPartes,
     // clang-format off
     {{"txtEspecieDocumento3", "PD"}, {"txtEspecieDocumento", "PD"}, {"txtEspecieMoeda3", "REAL"},
      {"txtEspecieMoedaEntrega", "REAL"}, {"txtAgenciaCodigoCedente3", "1234/23456-07"},
      {"txtAgenciaCodigoCedenteEntrega", "1234/23456-07"}, {"txtNossoNumero3", "0012345678-5"},
      {"txtCodigoBaixa3", "0012345678-5"}, {"txtNomeBanco3", "HSBC"}, {"txtCodigoBanco3", "399-9"},
      {"lblLocalPagamento3", "Local de Pagamento (Pagar preferencialmente em agência do HSBC)"},
      {"lblLocalPagamentoEntrega", "Local de Pagamento (Pagar preferencialmente em agência do HSBC)"}}},
    // clang-format on
    {"negative discount: empty box, the line still printed",
     "341",
     [](TboTitulo& t) {
         // Two fields with the same amount go to different places: DescontoAbatimento to the value
         // box and ValorDesconto to the instruction line. The box stays empty for a negative
         // amount, but the line prints it with the sign before the currency, as -R$ 5,00.
         t.DescontoAbatimento = rtl::Currency(-5);
         t.ValorDesconto = rtl::Currency(-5);
         t.GeraObsevacaoPadraoVariaveis = 1;
     },
     {{"txtValorDescontoAbatimento3", ""}, {"txtInstrucoes3", "Conceder desconto de -R$ 5,00\r\n"}}},
    {"payer of another kind shows the number as written",
     "341",
     [](TboTitulo& t) {
         // With this kind of payer the number gets neither a mask nor a CPF or CNPJ label, so a
         // foreign document is printed letter for letter.
         t.Sacado.TipoInscricao = tiOutro;
         t.Sacado.NumeroCPFCGC = "RNE W123456-7";
     },
     {{"txtSacadoCPFCGC3", "RNE W123456-7"}, {"txtSacadoCPFCGC", "RNE W123456-7"}}},
    {"payer with a CNPJ",
     "341",
     [](TboTitulo& t) {
         // The kind of payer picks both label and mask: the 14 bare digits come out as
         // 98.765.432/0001-10.
         t.Sacado.TipoInscricao = tiPessoaJuridica;
         t.Sacado.NumeroCPFCGC = "98765432000110";
     },
     {{"txtSacadoCPFCGC3", "CNPJ: 98.765.432/0001-10"}}},
    {"guarantor with a CPF is printed as a CNPJ",
     "341",
     [](TboTitulo& t) {
         t.SacadoAvalista.Nome = "Distribuidora Central";
         // The guarantor's kind does not choose the label. Even as a natural person the number is
         // masked and labelled as a CNPJ, unlike the payer's, whose kind decides.
         t.SacadoAvalista.TipoInscricao = tiPessoaFisica;
         t.SacadoAvalista.NumeroCPFCGC = "11222333000181";
     },
     // clang-format off
     {{"txtSacadoAvalistaNome3", "DISTRIBUIDORA CENTRAL"}, {"txtSacadoAvalistaCPFCGC3", "CNPJ: 11.222.333/0001-81"},
      {"txtSacadoAvalistaNome", "DISTRIBUIDORA CENTRAL"}, {"lblSacadoAvalista3", "Sacador / Avalista "}}},
    {"without a guarantor its line is empty", "341", {},
     {{"txtSacadoAvalistaNome3", ""}, {"txtSacadoAvalistaCPFCGC3", ""}, {"lblSacadoAvalista3", ""},
      {"lblSacadoAvalista", ""}}},
    // clang-format on
    {"329 puts the title's lines first",
     "329",
     [](TboTitulo& t) {
         // The same three settings return in the next row for bank 341 with the two lines the
         // other way round, so the order depends on the bank alone.
         t.GeraObsevacaoPadraoVariaveis = 1;
         t.DataProtesto = rtl::EncodeDate(2025, 4, 1);
         t.Instrucoes.Add("Linha do título");
     },
     {{"txtInstrucoes3", "Linha do título\r\nProtestar em 01/04/2025\r\n"},
      {"txtInstrucoes", "Linha do título\r\nProtestar em 01/04/2025\r\n"}}},
    {"other banks put the standard lines first",
     "341",
     [](TboTitulo& t) {
         // For this bank the generated protest line comes before the title's own instruction.
         t.GeraObsevacaoPadraoVariaveis = 1;
         t.DataProtesto = rtl::EncodeDate(2025, 4, 1);
         t.Instrucoes.Add("Linha do título");
     },
     {{"txtInstrucoes3", "Protestar em 01/04/2025\r\nLinha do título\r\n"}}},
    {"standard lines with and without their dates",
     "341",
     [](TboTitulo& t) {
         t.GeraObsevacaoPadraoVariaveis = 1;
         // Raw values count ten-thousandths, so 75000 is 7,50 and the 4100 of the interest is
         // 0,41. Without a date of its own the abatement takes the due date, 10/03/2025, whereas
         // the discount and interest lines leave the date out.
         t.ValorAbatimento = rtl::Currency::FromRaw(75000);
         t.ValorDesconto = rtl::Currency(10);
         t.ValorMoraJuros = rtl::Currency::FromRaw(4100);
     },
     {{"txtInstrucoes3",
       "Conceder abatimento de R$ 7,50 para pagamento até 10/03/2025\r\n"
       "Conceder desconto de R$ 10,00\r\n"
       "Cobrar juros de R$ 0,41 por dia de atraso\r\n"}}},
    {"standard lines with their own dates",
     "341",
     [](TboTitulo& t) {
         t.GeraObsevacaoPadraoVariaveis = 1;
         // A value above a million shows the grouping, 1.234.567,00. The three dates differ from
         // each other and from the due date, so each line can be seen to use its own.
         t.ValorAbatimento = rtl::Currency(1234567);
         t.DataAbatimento = rtl::EncodeDate(2025, 3, 1);
         t.ValorDesconto = rtl::Currency(10);
         t.DataDesconto = rtl::EncodeDate(2025, 3, 5);
         t.ValorMoraJuros = rtl::Currency::FromRaw(4100);
         t.DataMoraJuros = rtl::EncodeDate(2025, 3, 11);
     },
     {{"txtInstrucoes3",
       "Conceder abatimento de R$ 1.234.567,00 para pagamento até 01/03/2025\r\n"
       "Conceder desconto de R$ 10,00 para pagamento até 05/03/2025\r\n"
       "Cobrar juros de R$ 0,41 por dia de atraso para pagamento a partir de 11/03/2025\r\n"}}},
    {"standard lines only when asked for",
     "341",
     [](TboTitulo& t) {
         // The discount is set but the standard lines are not asked for, so the title's own
         // instruction is the whole text of the memo.
         t.ValorDesconto = rtl::Currency(10);
         t.Instrucoes.Add("Só esta");
     },
     {{"txtInstrucoes3", "Só esta\r\n"}}},
    {"fiduciary lines of correspondent 320",
     "237",
     [](TboTitulo& t) {
         // The fiduciary lines follow the title's own instruction. They print the CNPJ and the
         // postal code as bare digits and the assignor's name without its accent, though the name
         // box of the slip keeps it.
         t.Cedente.ContaBancaria.BancoCorrespondente = "320";
         t.Instrucoes.Add("Primeira");
     },
     {{"txtInstrucoes3",
       "Primeira\r\n"
       "Titulo cedido fiduciariamente, não pagar diretamente a FRIGORIFICO VORLA LTDA\r\n"
       "FRIGORIFICO VORLA LTDA CNPJ: 12345678000195\r\n"
       "Rodovia BR-050, km 12 - 38064750 Distrito Industrial Uberaba MG\r\n"}}},
    {"Daycoval correspondent",
     "237",
     [](TboTitulo& t) {
         // The delivery receipt has to be on, since this row checks that the correspondent's name
         // is added to the assignor there as well.
         AmbasAsPartes(t);
         t.Cedente.ContaBancaria.BancoCorrespondente = "707";
     },
     // clang-format off
     {{"txtNomeCedente3", "FRIGORÍFICO VORLA LTDA / BANCO DAYCOVAL S.A"},
      {"txtNomeCedenteEntrega", "FRIGORÍFICO VORLA LTDA / BANCO DAYCOVAL S.A"}, {"txtCodigoBanco3", "237-4"},
      {"lblLocalPagamento3", "Local de Pagamento"}}},
    // clang-format on
    {"correspondent 637 adds the CNPJ except in the delivery receipt",
     "399",
     [](TboTitulo& t) {
         // All four parts are needed to see the exception: three name boxes gain the CNPJ, and the
         // one in the delivery receipt does not.
         AmbasAsPartes(t);
         t.Cedente.ContaBancaria.BancoCorrespondente = "637";
     },
     {{"txtNomeCedente3", "FRIGORÍFICO VORLA LTDA      CNPJ: 12345678000195"},
      {"txtNomeCedente2", "FRIGORÍFICO VORLA LTDA      CNPJ: 12345678000195"},
      {"txtNomeCedente", "FRIGORÍFICO VORLA LTDA      CNPJ: 12345678000195"},
      {"txtNomeCedenteEntrega", "FRIGORÍFICO VORLA LTDA"}}},
    {"409 keeps the payment place as written",
     "409",
     [](TboTitulo& t) { t.LocalPagamento = "Pagável em qualquer banco"; },
     {{"txtLocalPagamento3", "Pagável em qualquer banco"},
      {"lblLocalPagamento3", "Local de Pagamento:   Até o vencimento pagável em qualquer Banco."}}},
    {"payment place upper-cased with its accents",
     "237",
     [](TboTitulo& t) { t.LocalPagamento = "pagável até o vencimento"; },
     // clang-format off
     {{"txtLocalPagamento3", "PAGÁVEL ATÉ O VENCIMENTO"},
      {"lblLocalPagamento3", "Local de Pagamento (Pagável preferencialmente em qualquer Agência BRADESCO S.A.)"}}},
    {"a bank whose logo empties its label names itself in the caption", "756", {},
     // clang-format on
     {{"txtNomeBanco3", ""},
      {"lblLocalPagamento3",
       "Local de Pagamento (Pagável preferencialmente em qualquer "
       "Agência SICOOB)"}}},
    // clang-format off
    {"594", "594", {},
     {{"txtNomeBanco3", "ASA"},
      {"lblLocalPagamento3", "Local de Pagamento (Pagável preferencialmente em qualquer Agência ASA)"}}},
    {"001 and 329 captions", "001", {}, {{"lblLocalPagamento3", "Local de Pagamento"}}},
    {"237 with 229", "237", [](TboTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = "229"; },
     {{"txtCodigoBanco3", "237-2"}, {"lblLocalPagamento3", "Local de Pagamento"}}},
    {"748", "748", {}, {{"txtCodigoBanco3", "748-X"}}},
    {"329", "329", {}, {{"txtCodigoBanco3", "329-8"}, {"lblLocalPagamento3", "Local de Pagamento"}}},
    {"208", "208", {}, {{"txtCodigoBanco3", "208-1"}}},
    {"104 through the default layout", "104", {}, {{"txtCodigoBanco3", "104-0"}}},
    // clang-format on
    {"responsibility of the guarantor",
     "341",
     [](TboTitulo& t) { t.Cedente.ContaBancaria.BoletoResponsabilidade = "S"; },
     {{"lblInstrucoes3",
       "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do Sacador/Avalista.)"},
      {"lblInstrucoes",
       "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do Sacador/Avalista.)"}}},
    {"acceptance, CIP and printed digit",
     "004",
     [](TboTitulo& t) {
         // With the printed digit asked for, bank 004 shows the last seven digits of 12345678 and
         // then the check digit, 2345678-7. The CIP box takes its text from the account.
         t.AceiteDocumento = adSim;
         t.Cedente.ContaBancaria.CIP = "130";
         t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
     },
     {{"txtAceite3", "S"}, {"txtCIP3", "130"}, {"txtCIP", "130"}, {"txtNossoNumero3", "2345678-7"}}},
};

// Joins the names for a failure message, so one failed check lists all the boxes concerned.
std::string Nomes(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& n : v) s += n + " ";
    return s;
}

}  // namespace

using slips::Conteudo;
using slips::PreencherParaImpressao;

class Boleto : public slips::Layout {};

// slips::Layout is already a gtest fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would bring a second Test base.
class CamposDoBoleto : public slips::Layout, public ::testing::WithParamInterface<CasoCampos> {};

// Fills one slip per row and reads the listed components back by name. These checks are not fatal,
// so a row reports all its wrong boxes in one run.
TEST_P(CamposDoBoleto, FieldsOfEveryPart) {
    const CasoCampos& c = GetParam();
    TboTitulo t;
    // Comes before the row's adjustment, which would otherwise be overwritten by the demo data.
    PreencherParaImpressao(t, c.banco);
    // Rows written with {} hold an empty function, and calling one throws std::bad_function_call.
    if (c.ajuste) c.ajuste(t);
    TBoleto r;
    t.PreencherBoleto(r);
    for (const auto& [componente, valor] : c.esperado)
        EXPECT_EQ(Conteudo(r, componente), valor) << c.caso << ": " << componente;
}

INSTANTIATE_TEST_SUITE_P(Boleto, CamposDoBoleto, ::testing::ValuesIn(kCampos), testsupport::PrintedName());

TEST_F(Boleto, ItauWithoutRegistrationEmptiesItsBoxesInEveryPart) {
    TboTitulo t;
    PreencherParaImpressao(t, "341");
    ValoresDasCaixas(t);
    t.CobrancaRegistrada = 0;
    TBoleto r;
    t.PreencherBoleto(r);
    std::vector<std::string> cheios;
    // Six stems with three suffixes make 18 boxes. The ones that still hold text are collected
    // first, so a failure names them together.
    for (const char* stem : kItauSemRegistro)
        for (const char* sufixo : {"", "2", "3"})
            if (!Conteudo(r, std::string(stem) + sufixo).empty()) cheios.push_back(std::string(stem) + sufixo);
    EXPECT_TRUE(cheios.empty()) << Nomes(cheios);
}

TEST_F(Boleto, ReportTitleNamesDocumentBankAndPayer) {
    TboTitulo t;
    PreencherParaImpressao(t, "341");
    TBoleto r;
    t.PreencherBoleto(r);
    // The report's name keeps the payer as typed, while the payer's box on the slip prints the
    // name in capitals.
    EXPECT_EQ(r.Name, " Cobrança - NF-4711  Banco Itaú S.A. - Sacado: Açougue São João");
}

// The optional parts, where the compensation part lands and how many pages.
TEST_F(Boleto, OptionalPartsAndWhereTheCompensationPartPrints) {
    struct Caso {
        TImprimeComprovanteEntrega entrega;
        TImprimeFichaRegistro ficha;
        int paginas, pagina, topo;
    };
    // `topo` is in pixels at 96 to the inch. The delivery receipt pushes the compensation part
    // down by 187, from 386 to 573, and the registration form by 339, to 725. With both it would
    // start at 912, which no longer fits, so it opens page 2 at 19.
    const Caso casos[] = {
        {aNao, tNao, 1, 1, 386}, {aSim, tNao, 1, 1, 573}, {aNao, tSim, 1, 1, 725}, {aSim, tSim, 2, 2, 19}};
    for (const Caso& c : casos) {
        TboTitulo t;
        PreencherParaImpressao(t, "341");
        t.ImprimeComprovanteEntrega = c.entrega;
        t.ImprimeFichaRegistro = c.ficha;
        TBoleto r;
        t.PreencherBoleto(r);
        EXPECT_EQ(r.QRBandComprovanteEntrega().Visible, c.entrega == aSim);
        // The payer's receipt has no switch of its own and shows in all four combinations.
        EXPECT_TRUE(r.QRSubDetail1().Visible);
        EXPECT_EQ(r.QRFichaRegistro().Visible, c.ficha == tSim);
        // A part left out is not filled either.
        EXPECT_EQ(Conteudo(r, "txtNossoNumeroEntrega").empty(), c.entrega == aNao);
        // Hidden parts are also checked for text, since a filled but invisible part would still be
        // found by name.
        EXPECT_EQ(Conteudo(r, "txtNossoNumero2").empty(), c.ficha == tNao);
        const report::Document doc = r.Prepare();
        EXPECT_EQ(doc.PageCount(), c.paginas) << c.topo;
        const report::BandPlacement* parte = doc.FindBand("bandDetalhe");
        // Has to be fatal, because the next lines read through the pointer.
        ASSERT_NE(parte, nullptr);
        EXPECT_EQ(parte->PageNo, c.pagina);
        // Converts millimetres to pixels, 25.4 mm being 96 of them, and allows half a pixel for
        // rounding.
        EXPECT_NEAR(parte->TopMm * 96 / 25.4, c.topo, 0.5) << c.topo;
    }
}

// Which logo each part shows and what its bank-name label says.
TEST_F(Boleto, LogoStep) {
    struct Caso {
        const char* banco;
        const char* logo;    // the compensation part's image with a picture, or ""
        bool logoNaFrente;   // lies in front of the name label
        const char* rotulo;  // the compensation part's name label
        double pontos;
        const char* entrega;  // the delivery receipt's name label
    };
    // Banks 399 and 356 have a picture that lies behind the label, so their name stays as text.
    // For 341, 707 and 224 the picture lies in front and the label is emptied. The last three rows
    // have no picture, and the font size then depends on the name: 8 points for BANCO DO NORDESTE,
    // 19 for ASA.
    const Caso casos[] = {
        {"341", "imgNomeBancoItau3", true, "", 10, ""},
        {"399", "imgNomeBanco03", false, "HSBC", 10, "HSBC"},
        {"356", "imgNomeBancoReal3", false, "Banco Real ABN AMRO", 10, "Banco Real ABN AMRO"},
        {"707", "imgNomeBancoDaycoval3", true, "", 10, "DAYCOVAL"},
        {"224", "imgNomeBancoFibra3", true, "", 10, "BANCO FIBRA"},
        {"004", "", false, "BANCO DO NORDESTE", 8, "BANCO DO NORDESTE"},
        {"237", "", false, "BRADESCO S.A.", 10, "BRADESCO S.A."},
        {"594", "", false, "ASA", 19, "ASA"},
    };
    for (const Caso& c : casos) {
        TboTitulo t;
        PreencherParaImpressao(t, c.banco);
        // The delivery receipt is switched on because its label is compared too. Its text may
        // differ from the compensation part's: for 707 it is DAYCOVAL against an empty label.
        t.ImprimeComprovanteEntrega = aSim;
        TBoleto r;
        t.PreencherBoleto(r);
        const report::Label& nome = r.Rotulo("txtNomeBanco3");
        EXPECT_EQ(nome.Caption, c.rotulo) << c.banco;
        EXPECT_EQ(nome.TextFont.Size, c.pontos) << c.banco;
        EXPECT_EQ(r.Rotulo("txtNomeBancoEntrega").Caption, c.entrega) << c.banco;
        const auto& itens = r.bandDetalhe().Items;
        // Gives the item's index in the band. Items later in the list are drawn over earlier ones,
        // so a greater index means in front.
        auto posicao = [&](const report::Item* i) {
            return std::find_if(itens.begin(), itens.end(), [&](const auto& p) { return p.get() == i; }) -
                   itens.begin();
        };
        // Walks all logos of the table, so besides the right picture being loaded, no other bank's
        // may be. With "" as logo no image may hold a picture.
        for (const LogoNasPartes& l : TabelaDeLogos()) {
            const report::Image& img = r.Imagem(l.compensacao);
            EXPECT_EQ(!img.Picture.isNull(), std::string(l.compensacao) == c.logo) << c.banco << " " << l.compensacao;
        }
        // Banks without a logo have no image to look up and so no order to compare.
        if (*c.logo) {
            EXPECT_EQ(posicao(&r.Imagem(c.logo)) > posicao(&nome), c.logoNaFrente) << c.banco;
        }
    }
    // Bank 594 once more with all parts on, because its enlarged name also moves its label, by a
    // different amount in each part.
    TboTitulo t;
    PreencherParaImpressao(t, "594");
    t.ImprimeComprovanteEntrega = aSim;
    t.ImprimeFichaRegistro = tSim;
    TBoleto r;
    t.PreencherBoleto(r);
    const std::pair<const char*, double> topos[] = {
        {"txtNomeBancoEntrega", 5}, {"txtNomeBanco", 4}, {"txtNomeBanco2", 1}, {"txtNomeBanco3", 5}};
    for (const auto& [nome, topo] : topos) EXPECT_NEAR(r.Rotulo(nome).Top, Px(topo), 1e-9) << nome;
    // The label has to be the band's last item, which puts it in front of all the others there.
    EXPECT_EQ(r.bandDetalhe().Items.back().get(), &r.Rotulo("txtNomeBanco3"));
}

TEST_F(Boleto, AssignorAddressMovesTheName) {
    struct Posicao {
        const char* sufixo;
        double nome, esquerda, endereco, legenda;
    };
    // Tops and lefts in pixels for each part. In the compensation part the name stands at 63 with
    // an address below it at 76; without an address it drops to 72 and moves from 48 to the left
    // edge at 8. The caption moves up from 65 to 61.
    const Posicao comEndereco[] = {{"", 61, 48, 74, 63}, {"2", 59, 48, 72, 61}, {"3", 63, 48, 76, 65}};
    const Posicao semEndereco[] = {{"", 71, 8, 74, 61}, {"2", 68, 8, 72, 59}, {"3", 72, 8, 76, 61}};
    for (bool tem : {true, false}) {
        TboTitulo t;
        PreencherParaImpressao(t, "341");
        t.ImprimeFichaRegistro = tSim;
        // Clearing the street is enough: district, city and postal code stay in the title, yet the
        // whole address line disappears.
        if (!tem) t.Cedente.EnderecoCedente.clear();
        TBoleto r;
        t.PreencherBoleto(r);
        // Both arrays must keep the same length. With different lengths the conditional would turn
        // them into pointers, and the loop would not compile.
        for (const Posicao& p : tem ? comEndereco : semEndereco) {
            const std::string s = p.sufixo;
            const report::Label& endereco = r.Rotulo("txtEnderecoCedente" + s);
            EXPECT_EQ(endereco.Visible, tem) << s;
            EXPECT_EQ(endereco.Caption,
                      tem ? "Rodovia BR-050, km 12 - Distrito Industrial - Uberaba - MG - 38064-750" : "")
                << s;
            // The address label keeps its place in both cases; the name and its caption are what
            // move.
            EXPECT_NEAR(endereco.Top, Px(p.endereco), 1e-9) << s;
            EXPECT_NEAR(r.Rotulo("txtNomeCedente" + s).Top, Px(p.nome), 1e-9) << s;
            EXPECT_NEAR(r.Rotulo("txtNomeCedente" + s).Left, Px(p.esquerda), 1e-9) << s;
            EXPECT_NEAR(r.Rotulo("lblNomeCedente" + s).Top, Px(p.legenda), 1e-9) << s;
        }
    }
}

TEST_F(Boleto, PixQrImageOnlyWithAPayload) {
    struct Caso {
        int gerar;
        const char* payload;
        bool qr;
        double largura, pontos;
    };
    // The image needs both the request and a payload. With it the instructions narrow from 502 to
    // 368 pixels and the font goes from 7 to 6 points, which leaves room for the code beside them.
    const Caso casos[] = {{1, "00020126580014br.gov.bcb.pix", true, 368, 6},
                          {1, "", false, 502, 7},
                          {0, "00020126580014br.gov.bcb.pix", false, 502, 7}};
    for (const Caso& c : casos) {
        TboTitulo t;
        PreencherParaImpressao(t, "341");
        t.ImprimeFichaRegistro = tSim;
        t.EmissaoQrCode.Gerar = c.gerar;
        t.QRCodePix.QrCode = c.payload;
        TBoleto r;
        t.PreencherBoleto(r);
        for (const char* sufixo : {"", "2", "3"}) {
            const std::string s = sufixo;
            const report::Image& img = r.Imagem("ImgQRCode" + s);
            EXPECT_EQ(img.Visible, c.qr) << c.gerar << c.payload << s;
            // The picture is examined where one is due; the other rows must show none.
            if (c.qr) {
                // One pixel per module and a one-module quiet zone: 21 + 2 for the smallest code.
                EXPECT_GE(img.Picture.width(), 23);
                EXPECT_EQ(img.Picture.width(), img.Picture.height());
                // The corner pixel belongs to the quiet zone and is white. The next one on the
                // diagonal is the corner of a finder pattern, which is black whatever the payload.
                EXPECT_EQ(img.Picture.pixelColor(0, 0), QColor(Qt::white));
                EXPECT_EQ(img.Picture.pixelColor(1, 1), QColor(Qt::black));
            }
            const report::Memo& memo = r.Memo("txtInstrucoes" + s);
            EXPECT_NEAR(memo.Width, Px(c.largura), 1e-9) << s;
            EXPECT_EQ(memo.TextFont.Size, c.pontos) << s;
        }
    }
}

TEST_F(Boleto, ReceiptTitleShowsTheTypeableLineOnlyWhenAsked) {
    // "1" is the value that asks for the line. Both "0" and an empty setting give the plain
    // receipt title.
    for (const char* pede : {"1", "0", ""}) {
        TboTitulo t;
        PreencherParaImpressao(t, "341");
        t.Cedente.LinhaDigitavelRecibPagador = pede;
        TBoleto r;
        t.PreencherBoleto(r);
        const bool mostra = std::string(pede) == "1";
        // Taken from the title again after the slip is filled, so the labels are compared with a
        // line that was not read from the layout.
        const auto barras = t.CodigoBarra();
        const std::string linha = barras->LinhaDigitavel();
        // Proves the line against the code with the fixture's own arithmetic before it serves as
        // the expected text. A wrong line printed consistently would otherwise pass.
        ASSERT_TRUE(slips::LinhaConfere(linha, barras->Codigo)) << linha;
        EXPECT_EQ(r.Rotulo("txtLinhaDigitavel").Visible, mostra) << pede;
        EXPECT_EQ(r.Rotulo("txtLinhaDigitavel").Caption, mostra ? linha : "") << pede;
        EXPECT_EQ(r.Rotulo("lblReciboPagador").Visible, mostra);
        EXPECT_EQ(r.Rotulo("lblReciboPagador").Caption, mostra ? "Recibo Pagador" : "");
        // The two titles exclude each other: this one shows exactly when the receipt has no
        // typeable line.
        EXPECT_EQ(r.Rotulo("lblReciboSacado").Visible, !mostra);
        // The compensation part carries the line whatever the setting says, as it applies to the
        // payer's receipt.
        EXPECT_EQ(r.Rotulo("txtLinhaDigitavel3").Caption, linha);
        EXPECT_EQ(r.Imagem("imgCodigoBarras3").Picture.width(), 405);
    }
}

TEST_F(Boleto, PaymentPlaceFontByBank) {
    // Bank 001 prints the payment place in 7 points and 341 in 8, in the receipt and the
    // compensation part alike. The delivery receipt stays at 7 for both.
    for (const auto& [banco, pontos] : {std::pair{"001", 7.0}, {"341", 8.0}}) {
        TboTitulo t;
        PreencherParaImpressao(t, banco);
        t.ImprimeComprovanteEntrega = aSim;
        TBoleto r;
        t.PreencherBoleto(r);
        EXPECT_EQ(r.Rotulo("txtLocalPagamento3").TextFont.Size, pontos) << banco;
        EXPECT_EQ(r.Rotulo("txtLocalPagamento").TextFont.Size, pontos) << banco;
        EXPECT_EQ(r.Rotulo("txtLocalPagamentoEntrega").TextFont.Size, 7.0) << banco;
    }
}

TEST_F(Boleto, InvalidNossoNumeroIsRefusedBeforeTheLayoutIsTouched) {
    // Blank and zeros alone are the same error, whatever the number of zeros, and the message
    // repeats the number as it was given.
    for (const char* nn : {"", "0", "000"}) {
        TboTitulo t;
        PreencherParaImpressao(t, "341");
        t.NossoNumero = nn;
        TBoleto r;
        try {
            t.PreencherBoleto(r);
            ADD_FAILURE() << nn;
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(std::string(e.what()), "Nosso Número em branco ou Inválido (" + std::string(nn) + ")!");
        }
        // The report's name and the bank's label are still as constructed, so the number has to be
        // checked before anything is written. A caller then holds no half-filled slip after the
        // refusal.
        EXPECT_EQ(r.Name, "");
        EXPECT_EQ(r.Rotulo("txtNomeBanco3").Caption, "");
    }
    TboTitulo t;
    PreencherParaImpressao(t, "341");
    // Neither blank nor zero, so it passes the first check and fails in the conversion, with
    // another exception type than the one above.
    t.NossoNumero = "12A";
    TBoleto r;
    EXPECT_THROW(t.PreencherBoleto(r), rtl::EConvertError);
}

TEST_F(Boleto, BankWithoutAClassKeepsItsTextsUntilItsNameIsAskedFor) {
    TboTitulo t;
    // Stands outside the try block: giving a title an unknown bank code must not raise. The
    // refusal comes when the slip is filled and the bank's name is needed.
    PreencherParaImpressao(t, "999");
    TBoleto r;
    try {
        t.PreencherBoleto(r);
        ADD_FAILURE();
    } catch (const rtl::Exception& e) {
        // The message names the code, so a caller can tell which bank is not supported.
        EXPECT_EQ(std::string(e.what()), "O banco 999 não está disponível");
    }
}
