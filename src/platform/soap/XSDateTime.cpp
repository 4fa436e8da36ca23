/*
 * Converts between dateTime text, separate date and time fields, and day numbers. XSToNative and
 * SetAsDateTime fill the same fields and do their checks before the first assignment, so a
 * rejected value leaves the object as it was. NativeToXS joins the fields into text again. The
 * conversions to day numbers go through LocalMillis, a whole count of milliseconds, so fraction
 * digits past the third survive only in the text.
 */
#include "platform/soap/XSDateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/rtl/Exceptions.h"

namespace soap {

namespace {

constexpr long long kMsPerDay = 86'400'000;

std::chrono::sys_days Epoch() {
    using namespace std::chrono;
    return sys_days{year{1899} / December / 30};
}

bool Digits(std::string_view s, std::size_t pos, std::size_t n, int& out) {
    // Tests the length itself, so XSToNative can call it before it knows how long the text is; out
    // is set only on success.
    if (pos + n > s.size()) return false;
    int v = 0;
    for (std::size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

// Day numbers before the epoch carry the time as a positive fraction.
double ToDateTime(long long millis) {
    // Division truncates toward zero, so a negative rest is moved to the day before. Six hours
    // before the epoch, -21,600,000, becomes day -1 with rest 64,800,000, a time of 0.75, and
    // returns -1.75: 18:00 on 1899-12-29.
    long long days = millis / kMsPerDay, rest = millis % kMsPerDay;
    if (rest < 0) {
        --days;
        rest += kMsPerDay;
    }
    const double time = static_cast<double>(rest) / kMsPerDay;
    return days >= 0 ? days + time : days - time;
}

[[noreturn]] void Invalid(std::string_view text) {
    throw rtl::EConvertError("'" + std::string(text) + "' is not a valid dateTime value");
}

}  // namespace

TXSDateTime::TXSDateTime() = default;

const TypeInfo& TXSDateTime::ClassTypeInfo() {
    static const TypeInfo info{
        .Kind = TypeKind::Class, .Name = "TXSDateTime", .UnitName = "soap", .Create = []() -> TRemotable* {
            return new TXSDateTime();
        }};
    return info;
}

void TXSDateTime::XSToNative(std::string_view text) {
    // yyyy-mm-ddThh:nn:ss[.f+][Z|(+|-)hh:mm]
    int y, mo, d, h, mi, s;
    // The size test has to stand before the fixed indexes: 19 is the length up to the seconds, and
    // the separators are read without further checks.
    if (!Digits(text, 0, 4, y) || text.size() < 19 || text[4] != '-' || !Digits(text, 5, 2, mo) || text[7] != '-' ||
        !Digits(text, 8, 2, d) || text[10] != 'T' || !Digits(text, 11, 2, h) || text[13] != ':' ||
        !Digits(text, 14, 2, mi) || text[16] != ':' || !Digits(text, 17, 2, s))
        Invalid(text);
    std::size_t pos = 19;
    std::string fraction;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') fraction += text[pos++];
        if (fraction.empty()) Invalid(text);
    }
    std::string zone;
    int offset = 0;
    if (pos < text.size()) {
        if (text[pos] == 'Z' && pos + 1 == text.size()) {
            zone = "Z";
        } else if ((text[pos] == '+' || text[pos] == '-') && pos + 6 == text.size() && text[pos + 3] == ':') {
            int oh, om;
            if (!Digits(text, pos + 1, 2, oh) || !Digits(text, pos + 4, 2, om) || oh > 14 || om > 59 ||
                (oh == 14 && om != 0))
                Invalid(text);
            zone = std::string(text.substr(pos));
            // "-03:30" gives (3 * 60 + 30) * -1 = -210. The text is kept beside the number because
            // "Z" and "-00:00" both have offset 0.
            offset = (oh * 60 + om) * (text[pos] == '-' ? -1 : 1);
        } else {
            Invalid(text);
        }
    }
    using namespace std::chrono;
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // date.ok() refuses days the month lacks, such as 30 February. Hour 24 and second 60 are
    // refused too.
    if (y == 0 || !date.ok() || h > 23 || mi > 59 || s > 59) Invalid(text);
    FYear = y;
    FMonth = mo;
    FDay = d;
    FHour = h;
    FMinute = mi;
    FSecond = s;
    FFraction = std::move(fraction);
    FZone = zone;
    FOffset = offset;
}

std::string TXSDateTime::NativeToXS() const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", FYear, FMonth, FDay, FHour, FMinute, FSecond);
    std::string text = buf;
    if (!FFraction.empty()) text += "." + FFraction;
    return text + FZone;
}

int TXSDateTime::MilliSecond() const {
    int ms = 0;
    // Missing digits count as 0 and digits after the third are cut, not rounded: "5" gives 500 and
    // "1239" gives 123.
    for (std::size_t i = 0; i < 3; ++i) ms = ms * 10 + (i < FFraction.size() ? FFraction[i] - '0' : 0);
    return ms;
}

long long TXSDateTime::LocalMillis() const {
    using namespace std::chrono;
    const sys_days date{year{FYear} / month{static_cast<unsigned>(FMonth)} / day{static_cast<unsigned>(FDay)}};
    const long long days = (date - Epoch()).count();
    return days * kMsPerDay + ((FHour * 60LL + FMinute) * 60 + FSecond) * 1000 + MilliSecond();
}

rtl::TDateTime TXSDateTime::AsDateTime() const { return ToDateTime(LocalMillis()); }

// 10:00 written with -03:00 has FOffset -180; subtracting it adds three hours and gives 13:00.
rtl::TDateTime TXSDateTime::AsUTCDateTime() const { return ToDateTime(LocalMillis() - FOffset * 60'000LL); }

void TXSDateTime::SetAsDateTime(rtl::TDateTime value, std::optional<int> offsetMinutes) {
    if (!std::isfinite(value)) throw rtl::EConvertError("invalid date and time value");
    if (offsetMinutes && (*offsetMinutes > 14 * 60 || *offsetMinutes < -14 * 60))
        throw rtl::EConvertError("offset from UTC out of range");
    double whole = std::trunc(value);
    // The fraction is a time of day whatever the sign, hence fabs: -1.75 is day -1 at 18:00, as
    // ToDateTime writes it.
    long long ms = std::llround(std::fabs(value - whole) * kMsPerDay);
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        whole += value < 0 ? -1 : 1;
    }
    using namespace std::chrono;
    const year_month_day date{Epoch() + days{static_cast<long long>(whole)}};
    if (!date.ok() || static_cast<int>(date.year()) < 1 || static_cast<int>(date.year()) > 9999)
        throw rtl::EConvertError("date out of range");
    FYear = static_cast<int>(date.year());
    FMonth = static_cast<int>(static_cast<unsigned>(date.month()));
    FDay = static_cast<int>(static_cast<unsigned>(date.day()));
    FHour = static_cast<int>(ms / 3'600'000);
    FMinute = static_cast<int>(ms / 60'000 % 60);
    FSecond = static_cast<int>(ms / 1000 % 60);
    const int milli = static_cast<int>(ms % 1000);
    if (milli == 0) {
        FFraction.clear();
    } else {
        char buf[4];
        // The leading zeros matter: 5 ms has to become "005", since "5" would read as half a
        // second.
        std::snprintf(buf, sizeof buf, "%03d", milli);
        FFraction = buf;
    }
    FZone.clear();
    FOffset = 0;
    if (offsetMinutes) {
        const int a = *offsetMinutes < 0 ? -*offsetMinutes : *offsetMinutes;
        if (a == 0) {
            FZone = "Z";
        } else {
            char zone[24];
            // The sign is written apart because / and % would put it into both numbers: -210 gives
            // a = 210 and "-03:30".
            std::snprintf(zone, sizeof zone, "%c%02d:%02d", *offsetMinutes < 0 ? '-' : '+', a / 60, a % 60);
            FZone = zone;
        }
        FOffset = *offsetMinutes;
    }
}

}  // namespace soap
