/*
 * Parses, prints and computes amounts held as an int64 count of 1/10000 units. Arithmetic widens
 * to 128 bits, so sums and products are exact before anything is rounded. Products and quotients
 * then pass once through divRoundEven, and checked narrows the outcome back to 64 bits or raises
 * EOverflow. Text parsing shares the same rounding but reports failure by its return value.
 */
#include "platform/rtl/Currency.h"

#include <cmath>
#include <limits>

#include "platform/rtl/Exceptions.h"

namespace rtl {

namespace {

using i128 = __int128;

std::int64_t checked(i128 v) {
    if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min()) throw EOverflow();
    return static_cast<std::int64_t>(v);
}

// num / den rounded to the nearest integer, ties to even.
i128 divRoundEven(i128 num, i128 den) {
    if (den == 0) throw EZeroDivide();
    if (den < 0) {
        num = -num;
        den = -den;
    }
    i128 q = num / den;
    i128 r = num % den;
    // C++ division truncates toward zero, so a negative remainder is moved to floor form before
    // the tie test. For -25 / 10, q = -2 and r = -5 become q = -3 and r = 5; that is a tie with q
    // odd, so the result is -2.
    if (r < 0) {
        r += den;
        --q;  // now floor division, 0 <= r < den
    }
    const i128 twice = 2 * r;
    if (twice > den || (twice == den && (q % 2 != 0))) ++q;
    return q;
}

std::string invalid(std::string_view text) { return "'" + std::string(text) + "' is not a valid floating point value"; }

}  // namespace

Currency Currency::FromDouble(double value) {
    const double scaled = value * Scale;
    // The range test must come before the cast, because converting an out-of-range double to an
    // integer is undefined.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2233720368547758e18) throw EOverflow();
    // nearbyint follows the default rounding mode: to nearest, ties to even.
    return FromRaw(static_cast<std::int64_t>(std::nearbyint(scaled)));
}

bool Currency::TryFromString(std::string_view text, Currency& result, char decimalSeparator) {
    std::size_t i = 0, n = text.size();
    while (i < n && static_cast<unsigned char>(text[i]) <= ' ') ++i;
    while (n > i && static_cast<unsigned char>(text[n - 1]) <= ' ') --n;
    bool negative = false;
    // One sign is accepted, directly before the digits or separator; a blank after it makes the
    // text invalid.
    if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    i128 mantissa = 0;
    int decimals = 0;
    int digits = 0;
    bool seenSep = false;
    for (; i < n; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            // Stops before the multiplication could overflow 128 bits, and leaves room for the
            // scaling by up to 10000 further down.
            if (mantissa > (i128(1) << 100)) return false;
            mantissa = mantissa * 10 + (c - '0');
            ++digits;
            if (seenSep) ++decimals;
        } else if (c == decimalSeparator && !seenSep) {
            seenSep = true;
        } else {
            return false;
        }
    }
    // Rejects empty text, a lone sign and a lone separator, while "5." and ".5" both pass.
    if (digits == 0) return false;
    if (negative) mantissa = -mantissa;
    i128 raw;
    if (decimals <= 4) {
        raw = mantissa;
        for (int k = decimals; k < 4; ++k) raw *= 10;
    } else {
        // Digits beyond the fourth decimal are divided away in one rounding: "1.23456" gives
        // mantissa 123456 and den 10, hence raw 12346. Rounding digit by digit could turn a value
        // just below a tie into a tie.
        i128 den = 1;
        for (int k = 4; k < decimals; ++k) {
            den *= 10;
            if (den > (i128(1) << 100)) return false;
        }
        raw = divRoundEven(mantissa, den);
    }
    if (raw > std::numeric_limits<std::int64_t>::max() || raw < std::numeric_limits<std::int64_t>::min()) return false;
    result = FromRaw(static_cast<std::int64_t>(raw));
    return true;
}

Currency Currency::FromString(std::string_view text, char decimalSeparator) {
    Currency c;
    if (!TryFromString(text, c, decimalSeparator)) throw EConvertError(invalid(text));
    return c;
}

std::string Currency::ToString(char decimalSeparator) const {
    const bool negative = raw_ < 0;
    // Work on the unsigned magnitude so that the smallest value does not overflow.
    const unsigned long long mag =
        negative ? 0ULL - static_cast<unsigned long long>(raw_) : static_cast<unsigned long long>(raw_);
    std::string out = negative ? "-" : "";
    out += std::to_string(mag / Scale);
    unsigned long long frac = mag % Scale;
    if (frac != 0) {
        std::string f = std::to_string(frac);
        // Restores the leading zeros lost by to_string: raw 1 has the fraction "1", padded to
        // "0001". Trailing zeros are cut afterwards, so raw -15000 prints as -1.5.
        f.insert(0, 4 - f.size(), '0');
        while (!f.empty() && f.back() == '0') f.pop_back();
        out += decimalSeparator;
        out += f;
    }
    return out;
}

Currency operator+(Currency a, Currency b) { return Currency::FromRaw(checked(i128(a.raw_) + b.raw_)); }

Currency operator-(Currency a, Currency b) { return Currency::FromRaw(checked(i128(a.raw_) - b.raw_)); }

Currency operator*(Currency a, Currency b) {
    // The raw product carries the scale twice, so one factor is divided out: 1.5 * 2.25 is 15000 *
    // 22500 / 10000 = 33750, or 3.375.
    return Currency::FromRaw(checked(divRoundEven(i128(a.raw_) * b.raw_, Currency::Scale)));
}

Currency operator/(Currency a, Currency b) {
    if (b.raw_ == 0) throw EZeroDivide();
    // Scaling the dividend first keeps four decimals in the quotient: 1 / 3 is 100000000 / 30000,
    // rounded to 3333.
    return Currency::FromRaw(checked(divRoundEven(i128(a.raw_) * Currency::Scale, b.raw_)));
}

Currency operator*(Currency a, std::int64_t b) { return Currency::FromRaw(checked(i128(a.raw_) * b)); }

Currency operator/(Currency a, std::int64_t b) {
    if (b == 0) throw EZeroDivide();
    return Currency::FromRaw(checked(divRoundEven(a.raw_, b)));
}

// Negating in 128 bits lets checked catch the smallest int64, which has no positive counterpart.
Currency Currency::operator-() const { return FromRaw(checked(-i128(raw_))); }

}  // namespace rtl
