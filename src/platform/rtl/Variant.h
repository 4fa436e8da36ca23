#pragma once
// A database value: null or one of the column kinds the module reads and
// binds. Reads never fail on a missing value: null reads as the empty text,
// zero, false or day 0. Text converts with the default format settings and
// raises EConvertError when it is not a value of the kind asked for, so a
// wrong entry is refused rather than read as zero.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace rtl {

enum class VarType { Null, Integer, Float, Currency, Text, Date, Boolean, Blob };

using Bytes = std::vector<std::uint8_t>;

class Variant {
public:
    Variant() = default;
    template <std::integral T>
    requires(!std::same_as<T, bool>) Variant(T v) : value_(static_cast<std::int64_t>(v)) {}
    Variant(double v) : value_(v) {}
    Variant(Currency v) : value_(v) {}
    Variant(std::string v) : value_(std::move(v)) {}
    Variant(const char* v) : value_(std::string(v)) {}
    Variant(std::string_view v) : value_(std::string(v)) {}
    Variant(bool v) : value_(v) {}
    Variant(Bytes v) : value_(std::move(v)) {}
    static Variant FromDate(TDateTime v) {
        Variant r;
        r.value_ = DateValue{v};
        return r;
    }
    static Variant Null() { return Variant(); }

    VarType Type() const { return static_cast<VarType>(value_.index()); }
    bool IsNull() const { return Type() == VarType::Null; }

    // Floats print with FloatToStr, dates with DateTimeToStr, booleans as
    // "True"/"False", blobs as their bytes.
    std::string AsString() const;
    // Floats and currency round half away from zero; text must be an integer,
    // or a number which is then rounded the same way.
    std::int64_t AsInteger() const;
    double AsFloat() const;
    Currency AsCurrency() const;
    TDateTime AsDateTime() const;
    // Numbers are true when not zero; text must be "True"/"False" in any
    // case, or a number.
    bool AsBoolean() const;
    Bytes AsBytes() const;

    // Same kind and same value; null equals only null.
    friend bool operator==(const Variant& a, const Variant& b) { return a.value_ == b.value_; }

private:
    struct DateValue {
        TDateTime value;
        friend bool operator==(DateValue, DateValue) = default;
    };
    std::variant<std::monostate, std::int64_t, double, Currency, std::string, DateValue, bool, Bytes> value_;
};

}  // namespace rtl
