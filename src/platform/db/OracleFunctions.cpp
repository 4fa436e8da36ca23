/*
 * Gives a SQLite connection the scalar functions that translated statements call, and formats
 * numbers and dates by server masks. RegisterOracleFunctions installs the callbacks listed in
 * kFunctions; they read arguments mainly through ValueText and ValueNumber and return most text
 * through ResultText, which turns an empty string into NULL. Dates are plain doubles counting
 * days, with the time as the fraction, so SplitDay and DayOf stand between them and calendar
 * fields. Position and length arguments count characters, which is why text is decoded to code
 * points first. The callbacks share no state in memory; only the sequence functions touch a table,
 * ORA_SEQUENCES.
 */
#include "platform/db/OracleFunctions.h"

#include <sqlite3.h>

#include <QString>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "platform/db/SqliteStatement.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Utf8.h"

namespace db {

namespace {

// ---- text helpers ---------------------------------------------------------

std::u32string DecodeUtf8(std::string_view s) {
    // One element per character, so indexes into the result are character positions. A two-byte
    // letter counts once in SUBSTR or LPAD.
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const rtl::utf8::Char c = rtl::utf8::decode(s, i);
        out.push_back(c.code);
        i += c.size;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t cp : s) rtl::utf8::append(out, cp);
    return out;
}

std::string CanonicalNumber(double v) {
    char buf[64];
    // The bound keeps the cast within long long and prints whole numbers without an exponent or a
    // decimal part.
    if (std::fabs(v) < 1e15 && v == std::trunc(v)) {
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.15g", v);
    std::string s = buf;
    // The session's decimal character is the comma; no zero before it.
    for (auto& c : s)
        if (c == '.') c = ',';
    if (s.rfind("0,", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0,", 0) == 0) s.erase(1, 1);
    return s;
}

// NULL comes back as an empty string, so callers that must tell the two apart test the type first.
std::string ValueText(sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return std::to_string(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return CanonicalNumber(sqlite3_value_double(v));
    case SQLITE_NULL: return {};
    default: return std::string(ReadCell(v).Bytes());
    }
}

// Reads text as a number. The decimal argument names the decimal character; 0 means to judge by
// the text, where a comma counts as decimal only if there is no point. So "12,5" is 12.5, while
// "1.234,5" is refused unless decimal is ','. On failure out may have been overwritten.
bool ParseNumber(std::string s, double& out, char decimal = 0) {
    size_t a = s.find_first_not_of(" \t");
    size_t b = s.find_last_not_of(" \t");
    if (a == std::string::npos) return false;
    s = s.substr(a, b - a + 1);
    if (decimal == ',' || (decimal == 0 && s.find('.') == std::string::npos)) {
        std::string t;
        for (char c : s) {
            if (c == '.' && decimal == ',') continue;  // group separator
            t += c == ',' ? '.' : c;
        }
        s = t;
    } else if (decimal == '.') {
        std::string t;
        for (char c : s)
            if (c != ',') t += c;
        s = t;
    }
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole text must have been used up, so "12abc" fails. The empty test is needed because
    // strtod also stops at the terminator when there was nothing to read.
    return end && *end == 0 && !s.empty();
}

// Returns false for NULL, blobs and text that is no number. For NULL and blobs out is left
// untouched, so callers that ignore the result set it beforehand.
bool ValueNumber(sqlite3_value* v, double& out) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: out = sqlite3_value_double(v); return true;
    case SQLITE_TEXT: return ParseNumber(ValueText(v), out);
    default: return false;
    }
}

void ResultText(sqlite3_context* ctx, const std::string& s) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, since the string usually dies when the
    // callback returns.
    if (s.empty()) sqlite3_result_null(ctx);  // nothing is NULL, as on the server
    else sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

bool AnyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

// ---- dates: day numbers from 1899-12-30 -----------------------------------

struct DateParts {
    int y, mo, d, h, mi, s;
};

// Splits a day number into calendar and clock fields. It rounds to whole milliseconds first, so a
// time that falls short of a full second only by floating-point error does not show the second
// before. Milliseconds themselves are dropped.
DateParts SplitDay(double day) {
    long long ms = std::llround(day * 86400000.0);
    // Rounds down for negative values too, so that rest is never negative. Day -0.25 is -21600000
    // ms: days becomes -1 and rest 64800000, which is 18:00 on the day before day 0.
    long long days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
    long long rest = ms - days * 86400000;
    DateParts p{};
    rtl::CivilFromDayNumber(days, p.y, p.mo, p.d);
    p.h = static_cast<int>(rest / 3600000);
    p.mi = static_cast<int>(rest / 60000 % 60);
    p.s = static_cast<int>(rest / 1000 % 60);
    return p;
}

double DayOf(int y, int m, int d) {
    return static_cast<double>(rtl::DayNumberFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)));
}

// ---- the functions ----------------------------------------------------------

void Nvl(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Passes the chosen value on unchanged, so its type is kept.
    sqlite3_result_value(ctx, sqlite3_value_type(argv[0]) == SQLITE_NULL ? argv[1] : argv[0]);
}

// Equality as DECODE needs it: two NULLs match, unlike with the = operator. If either side is a
// number, both are compared as numbers, so '05' matches 5, and text that is no number simply does
// not match. Two texts must be identical.
bool DecodeMatches(sqlite3_value* a, sqlite3_value* b) {
    int ta = sqlite3_value_type(a), tb = sqlite3_value_type(b);
    if (ta == SQLITE_NULL || tb == SQLITE_NULL) return ta == tb;
    bool na = ta == SQLITE_INTEGER || ta == SQLITE_FLOAT, nb = tb == SQLITE_INTEGER || tb == SQLITE_FLOAT;
    if (na || nb) {
        double x, y;
        return ValueNumber(a, x) && ValueNumber(b, y) && x == y;
    }
    return ValueText(a) == ValueText(b);
}

void Decode(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // DECODE is registered for any number of arguments, so SQLite does not check the count and it
    // is done here.
    if (argc < 3) {
        sqlite3_result_error(ctx, "ORA-00938: not enough arguments for function", -1);
        return;
    }
    // Search and result pairs start at index 1, and an argument left over at the end is the
    // default. DECODE(9, 1,'A', 2,'B', 'C') leaves the loop with i = 5, which is 'C'; without the
    // 'C' nothing is left and the result is NULL.
    int i = 1;
    for (; i + 1 < argc; i += 2)
        if (DecodeMatches(argv[0], argv[i])) {
            sqlite3_result_value(ctx, argv[i + 1]);
            return;
        }
    if (i < argc) sqlite3_result_value(ctx, argv[i]);
    else sqlite3_result_null(ctx);
}

// Serves numbers and dates, as both arrive as numbers. A text second argument means a date unit, a
// numeric one a count of decimals, and none cuts off the fraction, which for a date is the time of
// day.
void Trunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || (argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_NULL)) {
        sqlite3_result_null(ctx);
        return;
    }
    double x;
    if (!ValueNumber(argv[0], x)) {
        sqlite3_result_error(ctx, "ORA-01722: invalid number", -1);
        return;
    }
    if (argc > 1 && sqlite3_value_type(argv[1]) == SQLITE_TEXT) {
        std::string fmt = ValueText(argv[1]);
        for (auto& c : fmt) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // MM goes back to the first of the month and YYYY to 1 January. Any other unit keeps the
        // day and drops the time.
        DateParts p = SplitDay(std::floor(x));
        if (fmt == "MM" || fmt == "MON" || fmt == "MONTH") x = DayOf(p.y, p.mo, 1);
        else if (fmt == "YYYY" || fmt == "YY" || fmt == "YEAR" || fmt == "RRRR") x = DayOf(p.y, 1, 1);
        else x = std::floor(x);
        sqlite3_result_double(ctx, x);
        return;
    }
    if (argc > 1) {
        double digits;
        ValueNumber(argv[1], digits);
        // TRUNC(123.456, 2) scales to 12345.6, cuts to 12345 and gives 123.45. Negative digits cut
        // before the decimal point: TRUNC(1234, -2) gives 1200.
        double f = std::pow(10.0, std::trunc(digits));
        sqlite3_result_double(ctx, std::trunc(x * f) / f);
        return;
    }
    // An integer is returned as it came, since a trip through double would lose digits above 2^53.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
    else sqlite3_result_double(ctx, std::trunc(x));
}

// A date reaches TO_CHAR as a plain number, so only the format can tell which kind is meant:
// number masks contain 9 or 0, while units like DD/MM/YYYY HH24:MI do not.
bool IsNumberFormat(const std::string& fmt) { return fmt.find_first_of("90") != std::string::npos; }

void ToChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // A NULL format counts as no format, and the value gets its default text.
    if (argc == 1 || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        ResultText(ctx, ValueText(argv[0]));
        return;
    }
    std::string fmt = ValueText(argv[1]);
    double x;
    if (!ValueNumber(argv[0], x)) {
        sqlite3_result_error(ctx, "ORA-01722: invalid number", -1);
        return;
    }
    ResultText(ctx, IsNumberFormat(fmt) ? OracleNumberToChar(x, fmt) : OracleDateToChar(x, fmt));
}

// Values that are already numeric pass through, whatever the format says.
void ToNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    int t = sqlite3_value_type(argv[0]);
    if (t == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    char decimal = 0;
    if (argc > 1) {
        std::string fmt = ValueText(argv[1]);
        // Only the decimal character is taken from the format; its digit positions are not checked
        // against the text. With '9G999D99' the text "1.234,50" is read as 1234.5.
        for (char c : fmt) {
            if (c == 'D' || c == 'd') decimal = ',';
            else if (c == '.') decimal = '.';
        }
    }
    double x;
    if (!ParseNumber(ValueText(argv[0]), x, decimal)) {
        sqlite3_result_error(ctx, "ORA-01722: invalid number", -1);
        return;
    }
    // Whole results are returned as integers. The limit lies just under 2^53, up to where a double
    // holds every whole number exactly.
    if (x == std::trunc(x) && std::fabs(x) < 9e15) sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(x));
    else sqlite3_result_double(ctx, x);
}

void Substr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::u32string s = DecodeUtf8(ValueText(argv[0]));
    double pd = 0, ld = 0;
    ValueNumber(argv[1], pd);
    long long n = static_cast<long long>(s.size());
    long long pos = static_cast<long long>(std::trunc(pd));
    if (pos == 0) pos = 1;  // position 0 is the first character
    // Negative positions count from the end: with 5 characters, -3 becomes 3, so SUBSTR('ABCDE',
    // -3) is 'CDE'. A position still outside the text, such as -7, gives NULL.
    if (pos < 0) pos = n + pos + 1;
    if (pos < 1 || pos > n) {
        sqlite3_result_null(ctx);
        return;
    }
    long long len = n - pos + 1;
    if (argc > 2) {
        ValueNumber(argv[2], ld);
        long long l = static_cast<long long>(std::trunc(ld));
        if (l < 1) {
            sqlite3_result_null(ctx);
            return;
        }
        // A length running past the end is cut to what is left.
        len = std::min(len, l);
    }
    ResultText(ctx, EncodeUtf8(std::u32string_view(s).substr(static_cast<size_t>(pos - 1), static_cast<size_t>(len))));
}

void Upper(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // QString converts accented letters as well; SQLite's built-in UPPER changes only ASCII.
    ResultText(ctx, QString::fromStdString(ValueText(argv[0])).toUpper().toStdString());
}

void Lower(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    ResultText(ctx, QString::fromStdString(ValueText(argv[0])).toLower().toStdString());
}

// Matches without recursion by remembering only the last %. On a mismatch that % takes one more
// character and matching resumes behind it. For "ABCBD" against "%BD", the % grows from nothing to
// "ABC" before BD fits. Case matters here, unlike in SQLite's own LIKE. An esc of 0 means there is
// no escape character.
bool LikeMatch(std::u32string_view s, std::u32string_view p, char32_t esc) {
    size_t si = 0, pi = 0, starP = std::u32string_view::npos, starS = 0;
    while (si < s.size()) {
        if (pi < p.size()) {
            char32_t pc = p[pi];
            if (esc && pc == esc && pi + 1 < p.size()) {
                // The character after the escape is compared literally, so an escaped % matches
                // only a percent sign. If it differs, control drops to the retry below.
                if (p[pi + 1] == s[si]) {
                    pi += 2;
                    ++si;
                    continue;
                }
            } else if (pc == U'%') {
                // The % first stands for no characters at all; the retry below lengthens it as
                // needed.
                starP = pi++;
                starS = si;
                continue;
            } else if (pc == U'_' || pc == s[si]) {
                ++pi;
                ++si;
                continue;
            }
        }
        // With no % seen so far there is nothing to lengthen, so the mismatch is final.
        if (starP == std::u32string_view::npos) return false;
        pi = starP + 1;
        si = ++starS;
    }
    while (pi < p.size() && p[pi] == U'%') ++pi;
    // Once the text is used up, the pattern may hold only % signs, which match nothing.
    return pi == p.size();
}

// Called by SQLite as like(pattern, text [, escape]).
void Like(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::u32string pattern = DecodeUtf8(ValueText(argv[0]));
    std::u32string text = DecodeUtf8(ValueText(argv[1]));
    char32_t esc = 0;
    if (argc > 2) {
        std::u32string e = DecodeUtf8(ValueText(argv[2]));
        // Exactly one character is required, counted after decoding, so a multi-byte character is
        // accepted.
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ORA-01425: escape character must be character string of length 1", -1);
            return;
        }
        esc = e[0];
    }
    sqlite3_result_int(ctx, LikeMatch(text, pattern, esc) ? 1 : 0);
}

// The second argument is a set of characters, not a string to remove: LTRIM('xyxA', 'xy') gives
// 'A'. Without it only blanks go, and text made only of blanks ends up as NULL.
template <bool Left, bool Right>
void TrimChars(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::u32string s = DecodeUtf8(ValueText(argv[0]));
    std::u32string set = argc > 1 ? DecodeUtf8(ValueText(argv[1])) : std::u32string(U" ");
    size_t a = 0, b = s.size();
    if (Left)
        while (a < b && set.find(s[a]) != std::u32string::npos) ++a;
    if (Right)
        while (b > a && set.find(s[b - 1]) != std::u32string::npos) --b;
    ResultText(ctx, EncodeUtf8(std::u32string_view(s).substr(a, b - a)));
}

template <bool Left>
void Pad(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (AnyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    std::u32string s = DecodeUtf8(ValueText(argv[0]));
    double nd = 0;
    ValueNumber(argv[1], nd);
    long long n = static_cast<long long>(std::trunc(nd));
    std::u32string pad = argc > 2 ? DecodeUtf8(ValueText(argv[2])) : std::u32string(U" ");
    // A width below 1 gives NULL. The empty pad test also protects the modulo further down from
    // dividing by zero.
    if (n < 1 || pad.empty()) {
        sqlite3_result_null(ctx);
        return;
    }
    size_t want = static_cast<size_t>(n);
    if (s.size() >= want) {
        // Text that is too long loses its right end for both functions: LPAD('ABCDE', 3) is 'ABC'.
        ResultText(ctx, EncodeUtf8(std::u32string_view(s).substr(0, want)));
        return;
    }
    // Repeats the pad text and stops in the middle if need be: LPAD('7', 4, 'AB') needs three
    // characters and gives 'ABA7'.
    std::u32string fill;
    while (fill.size() < want - s.size()) fill += pad[fill.size() % pad.size()];
    ResultText(ctx, EncodeUtf8(Left ? fill + s : s + fill));
}

// Text that reaches a date column: the session's date format "dd/mm/yyyy"
// with an optional time, the ISO form, or a day number.
void TextToDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    int type = sqlite3_value_type(argv[0]);
    // Values that are already day numbers, and NULL, go through untouched.
    if (type == SQLITE_NULL || type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    std::string t = ValueText(argv[0]);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    char tail = 0;
    // n counts the fields that were read: 3 is a date alone and 6 a date with full time. 7 means
    // that a character follows the seconds, which the check below refuses. Time fields that are
    // absent stay 0.
    int n = std::sscanf(t.c_str(), "%d/%d/%d %d:%d:%d%c", &d, &mo, &y, &h, &mi, &se, &tail);
    if (n < 3) {
        d = mo = y = h = mi = se = 0;
        // The separator before the time may be a blank or a T. It is skipped without being stored,
        // so n has the same meaning as in the first scan.
        n = std::sscanf(t.c_str(), "%d-%d-%d%*[ T]%d:%d:%d%c", &y, &mo, &d, &h, &mi, &se, &tail);
    }
    double number;
    if (n < 3 || n == 7 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 59) {
        // Text that is no date may still be a day number, such as "45000"; only when that fails
        // too is it an error.
        if (ParseNumber(t, number)) {
            sqlite3_result_double(ctx, number);
            return;
        }
        sqlite3_result_error(ctx, "ORA-01861: literal does not match format string", -1);
        return;
    }
    // The time becomes a fraction of a day: 02/01/1900 12:00:00 is day 3 plus 43200 / 86400, which
    // is 3.5.
    sqlite3_result_double(ctx, DayOf(y, mo, d) + (h * 3600 + mi * 60 + se) / 86400.0);
}

// Local time to the whole second, as a day number like all other dates here.
void SysdateLocal(sqlite3_context* ctx, int, sqlite3_value**) {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    double day = DayOf(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) +
                 (tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec) / 86400.0;
    sqlite3_result_double(ctx, day);
}

// The translator turns the word USER into a call of ORA_USER, for which this returns NULL.
void UserNone(sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_null(ctx); }

// Runs a statement of its own on the calling connection, so a NEXTVAL belongs to the caller's
// transaction and is undone by its rollback. CURRVAL reads the stored value, whoever drew it last.
void Sequence(sqlite3_context* ctx, int, sqlite3_value** argv, bool next) {
    sqlite3* db = sqlite3_context_db_handle(ctx);
    std::string name = ValueText(argv[0]);
    // One statement both raises and returns the value, so no other connection can draw the same
    // number between an update and a later read.
    const char* sql = next ? "UPDATE ORA_SEQUENCES SET LAST_VALUE = LAST_VALUE + INCREMENT_BY "
                             "WHERE NAME = ?1 RETURNING LAST_VALUE"
                           : "SELECT LAST_VALUE FROM ORA_SEQUENCES WHERE NAME = ?1";
    bool found = false;
    sqlite3_int64 value = 0;
    try {
        SqliteStatement st(db, sql);
        st.Bind(1, SqlValue::Text(name));
        if (st.Step()) {
            const Cell c = st.Column(0);
            // No row, or a row without a number, leaves found false and ends in the error below.
            found = c.IsNumber();
            value = c.kind == SqlValue::Kind::Integer ? c.i : std::llround(c.Number());
        }
    } catch (const rtl::EDatabaseError& e) {
        // Another session's lock is no missing sequence: the caller may wait
        // for it and try again.
        if (IsLockConflict(e.ErrorCode())) {
            sqlite3_result_error(ctx, e.what(), -1);
            // The code has to be set after the message, because sqlite3_result_error resets it to
            // the general SQLITE_ERROR and the caller could no longer recognise the lock.
            sqlite3_result_error_code(ctx, e.ErrorCode());
            return;
        }
        found = false;  // no sequence table: no sequences
    }
    if (!found) {
        std::string msg = "ORA-02289: sequence does not exist: " + name;
        sqlite3_result_error(ctx, msg.c_str(), -1);
        return;
    }
    sqlite3_result_int64(ctx, value);
}

void NextVal(sqlite3_context* ctx, int argc, sqlite3_value** argv) { Sequence(ctx, argc, argv, true); }
void CurrVal(sqlite3_context* ctx, int argc, sqlite3_value** argv) { Sequence(ctx, argc, argv, false); }

// One row of the registration table. An args of -1 accepts any number of arguments.
struct Def {
    const char* name;
    int args;
    bool deterministic;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
};

// SQLite chooses by name and argument count, so a function with an optional argument needs one row
// per count. Names such as UPPER, SUBSTR and LIKE replace SQLite's built-in versions for the
// counts listed. The clock and the sequences must not be marked deterministic, or SQLite could
// call them once and reuse the result.
const Def kFunctions[] = {
    {"NVL", 2, true, Nvl},
    {"DECODE", -1, true, Decode},
    {"TRUNC", 1, true, Trunc},
    {"TRUNC", 2, true, Trunc},
    {"TO_CHAR", 1, true, ToChar},
    {"TO_CHAR", 2, true, ToChar},
    {"TO_NUMBER", 1, true, ToNumber},
    {"TO_NUMBER", 2, true, ToNumber},
    {"SUBSTR", 2, true, Substr},
    {"SUBSTR", 3, true, Substr},
    {"UPPER", 1, true, Upper},
    {"LOWER", 1, true, Lower},
    {"LIKE", 2, true, Like},
    {"LIKE", 3, true, Like},
    {"TRIM", 1, true, TrimChars<true, true>},
    {"LTRIM", 1, true, TrimChars<true, false>},
    {"LTRIM", 2, true, TrimChars<true, false>},
    {"RTRIM", 1, true, TrimChars<false, true>},
    {"RTRIM", 2, true, TrimChars<false, true>},
    {"LPAD", 2, true, Pad<true>},
    {"LPAD", 3, true, Pad<true>},
    {"RPAD", 2, true, Pad<false>},
    {"RPAD", 3, true, Pad<false>},
    {"ORA_TEXT_TO_DATE", 1, true, TextToDate},
    {"SYSDATE", 0, false, SysdateLocal},
    {"ORA_USER", 0, false, UserNone},
    {"NEXTVAL", 1, false, NextVal},
    {"CURRVAL", 1, false, CurrVal},
};

}  // namespace

// Registrations belong to one connection, so each connection that runs translated statements needs
// this call.
void RegisterOracleFunctions(sqlite3* db) {
    for (const Def& d : kFunctions) {
        int flags = SQLITE_UTF8 | (d.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, d.name, d.args, flags, nullptr, d.fn, nullptr, nullptr, nullptr);
    }
}

// Builds the text from a mask such as 9G999D99, where G and D print the point and the comma:
// 1234.5 gives " 1.234,50", with a leading blank kept for the sign. A leading FM removes the
// padding.
std::string OracleNumberToChar(double value, const std::string& format) {
    std::string fmt;
    for (char c : format) fmt += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    bool fm = fmt.rfind("FM", 0) == 0;
    if (fm) fmt.erase(0, 2);
    size_t dec = fmt.find_first_of("D.");
    std::string intMask = fmt.substr(0, dec);
    std::string fracMask = dec == std::string::npos ? std::string() : fmt.substr(dec + 1);
    int fracDigits = 0;
    for (char c : fracMask)
        if (c == '9' || c == '0') ++fracDigits;
    const bool negative = value < 0;
    // Rounds the whole value once at the last decimal kept and splits it afterwards, so a carry
    // reaches the integer part: 9.996 with two decimals becomes 1000 and then 10 and 00.
    long double scaled = std::round(std::fabs(static_cast<long double>(value)) * std::pow(10.0L, fracDigits));
    long double p = std::pow(10.0L, fracDigits);
    unsigned long long intPart = static_cast<unsigned long long>(std::floor(scaled / p));
    unsigned long long fracPart = static_cast<unsigned long long>(scaled - static_cast<long double>(intPart) * p);
    // A zero integer part has no digits, so 0.5 under 9D99 prints as ",50" after blanks; a 0 in
    // the mask brings the zero back.
    std::string digits = intPart ? std::to_string(intPart) : std::string();

    int maskDigits = 0;
    size_t zeroFrom = std::string::npos;  // first mask position that forces zeros
    for (size_t i = 0; i < intMask.size(); ++i)
        if (intMask[i] == '9' || intMask[i] == '0') {
            ++maskDigits;
            if (intMask[i] == '0' && zeroFrom == std::string::npos) zeroFrom = i;
        }
    // A number too wide for its mask is shown as # signs over the full width: 12345 under 999
    // gives "####".
    if (static_cast<int>(digits.size()) > maskDigits) return std::string(fmt.size() + 1, '#');
    // Without decimals and without a 0 in the mask, zero would print as nothing at all, so it gets
    // one digit.
    if (digits.empty() && zeroFrom == std::string::npos && fracDigits == 0) digits = "0";

    // Integer part, right to left; unused leading positions are blanks.
    std::string body;
    int left = static_cast<int>(digits.size());
    size_t firstPrinted = intMask.size();
    for (size_t k = intMask.size(); k-- > 0;) {
        char m = intMask[k];
        if (m == '9' || m == '0') {
            if (left > 0) {
                body.insert(body.begin(), digits[static_cast<size_t>(--left)]);
                // The last digit not yet used goes to this position. When the digits run out,
                // positions from the first 0 of the mask onwards are filled with zeros and those
                // before it with blanks: 7 under 9099 gives "007" behind a blank.
                firstPrinted = k;
            } else if (zeroFrom != std::string::npos && k >= zeroFrom) {
                body.insert(body.begin(), '0');
                firstPrinted = k;
            } else body.insert(body.begin(), ' ');
        } else if (m == 'G' || m == ',') {
            // A separator is printed only if something stands to its left; otherwise it becomes a
            // blank. So 12 under 9G999 shows no stray point.
            bool more = left > 0 || (zeroFrom != std::string::npos && k > zeroFrom);
            body.insert(body.begin(), more ? (m == 'G' ? '.' : ',') : ' ');
        } else {
            body.insert(body.begin(), m);
        }
    }
    (void)firstPrinted;
    size_t lead = body.find_first_not_of(' ');
    if (lead == std::string::npos) lead = body.size();
    // The sign goes directly before the first printed character, after the padding: -5 under 999
    // is "  -5". A value that rounds to zero gets no minus.
    std::string out = body.substr(0, lead) + (negative && (intPart || fracPart) ? "-" : " ") + body.substr(lead);
    if (fracDigits > 0 || dec != std::string::npos) {
        out += fmt[dec] == 'D' ? ',' : '.';
        std::string frac = std::to_string(fracPart);
        // Puts back the leading zeros that the conversion to a number lost: a fraction of 5 in two
        // digits is "05".
        frac.insert(0, static_cast<size_t>(fracDigits) - std::min(frac.size(), static_cast<size_t>(fracDigits)), '0');
        if (fm) {
            // FM drops trailing zeros only where the mask has a 9: 1.5 gives "1,5" under FM990D99
            // but "1,50" under FM990D00.
            size_t keep = frac.size();
            while (keep > 0 && fracMask[keep - 1] == '9' && frac[keep - 1] == '0') --keep;
            frac.resize(keep);
        }
        out += frac;
    }
    if (fm) {
        std::string t;
        for (char c : out)
            if (c != ' ') t += c;
        out = t;
        // When all decimals were dropped, the decimal sign goes too, so 5 under FM990D99 is "5"
        // and not "5,".
        if (!out.empty() && (out.back() == ',' || out.back() == '.') && fracMask.find('0') == std::string::npos)
            out.pop_back();
    }
    return out;
}

// Reads the format from left to right and replaces each unit it knows; other characters are
// copied. Day 45292.5 under DD/MON/YYYY HH24:MI gives "01/JAN/2024 12:00". Month names come from
// the table below, whatever the system's locale.
std::string OracleDateToChar(double day, const std::string& format) {
    static const char* const months[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                         "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    DateParts p = SplitDay(day);
    std::string out;
    char buf[16];
    auto two = [&](int v) {
        std::snprintf(buf, sizeof buf, "%02d", v);
        out += buf;
    };
    // Compares without regard to case in the format, so tok itself must be in capitals. The length
    // test keeps the reads inside the format.
    auto at = [&](size_t i, const char* tok) {
        size_t n = std::char_traits<char>::length(tok);
        if (i + n > format.size()) return false;
        for (size_t k = 0; k < n; ++k)
            if (std::toupper(static_cast<unsigned char>(format[i + k])) != tok[k]) return false;
        return true;
    };
    for (size_t i = 0; i < format.size();) {
        // Text in double quotes is copied literally, without the quotes. If the closing quote is
        // missing, the literal runs to the end of the format, and i then lies beyond it, which
        // ends the loop.
        if (format[i] == '"') {
            size_t end = format.find('"', i + 1);
            if (end == std::string::npos) end = format.size();
            out += format.substr(i + 1, end - i - 1);
            i = end + 1;
        } else if (at(i, "FM")) {
            // FM only disappears from the output here; numbers keep their leading zeros.
            i += 2;
        } else if (at(i, "YYYY") || at(i, "RRRR")) {
            // Longer units must be tried before shorter ones that begin the same way, or YYYY
            // would be read as YY twice. The same holds for HH24 and HH12 before HH.
            std::snprintf(buf, sizeof buf, "%04d", p.y);
            out += buf;
            i += 4;
        } else if (at(i, "YY") || at(i, "RR")) {
            two(p.y % 100);
            i += 2;
        } else if (at(i, "MM")) {
            two(p.mo);
            i += 2;
        } else if (at(i, "MON")) {
            out += months[p.mo - 1];
            i += 3;
        } else if (at(i, "DD")) {
            two(p.d);
            i += 2;
        } else if (at(i, "HH24")) {
            two(p.h);
            i += 4;
        } else if (at(i, "HH12")) {
            // The 12-hour clock has no hour 0: both 0 and 12 print as 12, and 13 prints as 01.
            two(p.h % 12 == 0 ? 12 : p.h % 12);
            i += 4;
        } else if (at(i, "HH")) {
            two(p.h % 12 == 0 ? 12 : p.h % 12);
            i += 2;
        } else if (at(i, "MI")) {
            two(p.mi);
            i += 2;
        } else if (at(i, "SS")) {
            two(p.s);
            i += 2;
        } else {
            out += format[i];
            ++i;
        }
    }
    return out;
}

}  // namespace db
