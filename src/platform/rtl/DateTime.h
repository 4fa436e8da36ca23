#pragma once
// Dates and times as day numbers: the whole part counts days from 1899-12-30
// (day 0), the fraction is the time of day. Before the epoch the whole part is
// negative and the fraction still counts forward from midnight, so -1.25 is
// 1899-12-29 06:00.
#include <functional>
#include <string_view>

namespace rtl {

using TDateTime = double;

constexpr int HoursPerDay = 24;
constexpr int MinsPerDay = 24 * 60;
constexpr int SecsPerDay = 24 * 60 * 60;
constexpr int MSecsPerDay = SecsPerDay * 1000;

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);
inline int DaysInMonth(int year, int month) { return DaysInAMonth(year, month); }

// Years 1..9999. The Encode routines raise EConvertError on an invalid part;
// the Try forms return false and leave the result alone.
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& result);
bool TryEncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec, TDateTime& result);
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int min, int sec, int msec = 0);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int min, int sec, int msec = 0);

// Decoding rounds the time to the nearest millisecond.
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec);
void DecodeDateTime(TDateTime value, int& year, int& month, int& day, int& hour, int& min, int& sec, int& msec);

int YearOf(TDateTime value);
int MonthOf(TDateTime value);
int DayOf(TDateTime value);
int HourOf(TDateTime value);
int MinuteOf(TDateTime value);
int SecondOf(TDateTime value);
int MilliSecondOf(TDateTime value);
// 1 = Sunday .. 7 = Saturday.
int DayOfWeek(TDateTime value);

TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);

TDateTime IncDay(TDateTime value, int days = 1);
// Keeps the time; a day past the end of the target month becomes its last day.
TDateTime IncMonth(TDateTime value, int months = 1);
TDateTime IncYear(TDateTime value, int years = 1);
TDateTime IncHour(TDateTime value, long long hours = 1);
TDateTime IncMinute(TDateTime value, long long minutes = 1);
TDateTime IncSecond(TDateTime value, long long seconds = 1);
// Whole days between the two moments, whichever comes first.
int DaysBetween(TDateTime a, TDateTime b);

TDateTime StartOfTheMonth(TDateTime value);
// The last millisecond of the month.
TDateTime EndOfTheMonth(TDateTime value);

// The clock behind Now/Date/Time. Tests fix it with SetClock; ResetClock goes
// back to the system's local time.
void SetClock(std::function<TDateTime()> clock);
void ResetClock();
TDateTime Now();
TDateTime Date();
TDateTime Time();

// "yyyy-mm-dd" or "yyyy-mm-dd hh:nn[:ss]" (a 'T' may replace the blank).
// Raises EConvertError on anything else.
TDateTime ParseIsoDate(std::string_view text);

// Day numbers of the proleptic Gregorian calendar (1899-12-30 is 0), for any
// year and without checks: a day past the end of its month runs on into the
// next one. The Encode/Decode routines above are built on these.
long long DayNumberFromCivil(long long year, unsigned month, unsigned day);
void CivilFromDayNumber(long long dayNumber, int& year, int& month, int& day);

// Exact comparisons at millisecond precision, free of floating-point noise.
long long DateTimeToMilliseconds(TDateTime value);
TDateTime MillisecondsToDateTime(long long ms);

}  // namespace rtl
