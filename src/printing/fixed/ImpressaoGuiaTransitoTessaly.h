#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The guide dated by the company's billing date, the memo with the order's
// observation printed line by line under "OBS:".
void ImpressaoGuiaTransitoTessaly(TF_CertificadoInspecao*& Form);

}  // namespace printing
