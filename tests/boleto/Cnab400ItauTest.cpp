// CNAB 400 remittance and return files of banks 341 and 653.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

#include "CnabFixture.h"
#include "boleto/BancoRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/Inicializacao.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "support/TestPaths.h"

using namespace boleto;
using cnabtest::Linha;
using cnabtest::Mensagem;
using cnabtest::Trecho;

namespace {

using cnabtest::B;
using cnabtest::CampoEsperado;
using cnabtest::Esq;
using cnabtest::Linhas;
using cnabtest::Retorno400;
using cnabtest::Z;

// The records of the fixture title, field by field as the layout gives them.
const std::vector<CampoEsperado> kHeader = {
    // clang-format off
    {1, 11, "01REMESSA01"},   {12, 15, Esq("COBRANCA", 15)},
    {27, 4, "0057"},          {31, 2, "00"},
    {33, 5, "12345"},         {38, 1, "6"},
    {39, 8, B(8)},            {47, 30, Esq("FRIGORIFICO VORLA S.A.", 30)},
    {77, 3, "341"},           {80, 15, "BANCO ITAU S.A."},
    {95, 6, "010325"},        {101, 294, B(294)},
    {395, 6, "000001"},
    // clang-format on
};

// Each row gives a 1-based start, a width and the expected text, and the rows leave no gap: each
// start is the previous start plus its width (38 + 25 = 63), and the last row ends at 395 + 6 - 1
// = 400. A changed width therefore moves the rows after it. Amounts are 13 digits of cents, so
// 0000000123456 stands for 1234.56.
const std::vector<CampoEsperado> kDetalhe = {
    {1, 1, "1"},
    {2, 2, "02"},
    {4, 14, "11222333000181"},
    {18, 4, "0057"},
    {22, 2, "00"},
    {24, 5, "12345"},
    {29, 1, "6"},
    {30, 8, B(8)},
    {38, 25, Esq("NF-1001/1", 25)},
    {63, 8, "12345678"},
    {71, 13, Z(13)},
    {84, 3, "109"},
    {87, 21, B(21)},
    {108, 1, "I"},
    {109, 2, "01"},
    {111, 10, Esq("1001/1", 10)},
    {121, 6, "100325"},
    {127, 13, "0000000123456"},
    {140, 3, "341"},
    {143, 5, Z(5)},
    {148, 2, "01"},
    {150, 1, "A"},
    {151, 6, "200225"},
    {157, 4, B(4)},
    {161, 13, "0000000000041"},
    {174, 6, "050325"},
    {180, 13, "0000000001234"},
    {193, 13, Z(13)},
    {206, 13, "0000000000500"},
    {219, 2, "01"},
    {221, 14, "00012345678901"},
    {235, 30, Esq("JOAO DA SILVA", 30)},
    {265, 10, B(10)},
    {275, 40, Esq("RUA DAS FLORES 100 APTO 3", 40)},
    {315, 12, Esq("CENTRO", 12)},
    {327, 8, "78850000"},
    {335, 15, Esq("CAMPO VERDE", 15)},
    {350, 2, "MT"},
    {352, 43, B(43)},
    {395, 6, "000002"},
};

// The three rows cover 1 + 393 + 6 = 400 positions. The number 000003 holds just for a file of one
// title, where the trailer is the third record.
const std::vector<CampoEsperado> kTrailer = {{1, 1, "9"}, {2, 393, B(393)}, {395, 6, "000003"}};

// Shared base of the tests below. The static helpers fix the layout to laCNAB400, so a test names
// only the bank and, if it needs more than one, the number of titles.
class Itau400 : public ::testing::Test {
protected:
    // gtest calls this before each test, so in a run of several tests Inicializar is called again
    // in the same process and has to bear the repetition.
    void SetUp() override { Inicializar(); }

    // The call inside needs its cnabtest qualifier: within the class the plain name finds this
    // helper, which hides the one of the namespace.
    static void Colecao(TboCobranca& c, const std::string& banco, int n = 1) {
        cnabtest::Colecao(c, banco, laCNAB400, n);
    }
    static rtl::TStringList Remessa(TboCobranca& c) { return cnabtest::Remessa(c); }
};

// One title gives three lines: header, detail and trailer. The count is asserted first, because
// the three index accesses after it need those lines to exist.
TEST_F(Itau400, RemittanceRecordsCarryEachFieldAtItsPosition) {
    TboCobranca c;
    Colecao(c, "341");
    const rtl::TStringList linhas = Remessa(c);
    ASSERT_EQ(linhas.Count(), 3);
    cnabtest::ConfereRegistro("header", linhas[0], 400, kHeader);
    cnabtest::ConfereRegistro("detail", linhas[1], 400, kDetalhe);
    cnabtest::ConfereRegistro("trailer", linhas[2], 400, kTrailer);
}

TEST_F(Itau400, WrittenFileReadBackWithPythonHasEveryField) {
    // The directory and what was written into it are removed when this object goes out of scope,
    // so the check on the file has to finish within the test.
    QTemporaryDir dir;
    TboCobranca c;
    Colecao(c, "341");
    // The tables are passed in the order of the records in the file, one for each of its three
    // lines.
    cnabtest::ConfereRemessa(c, dir.filePath("CB010301.REM").toStdString(), 400, {&kHeader, &kDetalhe, &kTrailer});
}

// Three titles give five records, and the numbering runs through header, details and trailer
// without a restart.
TEST_F(Itau400, SequenceNumbersFollowTheTitles) {
    TboCobranca c;
    Colecao(c, "341", 3);
    const rtl::TStringList linhas = Remessa(c);
    ASSERT_EQ(linhas.Count(), 5);
    const char* sequencias[] = {"000001", "000002", "000003", "000004", "000005"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(linhas[i].size(), 400u);
        // Offset 394 is position 395. With no length given, substr runs to the end of the line, so
        // a line longer than 400 would fail here as well as on its size.
        EXPECT_EQ(linhas[i].substr(394), sequencias[i]);
    }
    // linhas[3] is the third title, since index 0 is the header. Its number is two above the
    // 12345678 of the first title, which shows that the details keep the order of the collection.
    EXPECT_EQ(linhas[3].substr(62, 8), "12345680");
    EXPECT_EQ(linhas[4].substr(0, 1), "9");
}

// One change to the standard title and the text it must produce. inicio is a 1-based position, and
// only as many characters as esperado holds are compared, so esperado has to be as long as the
// field for the whole field to be checked.
struct AjusteCase {
    const char* caso;
    std::function<void(TboTitulo&)> ajuste;
    int inicio;
    std::string esperado;
};

// Each case writes a file with a single altered title and looks at one field of its detail. The
// line length is checked too, because a value that overflows its field would push the later fields
// out of place.
TEST_F(Itau400, DetailFieldsFitTheirWidths) {
    // FromRaw counts ten-thousandths, so raw / 100 is cents: 101250 is 10.125, or 1012.5 cents,
    // written as 1013, and 9876500 is 987.65, written as 98765. The side that is cut or filled
    // depends on the field: a long nosso número keeps its last 8 digits and a long seu número its
    // first 25 characters, while a short postal code gets zeros on the right and a short state a
    // blank on the left.
    const AjusteCase casos[] = {
        {"nosso número of 12 digits whose first 4 are zeros", [](TboTitulo& t) { t.NossoNumero = "000056789012"; }, 63,
         "56789012"},
        {"seu número of 30 keeps its first 25", [](TboTitulo& t) { t.SeuNumero = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"; },
         38, "ABCDEFGHIJKLMNOPQRSTUVWXY"},
        {"accented capitals lose their accent", [](TboTitulo& t) { t.Sacado.Nome = "ÃNGELA CONCEIÇÃO"; }, 235,
         Esq("ANGELA CONCEICAO", 30)},
        {"no discount date", [](TboTitulo& t) { t.DataDesconto = 0; }, 174, "000000"},
        {"postal code of four digits", [](TboTitulo& t) { t.Sacado.Endereco.CEP = "1234"; }, 327, "12340000"},
        {"state of one letter", [](TboTitulo& t) { t.Sacado.Endereco.Estado = "M"; }, 350, " M"},
        {"not accepted", [](TboTitulo& t) { t.AceiteDocumento = adNao; }, 150, "N"},
        {"payer of other inscription", [](TboTitulo& t) { t.Sacado.TipoInscricao = tiOutro; }, 219, "03"},
        {"assignor with CPF", [](TboTitulo& t) { t.Cedente.TipoInscricao = tiPessoaFisica; }, 2, "01"},
        {"half a cent rounds up", [](TboTitulo& t) { t.ValorDocumento = rtl::Currency::FromRaw(101250); }, 127,
         "0000000001013"},
        {"interest", [](TboTitulo& t) { t.ValorMoraJuros = rtl::Currency::FromRaw(9876500); }, 161, "0000000098765"},
        {"IOF", [](TboTitulo& t) { t.ValorIOF = rtl::Currency::FromRaw(7700); }, 193, "0000000000077"},
        {"address without complement",
         [](TboTitulo& t) {
             // Both parts are emptied because the standard address, RUA DAS FLORES 100 APTO 3, has
             // text after the street. What must remain is the street alone, with only padding
             // behind it.
             t.Sacado.Endereco.Complemento = "";
             t.Sacado.Endereco.Numero = "";
         },
         275, Esq("RUA DAS FLORES", 40)},
        {"long city", [](TboTitulo& t) { t.Sacado.Endereco.Cidade = "São José dos Quatro Marcos"; }, 335,
         "SAO JOSE DOS QU"},
    };
    for (const auto& caso : casos) {
        // The collection and the title are new in each round, so a change made by one case can't
        // reach the next.
        TboCobranca c;
        TboTitulo t;
        cnabtest::PreencherTitulo(t, "341");
        caso.ajuste(t);
        c.Titulos.Add(t);
        const rtl::TStringList linhas = Remessa(c);
        ASSERT_EQ(linhas.Count(), 3) << caso.caso;
        EXPECT_EQ(linhas[1].size(), 400u) << caso.caso;
        // inicio counts from 1 and substr from 0, hence the subtraction: the field at 63 is read
        // from offset 62.
        EXPECT_EQ(linhas[1].substr(static_cast<std::size_t>(caso.inicio - 1), caso.esperado.size()), caso.esperado)
            << caso.caso;
    }
}

TEST_F(Itau400, InstructionAndSpeciesCodes) {
    const std::pair<TTipoOcorrencia, const char*> instrucoes[] = {
        // clang-format off
        {toRemessaRegistrar, "01"},         {toRemessaBaixar, "02"},
        {toRemessaConcederAbatimento, "04"}, {toRemessaCancelarAbatimento, "05"},
        {toRemessaAlterarVencimento, "06"}, {toRemessaAlterarNumeroControle, "08"},
        {toRemessaProtestar, "09"},         {toRemessaCancelarInstrucaoProtesto, "18"},
        {toRemessaDispensarJuros, "47"},
        // clang-format on
    };
    // Several species share a code, so the mapping can't be reversed: 01, 02 and 08 each stand for
    // two species here, and 99 for cheque, invoice and warrant.
    const std::pair<TEspecieDocumento, const char*> especies[] = {
        // clang-format off
        {edDuplicataMercantil, "01"}, {edDuplicataMercantialIndicacao, "01"}, {edNotaPromissoria, "02"},
        {edNotaPromissoriaRural, "02"}, {edNotaSeguro, "03"}, {edMensalidadeEscolar, "04"}, {edRecibo, "05"},
        {edContrato, "06"}, {edCosseguros, "07"}, {edDuplicataServico, "08"}, {edDuplicataServicoIndicacao, "08"},
        {edLetraCambio, "09"}, {edNotaDebito, "13"}, {edCheque, "99"}, {edFatura, "99"}, {edWarrant, "99"},
        // clang-format on
    };
    TboCobranca c;
    TboTitulo t;
    cnabtest::PreencherTitulo(t, "341");
    // The same title object is changed and added again in each round. The expected codes differ
    // from line to line, so the test relies on the collection keeping the state each title had
    // when it was added.
    for (const auto& [o, codigo] : instrucoes) {
        t.TipoOcorrencia = o;
        c.Titulos.Add(t);
    }
    // The loop above leaves the title at toRemessaDispensarJuros. Setting it back makes the
    // species titles plain registrations, so the species is all that varies among them.
    t.TipoOcorrencia = toRemessaRegistrar;
    for (const auto& [e, codigo] : especies) {
        t.EspecieDocumento = e;
        c.Titulos.Add(t);
    }
    const rtl::TStringList linhas = Remessa(c);
    int linha = 1;
    for (const auto& [o, codigo] : instrucoes) EXPECT_EQ(linhas[linha++].substr(108, 2), codigo) << o;
    for (const auto& [e, codigo] : especies) EXPECT_EQ(linhas[linha++].substr(147, 2), codigo) << e;
}

// Covers two refusals that arise at the second title: an instruction that can't be sent, and a
// title of another bank. Both times the first title is valid, which shows what the list holds
// after the error.
TEST_F(Itau400, RemittanceRefusals) {
    TboCobranca c;
    Colecao(c, "341");
    TboTitulo t;
    cnabtest::PreencherTitulo(t, "341");
    // This instruction isn't among those with a remittance code in InstructionAndSpeciesCodes, so
    // the title is refused. The number 777 set below lets the message be traced to this title and
    // not to the first one.
    t.TipoOcorrencia = toRemessaConcederDesconto;
    t.NossoNumero = "777";
    c.Titulos.Add(t);
    rtl::TStringList linhas;
    EXPECT_EQ(Mensagem([&] { GerarRemessaDoBanco("341", c, linhas); }),
              "Ocorrência inválida em remessa - Nosso número: 777 / Seu número: NF-1001/1");
    EXPECT_EQ(linhas.Count(), 2) << "the header and the first detail stay";

    TboCobranca outro;
    Colecao(outro, "341");
    cnabtest::PreencherTitulo(t, "237");
    outro.Titulos.Add(t);
    // linhas still holds the two lines of the earlier call when it is passed again. A count of 2
    // after this error shows that no new lines were appended to the old ones, which would have
    // given more.
    EXPECT_EQ(Mensagem([&] { GerarRemessaDoBanco("341", outro, linhas); }),
              "Titulo não pertence ao banco 341 - Banco Itaú S.A.");
    EXPECT_EQ(linhas.Count(), 2);
}

// Goes through GerarRemessa, which writes to disk, where the test above uses the list of lines. A
// refused title must leave a file already at that path as it was.
TEST_F(Itau400, ATitleOfAnotherBankWritesNoFile) {
    QTemporaryDir dir;
    TboCobranca c;
    Colecao(c, "341");
    TboTitulo t;
    cnabtest::PreencherTitulo(t, "237");
    c.Titulos.Add(t);
    c.NomeArquivo = dir.filePath("antigo.rem").toStdString();
    cnabtest::GravarBytes(c.NomeArquivo, "arquivo anterior\r\n");
    EXPECT_EQ(Mensagem([&] { c.GerarRemessa(); }), "Titulo não pertence ao banco 341 - Banco Itaú S.A.");
    // Comparing the bytes shows that the target wasn't emptied or partly written before the
    // refusal, even though the first title of the collection was valid.
    EXPECT_EQ(cnabtest::LerBytes(c.NomeArquivo), "arquivo anterior\r\n");
}

TEST_F(Itau400, Bank653WritesItsOwnCodeAndName) {
    TboCobranca c;
    Colecao(c, "653");
    const rtl::TStringList linhas = Remessa(c);
    ASSERT_EQ(linhas.Count(), 3);
    EXPECT_EQ(linhas[0].substr(76, 3), "653");
    // The name field is 15 wide and this name has 14 characters, so the blank at its end is part
    // of the expected text.
    EXPECT_EQ(linhas[0].substr(79, 15), "BANCO INDUSVAL ");
    EXPECT_EQ(linhas[1].substr(139, 3), "653");

    // Banks 341 and 653 share the layout but not their titles: a 341 title in a 653 remittance is
    // refused like one of a bank with a different layout.
    TboTitulo t;
    cnabtest::PreencherTitulo(t, "341");
    c.Titulos.Add(t);
    rtl::TStringList outras;
    EXPECT_EQ(Mensagem([&] { GerarRemessaDoBanco("653", c, outras); }),
              "Titulo não pertence ao banco 653 - Banco Indusval S. A. - Voiter");
}

// Return lines as the bank writes them.
std::string HeaderRetorno(const std::string& banco = "341", const std::string& data = "010325") {
    // Each pair is a 1-based position and the text placed there. The date at 95 is day, month and
    // two-digit year, so 010325 is 1 March 2025, and the 00042 at 109 is read back as file number
    // 42.
    return Linha(400, {{1, "02RETORNO01COBRANCA"},
                       {47, "FRIGORIFICO VORLA S.A."},
                       {77, banco},
                       {80, "BANCO ITAU SA"},
                       {95, data},
                       {109, "00042"},
                       {395, "000001"}});
}

// Builds a settled title, and a caller passes only the fields it wants different. The return has
// its own positions after the first 70: the document amount is at 153 here and at 127 in the
// remittance, the carteira at 83 and not 84.
std::string DetalheRetorno(std::vector<Trecho> alteracoes = {}) {
    std::vector<Trecho> d = {
        // clang-format off
        {1, "1"},   {2, "02"},  {4, "11222333000181"}, {18, "0057"},   {24, "12345"},
        {29, "6"},  {38, "NF-1001/1"}, {63, "12345678"}, {83, "109"},  {109, "06"},
        {153, "0000000123456"}, {174, "01"}, {176, "0000000000250"}, {215, "0000000000000"},
        {228, "0000000000500"}, {241, "0000000001234"}, {267, "0000000000041"}, {280, "0000000000100"},
        {296, "110325"}, {325, "JOAO DA SILVA"}, {395, "000002"},
        // clang-format on
    };
    // The changes go after the defaults so that they win where both write the same position: {109,
    // "02"} replaces the 06 above. A long text may cover several fields at once, as the 70
    // characters do in the round-trip test.
    d.insert(d.end(), alteracoes.begin(), alteracoes.end());
    return Linha(400, d);
}

// The number stays 000003 however many details a test puts before it. Tests with more lines still
// expect a successful read, so the reader isn't held to this sequence.
std::string TrailerRetorno() { return Linha(400, {{1, "9"}, {395, "000003"}}); }

// Follows a return of one title from its lines to the fields of the collection and the title. The
// file's date and number come from the header and go to the collection, and the assignor's name
// also comes from the header but goes to the title.
TEST_F(Itau400, ReturnDetailFillsATitle) {
    TboCobranca c;
    c.NomeArquivo = "retorno.ret";
    ASSERT_TRUE(LerRetornoDoBanco("341", c, Retorno400({HeaderRetorno(), DetalheRetorno(), TrailerRetorno()})));
    EXPECT_EQ(c.DataArquivo, rtl::EncodeDate(2025, 3, 1));
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos.Count(), 1);
    const TboTitulo& t = c.Titulos.Items(0);
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente.NumeroCPFCGC, "11222333000181");
    EXPECT_EQ(t.Cedente.Nome, "FRIGORIFICO VORLA S.A.");
    EXPECT_EQ(t.Cedente.CodigoCedente, "12345");
    EXPECT_EQ(t.Cedente.DigitoCodigoCedente, "6");
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), "341");
    EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, "0057");
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroConta, "12345");
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoConta, "6");
    EXPECT_EQ(t.SeuNumero, Esq("NF-1001/1", 25)) << "texts as they stand";
    EXPECT_EQ(t.NossoNumero, "12345678");
    EXPECT_EQ(t.Carteira, "109");
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    // The field holds 123456 cents, and a raw unit is a hundredth of a cent, so the raw value is
    // 12345600. Whole amounts can be given directly: 500 cents below is Currency(5).
    EXPECT_EQ(t.ValorDocumento, rtl::Currency::FromRaw(12345600));
    EXPECT_EQ(t.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(t.ValorDespesaCobranca, rtl::Currency::FromRaw(25000));
    EXPECT_EQ(t.ValorIOF, rtl::Currency());
    EXPECT_EQ(t.ValorAbatimento, rtl::Currency(5));
    EXPECT_EQ(t.ValorDesconto, rtl::Currency::FromRaw(123400));
    EXPECT_EQ(t.ValorMoraJuros, rtl::Currency::FromRaw(4100));
    EXPECT_EQ(t.ValorOutrosCreditos, rtl::Currency(1));
    EXPECT_EQ(t.DataCredito, rtl::EncodeDate(2025, 3, 11));
    EXPECT_EQ(t.Sacado.TipoInscricao, tiOutro);
    EXPECT_EQ(t.Sacado.Nome, Esq("JOAO DA SILVA", 30));
    EXPECT_EQ(t.DataVencimento, 0) << "not read";
    // None of the three lines carries this text, so it isn't taken from the return.
    EXPECT_EQ(t.LocalPagamento, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
}

// detalhe holds the changes handed to DetalheRetorno, and confere checks the one title that
// results.
struct RetornoCase {
    const char* caso;
    std::vector<Trecho> detalhe;
    std::function<void(const TboTitulo&)> confere;
};

// Reads one return for each case. An unlisted species such as 10, or a blank one, becomes
// edOutros, and codes 57 and 99 become toRetornoOutrasOcorrencias; a credit date of zeros or
// blanks gives 0 and no error. An amount may have blanks in front of its digits, though not after
// them, as the conversion test below shows.
TEST_F(Itau400, ReturnCodesAndDates) {
    const RetornoCase casos[] = {
        // clang-format off
        {"02", {{109, "02"}}, [](const TboTitulo& t) { EXPECT_EQ(t.TipoOcorrencia, toRetornoRegistroConfirmado); }},
        {"03", {{109, "03"}}, [](const TboTitulo& t) { EXPECT_EQ(t.TipoOcorrencia, toRetornoRegistroRecusado); }},
        {"06", {{109, "06"}}, [](const TboTitulo& t) { EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado); }},
        {"08", {{109, "08"}}, [](const TboTitulo& t) { EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado); }},
        {"09", {{109, "09"}}, [](const TboTitulo& t) { EXPECT_EQ(t.TipoOcorrencia, toRetornoBaixado); }},
        {"17", {{109, "17"}}, [](const TboTitulo& t) { EXPECT_EQ(t.TipoOcorrencia, toRetornoComandoRecusado); }},
        {"26", {{109, "26"}}, [](const TboTitulo& t) { EXPECT_EQ(t.TipoOcorrencia, toRetornoDebitoTarifas); }},
        {"45", {{109, "45"}}, [](const TboTitulo& t) { EXPECT_EQ(t.TipoOcorrencia, toRetornoDespesasProtesto); }},
        {"46", {{109, "46"}},
         // clang-format on
         [](const TboTitulo& t) { EXPECT_EQ(t.TipoOcorrencia, toRetornoDespesasSustacaoProtesto); }},
        // clang-format off
        {"56", {{109, "56"}}, [](const TboTitulo& t) { EXPECT_EQ(t.TipoOcorrencia, toRetornoDebitoTarifas); }},
        {"57", {{109, "57"}}, [](const TboTitulo& t) { EXPECT_EQ(t.TipoOcorrencia, toRetornoOutrasOcorrencias); }},
        {"99", {{109, "99"}}, [](const TboTitulo& t) { EXPECT_EQ(t.TipoOcorrencia, toRetornoOutrasOcorrencias); }},
        {"species blank", {{174, "  "}}, [](const TboTitulo& t) { EXPECT_EQ(t.EspecieDocumento, edOutros); }},
        {"species 05", {{174, "05"}}, [](const TboTitulo& t) { EXPECT_EQ(t.EspecieDocumento, edRecibo); }},
        {"species 13", {{174, "13"}}, [](const TboTitulo& t) { EXPECT_EQ(t.EspecieDocumento, edNotaDebito); }},
        {"species 10", {{174, "10"}}, [](const TboTitulo& t) { EXPECT_EQ(t.EspecieDocumento, edOutros); }},
        {"credit date zeros", {{296, "000000"}}, [](const TboTitulo& t) { EXPECT_EQ(t.DataCredito, 0); }},
        {"credit date blank", {{296, "      "}}, [](const TboTitulo& t) { EXPECT_EQ(t.DataCredito, 0); }},
        {"credit date 1999", {{296, "311299"}},
         // clang-format on
         [](const TboTitulo& t) { EXPECT_EQ(t.DataCredito, rtl::EncodeDate(1999, 12, 31)); }},
        {"other credits with blanks",
         {{280, "          100"}},
         [](const TboTitulo& t) { EXPECT_EQ(t.ValorOutrosCreditos, rtl::Currency(1)); }},
        {"assignor with CPF",
         {{2, "01"}},
         [](const TboTitulo& t) { EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaFisica); }},
        {"assignor of other inscription",
         {{2, "04"}},
         [](const TboTitulo& t) { EXPECT_EQ(t.Cedente.TipoInscricao, tiOutro); }},
    };
    for (const auto& caso : casos) {
        // The checks sit in lambdas far from this loop, so without the trace a failure would not
        // say which case it belongs to.
        SCOPED_TRACE(caso.caso);
        TboCobranca c;
        ASSERT_TRUE(
            LerRetornoDoBanco("341", c, Retorno400({HeaderRetorno(), DetalheRetorno(caso.detalhe), TrailerRetorno()})));
        ASSERT_EQ(c.Titulos.Count(), 1);
        caso.confere(c.Titulos.Items(0));
    }
}

// The century turns between 69 and 70: 70 gives 1970 and 69 gives 2069. 29 February of year 00 is
// a good probe, because that day exists in 2000 but not in 1900.
TEST_F(Itau400, TwoDigitYearsOfTheHeader) {
    const std::pair<const char*, rtl::TDateTime> anos[] = {
        {"010170", rtl::EncodeDate(1970, 1, 1)},
        {"010169", rtl::EncodeDate(2069, 1, 1)},
        {"311299", rtl::EncodeDate(1999, 12, 31)},
        {"290200", rtl::EncodeDate(2000, 2, 29)},
    };
    for (const auto& [texto, data] : anos) {
        TboCobranca c;
        LerRetornoDoBanco("341", c, Retorno400({HeaderRetorno("341", texto), DetalheRetorno(), TrailerRetorno()}));
        EXPECT_EQ(c.DataArquivo, data) << texto;
    }
}

TEST_F(Itau400, OnlyDetailLinesBetweenTheFirstAndTheLastAreRead) {
    TboCobranca c;
    // XX at 109 would fail to convert if this line were read as a detail. That the read succeeds
    // shows the record type is looked at before any field is converted.
    const std::string tipo2 = Linha(400, {{1, "2"}, {109, "XX"}});
    LerRetornoDoBanco("341", c,
                      Retorno400({HeaderRetorno(), DetalheRetorno({{63, "00000001"}}), tipo2,
                                  DetalheRetorno({{63, "00000002"}}), TrailerRetorno()}));
    ASSERT_EQ(c.Titulos.Count(), 2);
    EXPECT_EQ(c.Titulos.Items(0).NossoNumero, "00000001");
    EXPECT_EQ(c.Titulos.Items(1).NossoNumero, "00000002");

    // The last line is the trailer: a detail there means the file was cut.
    EXPECT_EQ(Mensagem([&] {
                  LerRetornoDoBanco("341", c,
                                    Retorno400({HeaderRetorno(), DetalheRetorno({{63, "00000001"}}),
                                                DetalheRetorno({{63, "00000002"}})}));
              }),
              "linha 3: falta o trailer do arquivo (tipo de registro na posição 1: \"1\")");
    // The collection held two titles from the read above, and the first detail of the cut file was
    // well formed. Zero means that neither the old titles nor the new one remain.
    EXPECT_EQ(c.Titulos.Count(), 0);
}

// The faulty line is the second of three details, with good ones on both sides, so a reader that
// kept what it had converted before the error would be caught.
TEST_F(Itau400, AFieldThatDoesNotConvertRefusesTheWholeReturn) {
    const std::pair<Trecho, const char*> falhas[] = {
        // clang-format off
        {{153, "00000001234X6"}, "linha 3, valor do documento (posições 153-165): \"00000001234X6\" não é um número"},
        {{296, "320125"}, "linha 3, data de crédito (posições 296-301): \"320125\" não é uma data"},
        {{109, "  "}, "linha 3, ocorrência (posições 109-110): \"  \" não é um número"},
        {{176, "000000000025 "},
         // clang-format on
         "linha 3, despesa de cobrança (posições 176-188): \"000000000025 \" não é um número"},
    };
    for (const auto& [trecho, mensagem] : falhas) {
        TboCobranca c;
        // The handler checks the type as well as the text: an exception unrelated to EConvertError
        // isn't caught here and fails the test.
        try {
            LerRetornoDoBanco("341", c,
                              Retorno400({HeaderRetorno(), DetalheRetorno(), DetalheRetorno({trecho}), DetalheRetorno(),
                                          TrailerRetorno()}));
            // Reached only if the read returns normally. Without it a case that raised nothing
            // could pass the message check by skipping it.
            ADD_FAILURE() << "nothing raised: " << mensagem;
        } catch (const rtl::EConvertError& e) {
            EXPECT_EQ(e.Message(), mensagem);
        }
        EXPECT_EQ(c.Titulos.Count(), 0) << "not even the title before: " << mensagem;
        // The header gives 42 and converts without error, yet the number must stay 0: values of
        // the header don't reach the collection when a later line fails.
        EXPECT_EQ(c.NumeroArquivo, 0) << "nor the file's number: " << mensagem;
    }
    TboCobranca c;
    // Zeros are accepted as an absent credit date in a detail, but the file's own date is
    // required, so the same text in the header raises.
    EXPECT_THROW(
        LerRetornoDoBanco("341", c, Retorno400({HeaderRetorno("341", "000000"), DetalheRetorno(), TrailerRetorno()})),
        rtl::EConvertError)
        << "the header's date has no default";
}

TEST_F(Itau400, ReturnRefusals) {
    TboCobranca c;
    c.NomeArquivo = "/tmp/x.ret";
    TboTitulo velho;
    // A title put in beforehand shows that even an empty return clears the collection, although
    // the call ends in an error.
    c.Titulos.Add(velho);
    EXPECT_EQ(Mensagem([&] { LerRetornoDoBanco("341", c, rtl::TStringList()); }),
              "O retorno está vazio. Não há dados para processar");
    EXPECT_EQ(c.Titulos.Count(), 0);
    // This header has the right bank and is wrong only in its opening, 01REMESSA where a return
    // has 02RETORNO, so the refusal is about the kind of file and not about the bank.
    const std::string remessa = Linha(400, {{1, "01REMESSA01COBRANCA"}, {77, "341"}});
    EXPECT_EQ(Mensagem([&] {
                  LerRetornoDoBanco("341", c, Retorno400({remessa, DetalheRetorno(), TrailerRetorno()}));
              }),
              "/tmp/x.ret não é um arquivo de retorno de cobrança");
    EXPECT_EQ(Mensagem([&] {
                  LerRetornoDoBanco("341", c, Retorno400({HeaderRetorno("237"), DetalheRetorno(), TrailerRetorno()}));
              }),
              "Este não é um retorno de cobrança do banco 341 - Banco Itaú S.A.");
    // The layout is shared, but a 341 header is still refused when read for 653; the code at
    // position 77 has to match the bank asked for.
    EXPECT_EQ(Mensagem([&] {
                  LerRetornoDoBanco("653", c, Retorno400({HeaderRetorno("341"), DetalheRetorno(), TrailerRetorno()}));
              }),
              "Este não é um retorno de cobrança do banco 653 - Banco Indusval S. A. - Voiter");

    // The counterpart of the refusals: the detail is the same as for 341 and has no bank code in
    // it, yet the title's account ends up with 653.
    TboCobranca indusval;
    ASSERT_TRUE(
        LerRetornoDoBanco("653", indusval, Retorno400({HeaderRetorno("653"), DetalheRetorno(), TrailerRetorno()})));
    ASSERT_EQ(indusval.Titulos.Count(), 1);
    EXPECT_EQ(indusval.Titulos.Items(0).Cedente.ContaBancaria.Banco.Codigo(), "653");
}

// The bank answers a remittance with a return that carries, for each title,
// the same inscription, account and numbers at the same positions.
TEST_F(Itau400, ReturnOfAWrittenRemittanceGivesBackItsTitles) {
    // Writes a remittance to disk, builds the bank's answer from its lines, and reads that answer
    // through LerRetorno. The titles are compared by index, so their order has to survive the trip
    // as well.
    QTemporaryDir dir;
    TboCobranca remessa;
    Colecao(remessa, "341", 3);
    // Gives the second title a different document number, so a reader that repeated one title's
    // data would be noticed.
    remessa.Titulos.Items(1).SeuNumero = "NF-1002";
    remessa.Titulos.Items(2).Sacado.TipoInscricao = tiPessoaJuridica;
    remessa.NomeArquivo = dir.filePath("remessa.rem").toStdString();
    ASSERT_TRUE(remessa.GerarRemessa());

    rtl::TStringList escrito;
    escrito.LoadFromFile(remessa.NomeArquivo, rtl::TextEncoding::Ansi);
    // Each detail starts as the standard return line and has its first 70 characters replaced by
    // those of the remittance, which hold the assignor's inscription and account, the seu número
    // (38 to 62) and the nosso número (63 to 70). The loop bounds leave out the first and last
    // lines, the header and trailer.
    std::string bytes = HeaderRetorno() + "\r\n";
    // The return numbers its records as the remittance did.
    for (int i = 1; i + 1 < escrito.Count(); ++i)
        bytes += DetalheRetorno({{1, escrito[i].substr(0, 70)}, {395, escrito[i].substr(394)}}) + "\r\n";
    // The trailer takes its number from the trailer of the remittance: three titles make it the
    // fifth record, 000005, where TrailerRetorno would give 000003.
    bytes += Linha(400, {{1, "9"}, {395, escrito[escrito.Count() - 1].substr(394)}}) + "\r\n";

    TboCobranca retorno;
    retorno.NomeArquivo = dir.filePath("retorno.ret").toStdString();
    cnabtest::GravarBytes(retorno.NomeArquivo, bytes);
    ASSERT_TRUE(retorno.LerRetorno());
    ASSERT_EQ(retorno.Titulos.Count(), remessa.Titulos.Count());
    for (int i = 0; i < retorno.Titulos.Count(); ++i) {
        const TboTitulo& antes = remessa.Titulos.Items(i);
        const TboTitulo& depois = retorno.Titulos.Items(i);
        EXPECT_EQ(depois.NossoNumero, antes.NossoNumero);
        // Reading keeps the blanks that fill the 25 positions, while the original title has none,
        // so the text is trimmed before comparing.
        EXPECT_EQ(rtl::Trim(depois.SeuNumero), antes.SeuNumero);
        EXPECT_EQ(depois.Cedente.NumeroCPFCGC, antes.Cedente.NumeroCPFCGC);
        EXPECT_EQ(depois.Cedente.TipoInscricao, antes.Cedente.TipoInscricao);
        EXPECT_EQ(depois.Cedente.ContaBancaria.NumeroConta, antes.Cedente.ContaBancaria.NumeroConta);
        EXPECT_EQ(depois.Cedente.ContaBancaria.Banco.Codigo(), "341");
    }
}

}  // namespace

namespace {

// The sample returns beside the tests, as the README shows them.
TEST_F(Itau400, SampleReturnFiles) {
    // One set of expectations serves both files, so the two samples have to agree in everything
    // checked here except the bank; a change to one needs the same change in the other.
    for (const char* banco : {"341", "653"}) {
        SCOPED_TRACE(banco);
        TboCobranca c;
        c.NomeArquivo = testsupport::sourceDir() + "/tests/boleto/samples/retorno_" + banco + ".ret";
        ASSERT_TRUE(c.LerRetorno());
        EXPECT_EQ(c.NumeroArquivo, 42);
        EXPECT_EQ(c.DataArquivo, rtl::EncodeDate(2025, 3, 10));
        ASSERT_EQ(c.Titulos.Count(), 5);
        // One occurrence for each title, in file order. The titles at index 1 and 3, a confirmed
        // registration and a write-off, are the ones expected below to have no credit date.
        const TTipoOcorrencia ocorrencias[] = {toRetornoLiquidado, toRetornoRegistroConfirmado, toRetornoLiquidado,
                                               toRetornoBaixado, toRetornoDebitoTarifas};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(c.Titulos.Items(i).TipoOcorrencia, ocorrencias[i]) << i;
            EXPECT_EQ(c.Titulos.Items(i).Cedente.ContaBancaria.Banco.Codigo(), banco);
        }
        // The name has 13 characters and 17 more complete the 30 of the field, but Ã takes two
        // bytes in memory, so the string is 31 bytes long. A reader that cut the field by bytes
        // after decoding would lose its last character.
        EXPECT_EQ(c.Titulos.Items(0).Sacado.Nome, "JOÃO DA SILVA" + B(17)) << "thirty characters, one of two bytes";
        EXPECT_EQ(c.Titulos.Items(1).DataCredito, 0);
        // Raw 12300 is 1.23, that is 123 cents in the file.
        EXPECT_EQ(c.Titulos.Items(2).ValorMoraJuros, rtl::Currency::FromRaw(12300));
        EXPECT_EQ(c.Titulos.Items(3).DataCredito, 0);
    }
}

}  // namespace
