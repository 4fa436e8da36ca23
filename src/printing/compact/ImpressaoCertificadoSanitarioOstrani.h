#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The Ostrani sanitary certificate: a compact layout on RDprint1 with the
// frame block on fixed lines and, under CheckBox1, a production and validity
// line below each product.
void ImpressaoCertificadoSanitarioOstrani(TF_CertificadoInspecao*& Form);

}  // namespace printing
