/*
 * Declares the entry point that prints this certificate from a form.
 */
#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

void ImpressaoCertificadoSanitarioLorvena(TF_CertificadoInspecao*& Form);

}  // namespace printing
