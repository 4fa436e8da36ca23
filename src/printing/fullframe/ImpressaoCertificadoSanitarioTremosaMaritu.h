#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The sanitary certificate of the Tremosa plant at Maritu: a full-frame
// layout on RDprint1 (body lines 20 to 35, frame block on lines 38 to 53)
// with a cut consignee, a two-digit year and "XXXXXX" for a seal time of 0.
void ImpressaoCertificadoSanitarioTremosaMaritu(TF_CertificadoInspecao*& Form);

}  // namespace printing
