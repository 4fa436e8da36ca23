#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The Tremosa plant at Corandi: its sanitary certificate and its transit
// guide, full-frame layouts on RDprint1 with one page geometry (body lines 17
// to 28, frame block on lines 29 to 47).
void ImpressaoCertificadoSanitarioTremosaCorandi(TF_CertificadoInspecao*& Form);
void ImpressaoGuiaTransitoTremosaCorandi(TF_CertificadoInspecao*& Form);

}  // namespace printing
