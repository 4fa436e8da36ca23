#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The guides of Vandrel and of its plant in Para: typed parties, the
// invoices' issue date, the memo with the order's observation justified line
// by line under "OBS:".
void ImpressaoGuiaTransitoVandrel(TF_CertificadoInspecao*& Form);
void ImpressaoGuiaTransitoVandrelPara(TF_CertificadoInspecao*& Form);

}  // namespace printing
