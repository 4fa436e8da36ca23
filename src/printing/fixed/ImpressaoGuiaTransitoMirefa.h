#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The guide on RDprint2 of 68 lines: volumes and packing of each row, the
// memo with the order's observation line by line.
void ImpressaoGuiaTransitoMirefa(TF_CertificadoInspecao*& Form);

}  // namespace printing
