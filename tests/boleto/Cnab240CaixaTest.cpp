// CNAB 240 remittance and return files of bank 104, and how its published
// routines choose between its two layouts.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

#include "CnabFixture.h"
#include "boleto/BancoRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/Inicializacao.h"
#include "boleto/cnab/Caixa240.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "support/TestPaths.h"

using namespace boleto;
using cnabtest::B;
using cnabtest::CampoEsperado;
using cnabtest::Esq;
using cnabtest::Linha;
using cnabtest::Linhas;
using cnabtest::Mensagem;
using cnabtest::Retorno240;
using cnabtest::Trecho;
using cnabtest::Z;

namespace {

// The records of one fixture title, collection number 7 of 2025-03-01 08:15:30.
// The agency/account digit of 00057 + 000000012345 is 5.
const std::vector<CampoEsperado> kHeaderArquivo = {
    // clang-format off
    {1, 3, "104"},    {4, 4, "0000"},
    {8, 1, "0"},      {9, 9, B(9)},
    {18, 1, "2"},     {19, 14, "11222333000181"},
    {33, 16, "0000000000012345"}, {49, 4, B(4)},
    {53, 5, "00057"}, {58, 1, "1"},
    {59, 12, "000000012345"}, {71, 1, "6"},
    {72, 1, "5"},     {73, 30, Esq("FRIGORIFICO VORLA S.A.", 30)},
    {103, 30, Esq("CAIXA ECONOMICA FEDERAL", 30)}, {133, 10, B(10)},
    {143, 1, "1"},    {144, 8, "01032025"},
    {152, 6, "081530"}, {158, 6, "000007"},
    {164, 3, "030"},  {167, 5, Z(5)},
    {172, 20, B(20)}, {192, 20, B(20)},
    {212, 29, B(29)},
    // clang-format on
};

// Each entry is a 1-based position, a width and the exact text, and the entries tile the 240
// positions without a gap. The assignor's inscription takes 15 digits here against 14 in the file
// header, so from position 34 on each account field sits one place further right: the agency is at
// 54, not 53. The collection number is at 184 with eight digits and the date at 192.
const std::vector<CampoEsperado> kHeaderLote = {
    // clang-format off
    {1, 3, "104"},   {4, 4, "0001"},  {8, 1, "1"},      {9, 1, "R"},
    {10, 2, "01"},   {12, 2, "00"},   {14, 3, "020"},    {17, 1, " "},
    {18, 1, "2"},    {19, 15, "011222333000181"},        {34, 16, "0000000000012345"},
    {50, 4, B(4)},   {54, 5, "00057"}, {59, 1, "1"},     {60, 12, "000000012345"},
    {72, 1, "6"},    {73, 1, "5"},    {74, 30, Esq("FRIGORIFICO VORLA S.A.", 30)},
    {104, 80, B(80)}, {184, 8, "00000007"}, {192, 8, "01032025"}, {200, 41, B(41)},
    // clang-format on
};

// Amounts are whole cents without a decimal point, filled with zeros on the left: 1234.56 becomes
// 000000000123456. The interest block at 118 has a code, a date and an amount. The fixture title
// has interest of 0.41 but no interest date, so the code is 1 and the date eight zeros. The block
// at 142 has the same shape for the discount, this time with a date. 300 at 221 and 2000 at 224
// stand for no protest and no write-off by term.
const std::vector<CampoEsperado> kSegmentoP = {
    {1, 3, "104"},
    {4, 4, "0001"},
    {8, 1, "3"},
    {9, 5, "00001"},
    {14, 1, "P"},
    {15, 1, " "},
    {16, 2, "01"},
    {18, 5, "00057"},
    {23, 1, "1"},
    {24, 12, "000000012345"},
    {36, 1, "6"},
    {37, 1, "5"},
    {38, 9, B(9)},
    {47, 11, "00012345678"},
    {58, 3, "111"},
    {61, 2, "22"},
    {63, 11, "00000001001"},
    {74, 4, B(4)},
    {78, 8, "10032025"},
    {86, 15, "000000000123456"},
    {101, 5, Z(5)},
    {106, 1, " "},
    {107, 2, "02"},
    {109, 1, "A"},
    {110, 8, "20022025"},
    {118, 1, "1"},
    {119, 8, "00000000"},
    {127, 15, "000000000000041"},
    {142, 1, "1"},
    {143, 8, "05032025"},
    {151, 15, "000000000001234"},
    {166, 15, Z(15)},
    {181, 15, "000000000000500"},
    {196, 25, Esq("1001", 25)},
    {221, 3, "300"},
    {224, 4, "2000"},
    {228, 2, "09"},
    {230, 11, B(11)},
};

// Segment Q continues the title of the segment P before it: the record number at 9 goes on to
// 00002 and the movement code at 16 must be the same. Text is left-aligned, upper case and padded
// with blanks, while the payer's inscription is a number of 15 digits with zeros in front.
const std::vector<CampoEsperado> kSegmentoQ = {
    // clang-format off
    {1, 3, "104"},   {4, 4, "0001"}, {8, 1, "3"},  {9, 5, "00002"},
    {14, 1, "Q"},    {15, 1, " "},   {16, 2, "01"}, {18, 1, "1"},
    {19, 15, "000012345678901"},     {34, 40, Esq("JOAO DA SILVA", 40)},
    {74, 40, Esq("RUA DAS FLORES 100 APTO 3", 40)}, {114, 15, Esq("CENTRO", 15)},
    {129, 8, "78850000"},            {137, 15, Esq("CAMPO VERDE", 15)},
    {152, 2, "MT"},  {154, 1, "0"},  {155, 15, Z(15)}, {170, 71, B(71)},
    // clang-format on
};

// The count at 18 takes in the batch's own header and trailer: for one title that is header, P, Q
// and trailer, so 4.
const std::vector<CampoEsperado> kTrailerLote = {
    {1, 3, "104"},   {4, 4, "0001"},  {8, 1, "5"},     {9, 9, B(9)},      {18, 6, "000004"},
    {24, 23, Z(23)}, {47, 23, B(23)}, {70, 23, Z(23)}, {93, 148, B(148)},
};

// The batch number is 9999 in this record. The counts are one batch and six records, which are the
// four of the batch plus the file header and this trailer.
const std::vector<CampoEsperado> kTrailerArquivo = {
    {1, 3, "104"}, {4, 4, "9999"}, {8, 1, "9"}, {9, 9, B(9)}, {18, 6, "000001"}, {24, 6, "000006"}, {30, 211, B(211)},
};

// The tests build collections through the shared fixture helpers and change only what they
// examine, so the expected lists above describe the unchanged title, and a new default in the
// shared fixture shows up here.
class Caixa240 : public ::testing::Test {
protected:
    // gtest runs this before each test, so Inicializar() is called many times in one process and
    // has to bear the repetition.
    void SetUp() override { Inicializar(); }

    // Bank 104's titles: a seu número of digits (numeric in segment P) and a
    // wallet of two digits (its CNAB 400 has two positions for it).
    static void DoBanco104(TboTitulo& t) {
        // Segment P writes this number twice: as eleven digits with zeros in front at 63
        // (00000001001) and as text padded with blanks at 196.
        t.SeuNumero = "1001";
        t.Carteira = "14";
    }
    // Builds n titles of bank 104 for the CNAB 240 layout. The adjustment is optional and, when
    // given, is applied to each title.
    static void Colecao(TboCobranca& c, int n = 1, const std::function<void(TboTitulo&)>& ajuste = {}) {
        cnabtest::Colecao(c, "104", laCNAB240, n, [&](TboTitulo& t) {
            // The bank's defaults come first so that a test's adjustment can still override them.
            // The other way round, a test that changes the wallet or the seu número would have its
            // change lost.
            DoBanco104(t);
            // An empty std::function throws when called, so the default argument has to be tested
            // for here.
            if (ajuste) ajuste(t);
        });
    }
    static rtl::TStringList Remessa(TboCobranca& c) { return cnabtest::Remessa(c); }

    // Segment P of the only title, after an adjustment of the title.
    static std::string SegmentoP(const std::function<void(TboTitulo&)>& ajuste) {
        // The collection lives only for this call. The result is a copy of the line, so it stays
        // valid after the collection and the list are gone.
        TboCobranca c;
        Colecao(c, 1, ajuste);
        const rtl::TStringList linhas = Remessa(c);
        // One title gives six records and its segment P is the third. With any other count the
        // empty string comes back, which fails the caller's check on the size instead of letting
        // some other record be compared.
        return linhas.Count() == 6 ? linhas[2] : std::string();
    }
};

// Checks the whole file, with the record lists given in the order of the file: file header, batch
// header, P, Q, batch trailer, file trailer. A record added to the layout needs its own list in
// the right place.
TEST_F(Caixa240, RemittanceRecordsCarryEachFieldAtItsPosition) {
    QTemporaryDir dir;
    TboCobranca c;
    Colecao(c);
    cnabtest::ConfereRemessa(
        c, dir.filePath("caixa.rem").toStdString(), 240,
        {&kHeaderArquivo, &kHeaderLote, &kSegmentoP, &kSegmentoQ, &kTrailerLote, &kTrailerArquivo});
}

// With three titles the counters can be told apart, which one title can't do. The lines are 0 file
// header, 1 batch header, 2 to 7 the P and Q pairs, 8 batch trailer and 9 file trailer.
TEST_F(Caixa240, RecordNumbersAndCounts) {
    TboCobranca c;
    Colecao(c, 3);
    const rtl::TStringList l = Remessa(c);
    ASSERT_EQ(l.Count(), 2 * 3 + 4);
    for (const auto& linha : l) EXPECT_EQ(linha.size(), 240u);
    // Offset 8 is position 9, where five digits of record number are followed by the segment
    // letter. The numbering runs on across titles: two titles use 1 to 4, so the third has 5 for P
    // and 6 for Q.
    EXPECT_EQ(l[6].substr(8, 6), "00005P") << "segment P of the third title";
    EXPECT_EQ(l[7].substr(8, 6), "00006Q");
    // The fixture numbers its titles consecutively: the first is 12345678, so the third is
    // 12345680.
    EXPECT_EQ(l[6].substr(46, 11), "00012345680");
    EXPECT_EQ(l[8].substr(17, 6), "000008") << "batch trailer: 2n + 2";
    EXPECT_EQ(l[9].substr(23, 6), "000010") << "file trailer: 2n + 4";
}

TEST_F(Caixa240, TestRemittanceIsMarkedInTheFileHeader) {
    TboCobranca c;
    Colecao(c);
    c.TipoMovimento = tmRemessaTeste;
    // Position 192 is blank in an ordinary remittance, as the file header list shows. The mark has
    // 13 characters and seven blanks fill the field of 20.
    EXPECT_EQ(Remessa(c)[0].substr(191, 20), "REMESSA-TESTE" + B(7));
}

// One change to the title and the text it must give. inicio is the 1-based position of the layout,
// and the length of esperado decides how much of the record is compared, so a row can cover a
// single code or a whole block.
struct BlocoCase {
    const char* caso;
    std::function<void(TboTitulo&)> ajuste;
    int inicio;
    std::string esperado;
};

TEST_F(Caixa240, BlocksAndCodesOfSegmentP) {
    // This has to equal the due date of the fixture title (10032025 at position 78), because the
    // protest and write-off terms below are counted from it. With another date here the rows would
    // expect the wrong number of days.
    const rtl::TDateTime venc = rtl::EncodeDate(2025, 3, 10);
    // Protest is one code digit and two digits of days, write-off one digit and three. A date
    // after the due date gives code 1 and the whole days, so 5 days give 105 and 120 days give
    // 1120. A date on or before it gives 300 or 2000. Half a day counts as after but has no whole
    // day, hence 100. Without interest the code is 4 and without a discount 0, each with date and
    // amount in zeros. A raw amount of 15000 is 1.50, written as 150 cents.
    const BlocoCase casos[] = {
        {"no interest", [](TboTitulo& t) { t.ValorMoraJuros = rtl::Currency(); }, 118, "4" + Z(23)},
        {"interest without date", [](TboTitulo& t) { t.ValorMoraJuros = rtl::Currency::FromRaw(15000); }, 118,
         "1" + Z(8) + "000000000000150"},
        {"interest from a date", [](TboTitulo& t) { t.DataMoraJuros = rtl::EncodeDate(2025, 3, 11); }, 118,
         "111032025000000000000041"},
        {"no discount", [](TboTitulo& t) { t.ValorDesconto = rtl::Currency(); }, 142, Z(24)},
        {"discount without date", [](TboTitulo& t) { t.DataDesconto = 0; }, 142, "1" + Z(8) + "000000000001234"},
        {"protest 5 days after", [venc](TboTitulo& t) { t.DataProtesto = venc + 5; }, 221, "105"},
        {"protest 99 days after", [venc](TboTitulo& t) { t.DataProtesto = venc + 99; }, 221, "199"},
        {"protest on the due date", [venc](TboTitulo& t) { t.DataProtesto = venc; }, 221, "300"},
        {"protest before the due date", [venc](TboTitulo& t) { t.DataProtesto = venc - 3; }, 221, "300"},
        {"protest half a day after", [venc](TboTitulo& t) { t.DataProtesto = venc + 0.5; }, 221, "100"},
        {"write-off 120 days after", [venc](TboTitulo& t) { t.DataBaixa = venc + 120; }, 224, "1120"},
        {"write-off 999 days after", [venc](TboTitulo& t) { t.DataBaixa = venc + 999; }, 224, "1999"},
        {"write-off not after", [venc](TboTitulo& t) { t.DataBaixa = venc; }, 224, "2000"},
        {"bank issues", [](TboTitulo& t) { t.EmissaoBoleto = ebBancoEmite; }, 61, "11"},
        {"bank reissues", [](TboTitulo& t) { t.EmissaoBoleto = ebBancoReemite; }, 61, "41"},
        {"bank does not reissue", [](TboTitulo& t) { t.EmissaoBoleto = ebBancoNaoReemite; }, 61, "52"},
        {"not accepted", [](TboTitulo& t) { t.AceiteDocumento = adNao; }, 109, "N"},
        {"IOF", [](TboTitulo& t) { t.ValorIOF = rtl::Currency::FromRaw(7700); }, 166, "000000000000077"},
    };
    for (const auto& c : casos) {
        const std::string p = SegmentoP(c.ajuste);
        // An assertion rather than an expectation: on a record of the wrong size the test ends
        // here, before substr could throw on a start beyond its end.
        ASSERT_EQ(p.size(), 240u) << c.caso;
        // The table counts from 1 and substr from 0, so position 221 is read at offset 220.
        EXPECT_EQ(p.substr(static_cast<std::size_t>(c.inicio - 1), c.esperado.size()), c.esperado) << c.caso;
    }
}

// Covers the two code tables of a remittance. Neither can be inverted: two movements share 31, and
// the species without a code of their own fall to 99.
TEST_F(Caixa240, MovementAndSpeciesCodes) {
    const std::pair<TTipoOcorrencia, const char*> movimentos[] = {
        // clang-format off
        {toRemessaRegistrar, "01"}, {toRemessaBaixar, "02"}, {toRemessaConcederAbatimento, "04"},
        {toRemessaCancelarAbatimento, "05"}, {toRemessaAlterarVencimento, "06"}, {toRemessaConcederDesconto, "07"},
        {toRemessaCancelarDesconto, "08"}, {toRemessaProtestar, "09"}, {toRemessaCancelarInstrucaoProtesto, "10"},
        {toRemessaDispensarJuros, "31"}, {toRemessaAlterarNomeEnderecoSacado, "31"},
        // clang-format on
    };
    const std::pair<TEspecieDocumento, const char*> especies[] = {
        // clang-format off
        {edCheque, "01"}, {edDuplicataMercantil, "02"}, {edDuplicataMercantialIndicacao, "03"},
        {edDuplicataServico, "04"}, {edDuplicataServicoIndicacao, "05"}, {edDuplicataRural, "06"},
        {edLetraCambio, "07"}, {edNotaCreditoComercial, "08"}, {edNotaCreditoExportacao, "09"},
        {edNotaCreditoIndustrial, "10"}, {edNotaCreditoRural, "11"}, {edNotaPromissoria, "12"},
        {edNotaPromissoriaRural, "13"}, {edTriplicataMercantil, "14"}, {edTriplicataServico, "15"},
        {edNotaSeguro, "16"}, {edRecibo, "17"}, {edFatura, "18"}, {edNotaDebito, "19"}, {edApoliceSeguro, "20"},
        {edMensalidadeEscolar, "21"}, {edParcelaConsorcio, "22"}, {edAluguel, "99"}, {edContrato, "99"},
        {edWarrant, "99"},
        // clang-format on
    };
    for (const auto& [o, codigo] : movimentos) {
        TboCobranca c;
        Colecao(c, 1, [o](TboTitulo& t) { t.TipoOcorrencia = o; });
        const rtl::TStringList l = Remessa(c);
        EXPECT_EQ(l[2].substr(15, 2), codigo) << o;
        EXPECT_EQ(l[3].substr(15, 2), codigo) << o;
    }
    // The species is only in segment P, at position 107.
    for (const auto& [e, codigo] : especies)
        EXPECT_EQ(SegmentoP([e](TboTitulo& t) { t.EspecieDocumento = e; }).substr(106, 2), codigo) << e;
}

// The same tiOutro is written as 3 for the assignor, in both headers, and as 9 for the payer in
// segment Q. The two tables must therefore stay separate.
TEST_F(Caixa240, InscriptionCodesOfAssignorAndPayer) {
    TboCobranca c;
    Colecao(c, 1, [](TboTitulo& t) {
        t.Cedente.TipoInscricao = tiOutro;
        t.Sacado.TipoInscricao = tiOutro;
    });
    const rtl::TStringList l = Remessa(c);
    EXPECT_EQ(l[0].substr(17, 1), "3");
    EXPECT_EQ(l[1].substr(17, 1), "3");
    EXPECT_EQ(l[3].substr(17, 1), "9");

    // A company as payer is 2. The fixture's own payer is a person and gives 1, as the segment Q
    // list shows.
    TboCobranca cnpj;
    Colecao(cnpj, 1, [](TboTitulo& t) { t.Sacado.TipoInscricao = tiPessoaJuridica; });
    EXPECT_EQ(Remessa(cnpj)[3].substr(17, 1), "2");
}

// prepara spoils a good collection of one title. mensagem is compared in full, and linhas tells
// how far the generator got before it refused.
struct RecusaCase {
    const char* caso;
    std::function<void(TboCobranca&)> prepara;
    std::string mensagem;
    int linhas;  // kept in the list
};

TEST_F(Caixa240, RemittanceRefusals) {
    // Builds a preparation that adds a second title, number 999, and spoils only that one. The
    // first title stays good, so its records are written and the refusal comes in the middle of
    // the work.
    const auto segundo = [](const std::function<void(TboTitulo&)>& ajuste) {
        // The adjustment is captured by value because the returned function is called later, from
        // the loop, when the temporary passed to segundo no longer exists. A capture by reference
        // would dangle.
        return [ajuste](TboCobranca& c) {
            TboTitulo t;
            cnabtest::PreencherTitulo(t, "104");
            DoBanco104(t);
            t.NossoNumero = "999";
            // The adjustment comes after the defaults, so it can replace the bank or any other
            // field filled in above.
            ajuste(t);
            c.Titulos.Add(t);
        };
    };
    // Four lines left are the two headers and the first title's P and Q: the second title is
    // refused before anything of it is added. No titles at all, or a first title of another bank,
    // is refused before the headers and leaves none. The terms of 120 and 1000 days no longer fit
    // their fields of two and three digits.
    const RecusaCase casos[] = {
        {"no titles", [](TboCobranca& c) { c.Titulos.Clear(); }, "Não há títulos para gerar remessa", 0},
        {"first title of another bank",
         [](TboCobranca& c) { c.Titulos.Items(0).Cedente.ContaBancaria.Banco.SetCodigo("341"); },
         "O título (Nosso Número: 12345678) não pertence ao banco 104 (Caixa Econ. Federal)", 0},
        {"second title of another bank", segundo([](TboTitulo& t) { t.Cedente.ContaBancaria.Banco.SetCodigo("237"); }),
         "O título (Nosso Número: 999) não pertence ao banco 104 (Caixa Econ. Federal)", 4},
        {"instruction without a code", segundo([](TboTitulo& t) { t.TipoOcorrencia = toRemessaAlterarNumeroControle; }),
         "Ocorrência inválida em remessa - Nosso número: 999 / Seu número: 1001", 4},
        {"unknown issue choice", segundo([](TboTitulo& t) { t.EmissaoBoleto = static_cast<TEmissaoBoleto>(7); }),
         "Identificação inválida de emissão de boleto em remessa - Nosso número: 999 / Seu número: 1001", 4},
        {"protest 120 days after the due date", segundo([](TboTitulo& t) { t.DataProtesto = t.DataVencimento + 120; }),
         "Prazo de protesto acima de 99 dias - Nosso número: 999 / Seu número: 1001", 4},
        {"write-off 1000 days after the due date", segundo([](TboTitulo& t) { t.DataBaixa = t.DataVencimento + 1000; }),
         "Prazo de baixa acima de 999 dias - Nosso número: 999 / Seu número: 1001", 4},
    };
    for (const auto& caso : casos) {
        TboCobranca c;
        Colecao(c);
        caso.prepara(c);
        rtl::TStringList linhas;
        // The old line shows that the list is cleared before the first check: the refusals that
        // expect 0 lines would otherwise still find it.
        linhas.Add("old");
        EXPECT_EQ(Mensagem([&] {
                      // Calls the layout's generator directly with the bank's code and name, both
                      // of which go into the message about a title of another bank.
                      cnab::caixa240::GerarRemessa({"104", "Caixa Econ. Federal"}, c, linhas);
                  }),
                  caso.mensagem)
            << caso.caso;
        EXPECT_EQ(linhas.Count(), caso.linhas) << caso.caso;
    }
}

TEST_F(Caixa240, PublishedRoutinesChooseTheLayout) {
    TboCobranca c;
    Colecao(c);
    // A layout that is neither 240 nor 400 is no error for the published routine: it returns false
    // and leaves the list empty.
    c.LayoutArquivo = laOutro;
    rtl::TStringList linhas;
    EXPECT_FALSE(GerarRemessaDoBanco("104", c, linhas));
    EXPECT_EQ(linhas.Count(), 0);
    c.LayoutArquivo = laCNAB400;
    // The same collection now goes out in the other layout, which the width of the first line
    // shows. An assertion is used because that line is read next.
    ASSERT_TRUE(GerarRemessaDoBanco("104", c, linhas));
    EXPECT_EQ(linhas[0].size(), 400u);

    // A leftover title, to show that even a failed read clears the collection and can't leave old
    // titles to be taken for the file's.
    TboTitulo velho;
    c.Titulos.Add(velho);
    EXPECT_EQ(Mensagem([&] { LerRetornoDoBanco("104", c, rtl::TStringList()); }),
              "O retorno está vazio. Não há dados para processar");
    EXPECT_EQ(c.Titulos.Count(), 0);
    c.Titulos.Add(velho);
    // The caller's layout doesn't decide how a return is read. It says 240 here, but the lines
    // have 300 characters, so the read is refused and the layout ends as laOutro.
    c.LayoutArquivo = laCNAB240;
    EXPECT_EQ(Mensagem([&] {
                  LerRetornoDoBanco("104", c, Linhas({B(300), B(300), B(300)}));
              }),
              "Tamanho de registro inválido: 300");
    EXPECT_EQ(c.LayoutArquivo, laOutro);
    EXPECT_EQ(c.Titulos.Count(), 0);
}

// A return of bank 104 as the bank writes it.
std::string HeaderRetorno(std::vector<Trecho> alteracoes = {}) {
    // Pieces are a 1-based position and a text. The 2 at 143 marks a return, where a remittance
    // has 1.
    std::vector<Trecho> h = {{1, "104"},
                             {4, "0000"},
                             {8, "0"},
                             {18, "2"},
                             {19, "11222333000181"},
                             {33, "0000000000012345"},
                             {53, "00057"},
                             {58, "1"},
                             {59, "000000012345"},
                             {71, "6"},
                             {73, "FRIGORIFICO VORLA S.A."},
                             {143, "2"}};
    // The alterations go last because a later piece wins over an earlier one at the same position.
    // The tests depend on this to spoil one field of a good record.
    h.insert(h.end(), alteracoes.begin(), alteracoes.end());
    return Linha(240, h);
}
std::string LoteRetorno(const std::string& tipo = "T01") {
    // The collection number and the file date that the tests expect are set only here, at 184 and
    // 192, and not in the file header. tipo is the three characters at 9, and T01 is the one
    // accepted as a collection return.
    return Linha(240, {{1, "104"}, {4, "0001"}, {8, "1"}, {9, tipo}, {184, "00000007"}, {192, "01032025"}});
}
std::string T(std::vector<Trecho> alteracoes = {}) {
    // The first piece runs through position 17 and ends in the occurrence, 06 for a paid title. A
    // test changes it with a piece at 16 that overlaps this one. The seu número keeps its two
    // trailing blanks, to show that the reader doesn't trim it.
    std::vector<Trecho> t = {{1, "1040001300001T 06"}, {47, "1234567890"},      {59, "NF-1001/1  "},
                             {74, "10032025"},         {82, "000000000123456"}, {133, "1"},
                             {134, "000012345678901"}, {149, "JOAO DA SILVA"},  {199, "000000000000250"},
                             {214, "A1B2C3D4E5"}};
    t.insert(t.end(), alteracoes.begin(), alteracoes.end());
    return Linha(240, t);
}
std::string U(std::vector<Trecho> alteracoes = {}) {
    // Each amount differs from the others, so a reader that takes one from the wrong position is
    // caught. The title's own value isn't here but in segment T, so a title needs both records.
    std::vector<Trecho> u = {{1, "1040001300002U 06"}, {18, "000000000000041"}, {33, "000000000001234"},
                             {48, "000000000000500"},  {63, "000000000000010"}, {108, "000000000000030"},
                             {123, "000000000000100"}, {146, "11032025"}};
    u.insert(u.end(), alteracoes.begin(), alteracoes.end());
    return Linha(240, u);
}
// The count of 6 suits a batch of two T and U pairs with its header and trailer.
std::string TrailerLote() { return Linha(240, {{1, "10400015"}, {18, "000006"}}); }
// One batch and eight records, again for two pairs: the six of the batch and the two records of
// the file itself.
std::string TrailerArquivo() { return Linha(240, {{1, "10499999"}, {18, "000001000008"}}); }

// Reads two pairs so that fields of the first title can't be mistaken for fields of the second.
// Titles keep the order of the file.
TEST_F(Caixa240, ReturnReadsSegmentsTAndU) {
    TboCobranca c;
    ASSERT_TRUE(LerRetornoDoBanco(
        "104", c,
        Retorno240({HeaderRetorno(), LoteRetorno(), T(), U(), T({{47, "2222222222"}, {16, "02"}, {133, "2"}}),
                    U({{146, "00000000"}}), TrailerLote(), TrailerArquivo()})));
    EXPECT_EQ(c.LayoutArquivo, laCNAB240);
    // Both this date and the number below come from the batch header.
    EXPECT_EQ(c.DataArquivo, rtl::EncodeDate(2025, 3, 1));
    EXPECT_EQ(c.NumeroArquivo, 7);
    ASSERT_EQ(c.Titulos.Count(), 2);
    const TboTitulo& t = c.Titulos.Items(0);
    EXPECT_EQ(t.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(t.NossoNumero, "1234567890");
    EXPECT_EQ(t.SeuNumero, "NF-1001/1  ");
    EXPECT_EQ(t.DataVencimento, rtl::EncodeDate(2025, 3, 10));
    // Currency counts ten-thousandths and the file counts cents, so the raw value is the field
    // times 100: 123456 becomes 12345600.
    EXPECT_EQ(t.ValorDocumento, rtl::Currency::FromRaw(12345600));
    EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(t.Sacado.NumeroCPFCGC, "000012345678901");
    // The name comes without the blanks that fill its field, unlike the seu número above.
    EXPECT_EQ(t.Sacado.Nome, "JOAO DA SILVA");
    EXPECT_EQ(t.ValorDespesaCobranca, rtl::Currency::FromRaw(25000));
    EXPECT_EQ(t.MotivoRejeicaoComando, "A1B2C3D4E5");
    EXPECT_EQ(t.ValorMoraJuros, rtl::Currency::FromRaw(4100));
    EXPECT_EQ(t.ValorDesconto, rtl::Currency::FromRaw(123400));
    EXPECT_EQ(t.ValorAbatimento, rtl::Currency(5));
    EXPECT_EQ(t.ValorIOF, rtl::Currency::FromRaw(1000));
    EXPECT_EQ(t.ValorOutrasDespesas, rtl::Currency::FromRaw(3000));
    EXPECT_EQ(t.ValorOutrosCreditos, rtl::Currency(1));
    EXPECT_EQ(t.DataCredito, rtl::EncodeDate(2025, 3, 11));
    // The assignor and the account are the file header's.
    for (int i = 0; i < 2; ++i) {
        // The detail segments don't give these fields, so the reader has to copy them from the
        // header into each title, not just the first.
        const TboTitulo& x = c.Titulos.Items(i);
        EXPECT_EQ(x.Cedente.TipoInscricao, tiPessoaJuridica);
        EXPECT_EQ(x.Cedente.NumeroCPFCGC, "11222333000181");
        EXPECT_EQ(x.Cedente.CodigoCedente, "0000000000012345");
        EXPECT_EQ(x.Cedente.Nome, "FRIGORIFICO VORLA S.A.");
        EXPECT_EQ(x.Cedente.ContaBancaria.Banco.Codigo(), "104");
        EXPECT_EQ(x.Cedente.ContaBancaria.CodigoAgencia, "00057");
        EXPECT_EQ(x.Cedente.ContaBancaria.DigitoAgencia, "1");
        EXPECT_EQ(x.Cedente.ContaBancaria.NumeroConta, "000000012345");
        EXPECT_EQ(x.Cedente.ContaBancaria.DigitoConta, "6");
    }
    const TboTitulo& s = c.Titulos.Items(1);
    EXPECT_EQ(s.NossoNumero, "2222222222");
    EXPECT_EQ(s.TipoOcorrencia, toRetornoRegistroConfirmado);
    EXPECT_EQ(s.Sacado.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(s.DataCredito, 0) << "zeros are no credit date";
}

TEST_F(Caixa240, SegmentsWithoutTheirPartner) {
    // T, U, T without U: the second title starts afresh and carries none of the first one's U.
    TboCobranca c;
    // The next T closes a title that got no U, and the U that follows belongs to the T just before
    // it: the 7.77 goes to the third title and the second keeps zero interest.
    LerRetornoDoBanco(
        "104", c,
        Retorno240({HeaderRetorno(), LoteRetorno(), T(), U(), T({{47, "2222222222"}}), T({{47, "3333333333"}}),
                    U({{18, "000000000000777"}}), TrailerLote(), TrailerArquivo()}));
    ASSERT_EQ(c.Titulos.Count(), 3);
    EXPECT_EQ(c.Titulos.Items(1).NossoNumero, "2222222222");
    EXPECT_EQ(c.Titulos.Items(1).ValorMoraJuros, rtl::Currency());
    EXPECT_EQ(c.Titulos.Items(1).DataCredito, 0);
    EXPECT_EQ(c.Titulos.Items(1).Cedente.Nome, "FRIGORIFICO VORLA S.A.");
    EXPECT_EQ(c.Titulos.Items(2).ValorMoraJuros, rtl::Currency::FromRaw(77700));

    // A segment of another kind adds no title.
    LerRetornoDoBanco("104", c,
                      Retorno240({HeaderRetorno(), LoteRetorno(), Linha(240, {{1, "1040001300001Y"}}), T(), U(),
                                  TrailerLote(), TrailerArquivo()}));
    ASSERT_EQ(c.Titulos.Count(), 1);
    EXPECT_EQ(c.Titulos.Items(0).ValorMoraJuros, rtl::Currency::FromRaw(4100));

    // A U without its T holds a title's payment without the title: the file
    // is refused, whatever its counts say.
    const std::pair<rtl::TStringList, const char*> orfaos[] = {
        {Retorno240(
             {HeaderRetorno(), LoteRetorno(), U({{18, "000000000000999"}}), T(), U(), TrailerLote(), TrailerArquivo()}),
         "linha 3: segmento U sem o seu segmento T"},
        {Retorno240({HeaderRetorno(), LoteRetorno(), T(), U(), U(), TrailerLote(), TrailerArquivo()}),
         "linha 5: segmento U sem o seu segmento T"},
        {Retorno240({HeaderRetorno(), LoteRetorno(), T(), Linha(240, {{1, "1040001300002Y"}}), U(), TrailerLote(),
                     TrailerArquivo()}),
         "linha 5: segmento U sem o seu segmento T"},
    };
    for (const auto& [linhas, mensagem] : orfaos) {
        EXPECT_EQ(Mensagem([&] { LerRetornoDoBanco("104", c, linhas); }), mensagem);
        // The pairs that were read well before the orphan are dropped too.
        EXPECT_EQ(c.Titulos.Count(), 0) << mensagem;
    }

    // The last two lines are the trailers, never details: a file that ends
    // in a segment was cut, and gives no title.
    EXPECT_EQ(Mensagem([&] {
                  // Five lines ending in a T. The last has record type 3 at position 8 where the
                  // file trailer has 9.
                  LerRetornoDoBanco("104", c, Linhas({HeaderRetorno(), LoteRetorno(), T(), U(), T()}));
              }),
              "linha 5: falta o trailer do arquivo (tipo de registro na posição 8: \"3\")");
    EXPECT_EQ(c.Titulos.Count(), 0);
}

TEST_F(Caixa240, ReturnDatesAndCodes) {
    struct Caso {
        // t and u are whole segment lines, of which a row changes at most one, and confere checks
        // the one field that the change affects.
        const char* caso;
        std::string t, u;
        std::function<void(const TboTitulo&)> confere;
    };
    // Blanks and zeros both mean no date and give 0. Occurrences 06 and 17 both mean paid, and 99
    // is the catch-all. Blanks in front of an amount count as zeros: twelve blanks and 100 are
    // 1.00.
    const Caso casos[] = {
        {"blank credit date", T(), U({{146, B(8)}}), [](const TboTitulo& x) { EXPECT_EQ(x.DataCredito, 0); }},
        {"zero due date", T({{74, Z(8)}}), U(), [](const TboTitulo& x) { EXPECT_EQ(x.DataVencimento, 0); }},
        {"occurrence 30", T({{16, "30"}}), U(),
         [](const TboTitulo& x) { EXPECT_EQ(x.TipoOcorrencia, toRetornoRegistroRecusado); }},
        {"occurrence 17", T({{16, "17"}}), U(),
         [](const TboTitulo& x) { EXPECT_EQ(x.TipoOcorrencia, toRetornoLiquidado); }},
        {"occurrence 28", T({{16, "28"}}), U(),
         [](const TboTitulo& x) { EXPECT_EQ(x.TipoOcorrencia, toRetornoDebitoTarifas); }},
        {"occurrence 44", T({{16, "44"}}), U(),
         [](const TboTitulo& x) { EXPECT_EQ(x.TipoOcorrencia, toRetornoBaixaOuLiquidacaoEstornada); }},
        {"occurrence 45", T({{16, "45"}}), U(),
         [](const TboTitulo& x) { EXPECT_EQ(x.TipoOcorrencia, toRetornoDadosAlterados); }},
        {"occurrence 99", T({{16, "99"}}), U(),
         [](const TboTitulo& x) { EXPECT_EQ(x.TipoOcorrencia, toRetornoOutrasOcorrencias); }},
        {"payer of other inscription", T({{133, "0"}}), U(),
         [](const TboTitulo& x) { EXPECT_EQ(x.Sacado.TipoInscricao, tiOutro); }},
        {"other credits with blanks", T(), U({{123, "            100"}}),
         [](const TboTitulo& x) { EXPECT_EQ(x.ValorOutrosCreditos, rtl::Currency(1)); }},
    };
    for (const auto& caso : casos) {
        // The checks inside confere carry no text of their own, so the trace is what names the row
        // in a failure.
        SCOPED_TRACE(caso.caso);
        TboCobranca c;
        LerRetornoDoBanco(
            "104", c, Retorno240({HeaderRetorno(), LoteRetorno(), caso.t, caso.u, TrailerLote(), TrailerArquivo()}));
        ASSERT_EQ(c.Titulos.Count(), 1);
        caso.confere(c.Titulos.Items(0));
    }
}

TEST_F(Caixa240, AFieldThatDoesNotConvertRefusesTheWholeReturn) {
    // The message gives the line in the file, the field's name, its positions and the text found
    // there. The altered U is the sixth line, after the two headers, a good pair and its own T.
    const std::pair<std::string, const char*> ruins[] = {
        {U({{146, "32032025"}}), "linha 6, data de crédito (posições 146-153): \"32032025\" não é uma data"},
        {U({{18, "0000000000A0041"}}), "linha 6, juros de mora (posições 18-32): \"0000000000A0041\" não é um número"},
    };
    for (const auto& [ruim, mensagem] : ruins) {
        TboCobranca c;
        // Caught by type, because the class of the exception is part of what is checked, besides
        // its text.
        try {
            LerRetornoDoBanco(
                "104", c,
                Retorno240({HeaderRetorno(), LoteRetorno(), T(), U(), T(), ruim, TrailerLote(), TrailerArquivo()}));
            ADD_FAILURE() << "nothing raised";
        } catch (const rtl::EConvertError& e) {
            EXPECT_EQ(e.Message(), mensagem);
        }
        // The first pair converted without trouble, yet a return is taken whole or not at all: a
        // caller never sees part of a file.
        EXPECT_EQ(c.Titulos.Count(), 0) << "not even the title before";
    }
}

TEST_F(Caixa240, ReturnRefusalsInTheirOrder) {
    // Each row mends what the row before refused, so each check is shown to come before the next.
    struct Recusa {
        std::string header, lote;
        std::string mensagem;
    };
    const std::string nome = "/tmp/caixa.ret";
    // The checks run in this order: return mark at 143, bank at 1, record type at 8, then the
    // batch type. The first row fails all four and each later row one fewer, so a change in the
    // order of the checks changes a message here.
    const Recusa recusas[] = {
        {HeaderRetorno({{1, "341"}, {8, "1"}, {143, "1"}}), LoteRetorno("T02"),
         nome + " não é um arquivo de retorno de cobrança com layout CNAB240"},
        {HeaderRetorno({{1, "341"}, {8, "1"}}), LoteRetorno("T02"),
         "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"},
        {HeaderRetorno({{8, "1"}}), LoteRetorno("T02"),
         "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"},
        {HeaderRetorno(), LoteRetorno("T02"), "Este não é um lote de retorno de cobrança"},
    };
    for (const auto& r : recusas) {
        TboCobranca c;
        c.NomeArquivo = nome;
        EXPECT_EQ(
            Mensagem([&] {
                LerRetornoDoBanco("104", c, Retorno240({r.header, r.lote, T(), U(), TrailerLote(), TrailerArquivo()}));
            }),
            r.mensagem);
        // The line size alone settles the layout, before the header's contents are looked at, so
        // it stays set after these refusals.
        EXPECT_EQ(c.LayoutArquivo, laCNAB240);
    }

    // The layout's own reader refuses a first line of another size.
    TboCobranca c;
    EXPECT_EQ(Mensagem([&] {
                  // Called directly because the published routine picks the reader by the line
                  // size and would hand lines of 400 to the other layout.
                  cnab::caixa240::LerRetorno({"104", "Caixa Econ. Federal"}, c, Linhas({B(400), B(400), B(400)}));
              }),
              "Tamanho de registro diferente de 240 bytes. Tamanho = 400 bytes");
    // Here the size itself is refused, so no layout is recorded.
    EXPECT_EQ(c.LayoutArquivo, laOutro);
    EXPECT_EQ(Mensagem([&] {
                  cnab::caixa240::LerRetorno({"104", "Caixa Econ. Federal"}, c, rtl::TStringList());
              }),
              "O retorno está vazio. Não há dados para processar");
}

TEST_F(Caixa240, SampleReturnFile) {
    TboCobranca c;
    c.NomeArquivo = testsupport::sourceDir() + "/tests/boleto/samples/retorno_104_240.ret";
    // Goes through the collection's own routine, which needs only the file name and finds the bank
    // and the layout from the file.
    ASSERT_TRUE(c.LerRetorno());
    EXPECT_EQ(c.LayoutArquivo, laCNAB240);
    EXPECT_EQ(c.NumeroArquivo, 42);
    ASSERT_EQ(c.Titulos.Count(), 4);
    EXPECT_EQ(c.Titulos.Items(0).TipoOcorrencia, toRetornoLiquidado);
    // The accented letter must come through the reading of the file: the comparison is byte for
    // byte with the text in this source.
    EXPECT_EQ(c.Titulos.Items(0).Sacado.Nome, "JOÃO DA SILVA");
    EXPECT_EQ(c.Titulos.Items(1).DataCredito, 0);
}

}  // namespace
