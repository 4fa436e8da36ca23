// Every bank class: check digit, free field, slip texts, names and files.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "SlipFixture.h"
#include "boleto/BancoRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/Inicializacao.h"
#include "boleto/Titulo.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "support/ParamNames.h"

using namespace boleto;

namespace {

// A text left unset by a bank keeps what the layout passed in; nullptr in the
// tables means exactly that.
using Textos = std::array<const char*, 5>;
// One distinct marker for each text, in the argument order of FormatarBoletoDoBanco. Since no two
// are alike, a text left alone or put in the wrong place shows up in the comparison.
const Textos kPassados = {"<agencia>", "<nosso>", "<carteira>", "<especie>", "<uso>"};

// What one bank must produce for the common title, with nothing adjusted.
struct BancoCase {
    const char* banco;
    // Text and not a number, because the digit can be a letter or have two places: P for some
    // numbers of bank 237, 90 for bank 021.
    const char* dv;
    // The 25 digits that end the bar code. For bank 237 they read 1234, 09, 00012345678, 0123456
    // and 0: agency, carteira, the title's number in eleven places, seven digits of account and a
    // closing zero.
    const char* campoLivre;
    // An empty string is not the same as nullptr: it expects the bank to blank the text, as 275
    // does with the kind, while nullptr expects the marker to survive.
    Textos textos;
};

// Results for the fixture title of SlipFixture, one row per bank.
const BancoCase kBancos[] = {
    {"001", "9", "0000000000000001234567809", {"1234-5/00098765-4", "00000000012345678", "09", "DM", "XY"}},
    {"004", "7", "1234012345672345678709000", {"1234-5/0098765-4", "2345678-7", "09", "DM", "XY"}},
    {"021", "90", "1234567800001234567402122", {"1234/00000098765-4", "12345678-90", "09", "DM", "XY"}},
    {"033", "9", "9009876500001234567890009", {"1234/0098765", "000012345678-9", "009", "DM", "XY"}},
    {"094", "6", "0000000987650012345678093", {"1234-5/0098765-4", "0012345678-6", "09", "DM", "00000XY"}},
    {"104", "9", "0987654000000000123456788", {"1234/098765-4", "00000000012345678-9", "09", "RC", "XY"}},
    {"133", "8", "1234090001234567801234560", {"1234-5/0098765-4", "09/00012345678-8", "09", "DM", " XY "}},
    {"208", "8", "1234090001234567801234560", {"1234-5/0098765-4", "09/00012345678-8", "09", "DM", " XY "}},
    {"212", "9", "1234009123456700123456789", {"01234/000987654", "12345/009/0012345678-9", "009", "DM", "XY"}},
    {"224", "9", "1234009123456700123456789", {"1234/0000987654", "1234/009/0012345678-9", "009", "DM", " XY "}},
    {"237", "8", "1234090001234567801234560", {"1234-5/0098765-4", "09/00012345678-8", "09", "DM", " XY "}},
    {"246", "9", "1234009123456700123456789", {"01234/000987654", "12345/009/0012345678-9", "009", "DM", "XY"}},
    {"274", "8", "1234090001234567801234560", {"1234-5/0098765-4", "09/00012345678-8", "09", "DM", " XY "}},
    {"275", "8", "1234012345670000012345678", {"1234/0123456-7", "000000012345678-8", "9", "", "XY"}},
    {"329", "8", "1234090001234567801234560", {"1234/0098765-4", "00012345678-8", "009", "DM", "00000XY"}},
    {"336", "6", "0000000987650012345678093", {"1234-5/0098765-4", "00900123456786", "009", "DM", " XY "}},
    {"341", "8", "0091234567881234234563000", {"1234/98765-4", "009/12345678-8", "009", "DM", "XY"}},
    {"347", "6", "1234009876530000012345678", {"1234.0098765.3", "0000012345678", "09", "05", "XY"}},
    {"356", "8", "1234012345680000012345678", {"1234/0123456-0", "2345678", "09", "DM", "XY"}},
    {"399", "5", "0012345678512342345607001", {"1234/23456-07", "0012345678-5", nullptr, "", "XY"}},
    {"409", "9", "0425031012345001234567892", {"1234-5/098765-4", "1/00123456789/2", "09 ", "DM", "XY"}},
    {"422", "9", "7012340012345641234567892", {"01234/00098765-4", "12345678-9", "09", "DM", "XY"}},
    {"453", "9", "0234120000345623456789000", {"1234 01.0123456-7", "2345678-9", "CV", "DM", "00000000XY"}},
    {"457", "8", "1234090001234567801234560", {"1234-5/0098765-4", "09/00012345678-8", "09", "DM", " XY "}},
    {"479", "9", "0000987650000001234567898", {"1234/98765", "      12345678-9", "09 ", "DM", "XY"}},
    {"594", "9", "1234009123456700123456789", {"1234/0098765-4", "00012345678-9", "009", "DM", "00000XY"}},
    {"604", "9", "1234009123456700123456789", {"12345/000987654", "12345/009/0012345678-9", "009", "DM", "XY"}},
    {"637", "9", "1234009123456700123456789", {"1234/00987654", "1234/009/0012345678-9", "009", "DM", "00000XY"}},
    {"643", "9", "1234009123456700123456789", {"1234/0098765", "1234/009/00123456789", "009", "DM", " XY "}},
    {"653", "2", "3000012345678554433220000", {"1234/000098765-4", "12345678", "009", "DM", "XY"}},
    {"707", "9", "1234009123456700123456789", {"1234-5/0098765-4", "12345/009/0012345678-9", "009", "DM", " XY "}},
    {"745", "9", "3009001234567000123456789", {"1234/001234567", "0012345678-9", nullptr, nullptr, "XY"}},
    {"748", "0", "1912345678012340798765105", {"1234.07.98765", "12/345678-0", "009", "DM", "00000XY"}},
    {"756", "5", "9123409098765423456785100", {"1234/0987654", "2345678", "9", "DM", "XY"}},
};

// Like BancoCase, with a change made to the title or its account before the check. The label is
// separate because many rows share one bank.
struct VarianteCase {
    const char* caso;
    const char* banco;
    const char* dv;
    const char* campoLivre;
    Textos textos;
    // The account passed in is the one inside the same title, so a change through either argument
    // reaches the calculation. Rows use one or both, hence the maybe_unused marks.
    std::function<void(TboTitulo&, TboContaBancaria&)> ajuste;
};

// The digits of the first rows can be followed by hand with modulo 11 and weights 2 to 7 from the
// right, over 09 and the eleven-place number. Number 2 gives 9 x 7 + 2 x 2 = 67, remainder 1, and
// 11 - 1 = 10 is written P. Number 7 gives 63 + 14 = 77, remainder 0, digit 0. The common number
// 12345678 gives 201, remainder 3, digit 8. Changing a weight or the padding breaks all three.
const VarianteCase kVariantes[] = {
    // clang-format off
    {"237 P", "237", "P", "1234090000000000201234560", {"1234-5/0098765-4", "09/00000000002-P", "09", "DM", " XY "}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { t.NossoNumero = "2"; }},
    {"237 zero", "237", "0", "1234090000000000701234560", {"1234-5/0098765-4", "09/00000000007-0", "09", "DM", " XY "}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { t.NossoNumero = "7"; }},
    {"208 P", "208", "P", "1234090000000000201234560", {"1234-5/0098765-4", "09/00000000002-P", "09", "DM", " XY "}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { t.NossoNumero = "2"; }},
    {"237 320", "237", "8", "1234090001234567801234560", {"1234-5/0098765-4", "09/00012345678-8", "09", "DM", " XY "}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { c.BancoCorrespondente = "320"; c.CodigoAgenciaCorrespondente = "77"; }},
    {"237 422", "237", "1", "1234092512345678901234560", {"1234-5/0098765-4", "09/25123456789-1", "09", "DM", "XY"}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { c.BancoCorrespondente = "422"; }},
    {"237 422 blank use", "237", "1", "1234092512345678901234560", {"1234-5/0098765-4", "09/25123456789-1", "09", "DM", "CIP130"}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { c.BancoCorrespondente = "422"; c.UsoBanco = "  "; }},
    {"237 229", "237", "8", "1234090001234567800987650", {"1234-5/0098765-4", "09/00012345678-8", "09", "DM", " XY "}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { c.BancoCorrespondente = "229"; }},
    {"237 707", "237", "8", "1234090001234567800987650", {"1234-5/0098765-4", "09/00012345678-8", "09", "DM", " XY "}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { c.BancoCorrespondente = "707"; }},
    {"237 standard form", "237", "8", "1234090001234567801234560", {"1234-5/0098765-4", "009/1234/2345678-8", "009", "DM", "00000XY"}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { c.NossoNumeroRegraPadrao = 1; }},
    {"336 P", "336", "P", "0000000987650000000001093", {"1234-5/0098765-4", "0090000000001P", "009", "DM", " XY "}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { t.NossoNumero = "1"; }},
    {"336 zero", "336", "0", "0000000987650000000006093", {"1234-5/0098765-4", "00900000000060", "009", "DM", " XY "}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { t.NossoNumero = "6"; }},
    {"336 print kind", "336", "6", "0000000987650012345678094", {"1234-5/0098765-4", "00900123456786", "009", "DM", " XY "}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { t.TipoImpressaoBoleto = 1; }},
    {"399 unregistered", "399", "0", "0098765000000123456712342", {nullptr, nullptr, nullptr, "", nullptr}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { t.CobrancaRegistrada = 0; t.NossoNumero = "1234567890"; }},
    {"399 637 one digit", "399", "5", "0012345678512341234567001", {"1234/123456-7", "0012345678-5", nullptr, "", "XY"}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { c.BancoCorrespondente = "637"; }},
    {"399 637 two digits", "399", "5", "0012345678512342345607001", {"1234/23456-07", "0012345678-5", nullptr, "", "XY"}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { c.BancoCorrespondente = "637"; c.DigitoConta = "07"; }},
    {"399 registered 2", "399", "5", "0012345678512342345607001", {nullptr, nullptr, nullptr, "", nullptr}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { t.CobrancaRegistrada = 2; }},
    {"001 6-digit agreement", "001", "9", "0001234567812340009876509", {"1234-5/00098765-4", "00012345678", "09", "DM", "XY"}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { t.Cedente.CodigoConvenio = "123456"; }},
    {"001 digit shown", "001", "9", "0000000000000001234567809", {"1234-5/00098765-4", "00000000012345678-9", "09", "DM", "XY"}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { c.ImprimirDigitoBoleto = 1; }},
    {"033 12-digit", "033", "3", "9345678912345678901230009", {"1234/123456789", "123456789012-3", "009", "DM", "XY"}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { t.NossoNumero = "123456789012"; t.Cedente.CodigoCedente = "123456789"; }},
    {"033 short", "033", "9", "9009876500000123456790009", {"1234/0098765", "1234567-9", "009", "DM", "XY"}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { t.NossoNumero = "1234567"; }},
    {"104 seven-digit assignor", "104", "9", "1234567000000000123456781", {"1234/1234567-4", "00000000012345678-9", "09", "RC", "XY"}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { t.Cedente.Cedente7posicoes = true; t.Cedente.CodigoCedente = "1234567"; }},
    {"104 distinct digits", "104", "2", "0987654364891702551083478", {"1234/098765-4", "80364917255108347-2", "09", "RC", "XY"}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { t.NossoNumero = "80364917255108347"; }},
    {"748 zero assignor", "748", "3", "1912345678312340723456106", {"1234.07.00000", "12/345678-3", "009", "DM", "00000XY"}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { t.Cedente.CodigoCedente = "00000"; }},
    {"748 unregistered", "748", "0", "3912345678012340798765109", {"1234.07.98765", "12/345678-0", "009", "DM", "00000XY"}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { t.CobrancaRegistrada = 0; }},
    {"756 digit shown", "756", "5", "9123409098765423456785001", {"1234/0987654", "2345678-5", "9", "DM", "XY"}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { c.ImprimirDigitoBoleto = 1; t.Parcela = "001"; }},
    {"756 blank use", "756", "5", "9123409098765423456785100", {"1234/0987654", "2345678", "9", "DM", ""}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { c.UsoBanco = ""; }},
    {"094 blank use", "094", "6", "0000000987650012345678093", {"1234-5/0098765-4", "0012345678-6", "09", "DM", nullptr}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { c.UsoBanco = "   "; }},
    {"329 long assignor", "329", "8", "1234090001234567801234560", {"1234/1234567890-4", "00012345678-8", "009", "DM", "00000XY"}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { t.Cedente.CodigoCedente = "1234567890"; }},
    {"021 key bump", "021", "87", "0000000700001234567402106", {"1234/00000098765-4", "00000007-87", "09", "DM", "XY"}, []([[maybe_unused]] TboTitulo& t, [[maybe_unused]] TboContaBancaria& c) { t.NossoNumero = "7"; }},
    // clang-format on
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// the struct. Without it a failing row would be shown as raw bytes.
void PrintTo(const BancoCase& c, std::ostream* os) { *os << "Bank " << c.banco; }
// Prints the label and not the bank, since several rows have the same bank code.
void PrintTo(const VarianteCase& c, std::ostream* os) { *os << c.caso; }

// Base of all the tests here: it prepares the bank classes, freezes the date and holds the check
// shared by both tables. The two parameterised suites derive from it and from WithParamInterface.
class Bancos : public ::testing::Test {
protected:
    void SetUp() override {
        Inicializar();
        // Some forms carry the current year's last two digits.
        rtl::SetClock([] { return rtl::EncodeDateTime(2025, 6, 15, 10, 0, 0); });
    }
    // The clock is shared by the whole process, so a frozen date would leak into later tests.
    // TearDown runs even when the test body stops at a fatal failure.
    void TearDown() override { rtl::ResetClock(); }

    // Checks one title from the check digit through the bar code to the slip texts. A failed
    // ASSERT leaves only this function, so the caller goes on. The title must be complete before
    // the call, since everything is computed from it here.
    static void Confere(const char* caso, TboTitulo& t, const char* dv, const char* livre, const Textos& textos) {
        // Adds the case to every failure message below, as the same lines serve all the rows.
        SCOPED_TRACE(caso);
        // The digit is asked for in two ways, by the calculation and by the title's own accessor,
        // and both must agree with the table.
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), dv);
        EXPECT_EQ(t.DigitoNossoNumero(), dv);
        const auto cb = t.CodigoBarra();
        // Fatal, because the fixed cuts below make sense only in a code of 44 digits and substr
        // throws past the end.
        ASSERT_EQ(cb->Codigo.size(), 44u) << cb->Codigo;
        // The code is made of the bank in 3 digits, the currency, the general check digit, the due
        // date factor in 4, the value in 10 and the free field in 25.
        EXPECT_EQ(cb->Codigo.substr(0, 3), t.Cedente.ContaBancaria.Banco.Codigo());
        EXPECT_EQ(cb->Codigo.substr(19), livre);
        // The factor is 1016: counting restarted at 1000 on 22 February 2025, and 10 March is 16
        // days later. The value follows in cents, 0000123456. Index 4, the general digit, lies
        // before this cut and is checked next.
        EXPECT_EQ(cb->Codigo.substr(5, 14), "10160000123456");  // 2025-03-10 and 1.234,56
        EXPECT_TRUE(slips::DigitoGeralConfere(cb->Codigo)) << cb->Codigo;
        // The typed line holds the same data in another order with digits of its own, so it is
        // compared with the bar code and not with a table.
        EXPECT_TRUE(slips::LinhaConfere(cb->LinhaDigitavel(), cb->Codigo)) << cb->LinhaDigitavel();

        std::array<std::string, 5> s;
        // The five texts go in and come out through the same arguments, so they are loaded with
        // the markers first; a bank that sets nothing gives them back.
        for (std::size_t i = 0; i < 5; ++i) s[i] = kPassados[i];
        // True means that the bank has a formatting rule. Without one the texts would still be the
        // markers and the comparison below would say little.
        ASSERT_TRUE(FormatarBoletoDoBanco(t, s[0], s[1], s[2], s[3], s[4]));
        // A nullptr in the table is replaced by the marker here, before it could be compared as a
        // string.
        for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(s[i], textos[i] ? textos[i] : kPassados[i]) << "text " << i;
    }
};

// Runs the check once for each row of kBancos, so a failing bank does not hide the others.
class CadaBanco : public Bancos, public ::testing::WithParamInterface<BancoCase> {};

TEST_P(CadaBanco, CheckDigitFreeFieldAndTexts) {
    const BancoCase& c = GetParam();
    TboTitulo t;
    // The same title is used for every bank and only the code differs, so the rows can be compared
    // with each other.
    slips::Preencher(t, c.banco);
    Confere(c.banco, t, c.dv, c.campoLivre, c.textos);
}

// The prefix is used again for the second table; that is allowed because the suite names differ.
INSTANTIATE_TEST_SUITE_P(Bancos, CadaBanco, ::testing::ValuesIn(kBancos), testsupport::PrintedName());

// The table above names every bank once, in code order.
TEST_F(Bancos, TheCodeListIsEveryRegisteredBankInCodeOrder) {
    // The comparison of vectors includes the order, so a bank that is missing, extra or out of
    // place in either list fails here. A new bank class therefore needs its row in kBancos, at the
    // place of its code.
    std::vector<std::string> esperados;
    for (const auto& c : kBancos) esperados.push_back(c.banco);
    EXPECT_EQ(CodigosDosBancos(), esperados);
    // A listed code must also lead to a class, or the list would offer a bank that cannot be used.
    for (const std::string& codigo : CodigosDosBancos()) EXPECT_NE(ClasseDoBanco(codigo), nullptr) << codigo;
}

// Bank 021 is a good row to follow: number 7 makes modulo 10 give 9 as the first key digit, but
// the modulo 11 sum is then 221, remainder 1, which has no single digit. The first digit moves on
// to 0, the sum becomes 203, remainder 5, and the second digit is 6. The free field ends in 06.
class VarianteDoBanco : public Bancos, public ::testing::WithParamInterface<VarianteCase> {};

TEST_P(VarianteDoBanco, ChosenByAccountAndTitle) {
    const VarianteCase& c = GetParam();
    TboTitulo t;
    slips::Preencher(t, c.banco);
    // Must come after Preencher, which sets the common values that the row then changes, and
    // before Confere, which computes from them.
    c.ajuste(t, t.Cedente.ContaBancaria);
    Confere(c.caso, t, c.dv, c.campoLivre, c.textos);
}

INSTANTIATE_TEST_SUITE_P(Bancos, VarianteDoBanco, ::testing::ValuesIn(kVariantes), testsupport::PrintedName());

TEST_F(Bancos, ItauModelTitle) {
    TboTitulo t;
    slips::Preencher(t, "341");
    // Two digits on purpose: the agency has to be padded to 0057 in the free field and in the
    // text.
    t.Cedente.ContaBancaria.CodigoAgencia = "57";
    t.Cedente.ContaBancaria.NumeroConta = "12345";
    t.Cedente.CodigoCedente = "12345";
    t.Cedente.DigitoCodigoCedente = "6";
    t.Carteira = "109";
    t.NossoNumero = "12345678";
    // The free field reads 109, 12345678, 0, 0057, 12345, 7 and 000. The 0 is modulo 10 over
    // agency, account, carteira and number, whose sum is 80. The 7 is modulo 10 over 005712345,
    // whose sum is 23. It is calculated, so it differs from the 6 printed in 0057/12345-6, which
    // is the digit stored with the assignor.
    Confere("341 model", t, "0", "1091234567800057123457000", {"0057/12345-6", "109/12345678-0", "109", "DM", "XY"});
}

TEST_F(Bancos, FreeFieldOfBank409CarriesTheDueDate) {
    TboTitulo t;
    slips::Preencher(t, "409");
    t.DataVencimento = rtl::EncodeDate(2031, 12, 5);
    // The free field starts at index 19 with 04, followed by the date as year, month and day in
    // two digits each: 5 December 2031 gives 311205. The common title, due on 10 March 2025, has
    // 04250310 in the table.
    EXPECT_EQ(t.CodigoBarra()->Codigo.substr(19, 8), "04311205");
}

TEST_F(Bancos, Bank237FormsFollowTheCurrentYear) {
    TboTitulo t;
    slips::Preencher(t, "237");
    // Among the bank 237 rows above, this correspondent is the one that brings the year into the
    // number.
    t.Cedente.ContaBancaria.BancoCorrespondente = "422";
    // Replaces the date frozen by SetUp, and has to come before CodigoBarra, which takes the year
    // from the clock. TearDown clears this one as well.
    rtl::SetClock([] { return rtl::EncodeDate(2031, 1, 2); });
    // Index 25 is 19 for the start of the free field, plus 4 digits of agency and 2 of carteira.
    EXPECT_EQ(t.CodigoBarra()->Codigo.substr(25, 2), "31");
}

TEST_F(Bancos, NamesOfTheBanks) {
    // The names are compared character by character, and the blank before the name of bank 212 is
    // part of it. They also appear inside the error messages, so a corrected spelling would change
    // those too.
    const std::pair<const char*, const char*> nomes[] = {
        // clang-format off
        {"001", "Banco do Brasil SA"}, {"004", "BANCO DO NORDESTE"}, {"021", "BANESTES"},
        {"033", "Santander"}, {"094", "Banco FINAXIS"}, {"104", "Caixa Econ. Federal"},
        {"133", "CRESOL"}, {"208", "BTG Pactual"}, {"212", " Banco Original S/A"},
        {"224", "BANCO FIBRA"}, {"237", "BRADESCO S.A."}, {"246", "ABC do Brasil"},
        {"274", "Banco BMP"}, {"275", "Banco Real S.A."}, {"329", "QI SCD"},
        {"336", "C6 BANK"}, {"341", "Banco Itaú S.A."}, {"347", "SUDAMERIS"},
        {"356", "Banco Real ABN AMRO"}, {"399", "HSBC"}, {"409", "UNIBANCO"},
        {"422", "Banco Safra"}, {"453", "BANCO RURAL"}, {"457", "UY3"},
        {"479", "Bank Boston"}, {"594", "ASA SCD."}, {"604", "BANCO INDUSTRIAL DO BRASIL"},
        {"637", "Banco Sofisa S.A."}, {"643", "Banco Pine S/A"}, {"653", "Banco Indusval S. A. - Voiter"},
        {"707", "DAYCOVAL"}, {"745", "CITIBANK"}, {"748", "SICREDI"}, {"756", "SICOOB"},
        // clang-format on
    };
    // Ties this table to kBancos: a bank added there without a name here fails at this line.
    EXPECT_EQ(std::size(nomes), std::size(kBancos));
    for (const auto& [codigo, nome] : nomes) {
        TboBanco b;
        b.SetCodigo(codigo);
        EXPECT_EQ(b.Nome(), nome) << codigo;
        // Classes are found by the text TboBanco plus the three-digit code, so the registered
        // names must keep this form.
        EXPECT_NE(GetClass(std::string("TboBanco") + codigo), nullptr);
    }
    // Bank 229 occurs above as a correspondent of 237, which does not need a class of its own.
    EXPECT_EQ(GetClass("TboBanco229"), nullptr);
}

TEST_F(Bancos, RemittanceAndReturnOfBanksWithoutFiles) {
    // Banks whose class refuses both files with an exception. The name is listed because it ends
    // the message.
    const char* raising[][2] = {
        // clang-format off
        {"001", "Banco do Brasil SA"}, {"004", "BANCO DO NORDESTE"}, {"021", "BANESTES"}, {"033", "Santander"},
        {"212", " Banco Original S/A"}, {"246", "ABC do Brasil"}, {"275", "Banco Real S.A."}, {"347", "SUDAMERIS"},
        {"356", "Banco Real ABN AMRO"}, {"399", "HSBC"}, {"409", "UNIBANCO"}, {"422", "Banco Safra"},
        {"453", "BANCO RURAL"}, {"479", "Bank Boston"}, {"594", "ASA SCD."},
        {"604", "BANCO INDUSTRIAL DO BRASIL"}, {"637", "Banco Sofisa S.A."}, {"643", "Banco Pine S/A"},
        {"745", "CITIBANK"},
        // clang-format on
    };
    // Banks that answer false and raise nothing. Of the banks in kBancos, 104, 341 and 653 are in
    // neither list.
    const char* silent[] = {"094", "133", "208", "224", "237", "274", "329", "336", "457", "707", "748", "756"};

    TboCobranca cobranca;
    TboTitulo t;
    // The title belongs to bank 001 throughout, while the code passed to the calls changes: the
    // dispatch follows its argument and not the title.
    slips::Preencher(t, "001");
    cobranca.Titulos.Add(t);
    rtl::TStringList linhas;
    for (const auto& [codigo, nome] : raising) {
        try {
            GerarRemessaDoBanco(codigo, cobranca, linhas);
            // Reached only if nothing was raised. Unlike FAIL it does not end the test, so the
            // remaining banks are still tried.
            ADD_FAILURE() << codigo;
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), std::string("Geração de arquivo remessa não está disponível para o banco ") +
                                       codigo + " - " + nome);
        }
        // A second try block, because the exception of the first call would otherwise skip this
        // one.
        try {
            LerRetornoDoBanco(codigo, cobranca, linhas);
            ADD_FAILURE() << codigo;
        } catch (const rtl::Exception& e) {
            // The message for the return differs from the one for the remittance, so a class that
            // mixed up its two refusals would be noticed.
            EXPECT_EQ(e.Message(), std::string("Processamento de arquivo retorno não está disponível para o banco ") +
                                       codigo + " - " + nome);
        }
    }
    for (const char* codigo : silent) {
        EXPECT_FALSE(GerarRemessaDoBanco(codigo, cobranca, linhas)) << codigo;
        EXPECT_FALSE(LerRetornoDoBanco(codigo, cobranca, linhas)) << codigo;
        // Declining must leave no trace: no line is added, and the title put in before the loops
        // is still there after each read. It is TboCobranca::LerRetorno that empties the
        // collection, not the bank's reader.
        EXPECT_EQ(linhas.Count(), 0);
        EXPECT_EQ(cobranca.Titulos.Count(), 1);
    }
}

TEST_F(Bancos, FileDispatchMessages) {
    TboCobranca cobranca;
    rtl::TStringList linhas;
    try {
        // No class exists for this code, so reading and generating give the same general message.
        LerRetornoDoBanco("100", cobranca, linhas);
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Processamento de arquivos remessa / retorno para o banco 100 não está disponível");
    }
    try {
        GerarRemessaDoBanco("100", cobranca, linhas);
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "Processamento de arquivos remessa / retorno para o banco 100 não está disponível");
    }
    // Has a name but no file functions. This is a third situation besides a bank without a class
    // and one that refuses by itself, and it has its own wording.
    struct SemArquivos {
        static std::string GetNomeBanco() { return "Sem arquivos"; }
    };
    // From here on the code 996 leads to a class, so the general message for unknown banks no
    // longer applies.
    RegisterClass(ClasseDeBanco<SemArquivos>("TboBanco996"));
    try {
        GerarRemessaDoBanco("996", cobranca, linhas);
        FAIL();
    } catch (const rtl::Exception& e) {
        // Starts with an article and gives no bank name, unlike the message raised by a bank's own
        // function.
        EXPECT_EQ(e.Message(), "A geração de arquivo remessa para o banco 996 não está disponível");
    }
    try {
        LerRetornoDoBanco("996", cobranca, linhas);
        FAIL();
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "O processamento de arquivo retorno do banco 996 não está disponível");
    }
}

TEST_F(Bancos, LayoutsKeepTheirTextsWithoutABankClass) {
    std::array<std::string, 5> s;
    for (std::size_t i = 0; i < 5; ++i) s[i] = kPassados[i];
    TboTitulo t;
    slips::Preencher(t, "999");
    // False tells the layout to print the texts it already had; a bank without a class is not an
    // error here.
    EXPECT_FALSE(FormatarBoletoDoBanco(t, s[0], s[1], s[2], s[3], s[4]));
    // A registered class that lacks the formatting function must behave exactly like no class at
    // all.
    struct SoNome {
        static std::string GetNomeBanco() { return "So nome"; }
    };
    RegisterClass(ClasseDeBanco<SoNome>("TboBanco995"));
    // Only the code changes, so the two calls differ in nothing but the class that is found.
    t.Cedente.ContaBancaria.Banco.SetCodigo("995");
    EXPECT_FALSE(FormatarBoletoDoBanco(t, s[0], s[1], s[2], s[3], s[4]));
    // Checked once after both calls, so it covers either of them writing to a text before
    // answering false.
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(s[i], kPassados[i]);
}

TEST_F(Bancos, ErrorsOfTheRulesPassThrough) {
    TboTitulo t;
    slips::Preencher(t, "341");
    // The letter stands in the middle, so the number cannot be converted and the rule of the bank
    // has to stop.
    t.NossoNumero = "1234A678";
    // The error must reach the caller with its own type. Swallowing it, or returning an empty
    // code, could lead to a slip with a wrong number being printed.
    EXPECT_THROW(t.CodigoBarra(), rtl::EConvertError);
    EXPECT_THROW(t.CalcularDigitoNossoNumero(), rtl::EConvertError);
    std::string a, b, c, d, e;
    // The formatting computes the digit too and must not turn the error into false, which would
    // look like a bank without a rule.
    EXPECT_THROW(FormatarBoletoDoBanco(t, a, b, c, d, e), rtl::EConvertError);
}

TEST_F(Bancos, DataJulianoOfBank399IsTheDayOfTheYear) {
    const TboBancoClasse* hsbc = GetClass("TboBanco399");
    ASSERT_NE(hsbc, nullptr);
    // The function is an optional pointer in the class description, so it is checked with a fatal
    // ASSERT before being called.
    ASSERT_NE(hsbc->DataJuliano, nullptr);
    // 2024 is a leap year, so its last day is 366.
    EXPECT_EQ(hsbc->DataJuliano(rtl::EncodeDate(2024, 12, 31)), 366);
    // January has 31 days, so 1 February is 32; the time, 13:00, must not push it to the next day.
    EXPECT_EQ(hsbc->DataJuliano(rtl::EncodeDateTime(2025, 2, 1, 13, 0, 0)), 32);
}

}  // namespace
