#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The Ostrani transit guide: the Ostrani certificate's frame block, rows
// broken one line earlier.
void ImpressaoGuiaTransitoOstrani(TF_CertificadoInspecao*& Form);

}  // namespace printing
