#pragma once
// BR Code payloads (the central bank's EMV QR code for PIX): the dynamic one,
// which points at a payload location URL, and the static one, which carries
// the receiver's PIX key. Both end in field 63, the CRC16-CCITT of the whole
// payload with "6304" included.
#include <string>

#include "platform/rtl/Currency.h"

namespace pix {

// CRC16-CCITT (polynomial 0x1021, start 0xFFFF) of `data`, as four
// upper-case hexadecimal digits.
std::string CalcularCRC16(const std::string& data);

// What both payloads carry. Texts are cut to the manual's widths (name 25,
// city 15 characters) and written as plain ASCII: accents are removed and
// any other character outside ASCII dropped, so that every field's length
// counts characters and bytes alike. A field that would not fit the two
// digits of its length raises ECindraPixException.
struct TCindraPIXQRCodeBase {
    std::string NomeRecebedor;
    std::string CidadeRecebedor;
    std::string CEPRecebedor;          // written only when it holds digits
    int CodigoCategoriaComerciante = 0;  // MCC; 0 writes "0000"
    rtl::Currency Valor;               // written only when not 0
    std::string TxId;                  // "***" when empty

protected:
    std::string Montar(const std::string& contaRecebedor, bool dinamico) const;
};

struct TCindraPIXQRCodeDinamico : TCindraPIXQRCodeBase {
    std::string URL;  // the location; a leading "https://" or "http://" is left out
    std::string AsString() const;
};

struct TCindraPIXQRCodeEstatico : TCindraPIXQRCodeBase {
    std::string ChavePix;
    std::string InfoAdicional;  // cut so that the account field stays within 99 characters
    std::string AsString() const;
};

}  // namespace pix
