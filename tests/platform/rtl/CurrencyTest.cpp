/*
 * Checks a money type that holds a whole number of ten-thousandths in 64 bits, so 1 is stored as
 * raw 10000. Values enter as text, doubles, integers or raw counts, pass through arithmetic, and
 * are compared by raw value or by their shortest text. The tests pin down rounding of ties to the
 * even digit, the exact ends of the range, and which exception each kind of bad input raises.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"

using rtl::Currency;

namespace {

Currency C(const char* text) { return Currency::FromString(text); }

TEST(Currency, SumsAreExactWhereDoublesDrift) {
    Currency total;
    // Each 0.1 is raw 1000, so ten of them make exactly 10000; summing the double 0.1 ten times
    // falls just short of 1.
    for (int i = 0; i < 10; ++i) total += C("0.1");
    EXPECT_EQ(total, Currency(1));
    EXPECT_EQ(C("1234567.8901") - C("0.8901"), Currency(1234567));
    EXPECT_EQ((C("0.3") - C("0.1")).ToString(), "0.2");
}

struct RoundCase {
    double value;
    std::int64_t raw;
};
const RoundCase kFromDouble[] = {
    // Ties are exact binary halves (x/32): 10312.5 -> 10312, 10937.5 -> 10938.
    {1.23456, 12346},   {-1.23456, -12346}, {1.03125, 10312},          {1.09375, 10938},
    {-1.03125, -10312}, {2.5, 25000},       {1234567.89, 12345678900}, {0.1 + 0.2, 3000},
};

TEST(Currency, FromDoubleRoundsToFourDecimalsTiesToEven) {
    for (const auto& c : kFromDouble) EXPECT_EQ(Currency::FromDouble(c.value).Raw(), c.raw) << c.value;
    EXPECT_DOUBLE_EQ(C("-12.3456").ToDouble(), -12.3456);
    // Scaled by 10000 this would be 1e20, beyond the 64-bit limit of about 9.22e18.
    EXPECT_THROW(Currency::FromDouble(1e16), rtl::EOverflow);
    EXPECT_THROW(Currency::FromDouble(std::numeric_limits<double>::quiet_NaN()), rtl::EOverflow);
}

TEST(Currency, ProductsAndQuotientsRoundTiesToEven) {
    struct Op {
        const char* a;
        char op;
        const char* b;
        const char* result;
    };
    // Multiplying raw values gives four decimals too many: 10001 * 5000 / 10000 is 5000.5, which
    // rounds to 5000. In the last row the raw product does not fit in 64 bits although the result
    // does, so the intermediate step must not overflow.
    const Op ops[] = {
        // clang-format off
        {"1.0001", '*', "0.5", "0.5"},        // 0.50005 -> tie, even is ...0
        {"1.0003", '*', "0.5", "0.5002"},     // 0.50015 -> tie, even is ...2
        {"-1.0003", '*', "0.5", "-0.5002"},
        {"12.5", '*', "3", "37.5"},
        {"100", '/', "3", "33.3333"},
        {"200", '/', "3", "66.6667"},
        {"0.0001", '/', "2", "0"},            // tie -> 0
        {"0.0003", '/', "2", "0.0002"},       // tie -> 2
        {"-10", '/', "4", "-2.5"},
        {"922337203685477.5807", '*', "1", "922337203685477.5807"},
        // clang-format on
    };
    for (const auto& o : ops) {
        const Currency r = o.op == '*' ? C(o.a) * C(o.b) : C(o.a) / C(o.b);
        EXPECT_EQ(r.ToString(), o.result) << o.a << o.op << o.b;
    }
    EXPECT_EQ((C("2.5") * 4).ToString(), "10");
    EXPECT_EQ((C("10") / std::int64_t{3}).ToString(), "3.3333");
}

TEST(Currency, OverflowAndDivisionByZeroRaise) {
    const Currency max = Currency::FromRaw(std::numeric_limits<std::int64_t>::max());
    EXPECT_THROW(max + C("0.0001"), rtl::EOverflow);
    // The negative side reaches one unit further than the positive, so -max - 0.0001 would still
    // fit and two units are needed to overflow.
    EXPECT_THROW(-max - C("0.0002"), rtl::EOverflow);
    EXPECT_THROW(max * C("2"), rtl::EOverflow);
    EXPECT_THROW(C("1") / Currency(), rtl::EZeroDivide);
    EXPECT_THROW(C("1") / std::int64_t{0}, rtl::EZeroDivide);
    // The largest whole amount: its raw value 9223372036854770000 fits, while one more gives
    // 9223372036854780000 and does not.
    EXPECT_EQ(Currency(922337203685477LL).ToString(), "922337203685477");
    EXPECT_THROW(Currency(922337203685478LL), rtl::EOverflow);
    EXPECT_THROW(Currency(18446744073709551615ULL), rtl::EOverflow);
}

TEST(Currency, TextRoundTrip) {
    struct T {
        const char* in;
        char sep;
        const char* out;
    };
    const T cases[] = {
        // clang-format off
        {"0", '.', "0"},          {"-0", '.', "0"},           {"  12.5 ", '.', "12.5"},
        {"+3", '.', "3"},         {"1234,5678", ',', "1234.5678"}, {"0.00005", '.', "0"},
        {"0.00015", '.', "0.0002"}, {"-7.123456", '.', "-7.1235"}, {".5", '.', "0.5"},
        {"-922337203685477.5808", '.', "-922337203685477.5808"},
        // clang-format on
    };
    for (const auto& c : cases) EXPECT_EQ(Currency::FromString(c.in, c.sep).ToString(), c.out) << c.in;
    EXPECT_EQ(C("-1.5").ToString(','), "-1,5");
    // Text out of range counts as a conversion error, not an overflow. The last entry is one unit
    // above the maximum, though its negative is accepted as the minimum.
    for (const char* bad : {"", " ", "-", "1.2.3", "1,5", "abc", "12a", "1e5", "922337203685477.5808"})
        EXPECT_THROW(C(bad), rtl::EConvertError) << bad;
}

TEST(Currency, ComparesByValue) {
    EXPECT_LT(C("-0.0001"), Currency());
    EXPECT_GT(C("10.01"), C("10.001"));
    EXPECT_EQ(C("5.50"), C("5.5"));
    EXPECT_NE(C("5.5"), C("5.4999"));
}

}  // namespace
