#pragma once
// The "Relatório de Fretes" of one carrier's closing e-mail: its statement
// (the approved expenses of the reported load lists and trips, summed by
// expense type, with per-carrier totals) and its bands (A4 landscape, each
// carrier on a new page, grouped by plate).
#include <string>

#include "platform/report/Report.h"

namespace freight {

// The report's statement. Parameters: CHAVE (the key of the load lists),
// CHAVE_VIAGEM (the key of the trips), SEQUENCIAL_ROMANEIO (0: every load list
// of the key), TRANSPORTADORA, EMPRESA.
const std::string& SqlFechamentoFrete();

// Lays the report out on r, whose data pipeline holds the statement's rows.
// The user's label is the item "ppLbl_USUARIO".
void MontaRelatorioFechamentoFrete(report::Report& r);

}  // namespace freight
