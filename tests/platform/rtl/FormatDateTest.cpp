/*
 * Checks date and time text in both directions: values encoded from known fields are formatted and
 * compared with literal strings, and texts are parsed and compared with encoded values. Formatting
 * tests pass their settings or use the shared defaults, which one test changes and puts back. Date
 * parsing also depends on the current year, so those tests run in a fixture that pins the clock.
 */
#include <gtest/gtest.h>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

using namespace rtl;

namespace {

// Replaces the library's clock for one test. TearDown runs after a failed assertion too, so the
// fixed date doesn't leak into later tests.
class FixedClock : public ::testing::Test {
protected:
    void SetUp() override {
        SetClock([] { return EncodeDateTime(2026, 12, 17, 9, 0, 0); });
    }
    void TearDown() override { ResetClock(); }
};

TEST(FormatDateTime, SpecifiersGiveTheExpectedText) {
    // The day, month, hour, minute and second are single digits or give one in twelve-hour form,
    // which makes padding visible: 89 milliseconds print as 089 with zzz and as 89 with z.
    const TDateTime v = EncodeDateTime(2026, 3, 4, 15, 6, 7, 89);  // a Wednesday
    // The specifier mm depends on its neighbours: it is the month in dd/mm/yyyy (03) but the
    // minute right after hours, as in hh:mm (06) and hhmmss.
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"dd/mm/yyyy", "04/03/2026"},
        {"dd/mm/yyyy hh:nn", "04/03/2026 15:06"},
        {"hh:nn", "15:06"},
        {"yyyy", "2026"},
        {"yy", "26"},
        {"mm", "03"},
        {"dd", "04"},
        {"d/m/yy", "4/3/26"},
        {"dddd", "quarta-feira"},
        {"ddd", "qua"},
        {"mmmm", "março"},
        {"mmm", "mar"},
        {"hh:mm", "15:06"},
        {"dd/mm/yy hh:nn:ss:zzz", "04/03/26 15:06:07:089"},
        {"ddmmyy", "040326"},
        {"ddmmyyyy", "04032026"},
        {"hhmmss", "150607"},
        {"h:n:s.z", "15:6:7.89"},
        {"hh:nn am/pm", "03:06 pm"},
        {"h AM/PM", "3 PM"},
        {"hh:nn a/p", "03:06 p"},
        {"hh:nn ampm", "03:06 PM"},
        {"dd 'de' mmmm 'de' yyyy", "04 de março de 2026"},
        {"DD/MM/YYYY", "04/03/2026"},
        {"ddddd", "04/03/2026"},
        {"dddddd", "quarta-feira, 4 de março de 2026"},
        {"c", "04/03/2026 15:06:07"},
        {"t", "15:06"},
        {"tt", "15:06:07"},
        {"'Data:' dd/mm", "Data: 04/03"},
        {"\"em\" dd", "em 04"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDateTime(c.format, v), c.expected) << c.format;
}

TEST(FormatDateTime, TwelveHourClockAroundMidnightAndNoon) {
    // Hour 0 shows as 12 am and hour 12 as 12 pm; a plain remainder by 12 would print 0.
    EXPECT_EQ(FormatDateTime("h:nn am/pm", EncodeTime(0, 30, 0)), "12:30 am");
    EXPECT_EQ(FormatDateTime("h:nn am/pm", EncodeTime(12, 0, 0)), "12:00 pm");
    // With no time of day, c prints the date alone.
    EXPECT_EQ(FormatDateTime("c", EncodeDate(2026, 3, 4)), "04/03/2026");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy", 0), "30/12/1899");
}

TEST(FormatDateTime, SeparatorsComeFromTheSettings) {
    FormatSettings fs;
    fs.DateSeparator = '-';
    fs.TimeSeparator = '.';
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", EncodeDateTime(2026, 3, 4, 15, 6, 0), fs), "04-03-2026 15.06");
    // A quoted slash is literal text, so the '-' separator doesn't replace it.
    EXPECT_EQ(FormatDateTime("dd'/'mm", EncodeDate(2026, 3, 4), fs), "04/03");
}

TEST(FormatDateTime, DefaultSettingsCanBeChanged) {
    // A reference to the shared settings, not a copy: the change reaches DateToStr, which takes no
    // settings here, and must be undone before the test ends.
    FormatSettings& fs = DefaultFormatSettings();
    const std::string saved = fs.ShortDateFormat;
    fs.ShortDateFormat = "dd/mm/yy";
    EXPECT_EQ(DateToStr(EncodeDate(2026, 3, 4)), "04/03/26");
    fs.ShortDateFormat = saved;
    EXPECT_EQ(DateToStr(EncodeDate(2026, 3, 4)), "04/03/2026");
    EXPECT_EQ(DateTimeToStr(EncodeDateTime(2026, 3, 4, 1, 2, 3)), "04/03/2026 01:02:03");
    EXPECT_EQ(TimeToStr(EncodeTime(1, 2, 3)), "01:02:03");
}

TEST_F(FixedClock, StrToDateReadsTheShortDateOrder) {
    const struct {
        const char* text;
        int y, m, d;
    } good[] = {
        // clang-format off
        {"17/12/2026", 2026, 12, 17}, {" 1/2/2024 ", 2024, 2, 1}, {"1/2/26", 2026, 2, 1},
        {"1/2/76", 1976, 2, 1},       {"1/2/75", 2075, 2, 1},      {"5/6", 2026, 6, 5},
        {"29/02/2024", 2024, 2, 29},
        // clang-format on
    };
    // Missing year parts come from the clock. With 2026 pinned, 5/6 gets 2026, while two-digit
    // years fall in a window starting fifty years back: 76 gives 1976, but 75 gives 2075.
    for (const auto& c : good) EXPECT_EQ(StrToDate(c.text), EncodeDate(c.y, c.m, c.d)) << c.text;
    // StrToDate must use up the whole text, so a trailing letter or a time makes it fail.
    for (const char* bad :
         {"", "31/02/2026", "2026-12-17", "12/13/2026", "abc", "17/12/2026x", "17", "17/12/2026 10:00"}) {
        EXPECT_THROW(StrToDate(bad), EConvertError) << bad;
        EXPECT_EQ(StrToDateDef(bad, -1), -1) << bad;
    }
    FormatSettings iso;
    iso.ShortDateFormat = "yyyy-mm-dd";
    iso.DateSeparator = '-';
    EXPECT_EQ(StrToDate("2026-12-17", iso), EncodeDate(2026, 12, 17));
}

TEST_F(FixedClock, StrToDateTimeReadsDateAndTime) {
    EXPECT_EQ(StrToDateTime("17/12/2026 10:30"), EncodeDateTime(2026, 12, 17, 10, 30, 0));
    EXPECT_EQ(StrToDateTime("17/12/2026 10:30:15"), EncodeDateTime(2026, 12, 17, 10, 30, 15));
    EXPECT_EQ(StrToDateTime("17/12/2026"), EncodeDate(2026, 12, 17));
    // A time alone gives a value with day part zero.
    EXPECT_EQ(StrToDateTime("10:30"), EncodeTime(10, 30, 0));
    EXPECT_EQ(StrToTime("1:05:09,250 PM"), EncodeTime(13, 5, 9, 250));
    EXPECT_EQ(StrToTime("12:00 AM"), EncodeTime(0, 0, 0));
    // An hour without minutes is refused, and so is 13 together with PM.
    for (const char* bad : {"17/12/2026 25:00", "17/12/2026 10", "10:61", "13:00 PM", "x"})
        EXPECT_THROW(StrToDateTime(bad), EConvertError) << bad;
}

}  // namespace
