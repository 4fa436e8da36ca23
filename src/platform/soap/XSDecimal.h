#pragma once
// Holder of an XML Schema decimal. The value is kept as its decimal text and
// written back unchanged, so no digit is lost to binary floating point.
#include <string>
#include <string_view>

#include "platform/soap/Remotable.h"

namespace soap {

class TXSDecimal : public TRemotable {
public:
    TXSDecimal();
    // Throws rtl::EConvertError when the text is not a decimal.
    explicit TXSDecimal(std::string_view text);

    static const TypeInfo& ClassTypeInfo();
    const TypeInfo& ClassInfo() const override { return ClassTypeInfo(); }

    const std::string& DecimalString() const { return FText; }
    void SetDecimalString(std::string_view text) { XSToNative(text); }

    std::string NativeToXS() const { return FText; }
    void XSToNative(std::string_view text);

    // Whether text is in the decimal lexical form: optional sign, digits,
    // optional point with digits, at least one digit in all.
    static bool IsDecimalText(std::string_view text);

private:
    std::string FText;
};

}  // namespace soap
