// Check-digit routines, the field normaliser, masks and the due-date factor.
#include <gtest/gtest.h>

#include <functional>

#include "boleto/Campos.h"
#include "boleto/Modulos.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

using namespace boleto;

namespace {

// The call is kept in a function so that routines with different parameters fit one table. Results
// are strings, because a remainder may have two digits, as in "10".
struct ModuloCase {
    const char* rotina;
    std::function<std::string()> calcula;
    const char* esperado;
};

TEST(CheckDigits, TablesOfKnownDigits) {
    // Modulo 11 weighs from the right, starting at 2. For "237" that is 7*2 + 3*3 + 2*4 = 31,
    // remainder 9, and the digit is 11 - 9 = 2; the last argument set to true asks for the 9
    // itself. With top weight 7 the seventh digit starts again at 2, so "12345678" sums to 138,
    // remainder 6 and digit 5. Ponderado weighs from the left: "0123" gives 0*0 + 1*1 + 2*9 + 3*7
    // = 40, hence 0.
    const ModuloCase casos[] = {
        // The three fields of a real typeable line.
        {"M10 field 1", [] { return CalcularModulo10("341910912"); }, "3"},
        {"M10 field 2", [] { return CalcularModulo10("3456781234"); }, "1"},
        {"M10 field 3", [] { return CalcularModulo10("5678901230"); }, "1"},
        {"M10 sum multiple of ten", [] { return CalcularModulo10("0"); }, "0"},
        {"M10 product 18 adds 1+8", [] { return CalcularModulo10("9"); }, "1"},
        {"M11 of 237", [] { return CalcularModulo11("237", 9, false); }, "2"},
        {"M11 of 001", [] { return CalcularModulo11("001", 9, false); }, "9"},
        {"M11 of 104", [] { return CalcularModulo11("104", 9, false); }, "0"},
        {"M11 remainder of 237", [] { return CalcularModulo11("237", 9, true); }, "9"},
        {"M11 remainder can be 10", [] { return CalcularModulo11("5", 9, true); }, "10"},
        {"M11 remainder 1 gives 0", [] { return CalcularModulo11("6", 9, false); }, "0"},
        {"M11 top weight 7 wraps", [] { return CalcularModulo11("12345678", 7, true); }, "6"},
        {"M11 top weight 7 digit", [] { return CalcularModulo11("12345678", 7, false); }, "5"},
        {"M11 top weight 9 wraps", [] { return CalcularModulo11("1000000000", 9, true); }, "3"},
        {"Peso9", [] { return CalcularModulo11Peso9("237"); }, "2"},
        {"Variante remainder 0 gives 1", [] { return CalcularModulo11Variante("0", 9, false); }, "1"},
        {"Variante remainder 1 gives 0", [] { return CalcularModulo11Variante("6", 9, false); }, "0"},
        {"Variante other remainder", [] { return CalcularModulo11Variante("237", 9, false); }, "2"},
        {"Variante remainder wanted", [] { return CalcularModulo11Variante("237", 9, true); }, "9"},
        {"Ponderado weights 0,1,9,7", [] { return CalcularModulo10Ponderado("0123"); }, "0"},
        {"Ponderado first weight is 0", [] { return CalcularModulo10Ponderado("91"); }, "1"},
        {"Ponderado 21st weight is 3", [] { return CalcularModulo10Ponderado("000000000000000000002"); }, "6"},
    };
    for (const auto& c : casos) EXPECT_EQ(c.calcula(), c.esperado) << c.rotina;
}

// A character that is no digit has to raise, since counting it as some number would give a
// plausible but wrong check digit.
TEST(CheckDigits, NonDigitsRaiseConversionError) {
    EXPECT_THROW(CalcularModulo10("12a"), rtl::EConvertError);
    EXPECT_THROW(CalcularModulo11("1 2", 9, false), rtl::EConvertError);
    EXPECT_THROW(CalcularModulo11Variante("x"), rtl::EConvertError);
    EXPECT_THROW(CalcularModulo10Ponderado("1-"), rtl::EConvertError);
    // All of these are digits, so it is the length that raises: the table above shows that 21
    // digits still find a weight each.
    EXPECT_THROW(CalcularModulo10Ponderado("1111111111111111111111"), rtl::EConvertError);
    try {
        CalcularModulo10("1ç");
        FAIL();
    } catch (const rtl::EConvertError& e) {
        // The message quotes the whole two-byte letter, so the text is walked by UTF-8 characters
        // and not by bytes.
        EXPECT_EQ(e.Message(), "'ç' is not a valid integer value");
    }
}

// `esquerda` true keeps the text at the left, fills on the right and cuts the end; false does the
// opposite. At width 5, "1234567" becomes "12345" in the first case and "34567" in the second.
struct CampoCase {
    const char* texto;
    int largura;
    bool esquerda;
    char fill;
    const char* esperado;
};

TEST(AjustarCampo, NormalisesEveryField) {
    // Outer blanks, tabs and line breaks go first, then letters lose their accents and are
    // upper-cased, and a character without a plain form, such as ß, becomes one blank. The width
    // applies to the result, so "ÁÉÍÓÚ" at width 3 from the right is "IOU". A sign is cut like any
    // other character: "-35710" at width 4 is "5710".
    const CampoCase casos[] = {
        // clang-format off
        {"ação", 6, true, ' ', "ACAO  "},
        {"123", 5, false, '0', "00123"},
        {"1234567", 5, false, '0', "34567"},
        {"1234567", 5, true, '0', "12345"},
        {"", 3, false, '0', "000"},
        {"São Paulo?", 12, true, ' ', "SAO PAULO   "},
        {"abc", 5, false, '-', "  ABC"},   // a mark as fill becomes a blank
        {"abc", 5, true, 'a', "ABCAA"},    // a letter fill is upper-cased too
        {" \t x \r\n", 3, true, ' ', "X  "},
        {"ÅÆØ", 3, true, ' ', "   "},
        {"çÇéÊüÑõ", 7, true, ' ', "CCEEUNO"},
        {"ÁÉÍÓÚ", 3, false, '0', "IOU"},   // widths count characters, not bytes
        {"ÁÉÍÓÚ", 7, false, '0', "00AEIOU"},
        {"straße", 6, true, ' ', "STRA E"},
        {"a-b/c.d;e", 9, true, ' ', "A-B/C.D;E"},
        {"º1ª", 3, true, ' ', " 1 "},
        {"-35710", 4, false, '0', "5710"},
        {"x", 0, true, ' ', ""},
        // clang-format on
    };
    for (const auto& c : casos)
        EXPECT_EQ(AjustarCampo(c.texto, c.largura, c.esquerda, c.fill), c.esperado) << c.texto << " / " << c.largura;
}

TEST(AjustarCampo, MalformedUtf8BecomesBlanks) {
    // The lone lead byte 0xC3 gives one blank and does not swallow the B after it. The literal is
    // split because B would otherwise be read as part of the hexadecimal escape.
    EXPECT_EQ(AjustarCampo(std::string("A\xC3") + "B", 3, true, ' '), "A B");
    EXPECT_EQ(AjustarCampo(std::string("\xFF") + "1", 3, false, '0'), "0 1");
}

// The last part of the mask is the character shown for a place without a value. A leading "!"
// fills the places from the right: "12" in ##-## gives "__-12", and surplus characters go in
// front, as in "1234-56". Without it filling runs from the left and the surplus follows the mask,
// as in "12345-6789". A backslash makes the next character a literal.
TEST(AplicarMascara, EditMaskRules) {
    const struct {
        const char* mascara;
        const char* valor;
        const char* esperado;
    } casos[] = {
        {"00000-000;0; ", "12345678", "12345-678"},
        {"#####\\-##;0; ", "12345678", "12345-678"},
        {"!00\\.000\\.000\\/0000\\-00;0; ", "12345678000195", "12.345.678/0001-95"},
        {"!##\\.###\\.###\\/####\\-##;0; ", "12345678000195", "12.345.678/0001-95"},
        {"!###\\.###\\.###\\.###\\-##;0; ", "12345678901", "   .123.456.789-01"},
        {"#####\\-##;0; ", "1234", "1234 -  "},
        {"#####\\-##;0; ", "123456789", "12345-6789"},
        {"!##\\-##;0; ", "123456", "1234-56"},
        {"00/00;0; ", "1231", "12/31"},
        {"!##\\-##;0;_", "12", "__-12"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(AplicarMascara(c.mascara, c.valor), c.esperado) << c.mascara << " " << c.valor;
}

// Significant means a digit from 1 to 9 or a minus sign. Letters, blanks and zeros before it are
// dropped, so "ab07x" gives "7x", while what follows it is kept. A text without such a character
// gives an empty string.
TEST(RemoverZerosEsquerda, DropsUpToFirstSignificantCharacter) {
    const std::pair<const char*, const char*> casos[] = {
        {"000123", "123"}, {"00-5", "-5"}, {"0", ""}, {"", ""}, {"ab07x", "7x"}, {" 0 10", "10"},
    };
    for (const auto& [texto, esperado] : casos) EXPECT_EQ(RemoverZerosEsquerda(texto), esperado) << texto;
}

// The factor counts days from 1997-10-07. It reaches 9999 on 2025-02-21 and goes back to 1000 the
// next day, so it stays at four digits, up to 9999 again on 2049-10-13. The time of day does not
// count: 23:59 gives the same factor as midnight.
TEST(DueDateFactor, RestartsAtOneThousandOn20250222) {
    const struct {
        const char* data;
        const char* fator;
    } casos[] = {
        // clang-format off
        {"1997-10-07", "0"},        {"2000-07-02", "999"},      {"2000-07-03", "1000"},
        {"2025-02-21", "9999"},     {"2025-02-22", "1000"},     {"2025-02-23", "1001"},
        {"2025-02-22 23:59", "1000"}, {"2025-02-21 23:59", "9999"}, {"2049-10-13", "9999"},
        // clang-format on
    };
    for (const auto& c : casos) EXPECT_EQ(CalcularFatorVencimento(rtl::ParseIsoDate(c.data)), c.fator) << c.data;
    // Date zero lies 35710 days before the base date. The result is negative rather than held at 0
    // or raised, so a title without a due date gets this text.
    EXPECT_EQ(CalcularFatorVencimento(0), "-35710");
}

}  // namespace
