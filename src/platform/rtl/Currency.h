#pragma once
// Money as a fixed-point number with four decimals held in an int64: sums and
// differences are exact. Where a result has more than four decimals (products,
// quotients, conversions from double or from longer text) it is rounded to the
// nearest 1/10000 with ties to even, so that halves do not drift upwards over
// many amounts. Overflow raises EOverflow and division by zero EZeroDivide.
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "platform/rtl/Exceptions.h"

namespace rtl {

class Currency {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    // Whole units, exact; EOverflow beyond the range.
    template <std::integral T>
    requires(!std::same_as<T, bool>) constexpr Currency(T units) {
        if (std::cmp_greater(units, std::numeric_limits<std::int64_t>::max() / Scale) ||
            std::cmp_less(units, std::numeric_limits<std::int64_t>::min() / Scale))
            throw EOverflow();
        raw_ = static_cast<std::int64_t>(units) * Scale;
    }

    static constexpr Currency FromRaw(std::int64_t raw) {
        Currency c;
        c.raw_ = raw;
        return c;
    }
    // Rounds the double's exact binary value to four decimals, ties to even, so
    // 0.00015 (really 0.000149999...) gives 0.0001. Raises EOverflow out of range or on NaN.
    static Currency FromDouble(double value);
    // "-1234.5678" with the given decimal separator; blanks around are allowed,
    // thousands separators are not. Raises EConvertError.
    static Currency FromString(std::string_view text, char decimalSeparator = '.');
    static bool TryFromString(std::string_view text, Currency& result, char decimalSeparator = '.');

    constexpr std::int64_t Raw() const { return raw_; }
    double ToDouble() const { return static_cast<double>(raw_) / Scale; }
    // Shortest form: "2", "-1.5", "0.0001".
    std::string ToString(char decimalSeparator = '.') const;

    friend Currency operator+(Currency a, Currency b);
    friend Currency operator-(Currency a, Currency b);
    friend Currency operator*(Currency a, Currency b);
    friend Currency operator/(Currency a, Currency b);
    friend Currency operator*(Currency a, std::int64_t b);
    friend Currency operator/(Currency a, std::int64_t b);
    Currency operator-() const;
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    Currency& operator*=(Currency o) { return *this = *this * o; }
    Currency& operator/=(Currency o) { return *this = *this / o; }

    friend constexpr bool operator==(Currency, Currency) = default;
    friend constexpr auto operator<=>(Currency, Currency) = default;

private:
    std::int64_t raw_ = 0;
};

}  // namespace rtl
