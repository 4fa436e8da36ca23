// Dates to text and back.
#include <cctype>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace rtl {

namespace {

// Turns TDateTime values into text by walking a format string, and parses text back with a small
// cursor over the input. The formatting functions all end in formatInto, which appends to one
// string and calls itself for the formats held in FormatSettings. Parsing goes through scanDate
// and scanTime, which share one Scanner so that a time can continue where a date stopped. The Try
// functions write their output only on success, and the throwing forms turn a false into
// EConvertError. Overloads without settings use DefaultFormatSettings.
char up(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// The length test comes first, so the loop cannot index past the end when a marker is cut off by
// the end of the format.
bool startsWithNoCase(std::string_view s, std::size_t i, std::string_view what) {
    if (i + what.size() > s.size()) return false;
    for (std::size_t k = 0; k < what.size(); ++k)
        if (up(s[i + k]) != up(what[k])) return false;
    return true;
}

// Fills with zeros on the left but does not shorten: pad(7, 2) gives "07", pad(123, 2) gives
// "123".
std::string pad(int v, int width) {
    std::string s = std::to_string(v);
    if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
    return s;
}

// True when the format shows a 12-hour clock (am/pm, a/p or ampm outside quotes).
bool usesTwelveHours(std::string_view f) {
    // Holds the quote character that opened the literal, so an apostrophe inside double quotes
    // does not close it.
    char quote = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (startsWithNoCase(f, i, "am/pm") || startsWithNoCase(f, i, "a/p") || startsWithNoCase(f, i, "ampm")) {
            return true;
        }
    }
    return false;
}

// Each case consumes its own run by moving i, then continues. depth bounds the nesting: levels 0
// and 1 may expand a stored format, level 2 skips it, so a ShortDateFormat that itself contains
// "c" or "ddddd" still ends.
void formatInto(std::string& out, std::string_view f, TDateTime value, const FormatSettings& fs, int depth) {
    int year, month, day, hour, min, sec, msec;
    DecodeDateTime(value, year, month, day, hour, min, sec, msec);
    // Decided over the whole format before any output, because the hour usually stands before its
    // am/pm marker. A nested format decides for itself.
    const bool twelve = usesTwelveHours(f);
    char lastToken = 0;
    std::size_t i = 0;
    auto count = [&](char letter) {
        std::size_t n = 0;
        while (i + n < f.size() && up(f[i + n]) == letter) ++n;
        return n;
    };
    while (i < f.size()) {
        const char c = f[i];
        char token = up(c);
        // An 'm' whose last preceding letter token was the hour means minutes. In "hh:mm" the
        // colon is not a letter, so lastToken is still 'H'. It then becomes 'N', so in "h:m m" the
        // second 'm' is the month again.
        if (token == 'M' && lastToken == 'H') token = 'N';
        if (token >= 'A' && token <= 'Z') lastToken = token;
        switch (token) {
        case '\'':
        case '"': {
            const std::size_t end = f.find(c, i + 1);
            // An unclosed quote takes the rest of the format as literal text.
            const std::size_t stop = end == std::string_view::npos ? f.size() : end;
            out.append(f.substr(i + 1, stop - i - 1));
            i = stop == f.size() ? stop : stop + 1;
            continue;
        }
        case '/':
            out += fs.DateSeparator;
            ++i;
            continue;
        case ':':
            out += fs.TimeSeparator;
            ++i;
            continue;
        case 'Y': {
            const std::size_t n = count('Y');
            // For 2024, "y" and "yy" give "24"; three or more letters give "2024".
            out += n <= 2 ? pad(year % 100, 2) : pad(year, 4);
            i += n;
            continue;
        }
        case 'M': {
            const std::size_t n = count('M');
            // The run length serves as the width: March is "3" for "m" and "03" for "mm".
            if (n <= 2) out += pad(month, static_cast<int>(n));
            else if (n == 3) out += fs.ShortMonthNames[static_cast<std::size_t>(month - 1)];
            else out += fs.LongMonthNames[static_cast<std::size_t>(month - 1)];
            i += n;
            continue;
        }
        case 'D': {
            const std::size_t n = count('D');
            // DayOfWeek counts from 1, the name arrays from 0.
            const auto dow = static_cast<std::size_t>(DayOfWeek(value) - 1);
            // Five letters insert the short date format, six or more the long one.
            if (n <= 2) out += pad(day, static_cast<int>(n));
            else if (n == 3) out += fs.ShortDayNames[dow];
            else if (n == 4) out += fs.LongDayNames[dow];
            else if (depth < 2) formatInto(out, n == 5 ? fs.ShortDateFormat : fs.LongDateFormat, value, fs, depth + 1);
            i += n;
            continue;
        }
        case 'H': {
            const std::size_t n = count('H');
            int h = hour;
            if (twelve) {
                // Hour 0 becomes 12, 12 stays 12 and 13 becomes 1.
                h = hour % 12;
                if (h == 0) h = 12;
            }
            out += pad(h, n >= 2 ? 2 : 1);
            i += n;
            continue;
        }
        case 'N': {
            // Counts both 'n' and an 'm' taken as minutes.
            std::size_t n = 0;
            // The run is measured by the letter really in the format. count('N') returns 0 on an
            // 'm', and i would then stop advancing.
            const char letter = up(f[i]);
            while (i + n < f.size() && up(f[i + n]) == letter) ++n;
            out += pad(min, n >= 2 ? 2 : 1);
            i += n;
            continue;
        }
        case 'S': {
            const std::size_t n = count('S');
            out += pad(sec, n >= 2 ? 2 : 1);
            i += n;
            continue;
        }
        case 'Z': {
            const std::size_t n = count('Z');
            // Only three or more letters pad: 7 ms is "007" for "zzz" but "7" for "zz".
            out += pad(msec, n >= 3 ? 3 : 1);
            i += n;
            continue;
        }
        case 'T': {
            const std::size_t n = count('T');
            if (depth < 2) formatInto(out, n == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, value, fs, depth + 1);
            i += n;
            continue;
        }
        case 'C': {
            const std::size_t n = count('C');
            if (depth < 2) {
                formatInto(out, fs.ShortDateFormat, value, fs, depth + 1);
                // At exactly midnight only the date is written.
                if (TimeOf(value) != 0) {
                    out += ' ';
                    formatInto(out, fs.LongTimeFormat, value, fs, depth + 1);
                }
            }
            i += n;
            continue;
        }
        case 'A': {
            const bool pm = hour >= 12;
            if (startsWithNoCase(f, i, "am/pm")) {
                // Keeps the case the format gives.
                const std::string_view word = f.substr(pm ? i + 3 : i, 2);
                out.append(word);
                i += 5;
            } else if (startsWithNoCase(f, i, "a/p")) {
                // The letter is copied from the format itself, at offset 0 for a.m. or 2 for p.m.,
                // so its case is kept.
                out += f[pm ? i + 2 : i];
                i += 3;
            } else if (startsWithNoCase(f, i, "ampm")) {
                out += pm ? fs.TimePMString : fs.TimeAMString;
                i += 4;
            } else {
                // An 'a' that starts no marker is plain text.
                out += c;
                ++i;
            }
            continue;
        }
        default: out += c; ++i;
        }
    }
}

// Numbers of a date or time text, with the separators between them.
struct Scanner {
    std::string_view s;
    // The position is shared by all reads. A caller that wants to try another reading must put it
    // back itself.
    std::size_t i = 0;

    void skipBlanks() {
        while (i < s.size() && s[i] == ' ') ++i;
    }
    // Stops after nine digits, so value cannot overflow an int. The rest of a longer run stays
    // unread and makes a later check fail. digits counts leading zeros too, which scanDate needs
    // to judge years.
    bool number(int& value, int& digits) {
        skipBlanks();
        value = 0;
        digits = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9' && digits < 9) {
            value = value * 10 + (s[i] - '0');
            ++i;
            ++digits;
        }
        return digits > 0;
    }
    // Leading blanks are consumed even when the character does not match.
    bool expect(char c) {
        skipBlanks();
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    bool atEnd() {
        skipBlanks();
        return i == s.size();
    }
};

// Reads two or three numbers joined by the date separator. After a failure the cursor may have
// moved.
bool scanDate(Scanner& sc, TDateTime& result, const FormatSettings& fs) {
    // The order of day, month and year follows the short date format.
    std::string order;
    // The first appearance of each letter counts: "yyyy-mm-dd" gives "YMD".
    for (char c : fs.ShortDateFormat) {
        const char u = up(c);
        if ((u == 'D' || u == 'M' || u == 'Y') && order.find(u) == std::string::npos) order += u;
    }
    if (order.size() != 3) order = "DMY";
    int n[3], digits[3];
    int count = 0;
    if (!sc.number(n[0], digits[0])) return false;
    count = 1;
    while (count < 3) {
        const std::size_t save = sc.i;
        // A missing separator ends the date without error, so in "1/2 10:30" the 10 is left for
        // scanTime.
        if (!sc.expect(fs.DateSeparator)) break;
        // A separator must be followed by a number, so "1/2/" is rejected.
        if (!sc.number(n[count], digits[count])) {
            sc.i = save;
            return false;
        }
        ++count;
    }
    // A lone number is no date. This is also how "10:30" falls through to the time reading in
    // TryStrToDateTime when the date separator is not a colon.
    if (count < 2) return false;
    // A year of -1 marks a missing one. The digit count is kept because "24" goes through the
    // century window while "0024" is taken as year 24.
    int year = -1, month = 0, day = 0, yearDigits = 4;
    if (count == 3) {
        for (int k = 0; k < 3; ++k) {
            switch (order[static_cast<std::size_t>(k)]) {
            case 'D': day = n[k]; break;
            case 'M': month = n[k]; break;
            default: year = n[k]; yearDigits = digits[k];
            }
        }
    } else {
        // Without the year: the other two in their order.
        std::string dm;
        for (char c : order)
            if (c != 'Y') dm += c;
        (dm[0] == 'D' ? day : month) = n[0];
        (dm[1] == 'D' ? day : month) = n[1];
    }
    const int currentYear = YearOf(Now());
    if (year < 0) {
        year = currentYear;
    } else if (yearDigits <= 2) {
        const int window = fs.TwoDigitYearCenturyWindow;
        const int pivot = currentYear - window;
        // With current year 2024 and window 50 the pivot is 1974 and its century 1900. "80"
        // becomes 1980; "30" becomes 1930, lies before the pivot and moves to 2030. With window 0
        // the year stays in the current century.
        year += pivot / 100 * 100;
        if (window > 0 && year < pivot) year += 100;
    }
    return TryEncodeDate(year, month, day, result);
}

// Hours and minutes are required; seconds, a fraction after them and an AM/PM word are optional.
bool scanTime(Scanner& sc, TDateTime& result, const FormatSettings& fs) {
    int h, m = 0, s = 0, ms = 0, d;
    if (!sc.number(h, d)) return false;
    if (!sc.expect(fs.TimeSeparator) || !sc.number(m, d)) return false;
    if (sc.expect(fs.TimeSeparator)) {
        if (!sc.number(s, d)) return false;
        // A point is accepted whatever the decimal separator is.
        if (sc.expect(fs.DecimalSeparator) || sc.expect('.')) {
            if (!sc.number(ms, d) || d > 3) return false;
            // The digits are a fraction of a second, so ".5" is scaled to 500 and ".25" to 250.
            // More than three digits are refused above.
            for (; d < 3; ++d) ms *= 10;
        }
    }
    sc.skipBlanks();
    auto word = [&](std::string_view w) {
        // An empty marker in the settings must not match, or each time would be read as AM.
        if (!w.empty() && startsWithNoCase(sc.s, sc.i, w)) {
            sc.i += w.size();
            return true;
        }
        return false;
    };
    if (word(fs.TimeAMString) || word("AM")) {
        // With a marker the hour must be 1 to 12. 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes
        // 13.
        if (h < 1 || h > 12) return false;
        if (h == 12) h = 0;
    } else if (word(fs.TimePMString) || word("PM")) {
        if (h < 1 || h > 12) return false;
        if (h < 12) h += 12;
    }
    return TryEncodeTime(h, m, s, ms, result);
}

EConvertError invalid(std::string_view text, const char* what) {
    return EConvertError("'" + std::string(text) + "' is not a valid " + what);
}

}  // namespace

std::string FormatDateTime(std::string_view format, TDateTime value) {
    return FormatDateTime(format, value, DefaultFormatSettings());
}

std::string FormatDateTime(std::string_view format, TDateTime value, const FormatSettings& fs) {
    std::string out;
    // An empty format means "c", the short date plus any time that is not midnight.
    formatInto(out, format.empty() ? std::string_view("c") : format, value, fs, 0);
    return out;
}

std::string DateToStr(TDateTime value) { return DateToStr(value, DefaultFormatSettings()); }
std::string DateToStr(TDateTime value, const FormatSettings& fs) {
    return FormatDateTime(fs.ShortDateFormat, value, fs);
}
std::string TimeToStr(TDateTime value) { return TimeToStr(value, DefaultFormatSettings()); }
std::string TimeToStr(TDateTime value, const FormatSettings& fs) {
    return FormatDateTime(fs.LongTimeFormat, value, fs);
}
std::string DateTimeToStr(TDateTime value) { return DateTimeToStr(value, DefaultFormatSettings()); }
std::string DateTimeToStr(TDateTime value, const FormatSettings& fs) { return FormatDateTime("c", value, fs); }

bool TryStrToDate(std::string_view text, TDateTime& value) {
    return TryStrToDate(text, value, DefaultFormatSettings());
}
bool TryStrToDate(std::string_view text, TDateTime& value, const FormatSettings& fs) {
    Scanner sc{text};
    TDateTime d;
    // Text left over after the date, such as a time, makes the whole conversion fail.
    if (!scanDate(sc, d, fs) || !sc.atEnd()) return false;
    value = d;
    return true;
}
TDateTime StrToDate(std::string_view text) { return StrToDate(text, DefaultFormatSettings()); }
TDateTime StrToDate(std::string_view text, const FormatSettings& fs) {
    TDateTime d;
    if (!TryStrToDate(text, d, fs)) throw invalid(text, "date");
    return d;
}
TDateTime StrToDateDef(std::string_view text, TDateTime def) {
    TDateTime d;
    return TryStrToDate(text, d) ? d : def;
}

bool TryStrToTime(std::string_view text, TDateTime& value) {
    return TryStrToTime(text, value, DefaultFormatSettings());
}
bool TryStrToTime(std::string_view text, TDateTime& value, const FormatSettings& fs) {
    Scanner sc{text};
    TDateTime t;
    if (!scanTime(sc, t, fs) || !sc.atEnd()) return false;
    value = t;
    return true;
}
TDateTime StrToTime(std::string_view text) { return StrToTime(text, DefaultFormatSettings()); }
TDateTime StrToTime(std::string_view text, const FormatSettings& fs) {
    TDateTime t;
    if (!TryStrToTime(text, t, fs)) throw invalid(text, "time");
    return t;
}

bool TryStrToDateTime(std::string_view text, TDateTime& value) {
    return TryStrToDateTime(text, value, DefaultFormatSettings());
}
// Accepts a date, a date followed by a time, or a time alone. The date is tried first.
bool TryStrToDateTime(std::string_view text, TDateTime& value, const FormatSettings& fs) {
    Scanner sc{text};
    TDateTime d = 0, t = 0;
    if (scanDate(sc, d, fs)) {
        if (!sc.atEnd() && (!scanTime(sc, t, fs) || !sc.atEnd())) return false;
    } else {
        // scanDate has already moved the cursor, so the time reading starts over from the
        // beginning.
        sc.i = 0;
        if (!scanTime(sc, t, fs) || !sc.atEnd()) return false;
    }
    // The time part counts away from zero on negative days: day -2 at 06:00 is -2.25, not -1.75.
    value = d < 0 ? d - t : d + t;
    return true;
}
TDateTime StrToDateTime(std::string_view text) { return StrToDateTime(text, DefaultFormatSettings()); }
TDateTime StrToDateTime(std::string_view text, const FormatSettings& fs) {
    TDateTime v;
    if (!TryStrToDateTime(text, v, fs)) throw invalid(text, "date and time");
    return v;
}

}  // namespace rtl
