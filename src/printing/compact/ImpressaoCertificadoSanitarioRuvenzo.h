#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The Ruvenzo sanitary certificate: a compact layout whose frame block is the
// form's ImprimeRodapeCertificadoRuvenzo.
void ImpressaoCertificadoSanitarioRuvenzo(TF_CertificadoInspecao*& Form);

}  // namespace printing
