#pragma once
// What the romaneio and the trip details share of their expense entries: the
// statements that write an entry (ORIGEM, SITUACAO_APROVACAO and
// COMPLEMENTO_CTE are the database's), the totals by kind and approval
// state, and the checks before an entry is stored.
#include <string>

#include "platform/db/DataSet.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"

namespace freight {

class TF_FechamentoFreteVendasDetalheItem;

// The entries' query keeps its changes until they are applied, and applies
// them through `gravacao` with the statements that insert, change and
// delete an entry.
void GravaLancamentosPor(db::Query& itens, db::UpdateSql& gravacao);

// Reads the entries and their totals again, so that both show the last
// change.
void ReabreLancamentos(db::Query& itens, db::Query& valores);

// The fifteen totals of the entries that `entradas` selects: the lines after
// "FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA I JOIN VORLA_FRO.TIPO_DESPESA T",
// further joins and the WHERE clause.
std::string ValoresLancamentos(const std::string& entradas);

// Before an entry is stored: the unit value derived from the total and the
// quantity; the expense type (manual entries allowed), the group and the
// supplier checked, and the observation the type may require. A refusal is
// an error message, the focus on the dialog's control to mend, the silent
// abort.
void VerificaLancamento(db::DataSet& DataSet, TF_FechamentoFreteVendasDetalheItem& item);

}  // namespace freight
