// The text report of a collection.
#include <gtest/gtest.h>

#include "CnabFixture.h"
#include "boleto/Cobranca.h"
#include "boleto/Inicializacao.h"
#include "platform/rtl/Exceptions.h"
#include "support/Golden.h"

using namespace boleto;

namespace {

// A return as the bank reports it, a remittance title and a bare one.
void Demonstracao(TboCobranca& c) {
    // The time of 14:30:05 takes the report's date line through its other case:
    // HeaderDateShowsNoTimeAtMidnight below covers a date at midnight, where only the day is
    // printed.
    c.NomeArquivo = "CB010301.RET";
    c.NumeroArquivo = 7;
    c.DataArquivo = rtl::EncodeDateTime(2025, 3, 1, 14, 30, 5);
    c.LayoutArquivo = laCNAB400;
    c.TipoMovimento = tmRetorno;

    TboTitulo t;
    cnabtest::PreencherTitulo(t, "341");
    t.DataMoraJuros = rtl::EncodeDate(2025, 3, 11);
    t.DataAbatimento = rtl::EncodeDate(2025, 3, 8);
    t.Instrucoes.Add("Não receber após 30 dias do vencimento.");
    t.Instrucoes.Add("Juros de 0,41 ao dia.");
    c.Titulos.Add(t);
    // A copy in a collection does not carry the switch; it is set on the item.
    c.Titulos.Items(0).Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;

    TboTitulo r;
    cnabtest::PreencherTitulo(r, "341");
    r.TipoOcorrencia = toRetornoLiquidado;
    r.MotivoRejeicaoComando = "021";
    // Zero means no date. This title therefore takes the undated form of the discount line, which
    // DiscountWithAndWithoutADate below checks on its own.
    r.DataDesconto = 0;
    r.DataOcorrencia = rtl::EncodeDate(2025, 3, 10);
    r.DataCredito = rtl::EncodeDate(2025, 3, 11);
    // FromRaw counts ten-thousandths of a real: 25000 is 2,50, 1000 is 0,10 and 3000 is 0,30.
    // Currency(1) counts whole reais and is 1,00.
    r.ValorDespesaCobranca = rtl::Currency::FromRaw(25000);
    r.ValorIOF = rtl::Currency::FromRaw(1000);
    r.ValorOutrosCreditos = rtl::Currency(1);
    r.ValorOutrasDespesas = rtl::Currency::FromRaw(3000);
    r.DataProtesto = rtl::EncodeDate(2025, 3, 20);
    r.DataBaixa = rtl::EncodeDate(2025, 4, 9);
    // An assignor of type tiOutro without a code, and a payer without a complement and with a
    // postal code of four digits, take the report through incomplete data.
    r.Cedente.TipoInscricao = tiOutro;
    r.Cedente.CodigoCedente = "";
    r.Cedente.DigitoCodigoCedente = "";
    r.Sacado.TipoInscricao = tiPessoaJuridica;
    r.Sacado.Nome = "Mercado Central Ltda.";
    r.Sacado.NumeroCPFCGC = "44555666000110";
    r.Sacado.Endereco.Complemento = "";
    r.Sacado.Endereco.CEP = "7885";
    // The payer's account gets a bank other than the 341 the title was filled for. The code must
    // be one that has a bank class: 999 has none and stops the report in the last test.
    r.Sacado.ContaBancaria.Banco.SetCodigo("104");
    r.Sacado.ContaBancaria.CodigoAgencia = " 1234 ";
    r.Sacado.ContaBancaria.NumeroConta = "99887";
    r.Sacado.ContaBancaria.DigitoConta = "0";
    c.Titulos.Add(r);

    // Nothing is filled in here beyond an occurrence without a text of its own, interest of 0,50
    // and a discount of -1,00, so the report meets default values and a negative amount.
    TboTitulo vazio;
    vazio.TipoOcorrencia = toRetornoLiquidadoEmCartorio;
    vazio.ValorMoraJuros = rtl::Currency::FromRaw(5000);
    vazio.ValorDesconto = rtl::Currency::FromRaw(-10000);
    c.Titulos.Add(vazio);
}

TEST(RelatorioCobranca, ReportOfADemoCollection) {
    // The tests here that give an account a bank call Inicializar first; those with bare titles or
    // none do without it.
    Inicializar();
    TboCobranca c;
    Demonstracao(c);
    const std::string texto = c.Relatorio().Text();
    // The golden file fixes the whole text, so a deliberate change to any report line needs that
    // file updated too. The two searches below hold whatever the golden file says.
    testsupport::ExpectGoldenFile(testsupport::GoldenPath("boleto", "relatorio_cobranca.txt"), texto);
    // People read CPF and CNPJ with their punctuation.
    EXPECT_NE(texto.find(" Nome / CPF      : João da Silva / 123.456.789-01\r\n"), std::string::npos);
    EXPECT_NE(texto.find(" Nome / CNPJ     : Frigorífico Vorla S.A. / 11.222.333/0001-81\r\n"), std::string::npos);
}

TEST(RelatorioCobranca, HeaderDateShowsNoTimeAtMidnight) {
    TboCobranca c;
    c.DataArquivo = rtl::EncodeDate(2025, 3, 1);
    c.LayoutArquivo = laOutro;
    c.TipoMovimento = tmRemessaTeste;
    const rtl::TStringList r = c.GerarRelatorio();
    // A collection without titles still gives nine header lines, 0 to 8. The assertion also guards
    // the indexes read below.
    ASSERT_EQ(r.Count(), 9);
    EXPECT_EQ(r[4], "Data do arquivo  : 01/03/2025");
    EXPECT_EQ(r[5], "Layout do arquivo: Outro");
    EXPECT_EQ(r[6], "Tipo de movimento: Remessa - Teste");
}

TEST(RelatorioCobranca, OccurrenceLines) {
    // A null text means that the report must fall back to its line for an unidentified occurrence.
    const std::pair<TTipoOcorrencia, const char*> casos[] = {
        // clang-format off
        {toRemessaRegistrar, "Registrar o título no banco"},
        {toRemessaOutrasOcorrencias, "Outras ocorrências de remessa"},
        {toRetornoRegistroConfirmado, "Registro do título foi confirmado"},
        {toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "Recebimento instrução para alterar endereço do sacado"},
        {toRetornoRecebimentoInstrucaoDispensarJuros, "Recebimento de instrucão para dispensar juros"},
        {toRetornoDebitoTarifas, "Débito de tarifas"},
        {toRetornoOutrasOcorrencias, "Outra ocorrência de retorno"},
        // The members without a text of their own.
        {toRemessaAlterarNumeroControle, nullptr}, {toRetornoLiquidadoEmCartorio, nullptr},
        {toRetornoLiquidadoParcialmente, nullptr}, {toRetornoLiquidadoSaldoRestante, nullptr},
        {toRetornoLiquidadoSemRegistro, nullptr}, {toRetornoLiquidadoPorConta, nullptr},
        {toRetornoBaixaSolicitada, nullptr}, {toRetornoBaixadoPorDevolucao, nullptr},
        {toRetornoBaixadoFrancoPagamento, nullptr}, {toRetornoBaixaPorProtesto, nullptr},
        {toRetornoAlteracaoDadosNovaEntrada, nullptr}, {toRetornoAlteracaoDadosBaixa, nullptr},
        {toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, nullptr}, {toRetornoDebitoCustasAntecipadas, nullptr},
        {toRetornoCustasCartorioDistribuidor, nullptr}, {toRetornoCustasEdital, nullptr},
        {toRetornoAcertoDepositaria, nullptr},
        // clang-format on
    };
    // A new collection for each case keeps its title the first one, right after the nine header
    // lines: index 9 opens the title's block and index 10 is its occurrence line.
    for (const auto& [o, texto] : casos) {
        TboCobranca c;
        TboTitulo t;
        t.TipoOcorrencia = o;
        c.Titulos.Add(t);
        const rtl::TStringList r = c.GerarRelatorio();
        EXPECT_EQ(r[10], std::string("Tipo ocorrência  : ") + (texto ? texto : "Outra ocorrência não identificada"))
            << o;
    }
}

TEST(RelatorioCobranca, DiscountWithAndWithoutADate) {
    TboCobranca c;
    TboTitulo t;
    t.ValorDesconto = rtl::Currency(5);
    t.DataDesconto = rtl::EncodeDate(2025, 3, 10);
    c.Titulos.Add(t);
    // The same variable is added twice. Both searches below can succeed only if the first title
    // kept its date, so the collection must hold copies.
    t.DataDesconto = 0;
    c.Titulos.Add(t);
    const std::string texto = c.GerarRelatorio().Text();
    EXPECT_NE(texto.find("Desconto até     : 10/03/2025\r\nVr. desconto/dia : 5,00\r\n"), std::string::npos);
    EXPECT_NE(texto.find("Valor desconto   : 5,00\r\n"), std::string::npos);
    EXPECT_EQ(texto.find("Valor do crédito"), std::string::npos) << "only titles with a credit date";
}

TEST(RelatorioCobranca, AccountOfABankWithoutClassStopsTheReport) {
    Inicializar();
    TboCobranca c;
    TboTitulo t;
    // Setting the code is outside the try block: an unknown bank is accepted here and refused only
    // once the report needs it.
    t.Sacado.ContaBancaria.Banco.SetCodigo("999");
    c.Titulos.Add(t);
    try {
        c.GerarRelatorio();
        // Reached only if the report did not throw; FAIL then ends the test.
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "O banco 999 não está disponível");
    }
}

}  // namespace
