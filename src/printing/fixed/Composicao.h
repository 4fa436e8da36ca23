#pragma once
// The composition statement: the report rows of the printed orders with
// every product broken down into the parts of its certificate composition
// (a product without composition gives one row), read by the layouts that
// replace the host's report statement.
#include <string>
#include <vector>

namespace printing {
class FormDataSet;
}

namespace printing::fixed {

enum class FormaComposicao {
    PorNota,               // one row per invoice, product and part, by invoice and product code
    PorNotaComObservacao,  // the same with the order's OBSERVACAO_CERTIFICADO and QTDE_ITEM_NOTA
    ImpressaoInteira,      // not split by invoice: NOTAS is the print's invoice range
};

// The statement line by line.
std::vector<std::string> ComposicaoCertificado(FormaComposicao forma);

// Clears the query's statement, adds the composition statement line by line
// and opens the query.
void AbreComposicao(FormDataSet& relatorio, FormaComposicao forma);

// The whole-print form as one line: closes the query, clears its statement,
// adds the statement and opens the query.
void RecarregaRelatorioComposicao(FormDataSet& relatorio);

}  // namespace printing::fixed
