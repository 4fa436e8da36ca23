/*
 * Checks numbers turned into text and back: masks for doubles and currency, shortest text, strict
 * parsing, and printf-like formatting over variants. Most tests walk a table of input and expected
 * text, and each failure message carries the input so the row can be found. The default settings
 * expected here use a comma for decimals and a point for thousands, whereas masks are written the
 * other way round. Parsing tests pair each refused text with the Def variant, which must return
 * its fallback instead of throwing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

using namespace rtl;

namespace {

struct FloatCase {
    const char* mask;
    double value;
    const char* expected;
};

const FloatCase kMasks[] = {
    // money
    {"##,###,##0.00", 1234567.891, "1.234.567,89"},
    {"##,###,##0.00", -1234567.891, "-1.234.567,89"},
    {"##,###,##0.00", 0, "0,00"},
    {"##,###,##0.00", 0.005, "0,01"},
    {"##,###,##0.00", 1.005, "1,01"},
    {"##,###,##0.00", 999.995, "1.000,00"},
    {"##,###,##0.00", -0.004, "0,00"},
    {"##,###,##0.00", 123456789012.5, "123.456.789.012,50"},
    {"###,###,##0.00", 1234567.891, "1.234.567,89"},
    {"###,###,##0.00", 12.3, "12,30"},
    // weight
    {"##,###,##0.000", 1234.5678, "1.234,568"},
    {"##,###,##0.000", -0.0005, "-0,001"},
    {"##,###,##0.000", 0, "0,000"},
    {"##,###,##0.000", 12345678.9, "12.345.678,900"},
    {"#,###,###,##0.000", 9876543210.1234, "9.876.543.210,123"},
    // report sections
    {"#,0.00;-#,0.00", 1234.5, "1.234,50"},
    {"#,0.00;-#,0.00", -1234.5, "-1.234,50"},
    {"#,0.00;-#,0.00", 0, "0,00"},
    {"#,0.00;-#,0.00", -0.001, "0,00"},
    {"#,0.00;-#,0.00", 0.125, "0,13"},
    {"#,0.00;(#,0.00)", -5, "(5,00)"},
    {"#,0.00;(#,0.00)", 5, "5,00"},
    {"#,0.00;(#,0.00)", 0, "0,00"},
    {"#,0.00;(#,0.00)", -1234567.555, "(1.234.567,56)"},
    {"$#,0.00;-$#,0.00", 1234.5, "$1.234,50"},
    {"$#,0.00;-$#,0.00", -1234.5, "-$1.234,50"},
    {"$#,0.00;-$#,0.00", 0, "$0,00"},
    {"#,0;-#,0", 1234, "1.234"},
    {"#,0;-#,0", -1234.5, "-1.235"},
    {"#,0;-#,0", 0.4, "0"},
    {"#,0;-#,0", -0.4, "0"},
    {"#,0;-#,0", 1234567890, "1.234.567.890"},
    // printed documents
    {",0.000", 1234.5, "1.234,500"},
    {",0.000", 0, "0,000"},
    {",0.000", -12.3456, "-12,346"},
    {",0.000", 0.0004, "0,000"},
    {",0.00", 1000000, "1.000.000,00"},
    {",0.00", 2.675, "2,68"},
    {",0.00", -0.5, "-0,50"},
    {"#,##0.00", 999.999, "1.000,00"},
    {"#,##0.00", -1, "-1,00"},
    {"#,##0.00", 0.1, "0,10"},
    {"#,##0.00", 100, "100,00"},
    // fixed-width digits
    {"0000", 7, "0007"},
    {"0000", 12345, "12345"},
    {"0000", -7, "-0007"},
    {"0000", 7.5, "0008"},
    {"0000", 0, "0000"},
    {"00", 5, "05"},
    {"0", 2.5, "3"},
    {"0", -2.5, "-3"},
    {"0000000000000", 1234.56 * 100, "0000000123456"},
    // optional digits
    {"#.##", 0.5, ",5"},
    {"#.##", 1.5, "1,5"},
    {"#.##", 2, "2"},
    {"#.##", 0, ""},
    {"#.## Gb", 1.25, "1,25 Gb"},
    {"#", 12, "12"},
    {"#", 0, ""},
    // literals and sections
    {"'R$ '#,0.00", 12.3, "R$ 12,30"},
    {"\"#\"0", 5, "#5"},
    {"0.00;(0.00);'zero'", 0, "zero"},
    {"0.00;(0.00);'zero'", 0.001, "zero"},
    {"0.00;(0.00);'zero'", -0.001, "zero"},
    {"0.00;;zero", -1, "-1,00"},
    {".00", 12.5, "12,50"},
    // beyond what a mask holds
    {"0", 1e20, "1E20"},
    {"", 1.5, "1,5"},
};

// Digit marks set a minimum, not a limit: 0000 turns 7 into 0007 but keeps 12345 whole. A # prints
// nothing for an absent digit, so #.## gives an empty text for 0 and ,5 for 0.5. An empty negative
// section falls back to the first one with a minus sign, as in -1,00.
TEST(FormatFloat, MasksGiveTheExpectedText) {
    for (const auto& c : kMasks) EXPECT_EQ(FormatFloat(c.mask, c.value), c.expected) << c.mask << " " << c.value;
}

TEST(FormatFloat, SettingsChooseTheSeparators) {
    FormatSettings us;
    // The comma and point in a mask are only markers; the characters printed come from the
    // settings, so the same mask serves both styles.
    us.DecimalSeparator = '.';
    us.ThousandSeparator = ',';
    EXPECT_EQ(FormatFloat("##,###,##0.00", 1234567.891, us), "1,234,567.89");
    EXPECT_EQ(FormatFloat("#,0.00;(#,0.00)", -5, us), "(5.00)");
}

TEST(FormatFloat, NotANumberAndInfinity) {
    // These values have no digits to place, so the mask is ignored.
    EXPECT_EQ(FormatFloat("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(FormatFloat("0.00", -std::numeric_limits<double>::infinity()), "-INF");
}

TEST(FormatCurr, FormatsTheExactValue) {
    const struct {
        const char* mask;
        // Held as text because a double would spoil the large case: near 922337203685477 doubles
        // lie 0.125 apart, so .5807 would become .625 and print ,63 instead of ,58.
        const char* value;
        const char* expected;
    } cases[] = {
        // clang-format off
        {"#,##0.00", "1234.565", "1.234,57"},
        {"#,##0.00", "-1234.565", "-1.234,57"},
        {"#,##0.00", "-0.0049", "0,00"},
        {"##,###,##0.00", "922337203685477.5807", "922.337.203.685.477,58"},
        {"0.0000", "0.0001", "0,0001"},
        {"#,0.00;(#,0.00)", "-5", "(5,00)"},
        // clang-format on
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCurr(c.mask, Currency::FromString(c.value)), c.expected) << c.mask << " " << c.value;
}

// Fifteen significant digits hide binary noise, so 0.1 + 0.2 prints 0,3. A whole number of sixteen
// digits such as 1e15 switches to an exponent, while 123456789012345 still prints in full. On the
// small side 1e-5 is plain and 1e-6 is not.
TEST(FloatToStr, ShortestTextUpToFifteenDigits) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        // clang-format off
        {0, "0"},         {1.5, "1,5"},     {-0.1, "-0,1"}, {100, "100"},
        {0.1 + 0.2, "0,3"}, {1.0 / 3, "0,333333333333333"}, {123456789012345, "123456789012345"},
        {1e15, "1E15"},   {-1.5e20, "-1,5E20"}, {1e-5, "0,00001"}, {1e-6, "1E-6"},
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.expected) << c.value;
    EXPECT_EQ(CurrToStr(Currency::FromString("-1234.5")), "-1234,5");
    // Written as a subtraction because 9223372036854775808 doesn't fit a long long literal, and
    // the minus would apply only afterwards.
    EXPECT_EQ(IntToStr(-9223372036854775807LL - 1), "-9223372036854775808");
}

TEST(StrToFloat, ReadsWithTheDecimalSeparator) {
    const struct {
        const char* text;
        double value;
    } good[] = {
        {"1234,56", 1234.56}, {" -1,5 ", -1.5}, {"+2", 2}, {"1e3", 1000}, {",5", 0.5}, {"7,", 7}, {"1,5E-2", 0.015},
    };
    for (const auto& c : good) EXPECT_DOUBLE_EQ(StrToFloat(c.text), c.value) << c.text;
    // Thousand separators are refused on input even though FormatFloat writes them, so masked text
    // such as 1.234,56 can't be read back with StrToFloat.
    for (const char* bad : {"", " ", "1.234,56", "1.5", "abc", "1,2,3", "1e", "--1", "1 2", "inf", "nan"}) {
        EXPECT_THROW(StrToFloat(bad), EConvertError) << bad;
        EXPECT_EQ(StrToFloatDef(bad, 7.5), 7.5) << bad;
    }
    // Raw counts ten-thousandths: 12,3456 becomes 123456.
    EXPECT_EQ(StrToCurr("12,3456").Raw(), 123456);
    EXPECT_THROW(StrToCurr("12.34"), EConvertError);
}

TEST(StrToInt, ReadsDecimalAndHexadecimal) {
    const struct {
        const char* text;
        long long value;
    } good[] = {
        {"42", 42},
        {"  -7", -7},
        {"+3", 3},
        {"$1F", 31},
        {"0x10", 16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
    };
    for (const auto& c : good) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
    // Leading blanks are accepted but trailing ones aren't, and a $ or 0x prefix needs at least
    // one digit. 2147483648 is one past the 32-bit maximum, so it fails here although StrToInt64
    // reaches much further.
    for (const char* bad : {"", "12 ", "1,5", "2147483648", "abc", "$", "0x", "- 1"}) {
        EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
        EXPECT_EQ(StrToIntDef(bad, -1), -1) << bad;
    }
    EXPECT_EQ(StrToInt64("9223372036854775807"), 9223372036854775807LL);
    EXPECT_EQ(StrToInt64("-9223372036854775808"), -9223372036854775807LL - 1);
    // One more than the largest 64-bit value must throw, not wrap round to a negative number.
    EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
    EXPECT_EQ(StrToInt64Def("x", 5), 5);
}

// An explicit index also moves the position for what follows: in %1:s %0:s %s the last specifier
// comes after index 0 and so takes argument 1, giving b a b. A star takes the width from the
// arguments before the value itself. Widths count characters, not bytes: ação is six bytes in
// UTF-8 but gets two blanks to fill six places.
TEST(Format, ArgumentsFollowTheSpecifiers) {
    const struct {
        const char* format;
        std::vector<Variant> args;
        const char* expected;
    } cases[] = {
        {"%d itens", {5}, "5 itens"},
        {"%d", {-5}, "-5"},
        {"%.2f", {1234.567}, "1234,57"},
        {"%.2f", {-0.005}, "-0,01"},
        {"%f", {3}, "3,00"},
        {"%.0f", {2.5}, "3"},
        {"%n", {1234567.891}, "1.234.567,89"},
        {"%m", {1234.5}, "R$ 1.234,50"},
        {"%m", {Currency(-2)}, "-R$ 2,00"},
        {"%5d|%-5d|", {42, 42}, "   42|42   |"},
        {"%*d", {5, 42}, "   42"},
        {"%.3d", {7}, "007"},
        {"%x %.4x", {255, 255}, "FF 00FF"},
        {"%s - %s", {"a", "b"}, "a - b"},
        {"%.3s|%6s", {"abcdef", "ação"}, "abc|  ação"},
        {"%1:s %0:s %s", {"a", "b"}, "b a b"},
        {"100%%", {}, "100%"},
        {"%g", {0.5}, "0,5"},
        {"%e", {1234.5}, "1,23450000000000E+003"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(c.format, c.args), c.expected) << c.format;
}

// Arguments aren't converted between text and numbers: %s refuses 5 and %f refuses the text 1,5.
// An integer does serve %f, but a fraction never serves %d. Too few arguments, an unknown letter
// and a lone percent sign fail as well.
TEST(Format, UnsuitableArgumentsAreRefused) {
    const struct {
        const char* format;
        std::vector<Variant> args;
    } bad[] = {
        {"%d", {"x"}}, {"%d", {1.5}}, {"%d", {}}, {"%s", {5}}, {"%q", {1}}, {"%f", {"1,5"}}, {"%", {1}},
    };
    for (const auto& c : bad) EXPECT_THROW(Format(c.format, c.args), EConvertError) << c.format;
}

}  // namespace
