// Numbers to text and back.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <tuple>

#include "platform/rtl/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace rtl {

namespace detail {

namespace {
// Converts numbers to text and back, using Decimal so that rounding works on decimal digits. The
// digits are read as a fraction times a power of ten: 12.5 is "125" with exponent 2. The toDecimal
// functions end in normalize, which strips zeros at both ends and leaves zero without digits or
// sign. Masks then pass through splitSections, scanSection and applySection, while generalFormat
// serves calls without a mask. In the other direction, float text is rebuilt for from_chars, and
// integer text goes through TryStrToInt64.
void normalize(Decimal& d) {
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    d.digits.erase(0, lead);
    // A dropped leading zero moves the point: "05" with exponent 2 becomes "5" with exponent 1,
    // both 5. Trailing zeros can go without any change to the exponent.
    d.exponent -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) {
        d.exponent = 0;
        d.negative = false;
    }
}

// Keeps `keep` leading digits, rounding half away from zero.
Decimal roundAt(Decimal d, long keep) {
    if (keep >= static_cast<long>(d.digits.size())) return d;
    // The rounding place lies more than one position above the first digit, so the result is zero:
    // 0.004 to one decimal gives keep -1. A keep of 0 must go on, since 0.06 to one decimal rounds
    // up to 0.1.
    if (keep < 0) return Decimal{};
    // The first dropped digit alone decides.
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        long i = keep - 1;
        // The carry turns nines into zeros until it meets a digit that can grow.
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            // Only nines were kept, or nothing, so a new leading digit is needed. 9.96 to one
            // decimal goes from "99" to "100" with exponent 2, which normalizes to "1", that is
            // 10.
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    normalize(d);
    return d;
}
}  // namespace

// Infinities and NaN come back as zero, so callers must test for them first, as FormatFloat and
// FloatToStr do. significant must be at least 1; the "%e" form prints one digit before the point
// and significant - 1 after it.
Decimal toDecimal(double value, int significant) {
    Decimal d;
    if (value == 0 || !std::isfinite(value)) return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(value));
    // buf: d.ddddde[+-]xx
    const std::string s(buf);
    const auto e = s.find('e');
    d.negative = value < 0;
    // With one significant digit the text is like "5e+00", without a point, and there is no
    // fraction to copy.
    d.digits = s.substr(0, 1) + (e > 2 ? s.substr(2, e - 2) : std::string());
    // One is added because the point moves in front of the first digit: 1.25e+01 becomes 0.125
    // with exponent 2.
    d.exponent = std::stoi(s.substr(e + 1)) + 1;
    normalize(d);
    return d;
}

Decimal toDecimal(Currency value) {
    Decimal d;
    const std::int64_t raw = value.Raw();
    d.negative = raw < 0;
    // Negated as unsigned, because the smallest 64-bit value has no positive counterpart in the
    // signed type.
    const unsigned long long mag =
        raw < 0 ? 0ULL - static_cast<unsigned long long>(raw) : static_cast<unsigned long long>(raw);
    d.digits = std::to_string(mag);
    // The raw value counts ten-thousandths: 12500 has five digits, so the exponent is 1 and the
    // value 1.25.
    d.exponent = static_cast<int>(d.digits.size()) - 4;
    normalize(d);
    return d;
}

Decimal roundDecimal(Decimal d, int decimals) {
    if (d.isZero()) return d;
    // Exponent plus decimals is the number of leading digits to keep: 12.345 to two decimals keeps
    // 2 + 2 = 4 and gives 12.35.
    return roundAt(std::move(d), static_cast<long>(d.exponent) + decimals);
}

Decimal roundSignificant(Decimal d, int digits) { return roundAt(std::move(d), digits); }

// intPart is left empty for values below one, while fracPart always gets exactly `decimals`
// characters. Digits beyond that are dropped, not rounded, so the value has to be rounded
// beforehand. decimals must not be negative.
void splitDecimal(const Decimal& d, int decimals, std::string& intPart, std::string& fracPart) {
    intPart.clear();
    fracPart.assign(static_cast<std::size_t>(decimals), '0');
    const int n = static_cast<int>(d.digits.size());
    for (int i = 0; i < n; ++i) {
        const int pos = d.exponent - 1 - i;  // power of ten of digit i
        if (pos >= 0) {
            // The first digit has the highest power and fixes the length. Places without a digit
            // keep their zero: "12" with exponent 4 becomes "1200".
            if (intPart.empty()) intPart.assign(static_cast<std::size_t>(pos + 1), '0');
            intPart[intPart.size() - 1 - static_cast<std::size_t>(pos)] = d.digits[static_cast<std::size_t>(i)];
        } else if (-pos <= decimals) {
            fracPart[static_cast<std::size_t>(-pos - 1)] = d.digits[static_cast<std::size_t>(i)];
        }
    }
}

}  // namespace detail

using detail::Decimal;

FormatSettings& DefaultFormatSettings() {
    // One object for the whole program, created at first use and handed out by reference. A change
    // to it affects later calls of the overloads without settings.
    static FormatSettings settings;
    return settings;
}

namespace {

// Splits at semicolons outside quotes into at most three parts; further semicolons stay in the
// third. There is at least one part even for an empty format, so sections[0] exists. The parts are
// views and live only as long as the format text.
std::vector<std::string_view> splitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';' && sections.size() < 2) {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}

// Totals for one section, gathered before output because digits are lined up from the decimal
// point, not from the left.
struct SectionInfo {
    int intPlaceholders = 0;
    // Counts the integer placeholders from the first '0' on, so "#,##0" gives 1 and "#0#" gives 2.
    int minInt = 0;
    int maxDec = 0;
    // Reaches to the last '0' after the point: "0.0#0#" has maxDec 4 and minDec 3.
    int minDec = 0;
    bool thousands = false;
    bool hasPlaceholders = false;
};

SectionInfo scanSection(std::string_view s) {
    SectionInfo info;
    bool afterPoint = false;
    int firstIntZero = -1;
    char quote = 0;
    for (char c : s) {
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        switch (c) {
        case '\'':
        case '"': quote = c; break;
        case '0':
        case '#':
            info.hasPlaceholders = true;
            if (afterPoint) {
                ++info.maxDec;
                if (c == '0') info.minDec = info.maxDec;
            } else {
                if (c == '0' && firstIntZero < 0) firstIntZero = info.intPlaceholders;
                ++info.intPlaceholders;
            }
            break;
        case '.': afterPoint = true; break;
        // One comma anywhere outside quotes turns on grouping for the whole section.
        case ',': info.thousands = true; break;
        default: break;
        }
    }
    info.minInt = firstIntZero < 0 ? 0 : info.intPlaceholders - firstIntZero;
    return info;
}

// Writes the literals of the section and fits the digits between them. d must already be rounded
// to info.maxDec; its sign is not written here.
std::string applySection(std::string_view s, const SectionInfo& info, const Decimal& d, const FormatSettings& fs) {
    std::string intStr, decStr;
    detail::splitDecimal(d, info.maxDec, intStr, decStr);
    // Short integers get leading zeros up to minInt. Trailing decimal zeros are then cut back to
    // minDec, so 1.5 under "0.00#" ends as "1.50".
    if (static_cast<int>(intStr.size()) < info.minInt)
        intStr.insert(0, static_cast<std::size_t>(info.minInt) - intStr.size(), '0');
    while (static_cast<int>(decStr.size()) > info.minDec && decStr.back() == '0') decStr.pop_back();

    std::string out;
    const long L = static_cast<long>(intStr.size());
    auto emitDigit = [&](long j) {
        out += intStr[static_cast<std::size_t>(j)];
        // A separator follows a digit when the number of digits still to come is a multiple of
        // three, but not after the last one: in 1234567 after the 1 and the 4.
        if (info.thousands && j < L - 1 && (L - 1 - j) % 3 == 0) out += fs.ThousandSeparator;
    };
    bool intEmitted = false;
    // Serves masks with no integer placeholder before the point, such as ".00", where 12.5 must
    // still give "12.50". The flag stops digits from being written twice.
    auto emitAllInt = [&] {
        if (!intEmitted)
            for (long j = 0; j < L; ++j) emitDigit(j);
        intEmitted = true;
    };
    bool afterPoint = false;
    int intIndex = 0, decIndex = 0;
    char quote = 0;
    for (char c : s) {
        if (quote) {
            if (c == quote) quote = 0;
            else out += c;
            continue;
        }
        switch (c) {
        case '\'':
        case '"': quote = c; break;
        case '0':
        case '#':
            if (afterPoint) {
                // Placeholders beyond the trimmed decimals write nothing.
                if (decIndex < static_cast<int>(decStr.size())) out += decStr[static_cast<std::size_t>(decIndex)];
                ++decIndex;
            } else {
                // Index of the integer digit that belongs to this placeholder, negative when the
                // number has fewer digits than the mask.
                const long slot = L - info.intPlaceholders + intIndex;
                // The first placeholder also takes the surplus digits. For 12345 under "0-00" the
                // first slot is 2, so "123" is written, then the literal, then "45".
                if (intIndex == 0) {
                    for (long j = 0; j <= slot && j < L; ++j) emitDigit(j);
                } else if (slot >= 0) {
                    emitDigit(slot);
                }
                ++intIndex;
                if (intIndex == info.intPlaceholders) intEmitted = true;
            }
            break;
        case '.':
            if (!afterPoint) {
                emitAllInt();
                afterPoint = true;
                // No separator is written when no decimals are left: 3 under "0.##" gives "3".
                if (!decStr.empty()) out += fs.DecimalSeparator;
            }
            break;
        case ',': break;
        default: out += c;
        }
    }
    return out;
}

// Picks the section by sign, rounds to its number of decimals and picks again if nothing remains.
std::string formatDecimal(std::string_view format, const Decimal& value, const FormatSettings& fs) {
    const auto sections = splitSections(format);
    // A missing or empty section falls back to the first one. The flag tells the caller whether it
    // must add the minus itself.
    auto pick = [&](int idx) -> std::pair<std::string_view, bool> {
        // Returns the section and whether it is the section of its own sign.
        if (idx < static_cast<int>(sections.size()) && !sections[static_cast<std::size_t>(idx)].empty())
            return {sections[static_cast<std::size_t>(idx)], true};
        return {sections[0], idx == 0};
    };
    int idx = value.isZero() ? 2 : (value.negative ? 1 : 0);
    auto [section, own] = pick(idx);
    SectionInfo info = scanSection(section);
    Decimal rounded = detail::roundDecimal(value, info.maxDec);
    // A value that rounds to zero is shown as zero: -0.001 under "0.00" gives "0.00" without a
    // minus.
    if (rounded.isZero() && idx != 2) {
        idx = 2;
        std::tie(section, own) = pick(idx);
        info = scanSection(section);
    }
    std::string out;
    // A negative section of its own draws its own sign: -5 is "(5)" under "0;(0)" but "-5" under
    // "0".
    if (idx == 1 && !own) out += '-';
    rounded.negative = false;
    out += applySection(section, info, rounded, fs);
    return out;
}

std::string generalFormat(const Decimal& d, const FormatSettings& fs) {
    if (d.isZero()) return "0";
    std::string out = d.negative ? "-" : "";
    // Bounds for plain notation: 1e14 and 0.00001 are written out, while 1e15 becomes "1E15" and
    // 0.000001 becomes "1E-6".
    if (d.exponent > 15 || d.exponent < -4) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += fs.DecimalSeparator;
            out += d.digits.substr(1);
        }
        out += 'E';
        // One digit now stands before the separator, so the printed exponent is one lower than the
        // stored one.
        out += std::to_string(d.exponent - 1);
        return out;
    }
    std::string intStr, decStr;
    // Just enough places for the stored digits: 12.5 needs 3 - 2 = 1. For 1200, stored as "12"
    // with exponent 4, the difference is negative and becomes 0.
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.exponent);
    detail::splitDecimal(d, decimals, intStr, decStr);
    out += intStr.empty() ? "0" : intStr;
    if (!decStr.empty()) {
        out += fs.DecimalSeparator;
        out += decStr;
    }
    return out;
}

std::string nonFinite(double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// Control characters count as blanks. The cast keeps bytes above 127 from being negative, and so
// blank, where char is signed.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string FormatFloat(std::string_view format, double value) {
    return FormatFloat(format, value, DefaultFormatSettings());
}

std::string FormatFloat(std::string_view format, double value, const FormatSettings& fs) {
    // Must come before toDecimal, which would turn these values into zero.
    if (!std::isfinite(value)) return nonFinite(value);
    // Beyond 18 integer digits the masks cannot hold the value.
    if (format.empty() || std::fabs(value) >= 1e18) return FloatToStr(value, fs);
    return formatDecimal(format, detail::toDecimal(value), fs);
}

std::string FormatCurr(std::string_view format, Currency value) {
    return FormatCurr(format, value, DefaultFormatSettings());
}

std::string FormatCurr(std::string_view format, Currency value, const FormatSettings& fs) {
    if (format.empty()) return CurrToStr(value, fs);
    return formatDecimal(format, detail::toDecimal(value), fs);
}

std::string FloatToStr(double value) { return FloatToStr(value, DefaultFormatSettings()); }

std::string FloatToStr(double value, const FormatSettings& fs) {
    if (!std::isfinite(value)) return nonFinite(value);
    return generalFormat(detail::toDecimal(value), fs);
}

std::string CurrToStr(Currency value) { return CurrToStr(value, DefaultFormatSettings()); }

std::string CurrToStr(Currency value, const FormatSettings& fs) { return generalFormat(detail::toDecimal(value), fs); }

std::string IntToStr(std::int64_t value) { return std::to_string(value); }

bool TryStrToFloat(std::string_view text, double& value) { return TryStrToFloat(text, value, DefaultFormatSettings()); }

bool TryStrToFloat(std::string_view text, double& value, const FormatSettings& fs) {
    const std::string_view t = trimmed(text);
    // Only sign, digits, one decimal separator and an exponent are allowed;
    // the rest is rebuilt in the C form for from_chars.
    std::string c;
    std::size_t i = 0;
    bool digits = false, point = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        // A leading plus is dropped because from_chars does not accept one.
        if (t[i] == '-') c += '-';
        ++i;
    }
    for (; i < t.size(); ++i) {
        const char ch = t[i];
        if (ch >= '0' && ch <= '9') {
            digits = true;
            c += ch;
        } else if (ch == fs.DecimalSeparator && !point) {
            point = true;
            c += '.';
        } else {
            break;
        }
    }
    // One digit on either side of the separator is enough: "5" and ".5" pass in form, a lone
    // separator does not.
    if (!digits) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        c += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) c += t[i++];
        bool expDigits = false;
        for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
            c += t[i];
            expDigits = true;
        }
        // An exponent mark needs digits after it, so "1e" fails.
        if (!expDigits) return false;
    }
    // Anything unread fails the conversion, thousand separators included.
    if (i != t.size()) return false;
    double v = 0;
    const auto res = std::from_chars(c.data(), c.data() + c.size(), v);
    // Numbers outside the range of double are refused, and value keeps its old content.
    if (res.ec != std::errc() || res.ptr != c.data() + c.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

double StrToFloat(std::string_view text) { return StrToFloat(text, DefaultFormatSettings()); }

double StrToFloat(std::string_view text, const FormatSettings& fs) {
    double v;
    if (!TryStrToFloat(text, v, fs))
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return v;
}

double StrToFloatDef(std::string_view text, double def) { return StrToFloatDef(text, def, DefaultFormatSettings()); }

double StrToFloatDef(std::string_view text, double def, const FormatSettings& fs) {
    double v;
    return TryStrToFloat(text, v, fs) ? v : def;
}

Currency StrToCurr(std::string_view text) { return StrToCurr(text, DefaultFormatSettings()); }

Currency StrToCurr(std::string_view text, const FormatSettings& fs) {
    return Currency::FromString(text, fs.DecimalSeparator);
}

// Takes leading spaces, one sign, then "$" or "0x" for hexadecimal: "-0x10" is -16. Trailing
// spaces are not accepted.
bool TryStrToInt64(std::string_view text, std::int64_t& value) {
    std::string_view t = text;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    bool negative = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    int base = 10;
    if (!t.empty() && t.front() == '$') {
        base = 16;
        t.remove_prefix(1);
    } else if (t.size() > 1 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        base = 16;
        t.remove_prefix(2);
    }
    if (t.empty()) return false;
    unsigned long long mag = 0;
    // Read as unsigned, so from_chars rejects a second sign as in "--5".
    const auto res = std::from_chars(t.data(), t.data() + t.size(), mag, base);
    if (res.ec != std::errc() || res.ptr != t.data() + t.size()) return false;
    if (negative) {
        // The negative side reaches one further than the positive. That one value is set directly
        // below, since it does not fit a positive int64 to be negated.
        if (mag > 9223372036854775808ULL) return false;
        value =
            mag == 9223372036854775808ULL ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(mag);
    } else {
        // Applies to hexadecimal as well: "$FFFFFFFFFFFFFFFF" fails and does not become -1.
        if (mag > 9223372036854775807ULL) return false;
        value = static_cast<std::int64_t>(mag);
    }
    return true;
}

std::int64_t StrToInt64(std::string_view text) {
    std::int64_t v;
    if (!TryStrToInt64(text, v)) throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return v;
}

std::int64_t StrToInt64Def(std::string_view text, std::int64_t def) {
    std::int64_t v;
    return TryStrToInt64(text, v) ? v : def;
}

bool TryStrToInt(std::string_view text, int& value) {
    std::int64_t v;
    // Parsed in 64 bits and then narrowed, so "$FFFFFFFF" is 4294967295 and fails where int has 32
    // bits.
    if (!TryStrToInt64(text, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(v);
    return true;
}

int StrToInt(std::string_view text) {
    int v;
    if (!TryStrToInt(text, v)) throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
    return v;
}

// The default is returned for numbers out of range as well as for malformed text.
int StrToIntDef(std::string_view text, int def) {
    int v;
    return TryStrToInt(text, v) ? v : def;
}

}  // namespace rtl
