/*
 * Checks the SOAP decimal and date-time holders, which parse XML text with XSToNative and write it
 * back with NativeToXS. Valid text must come back character for character, and refused text must
 * raise and leave the held value alone. The date-time tests also cover conversion to and from day
 * numbers, with and without an offset. The last test follows the count of live holders.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/rtl/Exceptions.h"
#include "platform/soap/XSDateTime.h"
#include "platform/soap/XSDecimal.h"

namespace {

using soap::TXSDateTime;
using soap::TXSDecimal;

TEST(XSDecimal, KeepsItsTextExactly) {
    // These spellings would not survive a trip through a double: a signed zero, a leading plus, a
    // bare point, trailing zeros and more digits than a double can hold.
    const char* texts[] = {"0", "-0.00", "+1.", ".5", "1234567890123456789012345.0000000001", "0.1000"};
    for (const char* t : texts) {
        TXSDecimal d(t);
        EXPECT_EQ(d.NativeToXS(), t);
        // Another value goes in between, so the next check proves that SetDecimalString really
        // stored the text.
        d.XSToNative("7");
        d.SetDecimalString(t);
        EXPECT_EQ(d.DecimalString(), t);
    }
    EXPECT_EQ(TXSDecimal().NativeToXS(), "0");
}

TEST(XSDecimal, RefusesTextThatIsNotADecimalAndKeepsItsValue) {
    const char* bad[] = {"", "1e5", "1,5", " 1", "1 ", "--1", ".", "+", "1.2.3", "NaN", "0x10"};
    // One object goes through the whole list, so a refused text that changed it even partly would
    // show at once.
    TXSDecimal d("12.50");
    for (const char* t : bad) {
        EXPECT_THROW(d.XSToNative(t), rtl::EConvertError) << '"' << t << '"';
        EXPECT_EQ(d.NativeToXS(), "12.50");
    }
}

TEST(XSDateTime, TextRoundTripsWithFractionAndOffset) {
    const char* texts[] = {
        "2024-02-29T13:45:30",         "2024-02-29T13:45:30Z",      "2024-02-29T13:45:30.1234567-03:00",
        "1999-12-31T23:59:59.5+05:30", "0001-01-01T00:00:00+14:00", "2024-01-01T00:00:00.000-00:00",
    };
    for (const char* t : texts) {
        TXSDateTime d;
        d.XSToNative(t);
        EXPECT_EQ(d.NativeToXS(), t);
    }
}

TEST(XSDateTime, RefusesInvalidText) {
    const char* bad[] = {"2023-02-29T00:00:00",  "2024-13-01T00:00:00",   "2024-01-01 00:00:00",
                         "2024-01-01T24:00:00",  "2024-01-01T00:60:00",   "2024-01-01T00:00:00+15:00",
                         "2024-01-01T00:00:00.", "2024-01-01T00:00:00Zx", "2024-01-01T00:00:00+0300",
                         "2024-01-01",           "0000-01-01T00:00:00",   ""};
    TXSDateTime d;
    d.XSToNative("2020-05-06T07:08:09Z");
    for (const char* t : bad) {
        EXPECT_THROW(d.XSToNative(t), rtl::EConvertError) << t;
        EXPECT_EQ(d.NativeToXS(), "2020-05-06T07:08:09Z");
    }
}

TEST(XSDateTime, DayNumbersFromTheText) {
    struct Case {
        const char* text;
        double local;
        double utc;
    };
    // Day 0 is 1899-12-30. The local number ignores the offset and the UTC one subtracts it: 21:00
    // at -03:00 is 45292.875 locally, and three hours more make 45293.0.
    const Case cases[] = {
        {"1899-12-30T12:00:00", 0.5, 0.5},
        {"2000-01-01T00:00:00Z", 36526.0, 36526.0},
        {"2024-01-01T21:00:00-03:00", 45292.875, 45293.0},
        {"2024-01-01T06:00:00.250+01:30", 45292.25 + 0.25 / 86400, 45292.1875 + 0.25 / 86400},
    };
    for (const auto& c : cases) {
        TXSDateTime d;
        d.XSToNative(c.text);
        EXPECT_NEAR(d.AsDateTime(), c.local, 1e-9) << c.text;
        EXPECT_NEAR(d.AsUTCDateTime(), c.utc, 1e-9) << c.text;
    }
}

TEST(XSDateTime, SetFromDayNumberToTheMillisecond) {
    TXSDateTime d;
    EXPECT_EQ(d.NativeToXS(), "1899-12-30T00:00:00");
    // The offset is given in minutes, so -180 is written as -03:00. An offset of 0 writes Z, and
    // leaving it out writes no suffix.
    d.SetAsDateTime(45292.25 + 0.25 / 86400, -180);
    EXPECT_EQ(d.NativeToXS(), "2024-01-01T06:00:00.250-03:00");
    EXPECT_EQ(d.MilliSecond(), 250);
    d.SetAsDateTime(36526.0, 0);
    EXPECT_EQ(d.NativeToXS(), "2000-01-01T00:00:00Z");
    d.SetAsDateTime(36526.0 - 0.4 / 86'400'000);  // rounds to the next millisecond: midnight
    EXPECT_EQ(d.NativeToXS(), "2000-01-01T00:00:00");
    // Day -1 is 1899-12-29, and the fraction .25 counts forward from its midnight to 06:00.
    d.SetAsDateTime(-1.25);  // before the epoch the time is the positive fraction
    EXPECT_EQ(d.NativeToXS(), "1899-12-29T06:00:00");
    EXPECT_NEAR(d.AsDateTime(), -1.25, 1e-9);
}

TEST(Remotable, LiveCountFollowsTheHolders) {
    // The count is shared by the whole process, so the test compares with a starting value and not
    // with zero.
    const auto before = soap::TRemotable::LiveCount();
    {
        auto a = std::make_unique<TXSDecimal>("1");
        auto b = std::make_unique<TXSDateTime>();
        EXPECT_EQ(soap::TRemotable::LiveCount(), before + 2);
    }
    EXPECT_EQ(soap::TRemotable::LiveCount(), before);
}

}  // namespace
