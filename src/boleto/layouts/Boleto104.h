#pragma once
// TBoleto104, bank 104's slip layout: the default layout's parts and names,
// with the bank's logo in every part, no CIP box and no PIX QR image, moved
// columns, its own captions and its customer-service lines on the receipt.
#include "boleto/layouts/RelatorioBoleto.h"

namespace boleto {

class TBoleto104 : public TRelatorioBoleto {
public:
    TBoleto104();
};

}  // namespace boleto
