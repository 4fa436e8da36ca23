#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The Ubatem transit guide: one page whatever the rows, the memo extended by
// the first order's certificate observation for the print, the form's
// Ubatem frame block.
void ImpressaoGuiaTransitoUbatem(TF_CertificadoInspecao*& Form);

}  // namespace printing
