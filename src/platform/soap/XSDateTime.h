#pragma once
// Holder of an XML Schema dateTime: date, time, fraction of a second and,
// when the text has one, the offset from UTC ("Z" or "+hh:mm"/"-hh:mm").
// A text read in is written back with the same fraction digits and zone.
#include <optional>
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"
#include "platform/soap/Remotable.h"

namespace soap {

class TXSDateTime : public TRemotable {
public:
    TXSDateTime();  // 1899-12-30T00:00:00, no zone

    static const TypeInfo& ClassTypeInfo();
    const TypeInfo& ClassInfo() const override { return ClassTypeInfo(); }

    // Throws rtl::EConvertError for a text that is not a dateTime.
    void XSToNative(std::string_view text);
    std::string NativeToXS() const;

    // The date and time as written, as a day number from 1899-12-30 with the
    // time as fraction; the offset is not applied.
    rtl::TDateTime AsDateTime() const;
    // Sets date and time to the millisecond; offsetMinutes sets the zone
    // (0 is written "Z"), none leaves the value without a zone.
    void SetAsDateTime(rtl::TDateTime value, std::optional<int> offsetMinutes = std::nullopt);
    // The instant in UTC (the time as written minus its offset; a value
    // without a zone is taken as UTC).
    rtl::TDateTime AsUTCDateTime() const;

    int Year() const { return FYear; }
    int Month() const { return FMonth; }
    int Day() const { return FDay; }
    int Hour() const { return FHour; }
    int Minute() const { return FMinute; }
    int Second() const { return FSecond; }
    int MilliSecond() const;
    const std::string& FractionDigits() const { return FFraction; }
    bool HasTimeZone() const { return !FZone.empty(); }
    int OffsetMinutes() const { return FOffset; }

private:
    long long LocalMillis() const;  // milliseconds from 1899-12-30T00:00 as written

    int FYear = 1899, FMonth = 12, FDay = 30;
    int FHour = 0, FMinute = 0, FSecond = 0;
    std::string FFraction;  // digits after the point, as read
    std::string FZone;      // "", "Z" or the offset as written ("-00:00" stays so)
    int FOffset = 0;        // minutes east of UTC
};

}  // namespace soap
