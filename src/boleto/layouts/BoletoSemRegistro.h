#pragma once
// TBoletoSemRegistro, the slip of collection without registration (bank 399
// with CobrancaRegistrada 0): the default layout's four parts in the older
// words ("Cedente", "Sacado"), an instalment box beside the due date, the
// receipt titled "CNR - COBRANÇA NÃO REGISTRADA" with two lines of the
// assignor's address, and two logos per part over the bank-name label.
#include "boleto/layouts/RelatorioBoleto.h"

namespace boleto {

class TBoletoSemRegistro : public TRelatorioBoleto {
public:
    TBoletoSemRegistro();
};

}  // namespace boleto
