#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The Kelto transit guide: the compact skeleton with its own frame block,
// whatever ModeloGuia holds.
void ImpressaoGuiaTransitoKeltoAlimentos(TF_CertificadoInspecao*& Form);

}  // namespace printing
