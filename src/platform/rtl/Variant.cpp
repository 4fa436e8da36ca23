/*
 * Converts a stored value to the type a caller asks for. The As methods other than AsString switch
 * on Type(), the index of the alternative held in value_, so each std::get matches its case. Null
 * answers the target's empty or zero value, and kinds with no conversion leave the switch and
 * raise through cannotConvert. AsCurrency and AsDateTime borrow AsFloat for some kinds, and
 * AsBytes borrows AsString.
 */
#include "platform/rtl/Variant.h"

#include <cmath>
#include <limits>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace rtl {

namespace {

const char* typeName(VarType t) {
    switch (t) {
    case VarType::Null: return "Null";
    case VarType::Integer: return "Integer";
    case VarType::Float: return "Double";
    case VarType::Currency: return "Currency";
    case VarType::Text: return "String";
    case VarType::Date: return "Date";
    case VarType::Boolean: return "Boolean";
    case VarType::Blob: return "Blob";
    }
    return "?";
}

// Builds the exception and leaves the throw to the caller, so a conversion method visibly ends in
// a throw and needs no return after its switch.
EConvertError cannotConvert(VarType from, const char* to) {
    return EConvertError(std::string("Could not convert variant of type (") + typeName(from) + ") into type (" + to +
                         ")");
}

std::int64_t roundToInt(double v) {
    const double r = std::round(v);  // half away from zero
    // The range runs from -2^63, which fits, up to but without 2^63, which does not. Written as a
    // negated test, it also refuses NaN, for which the comparisons are false; casting such values
    // would be undefined.
    if (!(r >= -9.2233720368547758e18 && r < 9.2233720368547758e18)) throw EOverflow();
    return static_cast<std::int64_t>(r);
}

}  // namespace

std::string Variant::AsString() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) return {};
            else if constexpr (std::is_same_v<T, std::int64_t>) return IntToStr(v);
            else if constexpr (std::is_same_v<T, double>) return FloatToStr(v);
            else if constexpr (std::is_same_v<T, Currency>) return CurrToStr(v);
            else if constexpr (std::is_same_v<T, std::string>) return v;
            else if constexpr (std::is_same_v<T, DateValue>) return DateTimeToStr(v.value);
            else if constexpr (std::is_same_v<T, bool>) return v ? "True" : "False";
            else return std::string(v.begin(), v.end());
        },
        value_);
}

std::int64_t Variant::AsInteger() const {
    switch (Type()) {
    case VarType::Null: return 0;
    case VarType::Integer: return std::get<std::int64_t>(value_);
    case VarType::Float: return roundToInt(std::get<double>(value_));
    case VarType::Date: return roundToInt(std::get<DateValue>(value_).value);
    case VarType::Currency: {
        const std::int64_t raw = std::get<Currency>(value_).Raw();
        // Division truncates toward zero, so r has the sign of raw and both directions need a
        // test. An amount of -2.5 gives q = -2 and r = -Scale / 2, hence -3, while -2.4 stays -2.
        const std::int64_t q = raw / Currency::Scale, r = raw % Currency::Scale;
        if (r >= Currency::Scale / 2) return q + 1;
        if (r <= -Currency::Scale / 2) return q - 1;
        return q;
    }
    case VarType::Boolean: return std::get<bool>(value_) ? 1 : 0;
    case VarType::Text: {
        const std::string& s = std::get<std::string>(value_);
        std::int64_t i;
        // Integer text is tried first because a double holds every whole number exactly only up to
        // 2^53; longer ones could lose digits on the second path.
        if (TryStrToInt64(Trim(s), i)) return i;
        double d;
        if (TryStrToFloat(s, d)) return roundToInt(d);
        throw EConvertError("'" + s + "' is not a valid integer value");
    }
    case VarType::Blob: break;
    }
    throw cannotConvert(Type(), "Integer");
}

double Variant::AsFloat() const {
    switch (Type()) {
    case VarType::Null: return 0;
    case VarType::Integer: return static_cast<double>(std::get<std::int64_t>(value_));
    case VarType::Float: return std::get<double>(value_);
    case VarType::Date: return std::get<DateValue>(value_).value;
    case VarType::Currency: return std::get<Currency>(value_).ToDouble();
    case VarType::Boolean: return std::get<bool>(value_) ? 1 : 0;
    case VarType::Text: return StrToFloat(std::get<std::string>(value_));
    case VarType::Blob: break;
    }
    throw cannotConvert(Type(), "Double");
}

Currency Variant::AsCurrency() const {
    switch (Type()) {
    case VarType::Null: return {};
    // Built from the integer itself; going through AsFloat like the kinds below could lose digits
    // beyond 2^53.
    case VarType::Integer: return Currency(std::get<std::int64_t>(value_));
    case VarType::Currency: return std::get<Currency>(value_);
    case VarType::Text: return StrToCurr(std::get<std::string>(value_));
    case VarType::Float:
    case VarType::Date:
    case VarType::Boolean: return Currency::FromDouble(AsFloat());
    case VarType::Blob: break;
    }
    throw cannotConvert(Type(), "Currency");
}

TDateTime Variant::AsDateTime() const {
    switch (Type()) {
    case VarType::Null: return 0;
    case VarType::Date: return std::get<DateValue>(value_).value;
    // A number becomes the date value unchanged, the reverse of AsFloat on a date; booleans and
    // blobs are refused.
    case VarType::Integer:
    case VarType::Float:
    case VarType::Currency: return AsFloat();
    case VarType::Text: return StrToDateTime(std::get<std::string>(value_));
    case VarType::Boolean:
    case VarType::Blob: break;
    }
    throw cannotConvert(Type(), "Date");
}

bool Variant::AsBoolean() const {
    switch (Type()) {
    case VarType::Null: return false;
    case VarType::Boolean: return std::get<bool>(value_);
    case VarType::Integer: return std::get<std::int64_t>(value_) != 0;
    case VarType::Float: return std::get<double>(value_) != 0;
    case VarType::Currency: return std::get<Currency>(value_) != Currency();
    case VarType::Text: {
        const std::string& s = std::get<std::string>(value_);
        // The words are tried before numbers, so "0" and "2" fall through both tests and come out
        // as false and true.
        if (SameText(Trim(s), "True")) return true;
        if (SameText(Trim(s), "False")) return false;
        double d;
        if (TryStrToFloat(s, d)) return d != 0;
        throw EConvertError("'" + s + "' is not a valid boolean value");
    }
    case VarType::Date:
    case VarType::Blob: break;
    }
    throw cannotConvert(Type(), "Boolean");
}

Bytes Variant::AsBytes() const {
    switch (Type()) {
    case VarType::Null: return {};
    case VarType::Blob: return std::get<Bytes>(value_);
    // Other kinds give the characters of their text, not their binary form: the integer 12 becomes
    // the two bytes of "12".
    default: {
        const std::string s = AsString();
        return Bytes(s.begin(), s.end());
    }
    }
}

}  // namespace rtl
