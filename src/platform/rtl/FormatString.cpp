// Format: printf-like formatting with an argument list.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/rtl/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace rtl {

namespace {

// Returned rather than thrown, so the throw stands where the failure is found. The message quotes
// the whole format string, not the specifier that failed.
EConvertError badFormat(std::string_view format) {
    return EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

// Expects bare digits without a sign. A separator follows a digit when the count of digits still
// to come is a multiple of three and not zero: in "1234567" six remain after the 1 and three after
// the 4, which gives 1,234,567 with a comma.
std::string groupThousands(const std::string& intPart, char sep) {
    std::string out;
    const std::size_t n = intPart.size();
    for (std::size_t i = 0; i < n; ++i) {
        out += intPart[i];
        if (i + 1 < n && (n - 1 - i) % 3 == 0) out += sep;
    }
    return out;
}

// Fixed notation with `decimals` decimals, optionally grouped.
std::string fixed(const detail::Decimal& value, int decimals, bool grouped, const FormatSettings& fs) {
    const detail::Decimal d = detail::roundDecimal(value, decimals);
    std::string intPart, fracPart;
    detail::splitDecimal(d, decimals, intPart, fracPart);
    // A value below one may leave no integer digits; the zero makes it read 0.50 rather than .50.
    if (intPart.empty()) intPart = "0";
    std::string out = d.negative ? "-" : "";
    out += grouped ? groupThousands(intPart, fs.ThousandSeparator) : intPart;
    if (decimals > 0) {
        out += fs.DecimalSeparator;
        out += fracPart;
    }
    return out;
}

// Precision counts significant digits here, not decimals. 1200 at precision 4 has digits "12" and
// exponent 4, which become 1.200E+003.
std::string scientific(const detail::Decimal& value, int precision, const FormatSettings& fs) {
    if (precision < 1) precision = 1;
    if (precision > 18) precision = 18;
    detail::Decimal d = detail::roundSignificant(value, precision);
    std::string digits = d.digits;
    // There may be fewer digits than the precision, or none for a zero; the fill also makes sure
    // that digits[0] exists.
    digits.resize(static_cast<std::size_t>(precision), '0');
    const int exp = d.isZero() ? 0 : d.exponent - 1;
    std::string out = d.negative ? "-" : "";
    out += digits[0];
    if (precision > 1) {
        out += fs.DecimalSeparator;
        out += digits.substr(1);
    }
    out += exp < 0 ? "E-" : "E+";
    std::string e = std::to_string(exp < 0 ? -exp : exp);
    if (e.size() < 3) e.insert(0, 3 - e.size(), '0');
    return out + e;
}

std::string general(const detail::Decimal& value, int precision, const FormatSettings& fs) {
    // A precision out of range, zero included, becomes 15; it is not clipped to the nearer end as
    // in scientific.
    if (precision < 1 || precision > 15) precision = 15;
    const detail::Decimal d = detail::roundSignificant(value, precision);
    // Settled first, since a zero may have no digits[0] to read.
    if (d.isZero()) return "0";
    // Too large or too small for plain notation: 123456 at precision 3 rounds to digits "123" with
    // exponent 6 and gives 1.23E5. The exponent gets no plus sign and no padding, unlike in
    // scientific.
    if (d.exponent > precision || d.exponent < -4) {
        std::string out = d.negative ? "-" : "";
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += fs.DecimalSeparator;
            out += d.digits.substr(1);
        }
        return out + "E" + std::to_string(d.exponent - 1);
    }
    // Just enough decimals for the digits left: 12.5 has three digits and exponent 2, hence one
    // decimal. For 1200, digits "12" and exponent 4 would give -2, so zero is the floor.
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.exponent);
    return fixed(d, decimals, false, fs);
}

// Brings the numeric variants to one decimal form, integers included, so %f takes an integer too.
// False, as for text or a float that is not finite, makes Format throw.
bool numericDecimal(const Variant& v, detail::Decimal& d) {
    switch (v.Type()) {
    case VarType::Integer: {
        const std::int64_t i = v.AsInteger();
        d = detail::Decimal{};
        d.negative = i < 0;
        // Unsigned subtraction gives the magnitude even of the lowest 64-bit integer, whose signed
        // negation would overflow.
        const unsigned long long mag =
            i < 0 ? 0ULL - static_cast<unsigned long long>(i) : static_cast<unsigned long long>(i);
        d.digits = std::to_string(mag);
        // Set before the trailing zeros go, because it counts them: 1200 becomes digits "12" with
        // exponent 4.
        d.exponent = static_cast<int>(d.digits.size());
        while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
        // Zero lost its one digit above but kept an exponent of 1; a default Decimal replaces it.
        if (mag == 0) d = detail::Decimal{};
        return true;
    }
    case VarType::Float:
    case VarType::Date:
        if (!std::isfinite(v.AsFloat())) return false;
        d = detail::toDecimal(v.AsFloat());
        return true;
    case VarType::Currency: d = detail::toDecimal(v.AsCurrency()); return true;
    default: return false;
    }
}

}  // namespace

std::string Format(std::string_view format, const std::vector<Variant>& args) {
    return Format(format, args, DefaultFormatSettings());
}

// Scans once from left to right and reads a specifier as %[index:][-][width][.precision]type. The
// lambdas share i and argIndex, so the order of their calls decides which argument goes where:
// "%*.*f" takes the width, then the precision, then the value. Arguments left over are ignored.
std::string Format(std::string_view format, const std::vector<Variant>& args, const FormatSettings& fs) {
    std::string out;
    std::size_t argIndex = 0;
    std::size_t i = 0;
    auto nextArg = [&]() -> const Variant& {
        if (argIndex >= args.size()) throw badFormat(format);
        return args[argIndex++];
    };
    // A number, '*' (from the arguments) or nothing (-1).
    auto readNumber = [&]() -> long {
        if (i < format.size() && format[i] == '*') {
            ++i;
            const Variant& a = nextArg();
            if (a.Type() != VarType::Integer) throw badFormat(format);
            return static_cast<long>(a.AsInteger());
        }
        long n = -1;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
            n = (n < 0 ? 0 : n * 10) + (format[i] - '0');
            // Checked after each digit, so n stays far below overflow.
            if (n > 100000) throw badFormat(format);
            ++i;
        }
        return n;
    };
    while (i < format.size()) {
        const char c = format[i++];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i < format.size() && format[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // This may be an argument index or a width; the character after it decides.
        long n = readNumber();
        if (i < format.size() && format[i] == ':') {
            if (n < 0) n = 0;
            // The index is 0-based and moves the running position, so later specifiers go on from
            // there: "%1:s %s" takes arguments 1 and 2. An index past the end throws in nextArg.
            argIndex = static_cast<std::size_t>(n);
            ++i;
            n = -1;
        }
        bool left = false;
        if (n < 0 && i < format.size() && format[i] == '-') {
            left = true;
            ++i;
        }
        const long width = n >= 0 ? n : readNumber();
        long precision = -1;
        if (i < format.size() && format[i] == '.') {
            ++i;
            precision = readNumber();
            if (precision < 0) precision = 0;
        }
        // The format ended before a type letter, as in "50%".
        if (i >= format.size()) throw badFormat(format);
        const char type = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i++])));
        const Variant& arg = nextArg();
        std::string text;
        detail::Decimal d;
        switch (type) {
        case 'd':
        case 'u':
        case 'x': {
            if (arg.Type() != VarType::Integer) throw badFormat(format);
            std::int64_t v = arg.AsInteger();
            if (type == 'x') {
                char buf[32];
                // Hex shows the 64-bit two's complement, so -1 prints as sixteen F's.
                std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(v));
                text = buf;
            } else {
                const bool neg = v < 0 && type == 'd';
                // A negative value under %u keeps its low 32 bits: -1 prints as 4294967295.
                const unsigned long long mag =
                    neg ? 0ULL - static_cast<unsigned long long>(v)
                        : (type == 'u' && v < 0 ? static_cast<unsigned long long>(static_cast<std::uint32_t>(v))
                                                : static_cast<unsigned long long>(v));
                text = std::to_string(mag);
                if (precision > static_cast<long>(text.size()))
                    text.insert(0, static_cast<std::size_t>(precision) - text.size(), '0');
                // Added after the zero fill, so the sign does not count towards the precision:
                // %.3d of -5 gives -005.
                if (neg) text.insert(0, "-");
                precision = -1;
            }
            if (type == 'x' && precision > static_cast<long>(text.size()))
                text.insert(0, static_cast<std::size_t>(precision) - text.size(), '0');
            break;
        }
        case 'f':
        case 'n':
        case 'm':
        case 'e':
        case 'g':
            if (!numericDecimal(arg, d)) throw badFormat(format);
            if (type == 'f') text = fixed(d, precision < 0 ? 2 : static_cast<int>(precision), false, fs);
            else if (type == 'n') text = fixed(d, precision < 0 ? 2 : static_cast<int>(precision), true, fs);
            else if (type == 'e') text = scientific(d, precision < 0 ? 15 : static_cast<int>(precision), fs);
            else if (type == 'g') text = general(d, precision < 0 ? 15 : static_cast<int>(precision), fs);
            else {
                const int dec = precision < 0 ? fs.CurrencyDecimals : static_cast<int>(precision);
                std::string body = fixed(d, dec, true, fs);
                // The sign moves in front of the currency string: with "$" as that string, -5 at
                // two decimals gives "-$ 5.00".
                const bool neg = !body.empty() && body[0] == '-';
                if (neg) body.erase(0, 1);
                text = (neg ? "-" : "") + fs.CurrencyString + " " + body;
            }
            break;
        case 's':
            if (arg.Type() != VarType::Text) throw badFormat(format);
            text = arg.AsString();
            // The precision limits characters, not bytes, so a multi-byte character is not cut in
            // half.
            if (precision >= 0) text = Copy(text, 1, precision);
            break;
        default: throw badFormat(format);
        }
        // Padding counts characters too, so accented text lines up; text longer than the width
        // stays whole.
        const std::size_t len = Utf8Length(text);
        if (width > 0 && static_cast<std::size_t>(width) > len) {
            const std::string padding(static_cast<std::size_t>(width) - len, ' ');
            text = left ? text + padding : padding + text;
        }
        out += text;
    }
    return out;
}

}  // namespace rtl
