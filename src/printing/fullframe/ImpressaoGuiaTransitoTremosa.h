#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The Tremosa transit guide: a full-frame layout on RDprint1 whose two page
// programs have pages of their own, marking the lots of its first row once.
void ImpressaoGuiaTransitoTremosa(TF_CertificadoInspecao*& Form);

}  // namespace printing
