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

// Text as the payloads write names and cities: accents removed, any other
// character outside printable ASCII dropped, blanks around trimmed, so that
// every field's length counts characters and bytes alike.
std::string TextoPlanoBRCode(const std::string& texto);

// What both payloads carry. Name and city are written in plain letters
// (TextoPlanoBRCode) and cut to the manual's widths (25 and 15 characters).
// AsString never gives a payload a payer's bank would refuse: whatever breaks
// the rules (no name or city in plain letters, an amount not above zero or
// over 13 characters, a postal code over 8 digits, an empty or unreadable
// URL, a static transaction id other than 1 to 25 letters and digits, a field
// over 99 characters) is raised as one ECindraPixException, a line each.
struct TCindraPIXQRCodeBase {
    std::string NomeRecebedor;
    std::string CidadeRecebedor;
    std::string CEPRecebedor;            // its digits; written only when there are any
    int CodigoCategoriaComerciante = 0;  // MCC; 0 writes "0000"
    rtl::Currency Valor;                 // written only when not 0

protected:
    std::string Montar(const std::string& contaRecebedor, bool dinamico, const std::string& txid,
                       std::string erros) const;
};

// A dynamic payload: the location URL, written as given without its
// "https://". Field 62-05 is always "***": the charge's transaction id
// stays in the location, so a charge's payload is the same at every print.
struct TCindraPIXQRCodeDinamico : TCindraPIXQRCodeBase {
    std::string URL;
    std::string AsString() const;
};

struct TCindraPIXQRCodeEstatico : TCindraPIXQRCodeBase {
    std::string ChavePix;
    std::string InfoAdicional;  // cut so that the account field stays within 99 characters
    std::string TxId;           // up to 25 letters and digits; "***" when empty
    std::string AsString() const;
};

}  // namespace pix
