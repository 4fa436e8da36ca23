/*
 * Encodes, decodes, shifts and parses TDateTime values. Calendar work goes through day numbers,
 * and time work through a signed millisecond count that grows steadily across day 0, unlike the
 * double itself. Decoding functions call split, which rounds once to milliseconds and then
 * separates day from time, so a carry into the next day reaches both. Now reads a replaceable
 * clock guarded by a mutex, and Date and Time derive from it.
 */
#include "platform/rtl/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <string>

#include "platform/rtl/Exceptions.h"

namespace rtl {

namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the previous one and the
    // leap day falls at the end. For 1970-01-01 this gives y = 1969, era 4, yoe 369, doy 306 and
    // doe 135080; 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // (153 * m + 2) / 5 yields the days before a month counted from March = 0. The day is added
    // unchecked, which is what lets an excessive day run on into later months.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& year, int& month, int& day) {
    z += 719468;
    // The offset before dividing makes this a floor for negative numbers, so doe stays within
    // 0..146096, the days of one 400-year cycle.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days accumulated so far, so that the division by 365 does not reach the
    // next year too early.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Undoes the March-based year: mp 10 and 11 are January and February, which belong to the
    // following calendar year.
    year = static_cast<int>(y + (month <= 2));
}

// 1970-01-01 is day 25569.
constexpr long long kUnixEpochDay = 25569;

struct Parts {
    long long day;  // day number
    long long ms;   // milliseconds into the day, 0..MSecsPerDay-1
};

Parts split(TDateTime value) {
    const long long ms = DateTimeToMilliseconds(value);
    long long day = ms / MSecsPerDay;
    long long rest = ms % MSecsPerDay;
    // Division truncates toward zero, so times before day 0 need a borrow: -64800000 ms gives day
    // 0 and rest -64800000, corrected to day -1 and 21600000, which is 06:00.
    if (rest < 0) {
        rest += MSecsPerDay;
        --day;
    }
    return {day, rest};
}

// Guards clockFn, which is empty while the system clock is in use.
std::mutex clockMutex;
std::function<TDateTime()> clockFn;

TDateTime systemNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec, ms < 0 ? 0 : ms);
}

}  // namespace

long long DayNumberFromCivil(long long year, unsigned month, unsigned day) {
    return daysFromCivil(year, month, day) + kUnixEpochDay;
}

void CivilFromDayNumber(long long dayNumber, int& year, int& month, int& day) {
    civilFromDays(dayNumber - kUnixEpochDay, year, month, day);
}

// The fraction is added forward even when the whole part is negative: -1.25 becomes -86400000 +
// 21600000 = -64800000. The negated comparison below also rejects NaN, for which any ordinary
// comparison is false. A fraction may round up to a full day, which split then carries into the
// day number.
long long DateTimeToMilliseconds(TDateTime value) {
    // Far beyond any calendar date; also keeps the millisecond count in range.
    if (!(std::fabs(value) < 1e10)) throw EConvertError("Invalid date value");
    const double whole = std::trunc(value);
    const long long frac = std::llround(std::fabs(value - whole) * MSecsPerDay);
    return static_cast<long long>(whole) * MSecsPerDay + frac;
}

TDateTime MillisecondsToDateTime(long long ms) {
    long long day = ms / MSecsPerDay;
    long long rest = ms % MSecsPerDay;
    if (rest < 0) {
        rest += MSecsPerDay;
        --day;
    }
    const double time = static_cast<double>(rest) / MSecsPerDay;
    // Before day 0 the time is subtracted, since the fraction is stored as a magnitude: day -1 at
    // 06:00 is -1.25.
    return day >= 0 ? static_cast<double>(day) + time : static_cast<double>(day) - time;
}

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInAMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Returning 0 for a bad month also keeps the table index in range.
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month)) return false;
    result = static_cast<double>(DayNumberFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)));
    return true;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result) {
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999) return false;
    result = static_cast<double>(((hour * 60 + min) * 60 + sec) * 1000 + msec) / MSecsPerDay;
    return true;
}

bool TryEncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec, TDateTime& result) {
    // Both parts go into locals, so result stays untouched when the time is invalid although the
    // date was fine.
    TDateTime d, t;
    if (!TryEncodeDate(year, month, day, d) || !TryEncodeTime(hour, min, sec, msec, t)) return false;
    result = d < 0 ? d - t : d + t;
    return true;
}

TDateTime EncodeDate(int year, int month, int day) {
    TDateTime r;
    if (!TryEncodeDate(year, month, day, r)) throw EConvertError("Invalid argument to date encode");
    return r;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
    TDateTime r;
    if (!TryEncodeTime(hour, min, sec, msec, r)) throw EConvertError("Invalid argument to time encode");
    return r;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec) {
    TDateTime r;
    // The date is tried alone first only to choose the message; once it passes, a failure of the
    // full encode must come from the time.
    if (!TryEncodeDate(year, month, day, r)) throw EConvertError("Invalid argument to date encode");
    if (!TryEncodeDateTime(year, month, day, hour, min, sec, msec, r))
        throw EConvertError("Invalid argument to time encode");
    return r;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
    CivilFromDayNumber(split(value).day, year, month, day);
}

void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec) {
    long long ms = split(value).ms;
    msec = static_cast<int>(ms % 1000);
    ms /= 1000;
    sec = static_cast<int>(ms % 60);
    ms /= 60;
    min = static_cast<int>(ms % 60);
    hour = static_cast<int>(ms / 60);
}

void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec) {
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, min, sec, msec);
}

int YearOf(TDateTime value) {
    int y, m, d;
    DecodeDate(value, y, m, d);
    return y;
}
int MonthOf(TDateTime value) {
    int y, m, d;
    DecodeDate(value, y, m, d);
    return m;
}
int DayOf(TDateTime value) {
    int y, m, d;
    DecodeDate(value, y, m, d);
    return d;
}
int HourOf(TDateTime value) { return static_cast<int>(split(value).ms / 3600000); }
int MinuteOf(TDateTime value) { return static_cast<int>(split(value).ms / 60000 % 60); }
int SecondOf(TDateTime value) { return static_cast<int>(split(value).ms / 1000 % 60); }
int MilliSecondOf(TDateTime value) { return static_cast<int>(split(value).ms % 1000); }

int DayOfWeek(TDateTime value) {
    // Day 0 (1899-12-30) was a Saturday.
    long long w = (split(value).day + 6) % 7;
    // The remainder is negative for days before -6. Day 0 gives 6 and so returns 7, day 1 returns
    // 1, and day -7 gives -1, lifted to 6, again 7.
    if (w < 0) w += 7;
    return static_cast<int>(w) + 1;
}

TDateTime DateOf(TDateTime value) { return static_cast<double>(split(value).day); }

TDateTime TimeOf(TDateTime value) { return static_cast<double>(split(value).ms) / MSecsPerDay; }

// Going through milliseconds keeps the time right across day 0: -1.25 plus two days is 1.25,
// whereas adding 2 to the double would give 0.75.
TDateTime IncDay(TDateTime value, int days) { return IncSecond(value, static_cast<long long>(days) * SecsPerDay); }

TDateTime IncMonth(TDateTime value, int months) {
    int y, m, d;
    DecodeDate(value, y, m, d);
    // Months are counted from year 0 with January as 0, so year changes fall out of the division.
    // 2024-01-31 plus one month is 24289, giving 2024, month 2, and the day is cut to 29. The cut
    // is not undone by going back a month. A target outside years 1..9999 makes EncodeDate raise.
    long long total = static_cast<long long>(y) * 12 + (m - 1) + months;
    const int ny = static_cast<int>(total / 12);
    const int nm = static_cast<int>(total % 12) + 1;
    const int nd = std::min(d, DaysInAMonth(ny, nm));
    const Parts p = split(value);
    TDateTime date = EncodeDate(ny, nm, nd);
    // Joined in milliseconds rather than by adding doubles, because the time must count forward
    // from midnight before day 0 too.
    return MillisecondsToDateTime(static_cast<long long>(date) * MSecsPerDay + p.ms);
}

// Inherits the day limit of IncMonth: 2024-02-29 plus one year is 2025-02-28.
TDateTime IncYear(TDateTime value, int years) { return IncMonth(value, years * 12); }

TDateTime IncHour(TDateTime value, long long hours) { return IncSecond(value, hours * 3600); }

TDateTime IncMinute(TDateTime value, long long minutes) { return IncSecond(value, minutes * 60); }

TDateTime IncSecond(TDateTime value, long long seconds) {
    return MillisecondsToDateTime(DateTimeToMilliseconds(value) + seconds * 1000);
}

int DaysBetween(TDateTime a, TDateTime b) {
    const long long diff = DateTimeToMilliseconds(a) - DateTimeToMilliseconds(b);
    // Counts full 24-hour spans, not midnights passed: 23:00 to 01:00 the next day is 0.
    return static_cast<int>((diff < 0 ? -diff : diff) / MSecsPerDay);
}

TDateTime StartOfTheMonth(TDateTime value) {
    int y, m, d;
    DecodeDate(value, y, m, d);
    return EncodeDate(y, m, 1);
}

TDateTime EndOfTheMonth(TDateTime value) {
    int y, m, d;
    DecodeDate(value, y, m, d);
    return EncodeDateTime(y, m, DaysInAMonth(y, m), 23, 59, 59, 999);
}

void SetClock(std::function<TDateTime()> clock) {
    std::lock_guard lock(clockMutex);
    clockFn = std::move(clock);
}

// A null function leaves clockFn empty, which Now takes as the signal to use the system time.
void ResetClock() { SetClock(nullptr); }

TDateTime Now() {
    std::function<TDateTime()> fn;
    {
        std::lock_guard lock(clockMutex);
        // The clock is copied under the lock and called after releasing it, so a clock function
        // that itself calls SetClock or Now does not deadlock.
        fn = clockFn;
    }
    return fn ? fn() : systemNow();
}

TDateTime Date() { return DateOf(Now()); }

// Date and Time read the clock separately, so a pair of calls can straddle midnight; take both
// from one Now value when they must match.
TDateTime Time() { return TimeOf(Now()); }

TDateTime ParseIsoDate(std::string_view text) {
    auto fail = [&]() -> EConvertError { return EConvertError("'" + std::string(text) + "' is not a valid date"); };
    // Reads a fixed-width field of digits only, so signs, blanks and short fields fail. The length
    // is checked before any character is touched.
    auto number = [&](std::size_t pos, std::size_t len) {
        if (pos + len > text.size()) throw fail();
        int v = 0;
        for (std::size_t i = pos; i < pos + len; ++i) {
            if (text[i] < '0' || text[i] > '9') throw fail();
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    auto expect = [&](std::size_t pos, char c) {
        if (pos >= text.size() || text[pos] != c) throw fail();
    };
    const int y = number(0, 4);
    expect(4, '-');
    const int m = number(5, 2);
    expect(7, '-');
    const int d = number(8, 2);
    int h = 0, n = 0, s = 0;
    // Past the date, only lengths 16 and 19 get through: a shorter time fails in number or expect,
    // and seconds must end the text exactly.
    if (text.size() > 10) {
        if (text[10] != ' ' && text[10] != 'T') throw fail();
        h = number(11, 2);
        expect(13, ':');
        n = number(14, 2);
        if (text.size() > 16) {
            expect(16, ':');
            s = number(17, 2);
            if (text.size() != 19) throw fail();
        }
    }
    TDateTime r;
    // Digits alone do not make a date; ranges are checked here, so 2024-02-30 or hour 24 fails
    // with the same message.
    if (!TryEncodeDateTime(y, m, d, h, n, s, 0, r)) throw fail();
    return r;
}

}  // namespace rtl
