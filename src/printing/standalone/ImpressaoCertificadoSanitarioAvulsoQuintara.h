#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The Quintara sanitary certificate of typed items on RDprint1: items from
// line 11, twelve a page, the frame block on lines 24 to 34 of every page.
void ImpressaoCertificadoSanitarioAvulsoQuintara(TF_CertificadoInspecaoAvulsa*& Form);

}  // namespace printing
