/*
 * Checks a decimal by the form of its text alone and stores it as given, without a numeric
 * conversion: "+1.50" comes back as "+1.50".
 */
#include "platform/soap/XSDecimal.h"

#include <cctype>

#include "platform/rtl/Exceptions.h"

namespace soap {

TXSDecimal::TXSDecimal() : FText("0") {}

TXSDecimal::TXSDecimal(std::string_view text) { XSToNative(text); }

bool TXSDecimal::IsDecimalText(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Requiring a digit refuses the empty text and a lone sign or point. "5." and ".5" pass;
    // "1.2.3" fails at its second point.
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isdigit(c)) digits = true;
        else if (c == '.' && !point) point = true;
        else return false;
    }
    return digits;
}

void TXSDecimal::XSToNative(std::string_view text) {
    if (!IsDecimalText(text)) throw rtl::EConvertError("'" + std::string(text) + "' is not a valid decimal value");
    FText.assign(text);
}

const TypeInfo& TXSDecimal::ClassTypeInfo() {
    static const TypeInfo info{
        .Kind = TypeKind::Class, .Name = "TXSDecimal", .UnitName = "soap", .Create = []() -> TRemotable* {
            return new TXSDecimal();
        }};
    return info;
}

}  // namespace soap
