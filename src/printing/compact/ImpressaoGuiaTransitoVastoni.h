#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The Vastoni transit guide: the compact skeleton with its own frame block.
void ImpressaoGuiaTransitoVastoni(TF_CertificadoInspecao*& Form);

}  // namespace printing
