#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The Gualtro transit guide: rows from line 11, the memo line by line, the
// form's Gualtro frame block or its reduced one as the company's print
// settings say.
void ImpressaoGuiaTransitoGualtro(TF_CertificadoInspecao*& Form);

}  // namespace printing
