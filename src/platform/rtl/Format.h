#pragma once
// Format settings and the text routines of the run time: numbers and dates to
// text and back through format masks ("#,##0.00", "dd/mm/yyyy hh:nn"), with
// the pt-BR separators by default, and the string helpers the module's code
// relies on. Text is UTF-8; positions and lengths count
// characters (code points), never bytes.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

namespace rtl {

struct FormatSettings {
    char DecimalSeparator = ',';
    char ThousandSeparator = '.';
    char DateSeparator = '/';
    char TimeSeparator = ':';
    std::string ShortDateFormat = "dd/mm/yyyy";
    std::string LongDateFormat = "dddd, d' de 'mmmm' de 'yyyy";
    std::string ShortTimeFormat = "hh:nn";
    std::string LongTimeFormat = "hh:nn:ss";
    std::string TimeAMString = "AM";
    std::string TimePMString = "PM";
    std::string CurrencyString = "R$";
    int CurrencyDecimals = 2;
    // Two-digit years fall within this many years before the current year and
    // the rest of the century after it.
    int TwoDigitYearCenturyWindow = 50;
    std::array<std::string, 12> ShortMonthNames{"jan", "fev", "mar", "abr", "mai", "jun",
                                                "jul", "ago", "set", "out", "nov", "dez"};
    std::array<std::string, 12> LongMonthNames{"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                               "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    // Index 0 is Sunday.
    std::array<std::string, 7> ShortDayNames{"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    std::array<std::string, 7> LongDayNames{"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                            "quinta-feira", "sexta-feira",   "sábado"};

    static FormatSettings Brazilian() { return {}; }
};

// The process-wide settings used by every routine called without settings.
// The module adjusts them once at start-up.
FormatSettings& DefaultFormatSettings();

// Masks with up to three sections "positive;negative;zero". In a section '0'
// is a digit that always shows, '#' a digit that shows when significant, the
// first '.' the decimal separator, a ',' anywhere turns on thousands
// separators, text in single or double quotes is literal and so is any other
// character. The value is taken at 15 significant digits and rounded half away
// from zero to the section's decimals; a value that rounds to zero uses the
// zero section. A negative value without its own section gets a leading '-'.
std::string FormatFloat(std::string_view format, double value);
std::string FormatFloat(std::string_view format, double value, const FormatSettings& fs);
std::string FormatCurr(std::string_view format, Currency value);
std::string FormatCurr(std::string_view format, Currency value, const FormatSettings& fs);

// Up to 15 significant digits, shortest form; scientific ("1,5E20", "1E-6")
// outside 0.00001 .. 10^15.
std::string FloatToStr(double value);
std::string FloatToStr(double value, const FormatSettings& fs);
std::string CurrToStr(Currency value);
std::string CurrToStr(Currency value, const FormatSettings& fs);
std::string IntToStr(std::int64_t value);

// Specifiers are case-insensitive: d dd ddd dddd ddddd dddddd, m mm mmm mmmm
// (minutes right after an hour), yy yyyy, h hh, n nn, s ss, z zzz, t tt, c,
// am/pm a/p ampm (12-hour clock), '/' and ':' for the settings' separators,
// quoted text; any other character is literal.
std::string FormatDateTime(std::string_view format, TDateTime value);
std::string FormatDateTime(std::string_view format, TDateTime value, const FormatSettings& fs);
std::string DateToStr(TDateTime value);
std::string DateToStr(TDateTime value, const FormatSettings& fs);
std::string TimeToStr(TDateTime value);
std::string TimeToStr(TDateTime value, const FormatSettings& fs);
// Date and long time; the time is left out at midnight.
std::string DateTimeToStr(TDateTime value);
std::string DateTimeToStr(TDateTime value, const FormatSettings& fs);

// Numbers in text: blanks around are allowed, the decimal separator is the
// settings' one, thousands separators are not accepted. Failures raise
// EConvertError; the Def forms return the default instead.
bool TryStrToFloat(std::string_view text, double& value);
bool TryStrToFloat(std::string_view text, double& value, const FormatSettings& fs);
double StrToFloat(std::string_view text);
double StrToFloat(std::string_view text, const FormatSettings& fs);
double StrToFloatDef(std::string_view text, double def);
double StrToFloatDef(std::string_view text, double def, const FormatSettings& fs);
Currency StrToCurr(std::string_view text);
Currency StrToCurr(std::string_view text, const FormatSettings& fs);
// Decimal or hexadecimal ("$1F", "0x1F"); StrToInt keeps to 32 bits.
bool TryStrToInt64(std::string_view text, std::int64_t& value);
std::int64_t StrToInt64(std::string_view text);
std::int64_t StrToInt64Def(std::string_view text, std::int64_t def);
bool TryStrToInt(std::string_view text, int& value);
int StrToInt(std::string_view text);
int StrToIntDef(std::string_view text, int def);

// Dates in the order of ShortDateFormat with the date separator; the year may
// be left out (current year) or given with two digits (century window).
// Times as h:n[:s[.z]] with an optional AM/PM.
bool TryStrToDate(std::string_view text, TDateTime& value);
bool TryStrToDate(std::string_view text, TDateTime& value, const FormatSettings& fs);
TDateTime StrToDate(std::string_view text);
TDateTime StrToDate(std::string_view text, const FormatSettings& fs);
TDateTime StrToDateDef(std::string_view text, TDateTime def);
bool TryStrToTime(std::string_view text, TDateTime& value);
bool TryStrToTime(std::string_view text, TDateTime& value, const FormatSettings& fs);
TDateTime StrToTime(std::string_view text);
TDateTime StrToTime(std::string_view text, const FormatSettings& fs);
bool TryStrToDateTime(std::string_view text, TDateTime& value);
bool TryStrToDateTime(std::string_view text, TDateTime& value, const FormatSettings& fs);
TDateTime StrToDateTime(std::string_view text);
TDateTime StrToDateTime(std::string_view text, const FormatSettings& fs);

// printf-like: %[index:][-][width][.precision]type with the types d u e f g n
// m s x and %%; '*' takes the width or precision from the arguments. Numbers
// use the settings' separators, %x prints upper-case hexadecimal. A missing or
// unsuitable argument raises EConvertError.
std::string Format(std::string_view format, const std::vector<Variant>& args);
std::string Format(std::string_view format, const std::vector<Variant>& args, const FormatSettings& fs);

// Remove every character up to the blank (code 32) at the ends.
std::string Trim(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
// One character to one character (simple case mapping): "ação" -> "AÇÃO".
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
bool SameText(std::string_view a, std::string_view b);
// 'It''s' style quoting for SQL and messages.
std::string QuotedStr(std::string_view s);

enum ReplaceFlag : unsigned { rfReplaceAll = 1, rfIgnoreCase = 2 };
std::string StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern, unsigned flags);

// Characters of UTF-8 text; bytes that are not valid UTF-8 count one each.
std::size_t Utf8Length(std::string_view s);
// 1-based character position of sub in s from offset on, 0 when absent.
std::size_t Pos(std::string_view sub, std::string_view s, std::size_t offset = 1);
// count characters from the 1-based character index (clipped to the text).
std::string Copy(std::string_view s, std::ptrdiff_t index, std::ptrdiff_t count);

}  // namespace rtl
