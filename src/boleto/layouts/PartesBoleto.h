#pragma once
// The four parts of a slip and the boxes that the payer's receipt, the
// registration copy and the compensation part share. Their components carry
// one name each, the part's suffix after a common stem ("txtNossoNumero",
// "txtNossoNumero2", "txtNossoNumero3", "txtNossoNumeroEntrega").
#include "platform/report/Report.h"

#include <string>
#include <string_view>

namespace boleto {

enum class ParteDoBoleto { Entrega, Recibo, Ficha, Compensacao };

// "Entrega", "", "2" or "3".
const char* SufixoDaParte(ParteDoBoleto parte);
// The name of a component in a part: stem and suffix, except for the few
// components the design names otherwise (the CIP box and the mora caption).
std::string NomeNaParte(std::string_view stem, ParteDoBoleto parte);

// Adds the shared boxes, with their captions and rules, at the rows of the
// part (the registration copy's rows are a few pixels higher, the receipt's
// first rows one pixel).
void AdicionarCaixas(report::Band& banda, ParteDoBoleto parte);

}  // namespace boleto
