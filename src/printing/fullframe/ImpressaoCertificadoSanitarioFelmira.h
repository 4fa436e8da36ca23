#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The Felmira sanitary certificate: a full-frame layout on RDprint1 that
// sizes the printer's page itself (57 lines of 155 columns) once the order
// has products, and leaves it so.
void ImpressaoCertificadoSanitarioFelmira(TF_CertificadoInspecao*& Form);

}  // namespace printing
