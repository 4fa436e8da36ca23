#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The Tremosa sanitary certificate: a full-frame layout on RDprint1 whose
// year stands at column 150.
void ImpressaoCertificadoSanitarioTremosa(TF_CertificadoInspecao*& Form);

}  // namespace printing
