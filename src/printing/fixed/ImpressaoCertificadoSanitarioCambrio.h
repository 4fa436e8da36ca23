#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The certificate on RDprint1 of 44 lines of 94 columns, dated by the issue
// date typed or the company's billing date.
void ImpressaoCertificadoSanitarioCambrio(TF_CertificadoInspecao*& Form);

}  // namespace printing
