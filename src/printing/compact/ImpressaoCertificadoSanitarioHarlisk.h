#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The Harlisk sanitary certificate: a compact layout whose frame block
// follows the body.
void ImpressaoCertificadoSanitarioHarlisk(TF_CertificadoInspecao*& Form);

}  // namespace printing
