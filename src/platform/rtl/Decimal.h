#pragma once
// A number as decimal digits, the common ground of the number formatting
// routines: value = 0.d1d2d3... x 10^exponent.
#include <string>

#include "platform/rtl/Currency.h"

namespace rtl::detail {

struct Decimal {
    bool negative = false;
    std::string digits;  // no leading or trailing zeros; empty for zero
    int exponent = 0;

    bool isZero() const { return digits.empty(); }
};

// The double at 15 significant digits (its reliable precision).
Decimal toDecimal(double value, int significant = 15);
Decimal toDecimal(Currency value);
// Half away from zero at the given number of decimals.
Decimal roundDecimal(Decimal d, int decimals);
// Half away from zero at the given number of significant digits.
Decimal roundSignificant(Decimal d, int digits);
// Integer digits ("" for none) and exactly `decimals` decimal digits.
void splitDecimal(const Decimal& d, int decimals, std::string& intPart, std::string& fracPart);

}  // namespace rtl::detail
