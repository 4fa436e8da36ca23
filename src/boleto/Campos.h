#pragma once
// Field helpers of the boleto engine: every text that enters a barcode, a
// check digit or a bank file goes through AjustarCampo first.
#include <string>
#include <string_view>

namespace boleto {

// Upper-cases, trims, replaces every character outside the bank files' safe
// set (accented capitals by their plain letter, anything else by a blank) and
// fits the text to `largura` characters. Right-aligned texts that are too long
// keep their last characters; left-aligned ones their first. A fill that is not
// a digit or an ASCII letter is a blank. The result is always ASCII.
std::string AjustarCampo(std::string_view texto, int largura, bool alinharEsquerda, char preenchimento);

// Formats `valor` with an edit mask ("#####\-##;0; ", "!00\.000\.000\/0000\-00;0; "...).
std::string AplicarMascara(std::string_view mascara, std::string_view valor);

// Drops everything before the first "-" or digit 1 to 9.
std::string RemoverZerosEsquerda(std::string_view texto);

}  // namespace boleto
