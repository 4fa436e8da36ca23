#pragma once
// Check-digit routines and the due-date factor of the FEBRABAN barcode. Each
// routine reads its text digit by digit; a character that is not a digit raises
// rtl::EConvertError.
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"

namespace boleto {

// Days from 1997-10-07, or 1000 plus the days from 2025-02-22 once the factor
// has started again; decimal text without leading zeros.
std::string CalcularFatorVencimento(rtl::TDateTime data);

// Weights 2, 1, 2, 1... from the right, digits of each product added up.
std::string CalcularModulo10(std::string_view texto);
// Weights 2 up to `pesoMaximo` from the right. With `resto` the remainder
// (0 to 10); otherwise 11 minus it, 0 when the remainder is 0 or 1.
std::string CalcularModulo11(std::string_view texto, int pesoMaximo = 9, bool resto = false);
std::string CalcularModulo11Peso9(std::string_view texto);
// As CalcularModulo11, but remainder 0 gives 1 and remainder 1 gives 0.
std::string CalcularModulo11Variante(std::string_view texto, int pesoMaximo = 9, bool resto = false);
// Weights 0, 1, 9, 7, 3, 1, 9, 7, 3... from the left; the sum mod 10. At most 21 digits.
std::string CalcularModulo10Ponderado(std::string_view texto);

// Value of the digit at byte `i`; raises rtl::EConvertError on anything else.
int DigitoEm(std::string_view texto, std::size_t i);

// The same routines as numbers, for the hot paths of the bank classes.
int Modulo10(std::string_view texto);
int Modulo11Soma(std::string_view texto, int pesoMaximo);   // the weighted sum itself
int Modulo11(std::string_view texto, int pesoMaximo = 9);   // 11 - r, 0 when r is 0 or 1
int Modulo11Resto(std::string_view texto, int pesoMaximo);  // r

}  // namespace boleto
