#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The certificate of Vandrel on RDprint1 and that of its plant in Para on
// RDprint2: typed parties after the plant's registration, the invoices' issue
// date, the temperature on a line of its own below the observation.
void ImpressaoCertificadoSanitarioVandrel(TF_CertificadoInspecao*& Form);
void ImpressaoCertificadoSanitarioVandrelPara(TF_CertificadoInspecao*& Form);

}  // namespace printing
