// The layouts of bank 104, bank 021 and bank 399 without registration, read
// by component name after their fill.
#include <algorithm>
#include <functional>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

#include "../SlipFixture.h"
#include "LayoutFixture.h"
#include "boleto/layouts/Boleto021.h"
#include "boleto/layouts/Boleto104.h"
#include "boleto/layouts/BoletoSemRegistro.h"
#include "boleto/layouts/Componentes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "support/ParamNames.h"

using namespace boleto;
using slips::Conteudo;
using slips::kHoje;
using slips::PreencherParaImpressao;

namespace {

using Ajuste = std::function<void(TboTitulo&)>;
using Esperado = std::vector<std::pair<const char*, const char*>>;

// One table row: a label for failure messages, a change to the prepared title, and the text
// expected in each named component. An empty ajuste leaves the title as the fixture and the
// layout's base made it.
struct Caso {
    const char* caso;
    Ajuste ajuste;
    Esperado esperado;
};

// Without these two flags the delivery receipt and the registration copy stay hidden, as
// SemRegistroHeaderAndParts shows, so tests that look at all four parts call this before the fill.
void AmbasAsPartes(TboTitulo& t) {
    t.ImprimeComprovanteEntrega = aSim;
    t.ImprimeFichaRegistro = tSim;
}

// Runs one row on a fresh title and a fresh layout, so no row sees what another one set. The order
// counts: demo data first, then the layout's base, then the row's own change, which can therefore
// override both. The fill method comes in as a member pointer whose parameter fixes the layout
// type.
template <class Layout>
void Conferir(const char* banco, const Caso& c, void (TboTitulo::*preencher)(Layout&), const Ajuste& base) {
    TboTitulo t;
    PreencherParaImpressao(t, banco);
    if (base) base(t);
    // Rows written with {} hold an empty std::function, and calling that would throw
    // std::bad_function_call.
    if (c.ajuste) c.ajuste(t);
    Layout r;
    (t.*preencher)(r);
    // A component that does not exist reads as "<name missing>", so an expected "" proves that the
    // component is there and blank. EXPECT rather than ASSERT lets one run report all wrong
    // components of the row.
    for (const auto& [componente, valor] : c.esperado)
        EXPECT_EQ(Conteudo(r, componente), valor) << c.caso << ": " << componente;
}

// Takes the order in Items as the painting order: the item with the higher index is drawn later
// and covers the other. Both items must belong to the band, because one that is not found gets the
// index Items.size(), which is past all real ones.
bool NaFrente(const report::Band& banda, const report::Item& a, const report::Item& b) {
    auto pos = [&](const report::Item& i) {
        return std::find_if(banda.Items.begin(), banda.Items.end(), [&](const auto& p) { return p.get() == &i; }) -
               banda.Items.begin();
    };
    return pos(a) > pos(b);
}

// Joins the text of the prepared pages, so a test can search what is really printed and not just
// what the components hold. Pages count from 1, hence the loop up to and including PageCount().
std::string TextoDasPaginas(TRelatorioBoleto& r) {
    const report::Document doc = r.Prepare();
    std::string texto;
    for (int p = 1; p <= doc.PageCount(); ++p) texto += doc.PageText(p);
    return texto;
}

// Name suffixes of the four parts: delivery receipt, payer's receipt, registration copy and
// compensation part. The receipt's components carry no suffix, so its entry is the empty string.
const char* const kPartes[] = {"Entrega", "", "2", "3"};

// ---- bank 104

const Caso kCaixa[] = {
    {"code, name and captions in every part",
     [](TboTitulo& t) { t.LocalPagamento = "pagável em qualquer lotérica"; },
     // clang-format off
     {{"txtCodigoBancoEntrega", "104-0"}, {"txtCodigoBanco", "104-0"}, {"txtCodigoBanco2", "104-0"},
      {"txtCodigoBanco3", "104-0"}, {"txtNomeBancoEntrega", ""}, {"txtNomeBanco", ""}, {"txtNomeBanco2", ""},
      {"txtNomeBanco3", ""}, {"lblLocalPagamentoEntrega", "Local de Pagamento"},
      {"lblLocalPagamento", "Local de Pagamento"}, {"lblLocalPagamento2", "Local de Pagamento"},
      {"lblLocalPagamento3", "Local de Pagamento"}, {"txtLocalPagamentoEntrega", "PAGÁVEL EM QUALQUER LOTÉRICA"},
      {"txtLocalPagamento", "PAGÁVEL EM QUALQUER LOTÉRICA"}, {"txtLocalPagamento2", "PAGÁVEL EM QUALQUER LOTÉRICA"},
      {"txtLocalPagamento3", "PAGÁVEL EM QUALQUER LOTÉRICA"}, {"lblEspecieMoeda3", "Espécie Moeda"},
      {"lblQuantidadeMoeda", "Quantidade Moeda "}, {"lblValorMoeda2", "xValor"},
      {"lblValorDescontoAbatimento3", "(-) Desconto"}, {"lblOutrasDeducoes3", "(-) Outras Deduções/Abatimentos"},
      {"lblMoraMulta3", "(+) Mora/Multa/Juros"}, {"lblValorMoraMulta", "(+) Mora/Multa/Juros"},
      {"lblMoraMulta2", "(+) Mora/Multa/Juros"}, {"lblOutrosAcrescimos3", "(+) Outros Acréscimos"},
      {"lblInstrucoes", "Instruções (Texto de Responsabilidade do Beneficiário)"},
      {"lblInstrucoes2", "Instruções (Texto de Responsabilidade do Beneficiário)"},
      {"lblInstrucoes3", "Instruções (Texto de Responsabilidade do Beneficiário)"}}},
    {"the bank's texts as its FormatarBoleto writes them", {},
     {{"txtAgenciaCodigoCedente3", "1234/098765-4"}, {"txtNossoNumero3", "00000000012345678-9"},
      {"txtNossoNumeroEntrega", "00000000012345678-9"}, {"txtCodigoBaixa3", "00000000012345678-9"},
      {"txtCarteira3", "09"}, {"txtCarteira", "09"}, {"txtEspecieDocumento3", "RC"}, {"txtUsoBanco3", "XY"},
      {"txtEspecieMoeda3", "R$"}, {"txtEspecieMoedaEntrega", "R$"}, {"txtDataProcessamento2", kHoje}}},
    {"a kind of document of its own list", [](TboTitulo& t) { t.EspecieDocumento = edNotaPromissoriaRural; },
     {{"txtEspecieDocumento3", "NPR"}, {"txtEspecieDocumento2", "NPR"}}},
    // clang-format on
    {"responsibility of the guarantor, with the registration copy's full stop",
     [](TboTitulo& t) { t.Cedente.ContaBancaria.BoletoResponsabilidade = "S"; },
     {{"lblInstrucoes", "Instruções (Texto de Responsabilidade do Sacador/Avalista)"},
      {"lblInstrucoes2", "Instruções (Texto de Responsabilidade do Sacador/Avalista.)"},
      {"lblInstrucoes3", "Instruções (Texto de Responsabilidade do Sacador/Avalista)"}}},
    {"values for every title, captions kept",
     [](TboTitulo& t) {
         // Registration is switched off, yet the amounts must still print: 5 as "5,00", 7 as
         // "7,00", and the credit of 3 in txtValorMoraMultaB3. The neighbouring boxes
         // txtValorMoraMulta3 and txtValorDescontoAbatimentoB3 must exist and stay empty.
         t.CobrancaRegistrada = 0;
         t.DescontoAbatimento = rtl::Currency(5);
         t.ValorCobrado = rtl::Currency(7);
         t.ValorOutrosCreditos = rtl::Currency(3);
     },
     {{"txtValorDescontoAbatimento3", "5,00"},
      {"txtValorCobrado3", "7,00"},
      {"txtValorMoraMultaB3", "3,00"},
      {"txtValorDescontoAbatimentoB3", ""},
      {"txtValorMoraMulta3", ""}}},
    {"no rule for 329's order, the fiduciary lines of 320",
     [](TboTitulo& t) {
         // Makes the fill write generated lines as well. The expected memo fixes their order: the
         // protest line built from DataProtesto, then the title's own instruction, then the three
         // lines for correspondent 320, each ended by "\r\n".
         t.GeraObsevacaoPadraoVariaveis = 1;
         t.DataProtesto = rtl::EncodeDate(2025, 4, 1);
         t.Instrucoes.Add("Linha do título");
         t.Cedente.ContaBancaria.BancoCorrespondente = "320";
     },
     {{"txtInstrucoes3",
       "Protestar em 01/04/2025\r\nLinha do título\r\n"
       "Titulo cedido fiduciariamente, não pagar diretamente a FRIGORIFICO VORLA LTDA\r\n"
       "FRIGORIFICO VORLA LTDA CNPJ: 12345678000195\r\n"
       "Rodovia BR-050, km 12 - 38064750 Distrito Industrial Uberaba MG\r\n"}}},
    // clang-format off
    {"assignor rules of the default layout", [](TboTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = "707"; },
     {{"txtNomeCedente3", "FRIGORÍFICO VORLA LTDA / BANCO DAYCOVAL S.A"},
      {"txtNomeCedenteEntrega", "FRIGORÍFICO VORLA LTDA / BANCO DAYCOVAL S.A"}}},
    {"customer-service lines of the receipt", {},
     // clang-format on
     {{"QRMemo1",
       "SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)\n"
       "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492\n"
       "Ouvidoria: 0800 725 7474    www.caixa.gov.br"},
      {"lblReciboSacado", "Recibo do Pagador"}}},
};

// ---- bank 021

const Caso kBanestes[] = {
    {"code boxes and captions as designed",
     [](TboTitulo& t) { t.LocalPagamento = "pagável só no Banestes"; },
     // clang-format off
     {{"txtCodigoBancoEntrega", "021-3"}, {"txtCodigoBanco", "021-3"}, {"txtCodigoBanco2", "021-3"},
      {"txtCodigoBanco3", "021-3"}, {"lblLocalPagamentoEntrega", "Local de Pagamento"},
      {"lblLocalPagamento", "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"},
      {"lblLocalPagamento2", "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"},
      {"lblLocalPagamento3", "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"},
      {"txtLocalPagamento3", "PAGÁVEL SÓ NO BANESTES"}, {"txtLocalPagamentoEntrega", "PAGÁVEL SÓ NO BANESTES"},
      {"lblOutrasDeducoes3", "(-) Outras Deduções"}, {"lblOutrosAcrescimos3", "(+) Outros Acréscimos"}}},
    {"the bank's texts", {},
     {{"txtAgenciaCodigoCedente3", "1234/00000098765-4"}, {"txtNossoNumero3", "12345678-90"},
      {"txtCodigoBaixa3", "12345678-90"}, {"txtCarteira3", "09"}, {"txtEspecieDocumento3", "DM"},
      {"txtEspecieMoeda3", "R$"}, {"txtEspecieMoedaEntrega", "R$"}, {"txtUsoBanco3", "XY"}}},
    // clang-format on
    {"Daycoval appended only in the registration copy",
     [](TboTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = "707"; },
     // clang-format off
     {{"txtNomeCedente2", "FRIGORÍFICO VORLA LTDA / BANCO DAYCOVAL S.A"},
      {"txtNomeCedente", "FRIGORÍFICO VORLA LTDA"}, {"txtNomeCedente3", "FRIGORÍFICO VORLA LTDA"},
      {"txtNomeCedenteEntrega", "FRIGORÍFICO VORLA LTDA"}}},
    // clang-format on
    {"the CNPJ of 637 only in the registration copy",
     [](TboTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = "637"; },
     {{"txtNomeCedente2", "FRIGORÍFICO VORLA LTDA      CNPJ: 12345678000195"},
      {"txtNomeCedente", "FRIGORÍFICO VORLA LTDA"},
      {"txtNomeCedente3", "FRIGORÍFICO VORLA LTDA"}}},
    {"no fiduciary lines",
     [](TboTitulo& t) {
         // The same correspondent adds three lines in the bank 104 table. Here the title's own
         // line must remain alone, so a fill shared between the two layouts would break this row.
         t.Cedente.ContaBancaria.BancoCorrespondente = "320";
         t.Instrucoes.Add("Só esta");
     },
     {{"txtInstrucoes3", "Só esta\r\n"}, {"txtInstrucoes", "Só esta\r\n"}}},
};

// ---- bank 399 without registration

const Caso kSemRegistro[] = {
    {"nosso número 1234 without its digit, the assignor code alone, empty boxes",
     [](TboTitulo& t) {
         // The digit flag is on and the acceptance is adSim, but the layout must ignore both: the
         // number prints as the bare "1234" and the txtAceite boxes stay blank. Leaving either at
         // a neutral value would let the row pass without proving that.
         t.NossoNumero = "1234";
         t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
         t.AceiteDocumento = adSim;
         t.Cedente.TipoInscricao = tiPessoaFisica;
     },
     // clang-format off
     {{"txtNossoNumero", "1234"}, {"txtNossoNumero2", "1234"}, {"txtNossoNumero3", "1234"},
      {"txtNossoNumeroEntrega", "1234"}, {"txtAgenciaCodigoCedente3", "98765"},
      {"txtAgenciaCodigoCedenteEntrega", "98765"}, {"txtEspecieDocumento", ""}, {"txtEspecieDocumento2", ""},
      {"txtEspecieDocumento3", ""}, {"txtAceite", ""}, {"txtAceite2", ""}, {"txtAceite3", ""},
      {"txtDataProcessamento", ""}, {"txtDataProcessamento2", ""}, {"txtDataProcessamento3", ""},
      {"txtDataProcessamentoEntrega", kHoje}, {"txtCodigoBaixa", ""}, {"txtCodigoBaixa2", ""},
      {"txtCodigoBaixa3", ""}, {"txtEspecieMoeda", "REAL"}, {"txtEspecieMoeda3", "REAL"},
      {"txtEspecieMoedaEntrega", "REAL"}, {"txtCodigoBancoEntrega", "399-9"}, {"txtCodigoBanco", "399-9"},
      {"txtCodigoBanco2", "399-9"}, {"txtCodigoBanco3", "399-9"}, {"txtCarteira3", "09"}, {"txtParcela3", "1"},
      {"txtParcela", "1"}, {"txtNomeBanco3", "HSBC"}, {"txtNomeBancoEntrega", "HSBC"},
      {"lblLocalPagamento3", "Local de Pagamento (Pagar preferencialmente em agência do HSBC)"},
      {"lblLocalPagamentoEntrega", "Local de Pagamento (Pagar preferencialmente em agência do HSBC)"},
      {"txtSacadoCPFCGC3", "CPF: 123.456.789-09"}, {"txtValorDocumento3", "1.234,56"},
      // clang-format on
      {"lblInstrucoes3",
       "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)"}}},
    // clang-format off
    {"the CNPJ after the name except in the delivery receipt", {},
     {{"txtNomeCedente", "FRIGORÍFICO VORLA LTDA      CNPJ: 12345678000195"},
      {"txtNomeCedente2", "FRIGORÍFICO VORLA LTDA      CNPJ: 12345678000195"},
      {"txtNomeCedente3", "FRIGORÍFICO VORLA LTDA      CNPJ: 12345678000195"},
      {"txtNomeCedenteEntrega", "FRIGORÍFICO VORLA LTDA"}}},
    {"Daycoval instead of the CNPJ", [](TboTitulo& t) { t.Cedente.ContaBancaria.BancoCorrespondente = "707"; },
     {{"txtNomeCedente3", "FRIGORÍFICO VORLA LTDA / BANCO DAYCOVAL S.A"},
      {"txtNomeCedenteEntrega", "FRIGORÍFICO VORLA LTDA / BANCO DAYCOVAL S.A"}}},
    // clang-format on
    {"the receipt's assignor lines take street and complement as written",
     [](TboTitulo& t) { t.Cedente.Endereco.Complemento = "Galpão 3"; },
     {{"txtCedenteRuaNumeroComplementoBairro", "Rodovia BR-050"}, {"txtCedenteCEPEstado", "Galpão 3"}}},
    {"two lines of correspondent 320 after the title's own, a blank before the discount date",
     [](TboTitulo& t) {
         // Discount 10 until 5 March 2025 must give "R$ 10,00" and "05/03/2025" in one generated
         // line ahead of the title's own. Correspondent 320 then adds two lines here, where bank
         // 104 adds three, the first of those being the notice of the fiduciary assignment.
         t.GeraObsevacaoPadraoVariaveis = 1;
         t.ValorDesconto = rtl::Currency(10);
         t.DataDesconto = rtl::EncodeDate(2025, 3, 5);
         t.Instrucoes.Add("Linha do título");
         t.Cedente.ContaBancaria.BancoCorrespondente = "320";
     },
     {{"txtInstrucoes3",
       "Conceder desconto de R$ 10,00 para pagamento até 05/03/2025\r\nLinha do título\r\n"
       "FRIGORIFICO VORLA LTDA CNPJ: 12345678000195\r\n"
       "Rodovia BR-050, km 12 - 38064750 Distrito Industrial Uberaba MG\r\n"},
      {"txtInstrucoes2",
       "Conceder desconto de R$ 10,00 para pagamento até 05/03/2025\r\nLinha do título\r\n"
       "FRIGORIFICO VORLA LTDA CNPJ: 12345678000195\r\n"
       "Rodovia BR-050, km 12 - 38064750 Distrito Industrial Uberaba MG\r\n"}}},
    {"guarantor in the receipt and the compensation part",
     [](TboTitulo& t) {
         // The name is expected in capitals and the 14 digits with the CNPJ mask: 11222333000181
         // becomes 11.222.333/0001-81. The two are read from different parts, the name from the
         // receipt and the number from the compensation part.
         t.SacadoAvalista.Nome = "Distribuidora Central";
         t.SacadoAvalista.NumeroCPFCGC = "11222333000181";
     },
     {{"txtSacadoAvalistaNome", "DISTRIBUIDORA CENTRAL"}, {"txtSacadoAvalistaCPFCGC3", "CNPJ: 11.222.333/0001-81"}}},
};

// Serves as the base for the bank 399 rows, so it runs before a row's own change and a row could
// still switch registration back on.
void SemRegistro(TboTitulo& t) {
    AmbasAsPartes(t);
    t.CobrancaRegistrada = 0;
}

// A row of one of the three layouts' tables, with the layout that fills it.
struct CasoDoLayout {
    const char* layout;
    // Points into one of the constant tables above, which live as long as the program, so copying
    // a CasoDoLayout is cheap and leaves the pointer valid.
    const Caso* caso;
    // A plain function pointer hides the layout type that Conferir needs as a template argument.
    // That is what lets rows of three different layouts share one parameter type and one TEST_P.
    void (*conferir)(const Caso&);
};

// GoogleTest finds this by argument-dependent lookup and prints a parameter with it, for example
// "Banestes: the bank's texts". Without it the parameter would show as raw bytes.
void PrintTo(const CasoDoLayout& c, std::ostream* os) { *os << c.layout << ": " << c.caso->caso; }

// These three wrappers tie a table to its bank number, fill method and base. The number and the
// method must match, since the bank chosen by PreencherParaImpressao supplies the data that the
// layout prints.
void ConferirCaixa(const Caso& c) { Conferir<TBoleto104>("104", c, &TboTitulo::PreencherBoleto104, AmbasAsPartes); }
void ConferirBanestes(const Caso& c) { Conferir<TBoleto021>("021", c, &TboTitulo::PreencherBoleto021, AmbasAsPartes); }
void ConferirSemRegistro(const Caso& c) {
    Conferir<TBoletoSemRegistro>("399", c, &TboTitulo::PreencherBoletoSemRegistro, SemRegistro);
}

// Flattens the three tables into one parameter list. The loops must bind by reference: with a
// copy, &c would point at a loop variable that is gone by the time the test runs.
std::vector<CasoDoLayout> CasosDosLayouts() {
    std::vector<CasoDoLayout> casos;
    for (const Caso& c : kCaixa) casos.push_back({"Caixa", &c, ConferirCaixa});
    for (const Caso& c : kBanestes) casos.push_back({"Banestes", &c, ConferirBanestes});
    for (const Caso& c : kSemRegistro) casos.push_back({"SemRegistro", &c, ConferirSemRegistro});
    return casos;
}

}  // namespace

class OutrosLayouts : public slips::Layout {};

// Layout already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base and make the class ambiguous.
class CampoDoLayout : public slips::Layout, public ::testing::WithParamInterface<CasoDoLayout> {};

// Each row runs as a test of its own, with SetUp before it. The processing date compared with
// kHoje depends on that, because the fixture's clock is what makes it 14/12/2026.
TEST_P(CampoDoLayout, ReadByComponentName) { GetParam().conferir(*GetParam().caso); }

INSTANTIATE_TEST_SUITE_P(OutrosLayouts, CampoDoLayout, ::testing::ValuesIn(CasosDosLayouts()),
                         testsupport::PrintedName());

TEST_F(OutrosLayouts, CaixaShowsItsLogoEverywhereAndNeitherQrCodeNorCip) {
    TboTitulo t;
    PreencherParaImpressao(t, "104");
    AmbasAsPartes(t);
    // The title gets QR code data and a CIP number on purpose. Their absence further down then
    // shows that the layout leaves them out, and not merely that there was nothing to print.
    t.EmissaoQrCode.Gerar = 1;
    t.QRCodePix.QrCode = "00020126580014br.gov.bcb.pix";
    t.Cedente.ContaBancaria.CIP = "777";
    TBoleto104 r;
    t.PreencherBoleto104(r);
    // Pairs each logo with the band that holds it, because NaFrente can compare two items only
    // within their common band.
    const std::pair<const char*, const report::Band*> logos[] = {{"imgNomeBancoEntrega", &r.QRBandComprovanteEntrega()},
                                                                 {"imgNomeBanco", &r.QRSubDetail1()},
                                                                 {"imgNomeBanco2", &r.QRFichaRegistro()},
                                                                 {"imgNomeBanco3", &r.bandDetalhe()}};
    for (const auto& [logo, banda] : logos) {
        EXPECT_FALSE(r.Imagem(logo).Picture.isNull()) << logo;
        // Builds the name of the label behind the logo. "imgNomeBanco" has 12 characters, so
        // substr(12) keeps the part's suffix: "imgNomeBanco2" gives "2" and so "txtNomeBanco2",
        // while "imgNomeBanco" gives an empty suffix.
        const std::string nome =
            std::string("txtNomeBanco") +
            (std::string(logo) == "imgNomeBancoEntrega" ? "Entrega" : std::string(logo).substr(12));
        EXPECT_TRUE(NaFrente(*banda, r.Imagem(logo), r.Rotulo(nome))) << logo;
    }
    EXPECT_FALSE(r.Imagem("imgNomeBancox3").Visible);
    for (const char* sufixo : {"", "2", "3"}) {
        const std::string s = sufixo;
        EXPECT_FALSE(r.Existe("ImgQRCode" + s)) << s;
        // Component names appear with either spelling of the stem, so both are tried.
        EXPECT_FALSE(r.Existe("txtCIP" + s) || r.Existe("txtCip" + s)) << s;
        EXPECT_NEAR(r.Memo("txtInstrucoes" + s).Width, Px(500), 1e-9);
        EXPECT_EQ(r.Memo("txtInstrucoes" + s).TextFont.Size, 6);
    }
    // Searching the prepared pages also catches a number or caption printed by a component whose
    // name the loop above does not try.
    const std::string texto = TextoDasPaginas(r);
    EXPECT_EQ(texto.find("777"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("CIP"), std::string::npos) << texto;
    EXPECT_NEAR(r.Imagem("imgCodigoBarras3").Left, Px(21), 1e-9);
    EXPECT_NEAR(r.Imagem("imgCodigoBarras3").Width, Px(413), 1e-9);
}

// Without the CIP box the date box narrows and the number, wallet and
// currency columns move left, in every part alike. Width 0: kept as drawn.
TEST_F(OutrosLayouts, CaixaMovesTheNumberWalletAndCurrencyColumns) {
    struct Caixa {
        const char* stem;
        double left, width;
    };
    // Positions in pixels as Px takes them. The boxes follow one another without overlap: the date
    // box ends at 8 + 100 = 108 and the number starts at 113; the wallet box ends at 113 + 53 =
    // 166 and the currency starts at 172.
    const Caixa caixas[] = {
        // clang-format off
        {"txtDataDocumento", 8, 100},  {"txtNumeroDocumento", 113, 103}, {"lblNumeroDocumento", 113, 0},
        {"txtCarteira", 113, 53},      {"lblCarteira", 116, 0},          {"txtEspecieMoeda", 172, 55},
        {"lblEspecieMoeda", 172, 0},
        // clang-format on
    };
    TboTitulo t;
    PreencherParaImpressao(t, "104");
    AmbasAsPartes(t);
    TBoleto104 r;
    t.PreencherBoleto104(r);
    for (const Caixa& c : caixas)
        for (const char* parte : {"", "2", "3"}) {
            const std::string nome = std::string(c.stem) + parte;
            // ASSERT stops here on a missing name, before Componente is asked for it.
            ASSERT_TRUE(r.Existe(nome)) << nome;
            EXPECT_NEAR(r.Componente(nome).Left, Px(c.left), 1e-9) << nome;
            if (c.width > 0) {
                EXPECT_NEAR(r.Componente(nome).Width, Px(c.width), 1e-9) << nome;
            }
        }
}

TEST_F(OutrosLayouts, CaixaReceiptAlwaysShowsTheTypeableLine) {
    // Switched on, switched off and left blank: the setting must make no difference to this
    // layout's receipt.
    for (const char* pede : {"1", "0", ""}) {
        TboTitulo t;
        PreencherParaImpressao(t, "104");
        t.Cedente.LinhaDigitavelRecibPagador = pede;
        TBoleto104 r;
        t.PreencherBoleto104(r);
        const auto barras = t.CodigoBarra();
        // Checks the typeable line against the barcode number first, so that the caption is then
        // compared with a line known to fit its code.
        ASSERT_TRUE(slips::LinhaConfere(barras->LinhaDigitavel(), barras->Codigo));
        EXPECT_EQ(r.Rotulo("txtLinhaDigitavel4").Caption, barras->LinhaDigitavel()) << pede;
        EXPECT_TRUE(r.Rotulo("lblReciboSacado").Visible);
        EXPECT_FALSE(r.Existe("txtLinhaDigitavel"));
        EXPECT_FALSE(r.Existe("lblReciboPagador"));
    }
}

// The printed key must come from the slip's own barcode, whatever ChaveASBACE held before the
// fill. The third row presets 25 nines to prove it, and the second shows that the receipt's line
// setting does not matter either.
TEST_F(OutrosLayouts, BanestesPrintsTheKeyOfTheSlipBeingPrinted) {
    struct Caso {
        const char* caso;
        const char* linhaNoRecibo;
        const char* chaveAntes;
    };
    const Caso casos[] = {
        {"fresh title", "0", ""},
        {"typeable line on the receipt", "1", ""},
        {"a key set by hand that is not the slip's", "0", "9999999999999999999999999"},
    };
    for (const Caso& c : casos) {
        TboTitulo t;
        PreencherParaImpressao(t, "021");
        t.ImprimeFichaRegistro = tSim;
        t.Cedente.LinhaDigitavelRecibPagador = c.linhaNoRecibo;
        t.ChaveASBACE = c.chaveAntes;
        TBoleto021 r;
        t.PreencherBoleto021(r);
        // The key is the barcode's free field, positions 20 to 44.
        TboTitulo copia;
        // The expected key comes from a second title with the same data that never goes through
        // the fill. Neither the preset key nor anything the fill writes to t can therefore leak
        // into the expectation.
        PreencherParaImpressao(copia, "021");
        // Position 20 is index 19, and a 44-digit code leaves 44 - 19 = 25 digits from there, the
        // size asserted next.
        const std::string chave = copia.CodigoBarra()->Codigo.substr(19);
        ASSERT_EQ(chave.size(), 25u);
        for (const char* linha : {"txtChaveASBACE1", "txtChaveASBACE2", "txtChaveASBACE3"})
            EXPECT_EQ(r.Rotulo(linha).Caption, "CHAVE ASBACE: " + chave) << c.caso << " " << linha;
    }
}

TEST_F(OutrosLayouts, BanestesHasFixedLogosNoNamesNoQrCodeAndNoAddressInTheCompensationPart) {
    TboTitulo t;
    PreencherParaImpressao(t, "021");
    AmbasAsPartes(t);
    t.EmissaoQrCode.Gerar = 1;
    t.QRCodePix.QrCode = "00020126580014br.gov.bcb.pix";
    TBoleto021 r;
    t.PreencherBoleto021(r);
    for (const char* logo :
         {"imgNomeBancoEntregaBanestes", "imgNomeBancoBanestes1", "imgNomeBancoBanestes2", "imgNomeBancoBanestes3"})
        EXPECT_FALSE(r.Imagem(logo).Picture.isNull()) << logo;
    // This image exists in the layout, but the fill must leave it without a picture.
    EXPECT_TRUE(r.Imagem("imgNomebancoFibra2").Picture.isNull());
    for (const char* parte : kPartes) EXPECT_FALSE(r.Existe(std::string("txtNomeBanco") + parte)) << parte;
    for (const char* sufixo : {"", "2", "3"}) {
        const std::string s = sufixo;
        EXPECT_FALSE(r.Existe("ImgQRCode" + s));
        EXPECT_NEAR(r.Memo("txtInstrucoes" + s).Width, Px(502), 1e-9);
        EXPECT_EQ(r.Memo("txtInstrucoes" + s).TextFont.Size, 7);
    }
    // The memo of the receipt is one pixel higher than that of the compensation part, so the two
    // heights are checked apart and not in the loop.
    EXPECT_NEAR(r.Memo("txtInstrucoes").Height, Px(96), 1e-9);
    EXPECT_NEAR(r.Memo("txtInstrucoes3").Height, Px(95), 1e-9);
    // The address shows in the receipt and the registration copy only.
    EXPECT_TRUE(r.Rotulo("txtEnderecoCedente").Visible);
    EXPECT_TRUE(r.Rotulo("txtEnderecoCedente2").Visible);
    // Hidden and also empty: the caption check makes sure that the address is not merely out of
    // sight.
    EXPECT_FALSE(r.Rotulo("txtEnderecoCedente3").Visible);
    EXPECT_EQ(r.Rotulo("txtEnderecoCedente3").Caption, "");
    // With the address gone, the name sits 11 pixels below its caption, 72 against 61. In the
    // receipt, checked last, the name itself stands at 61.
    EXPECT_NEAR(r.Rotulo("txtNomeCedente3").Top, Px(72), 1e-9);
    EXPECT_NEAR(r.Rotulo("txtNomeCedente3").Left, Px(8), 1e-9);
    EXPECT_NEAR(r.Rotulo("lblNomeCedente3").Top, Px(61), 1e-9);
    EXPECT_NEAR(r.Rotulo("txtNomeCedente").Top, Px(61), 1e-9);
}

TEST_F(OutrosLayouts, SemRegistroHeaderAndParts) {
    TboTitulo t;
    PreencherParaImpressao(t, "399");
    // AmbasAsPartes is left out here, so the title keeps its own settings for the two optional
    // parts and both bands must end up hidden.
    t.CobrancaRegistrada = 0;
    TBoletoSemRegistro r;
    t.PreencherBoletoSemRegistro(r);
    EXPECT_EQ(r.Name, "Cobrança - NF-4711 - HSBC - Sacado: Açougue São João");
    EXPECT_FALSE(r.QRBandComprovanteEntrega().Visible);
    EXPECT_FALSE(r.QRFichaRegistro().Visible);
    EXPECT_FALSE(r.Imagem("imgNomeBanco03").Picture.isNull());
    EXPECT_TRUE(r.Imagem("imgNomeBancoReal3").Picture.isNull());
    // The fixed logo has to cover the bank's name, which is still filled in as text, while the
    // general logo imgNomeBanco3 is hidden.
    EXPECT_TRUE(NaFrente(r.bandDetalhe(), r.Imagem("imgNomeBanco03"), r.Rotulo("txtNomeBanco3")));
    EXPECT_FALSE(r.Imagem("imgNomeBanco3").Visible);
    EXPECT_EQ(r.Rotulo("QRLabel5").Caption, "CNR - COBRANÇA NÃO REGISTRADA");
    EXPECT_EQ(r.Rotulo("lblReciboSacado").Caption, "Recibo do Sacado");
    const report::Document doc = r.Prepare();
    ASSERT_EQ(doc.PageCount(), 1);
    // TopMm * 96 / 25.4 turns millimetres into pixels at 96 per inch. The band is expected at 19 +
    // 388 = 407 pixels, about 107.7 mm, and the tolerance of half a pixel absorbs rounding.
    EXPECT_NEAR(doc.FindBand("bandDetalhe")->TopMm * 96 / 25.4, 19 + 388, 0.5);
}

TEST_F(OutrosLayouts, InvalidNossoNumeroInEveryLayout) {
    struct Caso {
        const char* banco;
        int registrada;
    };
    for (const Caso& c : {Caso{"104", 1}, Caso{"021", 1}, Caso{"399", 0}}) {
        TboTitulo t;
        PreencherParaImpressao(t, c.banco);
        t.CobrancaRegistrada = c.registrada;
        // Not blank, but nothing except zeros, which the fill must reject just the same and quote
        // in its message.
        t.NossoNumero = "000";
        // Each branch builds its own layout, since the three fill methods take different types.
        // Bank 399 is the only row with registrada 0, so that test alone picks its layout.
        auto preencher = [&] {
            if (c.registrada == 0) {
                TBoletoSemRegistro r;
                t.PreencherBoletoSemRegistro(r);
            } else if (std::string(c.banco) == "104") {
                TBoleto104 r;
                t.PreencherBoleto104(r);
            } else {
                TBoleto021 r;
                t.PreencherBoleto021(r);
            }
        };
        // A try block instead of EXPECT_THROW, because the exact message matters too. ADD_FAILURE
        // is reached only if the fill returns normally; an exception of another type passes the
        // handler and GoogleTest reports it as a failure.
        try {
            preencher();
            ADD_FAILURE() << c.banco;
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(std::string(e.what()), "Nosso Número em branco ou Inválido (000)!") << c.banco;
        }
    }
}

TEST_F(OutrosLayouts, ModuloHsbc) {
    TboTitulo t;
    struct Caso {
        const char* a;
        const char* b;
        const char* c;
        const char* soma;
    };
    // Adds three numbers written with a decimal comma and returns text without needless zeros: 1,5
    // + 2,5 + 0 gives "4", and 0,25 - 1 + 2 gives "1,25". Blanks around a number are accepted, as
    // in " 2 ".
    const Caso casos[] = {{"1", "2", "3", "6"}, {"1,5", "2,5", "0", "4"}, {"0,25", "-1", " 2 ", "1,25"}};
    for (const Caso& c : casos) EXPECT_EQ(t.ModuloHsbc(c.a, c.b, c.c), c.soma) << c.a << " " << c.b << " " << c.c;
    // Letters, a trailing letter, an empty text and a decimal point must all be refused, in
    // whichever argument they stand. Only the first element spells out std::tuple; the braces
    // after it convert to the type deduced from it.
    for (const auto& [a, b, c] : {std::tuple{"x", "1", "2"}, {"1", "2a", "3"}, {"1", "2", ""}, {"1.5", "0", "0"}})
        EXPECT_THROW(t.ModuloHsbc(a, b, c), rtl::EConvertError) << a << " " << b << " " << c;
}
