#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The Ruvenzo transit guide: nine rows a page from line 13, the memo line by
// line, the form's Ruvenzo frame block or its reduced one as the company's
// print settings say.
void ImpressaoGuiaTransitoRuvenzo(TF_CertificadoInspecao*& Form);

}  // namespace printing
