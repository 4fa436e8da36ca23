#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The certificate of the composition, every invoice on pages of its own with
// its observation block.
void ImpressaoCertificadoSanitarioQuintara(TF_CertificadoInspecao*& Form);
// The guide of the orders selected in the orders grid.
void ImpressaoGuiaTransitoQuintara(TF_CertificadoInspecao*& Form);

}  // namespace printing
