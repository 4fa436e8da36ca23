#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The Tremosa plant at Ubatem: its sanitary certificate and its transit
// guide, full-frame layouts on RDprint1 with one page geometry (body lines 16
// to 33, frame block on lines 35 to 50).
void ImpressaoCertificadoSanitarioTremosaUbatem(TF_CertificadoInspecao*& Form);
void ImpressaoGuiaTransitoTremosaUbatem(TF_CertificadoInspecao*& Form);

}  // namespace printing
