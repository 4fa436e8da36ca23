#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The Nerolia sanitary certificate: a full-frame layout on RDprint1 that
// prints every text four columns right of its table column (the year from
// column 146 edible, 154 inedible).
void ImpressaoCertificadoSanitarioNerolia(TF_CertificadoInspecao*& Form);

}  // namespace printing
