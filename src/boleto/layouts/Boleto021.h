#pragma once
// TBoleto021, bank 021's slip layout: the default layout with the bank's
// logo fixed in every part and no bank-name labels, no PIX QR image, and the
// ASBACE key on a line under shortened instruction memos.
#include "boleto/layouts/RelatorioBoleto.h"

namespace boleto {

class TBoleto021 : public TRelatorioBoleto {
public:
    TBoleto021();
};

}  // namespace boleto
