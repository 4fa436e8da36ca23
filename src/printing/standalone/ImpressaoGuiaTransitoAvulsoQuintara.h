#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The Quintara transit guide of typed items on RDprint1: items from line 12,
// fifteen a page, the frame block with the official stamp and the place on
// lines 27 to 39 of every page.
void ImpressaoGuiaTransitoAvulsoQuintara(TF_CertificadoInspecaoAvulsa*& Form);

}  // namespace printing
