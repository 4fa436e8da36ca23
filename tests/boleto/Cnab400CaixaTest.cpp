// CNAB 400 remittance and return files of bank 104.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

#include "CnabFixture.h"
#include "boleto/BancoRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/Inicializacao.h"
#include "boleto/cnab/Caixa400.h"
#include "platform/rtl/Exceptions.h"
#include "support/TestPaths.h"

using namespace boleto;
using cnabtest::B;
using cnabtest::CampoEsperado;
using cnabtest::Esq;
using cnabtest::Linha;
using cnabtest::Linhas;
using cnabtest::Mensagem;
using cnabtest::Retorno400;
using cnabtest::Trecho;
using cnabtest::Z;

namespace {

// The records of the fixture title, collection number 7 of 2025-03-01. The
// nosso número's digit (of 00000000012345678) is 9.
const std::vector<CampoEsperado> kHeader = {
    // clang-format off
    {1, 11, "01REMESSA01"},     {12, 15, Esq("COBRANCA", 15)},
    {27, 4, "0057"},            {31, 11, "00000012345"},
    {42, 1, "6"},               {43, 4, B(4)},
    {47, 30, Esq("FRIGORIFICO VORLA S.A.", 30)}, {77, 3, "104"},
    {80, 15, "C ECON FEDERAL "}, {95, 6, "010325"},
    {101, 289, B(289)},         {390, 5, "00007"},
    {395, 6, "000001"},
    // clang-format on
};

// Agency and account are narrower than in the 240 layout: four and eleven digits against five and
// twelve. Dates have two digits for the year. The nosso número takes ten digits at 63 and its
// check digit stands apart at 73. The 58 zeros at 161 cover the places of interest, discount and
// abatement, which stay zero although the fixture title has all three.
const std::vector<CampoEsperado> kDetalhe = {
    {1, 1, "1"},
    {2, 2, "02"},
    {4, 14, "11222333000181"},
    {18, 4, "0057"},
    {22, 11, "00000012345"},
    {33, 1, "6"},
    {34, 2, B(2)},
    {36, 2, "00"},
    {38, 25, Esq("NF-1001/1", 25)},
    {63, 10, "0012345678"},
    {73, 1, "9"},
    {74, 3, B(3)},
    {77, 30, B(30)},
    {107, 2, "14"},
    {109, 2, "01"},
    {111, 10, Esq("NF-1001/1", 10)},
    {121, 6, "100325"},
    {127, 13, "0000000123456"},
    {140, 3, "104"},
    {143, 5, Z(5)},
    {148, 2, "09"},
    {150, 1, "N"},
    {151, 6, "200225"},
    {157, 4, B(4)},
    {161, 58, Z(58)},
    {219, 2, "01"},
    {221, 14, "00012345678901"},
    {235, 40, Esq("JOAO DA SILVA", 40)},
    {275, 40, Esq("RUA DAS FLORES 100 APTO 3", 40)},
    {315, 12, Esq("CENTRO", 12)},
    {327, 8, "78850000"},
    {335, 15, Esq("CAMPO VERDE", 15)},
    {350, 2, "MT"},
    {352, 16, Z(16)},
    {368, 22, B(22)},
    {390, 4, "0000"},
    {394, 1, "1"},
    {395, 6, "000002"},
};

// The last field numbers the records of the file from 1, so after the header and one detail the
// trailer is 3.
const std::vector<CampoEsperado> kTrailer = {{1, 1, "9"}, {2, 393, B(393)}, {395, 6, "000003"}};

class Caixa400 : public ::testing::Test {
protected:
    void SetUp() override { Inicializar(); }

    // Bank 104's wallets have two digits.
    static void Colecao(TboCobranca& c, int n = 1, const std::function<void(TboTitulo&)>& ajuste = {}) {
        // The wallet is set before the test's adjustment, which can therefore replace it. The seu
        // número stays NF-1001/1, since this layout writes it as text and needs no digits.
        cnabtest::Colecao(c, "104", laCNAB400, n, [&](TboTitulo& t) {
            t.Carteira = "14";
            if (ajuste) ajuste(t);
        });
    }
    static rtl::TStringList Remessa(TboCobranca& c) { return cnabtest::Remessa(c); }
};

// The lists are given in the order of the file. This layout has one record for each title and no
// batch records, so one title makes three lines.
TEST_F(Caixa400, RemittanceRecordsCarryEachFieldAtItsPosition) {
    QTemporaryDir dir;
    TboCobranca c;
    Colecao(c);
    cnabtest::ConfereRemessa(c, dir.filePath("caixa400.rem").toStdString(), 400, {&kHeader, &kDetalhe, &kTrailer});
}

TEST_F(Caixa400, DetailFields) {
    // inicio is the 1-based position in the detail record, and the length of esperado sets how
    // many characters are compared.
    struct Caso {
        const char* caso;
        std::function<void(TboTitulo&)> ajuste;
        int inicio;
        std::string esperado;
    };
    // Text is put in upper case, stripped of accents and cut to its field. The two instructions
    // give 16 characters, two blanks and the first 12 of the second, 30 in all. Of a nosso número
    // with 17 digits the last ten are kept, as those in front are zeros. Species and acceptance,
    // compared together at 148, remain 09 and N whatever the title says.
    const Caso casos[] = {
        {"two instruction lines joined by two blanks and cut to 30",
         [](TboTitulo& t) {
             t.Instrucoes.Add("Não receber após");
             t.Instrucoes.Add("30 dias do vencimento");
         },
         77, "NAO RECEBER APOS  30 DIAS DO V"},
        {"one short instruction", [](TboTitulo& t) { t.Instrucoes.Add("Protestar"); }, 77, Esq("PROTESTAR", 30)},
        {"species, acceptance and instruction stay constant",
         [](TboTitulo& t) {
             t.EspecieDocumento = edCheque;
             t.AceiteDocumento = adSim;
         },
         109, "01"},
        {"species constant", [](TboTitulo& t) { t.EspecieDocumento = edRecibo; }, 148, "09N"},
        {"zeros in front of a nosso número beyond ten", [](TboTitulo& t) { t.NossoNumero = "00000000000000101"; }, 63,
         "0000000101"},
        {"the nosso número's digit", [](TboTitulo& t) { t.NossoNumero = "8036491725"; }, 73, "1"},
        {"payer's name of forty", [](TboTitulo& t) { t.Sacado.Nome = "Distribuidora de Carnes do Vale do Araguaia"; },
         235, "DISTRIBUIDORA DE CARNES DO VALE DO ARAGU"},
        {"interest, discount and abatement are not written", [](TboTitulo& t) { t.ValorIOF = rtl::Currency(3); }, 161,
         Z(58)},
    };
    for (const auto& caso : casos) {
        TboCobranca c;
        Colecao(c, 1, caso.ajuste);
        const rtl::TStringList l = Remessa(c);
        ASSERT_EQ(l[1].size(), 400u) << caso.caso;
        // The detail is the second line, after the header. Position 148 is read at offset 147.
        EXPECT_EQ(l[1].substr(static_cast<std::size_t>(caso.inicio - 1), caso.esperado.size()), caso.esperado)
            << caso.caso;
    }

    TboCobranca tres;
    Colecao(tres, 3);
    const rtl::TStringList l = Remessa(tres);
    ASSERT_EQ(l.Count(), 5);
    // Offset 394 reaches the six digits that end the record. The third title is the fourth record
    // and the trailer the fifth.
    EXPECT_EQ(l[3].substr(394), "000004");
    EXPECT_EQ(l[4].substr(394), "000005");
}

TEST_F(Caixa400, OnlyRegistrationIsSent) {
    // Three instructions that the 240 layout does send are refused here, so a caller that needs
    // them has to use that layout.
    for (TTipoOcorrencia o : {toRemessaBaixar, toRemessaAlterarVencimento, toRemessaProtestar}) {
        TboCobranca c;
        Colecao(c);
        TboTitulo t;
        cnabtest::PreencherTitulo(t, "104");
        t.Carteira = "14";
        // A number of its own for the second title shows that the message names the title at fault
        // and not the first one.
        t.NossoNumero = "555";
        t.TipoOcorrencia = o;
        c.Titulos.Add(t);
        rtl::TStringList linhas;
        EXPECT_EQ(Mensagem([&] { GerarRemessaDoBanco("104", c, linhas); }),
                  "Ocorrência inválida em remessa - Nosso número: 555 / Seu número: NF-1001/1")
            << o;
        EXPECT_EQ(linhas.Count(), 2) << "the header and the first detail stay";
    }

    // A title of another bank, again in second place, is refused the same way. The message names
    // the bank but not the title, unlike the one in the 240 layout.
    TboCobranca c;
    Colecao(c);
    TboTitulo t;
    cnabtest::PreencherTitulo(t, "341");
    c.Titulos.Add(t);
    rtl::TStringList linhas;
    EXPECT_EQ(Mensagem([&] { GerarRemessaDoBanco("104", c, linhas); }),
              "Titulo não pertence ao banco 104 - Caixa Econ. Federal");
    EXPECT_EQ(linhas.Count(), 2);
}

// Only the bank can be chosen, for the test that refuses another bank's file. There is no batch
// header in this layout, so the file date at 95 and the collection number at 390 are in this
// record.
std::string HeaderRetorno(const std::string& banco = "104") {
    return Linha(400, {{1, "02RETORNO01COBRANCA"},
                       {47, "FRIGORIFICO VORLA S.A."},
                       {77, banco},
                       {80, "C ECON FEDERAL"},
                       {95, "010325"},
                       {390, "00007"},
                       {395, "000001"}});
}

std::string DetalheRetorno(std::vector<Trecho> alteracoes = {}) {
    // The return detail has its own positions, which aren't those of the remittance: the title's
    // value is at 153, not 127. Amounts have 13 digits, and the occurrence at 80 has three,
    // against two in the 240 layout.
    std::vector<Trecho> d = {
        // clang-format off
        {1, "1"},   {2, "02"},  {4, "11222333000181"}, {18, "0057"}, {22, "00000012345"}, {33, "6"},
        {38, "NF-1001/1"},      {63, "1400000101"},    {80, "021"},  {107, "14"},
        {153, "0000000123456"}, {176, "0000000000250"}, {215, "0000000000010"}, {228, "0000000000500"},
        {241, "0000000001234"}, {267, "0000000000041"}, {280, "0000000000100"}, {294, "110325"},
        {325, "JOAO DA SILVA"}, {395, "000002"},
        // clang-format on
    };
    // Added last so that they replace the default text at the same position.
    d.insert(d.end(), alteracoes.begin(), alteracoes.end());
    return Linha(400, d);
}

std::string Trailer() { return Linha(400, {{1, "9"}, {395, "000003"}}); }

TEST_F(Caixa400, ReturnDetailFillsATitle) {
    TboCobranca c;
    ASSERT_TRUE(LerRetornoDoBanco("104", c, Retorno400({HeaderRetorno(), DetalheRetorno(), Trailer()})));
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.DataArquivo, rtl::EncodeDate(2025, 3, 1));
    EXPECT_EQ(c.NumeroArquivo, 7);
    ASSERT_EQ(c.Titulos.Count(), 1);
    const TboTitulo& t = c.Titulos.Items(0);
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente.NumeroCPFCGC, "11222333000181");
    EXPECT_EQ(t.Cedente.Nome, "FRIGORIFICO VORLA S.A.");
    // The collection starts empty, so a field that the reader leaves alone still has its default,
    // which this line and the payer's inscription type below make visible.
    EXPECT_EQ(t.Cedente.CodigoCedente, "") << "not read";
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), "104");
    EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, "0057");
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, "00000012345");
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, "6");
    // Kept with the blanks that fill its 25 positions, so a caller has to trim it before looking
    // up a document.
    EXPECT_EQ(t.SeuNumero, Esq("NF-1001/1", 25));
    EXPECT_EQ(t.NossoNumero, "1400000101");
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    // This layout has no separate field for the reason: the three digits of the occurrence are
    // kept as they stand, for a paid title too.
    EXPECT_EQ(t.MotivoRejeicaoComando, "021");
    EXPECT_EQ(t.Carteira, "14");
    EXPECT_EQ(t.ValorDocumento, rtl::Currency::FromRaw(12345600));
    EXPECT_EQ(t.ValorDespesaCobranca, rtl::Currency::FromRaw(25000));
    EXPECT_EQ(t.ValorIOF, rtl::Currency::FromRaw(1000));
    EXPECT_EQ(t.ValorAbatimento, rtl::Currency(5));
    EXPECT_EQ(t.ValorDesconto, rtl::Currency::FromRaw(123400));
    EXPECT_EQ(t.ValorMoraJuros, rtl::Currency::FromRaw(4100));
    EXPECT_EQ(t.ValorOutrosCreditos, rtl::Currency(1));
    EXPECT_EQ(t.DataCredito, rtl::EncodeDate(2025, 3, 11));
    // The name is left at its full 30 positions, whereas the 240 reader removes the blanks.
    EXPECT_EQ(t.Sacado.Nome, Esq("JOAO DA SILVA", 30));
    EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaFisica) << "not read";
}

TEST_F(Caixa400, ReturnOccurrencesAndDates) {
    struct Caso {
        const char* codigo;
        TTipoOcorrencia ocorrencia;
    };
    // Several codes share one meaning: 002 and 024 are written off, 012 and 030 changed data, 021
    // and 022 paid. Codes without an entry, such as 013 and 100, become other occurrences and
    // don't fail the read.
    const Caso casos[] = {
        // clang-format off
        {"001", toRetornoRegistroConfirmado}, {"002", toRetornoBaixado}, {"024", toRetornoBaixado},
        {"003", toRetornoAbatimentoConcedido}, {"005", toRetornoVencimentoAlterado}, {"012", toRetornoDadosAlterados},
        {"030", toRetornoDadosAlterados}, {"020", toRetornoTituloEmSer}, {"021", toRetornoLiquidado},
        {"022", toRetornoLiquidado}, {"027", toRetornoProtestoSustado}, {"029", toRetornoProtestoOuSustacaoEstornado},
        {"032", toRetornoDebitoTarifas}, {"033", toRetornoBaixaOuLiquidacaoEstornada},
        {"099", toRetornoRegistroRecusado}, {"013", toRetornoOutrasOcorrencias}, {"100", toRetornoOutrasOcorrencias},
        // clang-format on
    };
    for (const auto& caso : casos) {
        TboCobranca c;
        LerRetornoDoBanco("104", c, Retorno400({HeaderRetorno(), DetalheRetorno({{80, caso.codigo}}), Trailer()}));
        ASSERT_EQ(c.Titulos.Count(), 1);
        EXPECT_EQ(c.Titulos.Items(0).TipoOcorrencia, caso.ocorrencia) << caso.codigo;
        // The raw code is kept because the occurrence alone can't tell 021 from 022.
        EXPECT_EQ(c.Titulos.Items(0).MotivoRejeicaoComando, caso.codigo);
    }
    // Zeros and blanks both mean that there is no credit date. Other text must be a real date, or
    // the read is refused as below.
    for (const char* semData : {"000000", "      "}) {
        TboCobranca c;
        LerRetornoDoBanco("104", c, Retorno400({HeaderRetorno(), DetalheRetorno({{294, semData}}), Trailer()}));
        ASSERT_EQ(c.Titulos.Count(), 1);
        EXPECT_EQ(c.Titulos.Items(0).DataCredito, 0) << "'" << semData << "'";
    }
    TboCobranca c;
    // The second detail has 31 February as its credit date. The first one is good and would have
    // given a title by itself.
    EXPECT_THROW(
        LerRetornoDoBanco(
            "104", c, Retorno400({HeaderRetorno(), DetalheRetorno(), DetalheRetorno({{294, "310225"}}), Trailer()})),
        rtl::EConvertError);
    EXPECT_EQ(c.Titulos.Count(), 0) << "a refused return keeps not even the title before";
}

TEST_F(Caixa400, ReturnRefusalsInTheirOrder) {
    TboCobranca c;
    c.NomeArquivo = "/tmp/caixa.ret";
    // A remittance header that also names another bank. The message about the layout shows that
    // the kind of file is checked before the bank.
    const std::string remessa = Linha(400, {{1, "01REMESSA01COBRANCA"}, {77, "341"}});
    EXPECT_EQ(Mensagem([&] {
                  LerRetornoDoBanco("104", c, Retorno400({remessa, DetalheRetorno(), Trailer()}));
              }),
              "/tmp/caixa.ret não é um arquivo de retorno de cobrança com layout CNAB400");
    EXPECT_EQ(Mensagem([&] {
                  // Now only the bank is wrong, so the second check is the one that answers.
                  LerRetornoDoBanco("104", c, Retorno400({HeaderRetorno("341"), DetalheRetorno(), Trailer()}));
              }),
              "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal");
    EXPECT_EQ(Mensagem([&] {
                  // Called directly, since the published routine would send lines of 240 to the
                  // other reader and this check would not be reached.
                  cnab::caixa400::LerRetorno({"104", "Caixa Econ. Federal"}, c, Linhas({B(240), B(240), B(240)}));
              }),
              "Tamanho de registro diferente de 400 bytes. Tamanho = 240 bytes");
    // The same collection has been through two refused reads by now, and the wrong line size still
    // leaves it with laOutro.
    EXPECT_EQ(c.LayoutArquivo, laOutro);
    EXPECT_EQ(Mensagem([&] {
                  cnab::caixa400::LerRetorno({"104", "Caixa Econ. Federal"}, c, rtl::TStringList());
              }),
              "O retorno está vazio. Não há dados para processar");
}

TEST_F(Caixa400, SampleReturnFile) {
    TboCobranca c;
    c.NomeArquivo = testsupport::sourceDir() + "/tests/boleto/samples/retorno_104_400.ret";
    // Nothing but the file name is given: the bank and the 400 layout are found from the file's
    // own contents.
    ASSERT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos.Count(), 4);
    EXPECT_EQ(c.Titulos.Items(0).TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(c.Titulos.Items(2).TipoOcorrencia, toRetornoRegistroRecusado);
    EXPECT_EQ(c.Titulos.Items(1).DataCredito, 0);
    // A refused title was never paid, so it has no credit date either.
    EXPECT_EQ(c.Titulos.Items(2).DataCredito, 0);
}

}  // namespace
