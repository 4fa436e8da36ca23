#pragma once
// What the layouts that mark production lots share: the document kind, the
// marking itself and the refusal of a print without products.
#include <string>

#include "printing/CertificadoInspecao.h"

namespace db {
class Query;
}

namespace printing {

// "G" when the form's radio group chooses the transit guide, "C" otherwise.
std::string TipoDocumento(const TF_CertificadoInspecao& Form);

// Opens the select of lots (column ID_LOTE_ENTRADA, parameters bound by the
// caller) and writes the document kind and number into each lot it returns,
// one update per lot: the loop the server would run. All in one transaction,
// which joins the caller's: all lots or none. marker is the change-request
// comment the update carries, if any.
void GravaMarcaLotes(db::Query& lotes, const std::string& tipo, int numero, const std::string& marker = "");

// The orders have no invoiced product: "Não há produtos para imprimir!", then
// the silent abort.
[[noreturn]] void RecusaSemProdutos();

}  // namespace printing
