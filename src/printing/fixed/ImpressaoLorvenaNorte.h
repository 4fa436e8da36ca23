#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The certificate of the orders selected in the orders grid, every product
// broken down into its certificate composition, every invoice on pages of
// its own.
void ImpressaoCertificadoSanitarioLorvenaNorte(TF_CertificadoInspecao*& Form);
// The guide of the host's report, its observation in at most 8 memo lines.
void ImpressaoGuiaTransitoLorvenaNorte(TF_CertificadoInspecao*& Form);

}  // namespace printing
