// Titles that hold a value their remittance layout cannot carry exactly: the
// remittance is refused before the file is touched, naming the title and the
// field; usual punctuation of postal codes, CPF and CNPJ is read as digits.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "CnabFixture.h"
#include "boleto/BancoRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/Inicializacao.h"
#include "platform/rtl/Exceptions.h"
#include "support/ParamNames.h"

using namespace boleto;

namespace {

// A bank code alone does not choose a layout, since 104 appears below with both CNAB 400 and CNAB
// 240. The code points to a string literal, which lets the constants be constexpr and be copied
// freely into the tables.
struct Leiaute {
    const char* banco;
    TLayoutArquivo layout;
};

constexpr Leiaute kItau{"341", laCNAB400};
constexpr Leiaute kIndusval{"653", laCNAB400};
constexpr Leiaute kCaixa400{"104", laCNAB400};
constexpr Leiaute kCaixa240{"104", laCNAB240};

// A title every layout carries: CNAB 240 takes a seu número of digits only,
// bank 104's CNAB 400 a wallet of two.
void TituloBom(TboTitulo& t, const Leiaute& l) {
    // Without this the seu número could be refused before the field a row is about: the CNAB 240
    // field takes digits only, as the row with "NF-1001/1" shows.
    if (l.layout == laCNAB240) t.SeuNumero = "1001";
    // The code is wrapped in std::string because comparing two const char* would compare
    // addresses, not text.
    if (l.banco == std::string("104") && l.layout == laCNAB400) t.Carteira = "14";
}

struct TituloRuim {
    // Ends up in the test's name through PrintTo, and gtest wants such names unique and made of
    // letters, digits and underscores.
    const char* nome;
    Leiaute leiaute;
    // Runs after TituloBom, so the value it sets is the one that stays. It should spoil one field
    // only, or the refusal may name another field than the row expects.
    std::function<void(TboTitulo&)> estragar;
    std::vector<std::string> mensagem;  // besides the title's nosso número and seu número
};

// Currency counts ten-thousandths of a real, so a cent is 100 raw units: Reais(-1234) is -123400
// raw, or -12,34. The largest argument used below, 10^15 cents, gives 10^17 and still fits in 64
// bits.
rtl::Currency Reais(std::int64_t centavos) { return rtl::Currency::FromRaw(centavos * 100); }

void DocumentoNegativo(TboTitulo& t) { t.ValorDocumento = Reais(-1234); }
void SemVencimento(TboTitulo& t) { t.DataVencimento = 0; }
void NossoNumeroComLetras(TboTitulo& t) { t.NossoNumero = "ABC"; }
// The fifth character is the letter O, not a zero. The postal code drops its hyphen when assigned
// but keeps the letter, which is why the message quotes "7885O000", while the CPF below is quoted
// with its punctuation.
void CepComLetras(TboTitulo& t) { t.Sacado.Endereco.CEP = "7885O-000"; }
void CpfComLetras(TboTitulo& t) { t.Sacado.NumeroCPFCGC = "123.456.789-O1"; }
void JurosNegativos(TboTitulo& t) { t.ValorMoraJuros = Reais(-41); }
void DescontoNegativo(TboTitulo& t) { t.ValorDesconto = Reais(-1234); }
void AbatimentoNegativo(TboTitulo& t) { t.ValorAbatimento = Reais(-500); }
void IofNegativo(TboTitulo& t) { t.ValorIOF = Reais(-1); }
// 10^12 reais are 10^14 cents, a number of 15 digits: too long for the 13 digits of the CNAB 400
// amount, yet it fits the 15 of CNAB 240. That layout needs DezTrilhoes, 10^15 cents or 16 digits,
// to be refused.
void UmTrilhao(TboTitulo& t) { t.ValorDocumento = rtl::Currency(1000000000000LL); }
void DezTrilhoes(TboTitulo& t) { t.ValorDocumento = rtl::Currency(10000000000000LL); }
rtl::TDateTime Data(int ano, int mes, int dia) { return rtl::EncodeDate(ano, mes, dia); }
// The day after 31/12/9999: a year of five digits.
const rtl::TDateTime kAno10000 = rtl::EncodeDate(9999, 12, 31) + 1;
// The second character is the letter O. The text has the four characters the agency field holds,
// so it is the letter and not the length that is refused.
void AgenciaComLetras(TboTitulo& t) { t.Cedente.ContaBancaria.CodigoAgencia = "0O57"; }
void ContaNegativa(TboTitulo& t) { t.Cedente.ContaBancaria.NumeroConta = "-12345"; }

// gtest names the row rather than dumping its bytes.
void PrintTo(const TituloRuim& r, std::ostream* os) { *os << r.nome; }

// Each row lists parts the message must contain: the field's label, its positions counted from 1
// and, in most rows, the refused value. The positions give the width, so 63-70 holds eight digits
// and nine are refused. Two kinds of amount would pass if rounding came before the check: raw -1
// is -0,0001 and would become zero, and raw 999999999999950 is half a cent above the largest
// amount of 13 digits. A new row needs the positions of its own layout, as the same field moves
// between them.
const TituloRuim kTitulos[] = {
    // clang-format off
    {"ItauNegativeDocumentValue", kItau, DocumentoNegativo, {"valor do documento", "127-139", "-12,34"}},
    {"ItauNegativeInterest", kItau, JurosNegativos, {"juros de mora", "161-173", "-0,41"}},
    {"ItauNegativeDiscount", kItau, DescontoNegativo, {"desconto", "180-192", "-12,34"}},
    {"ItauNegativeIof", kItau, IofNegativo, {"IOF", "193-205", "-0,01"}},
    {"ItauNegativeAbatement", kItau, AbatimentoNegativo, {"abatimento", "206-218", "-5,00"}},
    {"ItauTrillionDocumentValue", kItau, UmTrilhao, {"valor do documento", "127-139", "1.000.000.000.000,00"}},
    {"ItauNossoNumeroWithLetters", kItau, NossoNumeroComLetras, {"nosso número", "63-70", "\"ABC\""}},
    {"ItauNossoNumeroOfNineDigits", kItau, [](TboTitulo& t) { t.NossoNumero = "123456789"; },
     {"nosso número", "63-70", "\"123456789\""}},
    {"ItauPostalCodeWithLetters", kItau, CepComLetras, {"CEP do sacado", "327-334", "\"7885O000\""}},
    {"ItauPayerCpfWithLetters", kItau, CpfComLetras, {"CPF/CNPJ do sacado", "221-234", "\"123.456.789-O1\""}},
    // clang-format on
    {"ItauAssignorCnpjOfFifteenDigits",
     kItau,
     [](TboTitulo& t) { t.Cedente.NumeroCPFCGC = "111222333000181"; },
     // clang-format off
     {"CPF/CNPJ do cedente", "4-17", "\"111222333000181\""}},
    {"ItauPayerCpfWithASign", kItau, [](TboTitulo& t) { t.Sacado.NumeroCPFCGC = "-12345678901"; },
     {"CPF/CNPJ do sacado", "221-234", "\"-12345678901\""}},
    {"ItauAgencyWithLetters", kItau, AgenciaComLetras, {"agência", "18-21", "\"0O57\""}},
    {"ItauWalletOfFourDigits", kItau, [](TboTitulo& t) { t.Carteira = "1090"; },
     {"carteira", "84-86", "\"1090\""}},
    {"ItauWithoutDueDate", kItau, SemVencimento, {"vencimento", "121-126"}},
    {"ItauTenThousandthOfARealBelowZero", kItau, [](TboTitulo& t) { t.ValorDocumento = rtl::Currency::FromRaw(-1); },
     {"valor do documento", "127-139", "com valor negativo: -0,0001"}},
    {"ItauHalfACentAboveTheLargestAmount", kItau,
     [](TboTitulo& t) { t.ValorDocumento = rtl::Currency::FromRaw(999999999999950); },
     {"valor do documento", "127-139", "acima de 13 dígitos: 99.999.999.999,995"}},
    // Two-digit years read back from 1970 to 2069: 2070 would come back as 1970.
    {"ItauDueDateIn2070", kItau, [](TboTitulo& t) { t.DataVencimento = Data(2070, 1, 1); },
     {"vencimento", "121-126", "01/01/2070", "1970 a 2069"}},
    {"ItauDocumentDateIn1969", kItau, [](TboTitulo& t) { t.DataDocumento = Data(1969, 12, 31); },
     {"data do documento", "151-156", "31/12/1969"}},
    {"ItauDiscountDateIn2070", kItau, [](TboTitulo& t) { t.DataDesconto = Data(2070, 3, 5); },
     {"data do desconto", "174-179", "05/03/2070"}},
    {"ItauWithoutDocumentDate", kItau, [](TboTitulo& t) { t.DataDocumento = 0; },
     {"data do documento", "151-156"}},
    // clang-format on

    {"IndusvalNegativeDocumentValue", kIndusval, DocumentoNegativo, {"valor do documento", "127-139", "-12,34"}},
    {"IndusvalNegativeInterest", kIndusval, JurosNegativos, {"juros de mora", "161-173"}},
    {"IndusvalNegativeDiscount", kIndusval, DescontoNegativo, {"desconto", "180-192"}},
    {"IndusvalTrillionDocumentValue", kIndusval, UmTrilhao, {"valor do documento", "127-139"}},
    {"IndusvalNossoNumeroWithLetters", kIndusval, NossoNumeroComLetras, {"nosso número", "63-70", "\"ABC\""}},
    {"IndusvalPostalCodeWithLetters", kIndusval, CepComLetras, {"CEP do sacado", "327-334"}},
    {"IndusvalAccountWithASign", kIndusval, ContaNegativa, {"conta", "24-28", "\"-12345\""}},
    {"IndusvalWithoutDueDate", kIndusval, SemVencimento, {"vencimento", "121-126"}},
    {"IndusvalDueDateIn2070",
     kIndusval,
     [](TboTitulo& t) { t.DataVencimento = Data(2070, 1, 1); },
     {"vencimento", "121-126", "01/01/2070"}},

    // clang-format off
    {"Caixa400NegativeDocumentValue", kCaixa400, DocumentoNegativo, {"valor do documento", "127-139", "-12,34"}},
    {"Caixa400TrillionDocumentValue", kCaixa400, UmTrilhao, {"valor do documento", "127-139"}},
    {"Caixa400NossoNumeroWithLetters", kCaixa400, NossoNumeroComLetras, {"nosso número", "63-72", "\"ABC\""}},
    {"Caixa400NossoNumeroOfSeventeenDigits", kCaixa400, [](TboTitulo& t) { t.NossoNumero = "14000000000000101"; },
     {"nosso número", "63-72", "\"14000000000000101\""}},
    {"Caixa400WalletOfThreeDigits", kCaixa400, [](TboTitulo& t) { t.Carteira = "109"; },
     {"carteira", "107-108", "\"109\""}},
    {"Caixa400PostalCodeWithLetters", kCaixa400, CepComLetras, {"CEP do sacado", "327-334"}},
    {"Caixa400PayerCpfWithLetters", kCaixa400, CpfComLetras, {"CPF/CNPJ do sacado", "221-234"}},
    {"Caixa400WithoutDueDate", kCaixa400, SemVencimento, {"vencimento", "121-126"}},
    {"Caixa400DueDateIn1969", kCaixa400, [](TboTitulo& t) { t.DataVencimento = Data(1969, 6, 30); },
     {"vencimento", "121-126", "30/06/1969"}},
    {"Caixa400DocumentDateIn2070", kCaixa400, [](TboTitulo& t) { t.DataDocumento = Data(2070, 1, 1); },
     {"data do documento", "151-156", "01/01/2070"}},
    // clang-format on

    {"Caixa240NegativeDocumentValue", kCaixa240, DocumentoNegativo, {"valor do documento", "86-100", "-12,34"}},
    {"Caixa240NegativeInterest", kCaixa240, JurosNegativos, {"juros de mora", "127-141", "-0,41"}},
    {"Caixa240NegativeDiscount", kCaixa240, DescontoNegativo, {"desconto", "151-165", "-12,34"}},
    {"Caixa240NegativeIof", kCaixa240, IofNegativo, {"IOF", "166-180"}},
    {"Caixa240NegativeAbatement", kCaixa240, AbatimentoNegativo, {"abatimento", "181-195"}},
    {"Caixa240TenTrillionDocumentValue",
     kCaixa240,
     DezTrilhoes,
     // clang-format off
     {"valor do documento", "86-100", "10.000.000.000.000,00"}},
    {"Caixa240NossoNumeroWithLetters", kCaixa240, NossoNumeroComLetras, {"nosso número", "47-57", "\"ABC\""}},
    {"Caixa240NossoNumeroOfTwelveDigits", kCaixa240, [](TboTitulo& t) { t.NossoNumero = "123456789012"; },
     {"nosso número", "47-57"}},
    {"Caixa240SeuNumeroWithLetters", kCaixa240, [](TboTitulo& t) { t.SeuNumero = "NF-1001/1"; },
     {"seu número", "63-73", "\"NF-1001/1\""}},
    {"Caixa240PostalCodeWithLetters", kCaixa240, CepComLetras, {"CEP do sacado", "129-136"}},
    {"Caixa240PayerCpfWithLetters", kCaixa240, CpfComLetras, {"CPF/CNPJ do sacado", "19-33"}},
    {"Caixa240AccountDigitLetter", kCaixa240, [](TboTitulo& t) { t.Cedente.ContaBancaria.DigitoConta = "X"; },
     {"dígito da conta", "36", "\"X\""}},
    {"Caixa240WithoutDueDate", kCaixa240, SemVencimento, {"vencimento", "78-85"}},
    {"Caixa240TenThousandthOfARealBelowZero", kCaixa240,
     [](TboTitulo& t) { t.ValorMoraJuros = rtl::Currency::FromRaw(-1); },
     {"juros de mora", "127-141", "com valor negativo: -0,0001"}},
    // Four-digit years end in 9999.
    {"Caixa240DueDateInTheYear10000", kCaixa240, [](TboTitulo& t) { t.DataVencimento = kAno10000; },
     {"vencimento", "78-85", "01/01/10000", "1 a 9999"}},
    {"Caixa240DocumentDateInTheYear10000", kCaixa240, [](TboTitulo& t) { t.DataDocumento = kAno10000; },
     {"data do documento", "110-117"}},
    {"Caixa240InterestDateInTheYear10000", kCaixa240, [](TboTitulo& t) { t.DataMoraJuros = kAno10000; },
     {"data dos juros de mora", "119-126"}},
    {"Caixa240DiscountDateInTheYear10000", kCaixa240, [](TboTitulo& t) { t.DataDesconto = kAno10000; },
     {"data do desconto", "143-150"}},
    {"Caixa240DueDateBeforeTheYearOne", kCaixa240, [](TboTitulo& t) { t.DataVencimento = Data(1, 1, 1) - 1; },
     {"vencimento", "78-85"}},
    // clang-format on
};

class RemessaRecusada : public ::testing::TestWithParam<TituloRuim> {
protected:
    // A fatal failure here keeps gtest from running the test body, so no case goes on with paths
    // in a directory that was not created.
    void SetUp() override {
        Inicializar();
        ASSERT_TRUE(dir_.isValid());
    }

    // Three titles of the layout; the second holds the bad value.
    static void Colecao(TboCobranca& c, const TituloRuim& caso) {
        // Counts the titles as the callback receives them, from 0. The bad one is in the middle so
        // that a good title comes before it and another after it: the refusal must pick out the
        // right one, even when the title before it could be written.
        int i = 0;
        cnabtest::Colecao(c, caso.leiaute.banco, caso.leiaute.layout, 3, [&](TboTitulo& t) {
            TituloBom(t, caso.leiaute);
            // The increment has to happen for every title, so it stands in the condition and not
            // in the guarded statement. It follows TituloBom so that a row can undo what that
            // sets, such as the wallet "109" for bank 104.
            if (i++ == 1) caso.estragar(t);
        });
    }

    // Only builds the path; nothing is created. That lets the test check that a refused remittance
    // leaves no file under the name.
    std::string Caminho(const char* nome) const { return dir_.filePath(nome).toStdString(); }
    // Each test has its own fixture object and so its own directory, which is removed with its
    // content when the object is destroyed. Cases cannot see each other's files.
    QTemporaryDir dir_;
};

TEST_P(RemessaRecusada, WritesNothingAndNamesTheTitleAndTheField) {
    const TituloRuim& caso = GetParam();
    TboCobranca c;
    Colecao(c, caso);
    const TboTitulo& ruim = c.Titulos.Items(1);
    // Built from the title in the collection and not from the row, so it holds the spoiled value
    // too: for NossoNumeroComLetras the message must start the title's description with "Nosso
    // número: ABC".
    const std::string titulo = "Nosso número: " + ruim.NossoNumero + " / Seu número: " + ruim.SeuNumero;

    // First round: the name is free, so a file found afterwards could only come from the refused
    // remittance.
    c.NomeArquivo = Caminho("nova.rem");
    const std::string mensagem = cnabtest::Mensagem([&] { c.GerarRemessa(); });
    EXPECT_NE(mensagem.find(titulo), std::string::npos) << titulo << "\n" << mensagem;
    // The parts are searched one by one, so their order and the words between them may change
    // without breaking the rows.
    for (const std::string& parte : caso.mensagem)
        EXPECT_NE(mensagem.find(parte), std::string::npos) << parte << "\n" << mensagem;
    EXPECT_FALSE(std::filesystem::exists(c.NomeArquivo)) << "no file written";

    // Second round, with the same collection and a file already under the name. Opening it for
    // writing before the titles are checked would empty it, and the comparison of bytes at the end
    // would show that.
    c.NomeArquivo = Caminho("antiga.rem");
    const std::string antiga = "remessa de ontem\r\n" + std::string(400, '7') + "\r\n";
    cnabtest::GravarBytes(c.NomeArquivo, antiga);
    // The same text is expected although the file name changed: the message depends on the title
    // alone, and the first refusal left the collection as it was.
    EXPECT_EQ(cnabtest::Mensagem([&] { c.GerarRemessa(); }), mensagem);
    EXPECT_EQ(cnabtest::LerBytes(c.NomeArquivo), antiga) << "an existing file is left byte for byte";
}

// Each row becomes a test of its own, so one failing row does not hide the others and can be run
// by its name.
INSTANTIATE_TEST_SUITE_P(Casos, RemessaRecusada, ::testing::ValuesIn(kTitulos), testsupport::PrintedName());

// A CNAB 240 batch numbers its segments with five digits: 49,999 titles fill
// it, one more would give a segment a number the field cannot hold. The
// refusal is the file's, not a title's.
TEST(RemessaRecusadaArquivo, Caixa240BatchOfMoreThan49999Titles) {
    Inicializar();
    QTemporaryDir dir;
    TboCobranca c;
    // Each title takes two segments, so 49,999 titles use the numbers up to 99998. The next title
    // would need 99999 and 100000, and the second of these has six digits.
    cnabtest::Colecao(c, "104", laCNAB240, 49999, [](TboTitulo& t) { TituloBom(t, kCaixa240); });
    rtl::TStringList linhas;
    // Builds the lines in memory, without a file, and proves that the full batch is still accepted
    // before one title is added to it.
    ASSERT_TRUE(GerarRemessaDoBanco("104", c, linhas));
    // The last segment is third from the end, ahead of the two records that close the batch and
    // the file. Offset 8 is position 9: five digits of number, then the segment letter Q.
    EXPECT_EQ(linhas[linhas.Count() - 3].substr(8, 6), "99998Q");

    TboTitulo mais;
    cnabtest::PreencherTitulo(mais, "104");
    TituloBom(mais, kCaixa240);
    c.Titulos.Add(mais);
    c.NomeArquivo = dir.filePath("grande.rem").toStdString();
    // The whole message is compared, not parts of it, so a title's description in it would fail
    // the test.
    EXPECT_EQ(cnabtest::Mensagem([&] { c.GerarRemessa(); }),
              "Remessa recusada: número do registro (posições 9-13) com mais de 5 dígitos: \"100000\"");
    EXPECT_FALSE(std::filesystem::exists(c.NomeArquivo));
}

// The file's own date is refused as a title's is, naming no title.
TEST(RemessaRecusadaArquivo, FileDateTheFieldCannotCarry) {
    Inicializar();
    QTemporaryDir dir;
    // The positions and the range of years differ by layout: CNAB 400 writes the year with two
    // digits and CNAB 240 with four, so each needs another date to go past its end.
    const std::pair<Leiaute, const char*> casos[] = {
        {kItau,
         "Remessa recusada: data do arquivo (posições 95-100) com data fora dos anos que o campo comporta "
         "(1970 a 2069): 01/01/2070"},
        {kCaixa400,
         "Remessa recusada: data do arquivo (posições 95-100) com data fora dos anos que o campo comporta "
         "(1970 a 2069): 01/01/2070"},
        {kCaixa240,
         "Remessa recusada: data do arquivo (posições 144-151) com data fora dos anos que o campo "
         "comporta (1 a 9999): 01/01/10000"},
    };
    for (const auto& [leiaute, mensagem] : casos) {
        TboCobranca c;
        cnabtest::Colecao(c, leiaute.banco, leiaute.layout, 2, [&](TboTitulo& t) { TituloBom(t, leiaute); });
        // Set after the collection is filled, so that nothing done there can replace it. The
        // titles stay good, which leaves the file's date as the only reason for a refusal.
        c.DataArquivo = leiaute.layout == laCNAB240 ? kAno10000 : Data(2070, 1, 1);
        // The cases can share one name because none of them may leave a file behind.
        c.NomeArquivo = dir.filePath("data.rem").toStdString();
        EXPECT_EQ(cnabtest::Mensagem([&] { c.GerarRemessa(); }), mensagem);
        EXPECT_FALSE(std::filesystem::exists(c.NomeArquivo));
    }
}

// Each date field carries the first and the last day of its years.
TEST(RemessaAceita, DatesAtTheEdgesOfTheirFields) {
    Inicializar();
    struct Caso {
        Leiaute leiaute;
        rtl::TDateTime vencimento;
        int linha, inicio;  // the due date in the file: line (from 0) and first position
        const char* texto;
    };
    // The accepted side of the limits tested above: 31/12/2069 is written as 311269, while
    // 01/01/2070 is refused. In four-digit years 31/12/9999 is the last day, and kAno10000 is the
    // day after it.
    const Caso casos[] = {
        {kItau, Data(1970, 1, 1), 1, 121, "010170"},
        {kItau, Data(2069, 12, 31), 1, 121, "311269"},
        {kCaixa400, Data(2069, 12, 31), 1, 121, "311269"},
        {kCaixa240, Data(9999, 12, 31), 2, 78, "31129999"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto);
        TboCobranca c;
        cnabtest::Colecao(c, caso.leiaute.banco, caso.leiaute.layout, 1, [&](TboTitulo& t) {
            TituloBom(t, caso.leiaute);
            t.DataVencimento = caso.vencimento;
        });
        const rtl::TStringList linhas = cnabtest::Remessa(c);
        // Indexing a line that is not there would go wrong before any check could report it, so a
        // short file ends the test here.
        ASSERT_GT(linhas.Count(), caso.linha);
        // Positions count from 1 and substr from 0, so position 121 is offset 120. substr also
        // counts bytes, which agrees with the layout only while the text before the field has one
        // byte per character.
        EXPECT_EQ(linhas[caso.linha].substr(static_cast<std::size_t>(caso.inicio - 1), std::strlen(caso.texto)),
                  caso.texto);
    }
}

// The largest amount of each field is written as all nines; a cent more is refused.
TEST(RemessaAceita, LargestAmountOfEachFieldIsAllNines) {
    Inicializar();
    struct Caso {
        Leiaute leiaute;
        int linha, inicio, largura;  // the document value in the file
        std::int64_t maior;          // in cents
        const char* recusa;
    };
    const Caso casos[] = {
        {kItau, 1, 127, 13, 9999999999999, "acima de 13 dígitos: 100.000.000.000,00"},
        {kIndusval, 1, 127, 13, 9999999999999, "acima de 13 dígitos: 100.000.000.000,00"},
        {kCaixa400, 1, 127, 13, 9999999999999, "acima de 13 dígitos: 100.000.000.000,00"},
        {kCaixa240, 2, 86, 15, 999999999999999, "acima de 15 dígitos: 10.000.000.000.000,00"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.leiaute.banco) + " " + std::to_string(caso.largura));
        TboCobranca c;
        cnabtest::Colecao(c, caso.leiaute.banco, caso.leiaute.layout, 1, [&](TboTitulo& t) {
            TituloBom(t, caso.leiaute);
            t.ValorDocumento = Reais(caso.maior);
        });
        const rtl::TStringList linhas = cnabtest::Remessa(c);
        ASSERT_GT(linhas.Count(), caso.linha);
        EXPECT_EQ(linhas[caso.linha].substr(static_cast<std::size_t>(caso.inicio - 1),
                                            static_cast<std::size_t>(caso.largura)),
                  std::string(static_cast<std::size_t>(caso.largura), '9'));

        // Changes the title inside the collection that was just accepted, so the extra cent is the
        // only difference between the two calls.
        c.Titulos.Items(0).ValorDocumento = Reais(caso.maior + 1);
        rtl::TStringList recusadas;
        // Calls the bank's generator directly, with no file name involved: the refusal already
        // comes while the lines are built. recusadas is there only because the call needs
        // somewhere to put them.
        const std::string mensagem = cnabtest::Mensagem([&] { GerarRemessaDoBanco(caso.leiaute.banco, c, recusadas); });
        EXPECT_NE(mensagem.find(caso.recusa), std::string::npos) << mensagem;
    }
}

// Postal codes, CPF and CNPJ with their usual punctuation, and numbers with
// leading zeros beyond their field, are written as the plain numbers are.
TEST(RemessaAceita, UsualPunctuationAndLeadingZerosAreTheNumberItself) {
    Inicializar();
    for (const Leiaute& l : {kItau, kIndusval, kCaixa400, kCaixa240}) {
        SCOPED_TRACE(std::string(l.banco) + (l.layout == laCNAB240 ? " 240" : " 400"));
        // Two collections made alike, except for how their numbers are written. If the lines
        // match, punctuation and zeros had no effect anywhere in the file, not only in the fields
        // concerned.
        TboCobranca simples;
        cnabtest::Colecao(simples, l.banco, l.layout, 2, [&](TboTitulo& t) { TituloBom(t, l); });
        TboCobranca pontuada;
        cnabtest::Colecao(pontuada, l.banco, l.layout, 2, [&](TboTitulo& t) {
            TituloBom(t, l);
            // These must be the same numbers that PreencherTitulo gives in plain form. If the
            // fixture's postal code, CPF or CNPJ changes, they have to change with it, or the
            // lines differ for that reason alone.
            t.Sacado.Endereco.CEP = "78850-000";
            t.Sacado.NumeroCPFCGC = "123.456.789-01";
            t.Cedente.NumeroCPFCGC = "11.222.333/0001-81";
            // Seven more zeros can make the text longer than the field, which has 8, 10 or 11
            // digits depending on the layout. It is still accepted because leading zeros do not
            // count towards the width; nine significant digits in the field of eight are refused
            // above.
            t.NossoNumero = "0000000" + t.NossoNumero;
        });
        const rtl::TStringList a = cnabtest::Remessa(simples);
        const rtl::TStringList b = cnabtest::Remessa(pontuada);
        // Stops here if the counts differ, since the loop reads both lists with one index.
        ASSERT_EQ(a.Count(), b.Count());
        for (int i = 0; i < a.Count(); ++i) EXPECT_EQ(b[i], a[i]) << "line " << i + 1;
    }
}

// A payer's postal code given as 78000-000 keeps all its eight digits.
TEST(RemessaAceita, PunctuatedPostalCodeKeepsItsDigits) {
    TboEndereco e;
    // The code ends in 123 and not in 000, so that digits lost at the end and filled up with zeros
    // would show.
    e.CEP = "78000-123";
    EXPECT_EQ(e.CEP.str(), "78000123");
    e.CEP = "78.000-123";
    EXPECT_EQ(e.CEP.str(), "78000123");
    // A short code stays as it is: assigning it neither pads it to eight digits nor refuses it.
    e.CEP = "1234";
    EXPECT_EQ(e.CEP.str(), "1234");
}

}  // namespace
