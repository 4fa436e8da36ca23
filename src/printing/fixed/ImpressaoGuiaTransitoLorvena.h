#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The guide of the whole print's composition, the observation at the foot of
// every full page and filling the last page's body.
void ImpressaoGuiaTransitoLorvena(TF_CertificadoInspecao*& Form);

}  // namespace printing
