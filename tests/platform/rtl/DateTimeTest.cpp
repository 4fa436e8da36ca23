/*
 * Checks date and time values stored as a double, with whole days counted from 1899-12-30 and the
 * time as a fraction of a day. Most tests encode calendar parts, then decode or shift the value
 * and compare it with parts encoded separately. They cover both sides of day zero, the limits of
 * the accepted years, rounding to the millisecond and a replaceable clock. That clock is shared by
 * the whole program, so the test that fixes it must also restore it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

using namespace rtl;

namespace {

struct DateCase {
    int y, m, d;
    double day;
    int dayOfWeek;
};
// Weekdays run from 1 for Sunday to 7 for Saturday, so day 0, a Saturday, gives 7. The rows around
// it check that the count stays right for negative days, where a plain remainder would go
// negative.
const DateCase kDates[] = {
    // clang-format off
    {1899, 12, 30, 0, 7},     {1899, 12, 31, 1, 1},     {1900, 1, 1, 2, 2},
    {1900, 3, 1, 61, 5},      {2000, 1, 1, 36526, 7},   {2000, 2, 29, 36585, 3},
    {2024, 2, 29, 45351, 5},  {2026, 12, 17, 46373, 5}, {1899, 12, 29, -1, 6},
    {1, 1, 1, -693593, 2},    {9999, 12, 31, 2958465, 6},
    // clang-format on
};

TEST(DateTime, DayNumbersCountFromTheEpoch) {
    for (const auto& c : kDates) {
        EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.day) << c.y << "-" << c.m << "-" << c.d;
        int y, m, d;
        DecodeDate(c.day, y, m, d);
        // Packing the parts into one number compares them in a single check: 2024-02-29 becomes
        // 20240229.
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d) << c.day;
        EXPECT_EQ(DayOfWeek(c.day), c.dayOfWeek) << c.day;
    }
}

TEST(DateTime, CivilDayNumbersTakeAnyYearAndRunPastTheMonth) {
    for (const auto& c : kDates) {
        EXPECT_EQ(DayNumberFromCivil(c.y, c.m, c.d), static_cast<long long>(c.day));
        int y, m, d;
        CivilFromDayNumber(static_cast<long long>(c.day), y, m, d);
        EXPECT_EQ(y * 10000 + m * 100 + d, c.y * 10000 + c.m * 100 + c.d) << c.day;
    }
    // Where EncodeDate refuses, the plain calendar carries on.
    EXPECT_EQ(DayNumberFromCivil(2025, 2, 30), DayNumberFromCivil(2025, 3, 2));
    int y, m, d;
    // Year 10000 is refused by EncodeDate but accepted here, so the last supported day can be
    // reached by stepping back from it.
    CivilFromDayNumber(DayNumberFromCivil(10000, 1, 1) - 1, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 99991231);
    CivilFromDayNumber(DayNumberFromCivil(0, 3, 1) - 1, y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 229);  // year 0 is a leap year
}

TEST(DateTime, InvalidPartsAreRefused) {
    const int bad[][3] = {{2023, 2, 29}, {2024, 13, 1}, {2024, 0, 1}, {2024, 4, 31},
                          {0, 1, 1},     {10000, 1, 1}, {1900, 2, 29}};
    for (const auto& b : bad) {
        // The 42 is a marker: a failed attempt must leave the caller's value untouched.
        TDateTime r = 42;
        EXPECT_FALSE(TryEncodeDate(b[0], b[1], b[2], r));
        EXPECT_EQ(r, 42);
        EXPECT_THROW(EncodeDate(b[0], b[1], b[2]), EConvertError);
    }
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(10, 60, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(10, 0, 0, 1000), EConvertError);
    // Values no calendar holds are refused rather than decoded into nonsense.
    int y, m, d;
    EXPECT_THROW(DecodeDate(1e300, y, m, d), EConvertError);
    EXPECT_THROW(DecodeDate(std::nan(""), y, m, d), EConvertError);
}

TEST(DateTime, DateAndTimeRoundTripToTheMillisecond) {
    struct C {
        int y, mo, d, h, mi, s, ms;
    };
    const C cases[] = {{2026, 12, 17, 0, 0, 0, 0},     {2026, 12, 17, 23, 59, 59, 999}, {2000, 2, 29, 12, 0, 0, 0},
                       {1899, 12, 30, 6, 30, 15, 500}, {1899, 12, 29, 6, 0, 0, 0},      {1850, 7, 4, 18, 45, 1, 7},
                       {9999, 12, 31, 23, 59, 59, 999}};
    for (const auto& c : cases) {
        // For days before zero the sign covers the day only, and the time is the size of the
        // fraction. 1899-12-29 06:00 is therefore -1.25, not -0.75, and decoding must split the
        // value the same way.
        const TDateTime v = EncodeDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        int y, mo, d, h, mi, s, ms;
        DecodeDateTime(v, y, mo, d, h, mi, s, ms);
        EXPECT_EQ((std::array{y, mo, d, h, mi, s, ms}), (std::array{c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms})) << v;
        EXPECT_EQ(YearOf(v), c.y);
        EXPECT_EQ(MonthOf(v), c.mo);
        EXPECT_EQ(DayOf(v), c.d);
        EXPECT_EQ(HourOf(v), c.h);
        EXPECT_EQ(MinuteOf(v), c.mi);
        EXPECT_EQ(SecondOf(v), c.s);
        EXPECT_EQ(MilliSecondOf(v), c.ms);
        EXPECT_EQ(DateOf(v), EncodeDate(c.y, c.mo, c.d));
        // Near year 9999 neighbouring doubles are about 4.7e-10 of a day apart, so simply
        // subtracting the date can miss by more than this tolerance. The time has to be brought
        // back to whole milliseconds to pass.
        EXPECT_NEAR(TimeOf(v), EncodeTime(c.h, c.mi, c.s, c.ms), 1e-12);
    }
    // Before the epoch the fraction still counts forward from midnight.
    EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0), -1.25);
    EXPECT_EQ(EncodeTime(12, 0, 0), 0.5);
}

TEST(DateTime, NearlyMidnightRoundsIntoTheNextDay) {
    // This is about 8.6 microseconds short of midnight, less than half a millisecond. Rounding
    // gives a full 24 hours, which must carry through day, month and year instead of showing as
    // hour 24.
    const TDateTime v = EncodeDate(2024, 12, 31) + 0.9999999999;
    int y, m, d, h, n, s, ms;
    DecodeDateTime(v, y, m, d, h, n, s, ms);
    EXPECT_EQ((std::array{y, m, d, h, n, s, ms}), (std::array{2025, 1, 1, 0, 0, 0, 0}));
}

TEST(DateTime, IncrementsKeepTheTimeAndClampTheDay) {
    const TDateTime t = EncodeTime(10, 30, 0, 0);
    EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 31) + t, 1), EncodeDate(2024, 2, 29) + t);
    EXPECT_EQ(IncMonth(EncodeDate(2023, 1, 31), 1), EncodeDate(2023, 2, 28));
    EXPECT_EQ(IncMonth(EncodeDate(2024, 3, 15), -3), EncodeDate(2023, 12, 15));
    // Month 11 plus 14 is 25, which is January two years on; the 30th exists there, so no clamping
    // applies.
    EXPECT_EQ(IncMonth(EncodeDate(2024, 11, 30), 14), EncodeDate(2026, 1, 30));
    EXPECT_EQ(IncYear(EncodeDate(2024, 2, 29), 1), EncodeDate(2025, 2, 28));
    EXPECT_EQ(IncDay(EncodeDate(2024, 2, 28), 2), EncodeDate(2024, 3, 1));
    // Day 2 minus 3 is -1, so the step passes through day zero.
    EXPECT_EQ(IncDay(EncodeDate(1900, 1, 1), -3), EncodeDate(1899, 12, 29));
    EXPECT_EQ(IncHour(EncodeDate(2024, 1, 1) + t, 14), EncodeDate(2024, 1, 2) + EncodeTime(0, 30, 0));
    // Stepping back from midnight has to borrow a day, here across a year end.
    EXPECT_EQ(IncMinute(EncodeDate(2024, 1, 1), -1), EncodeDateTime(2023, 12, 31, 23, 59, 0));
    EXPECT_EQ(StartOfTheMonth(EncodeDate(2024, 2, 17) + t), EncodeDate(2024, 2, 1));
    // The end is the last millisecond of the month, not midnight of the next day, so the value
    // still belongs to February.
    EXPECT_EQ(EndOfTheMonth(EncodeDate(2024, 2, 17)), EncodeDateTime(2024, 2, 29, 23, 59, 59, 999));
}

TEST(DateTime, DaysBetweenCountsWholeDaysEitherWay) {
    const TDateTime a = EncodeDateTime(2024, 1, 1, 12, 0, 0);
    // The gap is one second short of two days and is cut down, not rounded, to 1.
    EXPECT_EQ(DaysBetween(a, EncodeDateTime(2024, 1, 3, 11, 59, 59)), 1);
    EXPECT_EQ(DaysBetween(EncodeDateTime(2024, 1, 3, 12, 0, 0), a), 2);
    EXPECT_EQ(DaysBetween(EncodeDate(2000, 1, 1), EncodeDate(1899, 12, 30)), 36526);
}

TEST(DateTime, ClockCanBeFixed) {
    const TDateTime fixed = EncodeDateTime(2026, 3, 4, 15, 16, 17, 180);
    // The lambda refers to the local variable, so the clock must be reset before this test
    // returns.
    SetClock([&] { return fixed; });
    EXPECT_EQ(Now(), fixed);
    EXPECT_EQ(Date(), EncodeDate(2026, 3, 4));
    EXPECT_NEAR(Time(), EncodeTime(15, 16, 17, 180), 1e-12);
    ResetClock();
    // A year after 2020 shows that the fixed time no longer answers; the check relies on the
    // machine's clock being set sensibly.
    EXPECT_GT(YearOf(Now()), 2020);
}

TEST(DateTime, IsoDatesParseOrAreRefused) {
    EXPECT_EQ(ParseIsoDate("2000-07-03"), EncodeDate(2000, 7, 3));
    EXPECT_EQ(ParseIsoDate("2025-02-21 13:45"), EncodeDateTime(2025, 2, 21, 13, 45, 0));
    EXPECT_EQ(ParseIsoDate("2025-02-21T13:45:09"), EncodeDateTime(2025, 2, 21, 13, 45, 9));
    // Fields need their full width and dashes, the date and time must exist, and nothing may
    // follow the time, not even a zone letter.
    for (const char* bad :
         {"", "2025-2-21", "2025-02-30", "2025/02/21", "2025-02-21 25:00", "2025-02-21x", "2025-02-21 10:00:00Z"})
        EXPECT_THROW(ParseIsoDate(bad), EConvertError) << bad;
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    // 2000 is a leap year because 400 divides it, while 1900 is divisible by 100 only and is not.
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(2023));
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DaysInMonth(2023, 4), 30);
    EXPECT_EQ(DaysInMonth(2023, 12), 31);
}

}  // namespace
