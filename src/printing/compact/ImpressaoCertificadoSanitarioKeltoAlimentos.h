#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The Kelto sanitary certificate: a compact layout whose frame block follows
// the body, the consignee cut to 34 characters.
void ImpressaoCertificadoSanitarioKeltoAlimentos(TF_CertificadoInspecao*& Form);

}  // namespace printing
