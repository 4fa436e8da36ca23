#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The Harlisk transit guide: geometry and frame block chosen by the form's
// ModeloGuia.
void ImpressaoGuiaTransitoHarlisk(TF_CertificadoInspecao*& Form);

}  // namespace printing
