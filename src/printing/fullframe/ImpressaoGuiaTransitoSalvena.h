#pragma once
#include "printing/CertificadoInspecao.h"

namespace printing {

// The Salvena transit guide: a full-frame layout on RDprint1 whose texts
// stand seven columns left of their table columns, with observation chunks
// of 131 characters. It sizes the printer's page itself (48 lines of 136
// columns) before anything else, and leaves it so; it marks the first row's
// lots once.
void ImpressaoGuiaTransitoSalvena(TF_CertificadoInspecao*& Form);

}  // namespace printing
