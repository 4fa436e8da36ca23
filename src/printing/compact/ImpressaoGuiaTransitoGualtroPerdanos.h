#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The Gualtro transit guide of the Perdanos plant: Gualtro's body further
// left, the parties and issue date typed on the form or of the first row,
// and a frame block of its own on fixed lines.
void ImpressaoGuiaTransitoGualtroPerdanos(TF_CertificadoInspecao*& Form);

}  // namespace printing
