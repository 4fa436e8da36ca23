#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The Vastoni sanitary certificate: a compact layout on RDprint1 whose frame
// block follows the last body line of each page.
void ImpressaoCertificadoSanitarioVastoni(TF_CertificadoInspecao*& Form);

}  // namespace printing
