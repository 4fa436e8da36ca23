/*
 * Stamps a document's kind and number on production lots, and ends a print that has no products
 * with a message and an abort.
 */
#include "printing/MarcaLotes.h"

#include <cstdint>
#include <vector>

#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Exceptions.h"

namespace printing {

std::string TipoDocumento(const TF_CertificadoInspecao& Form) {
    return Form.AdrockRadioGroup1.ItemIndex == 0 ? "G" : "C";
}

void GravaMarcaLotes(db::Query& lotes, const std::string& tipo, int numero, const std::string& marker) {
    db::Query marca;
    marca.SQL.Add("UPDATE " + marker + (marker.empty() ? "" : " ") + "VORLA_PCP.LOTE_ENTRADA");
    marca.SQL.Add("   SET TIPO_DOCUMENTO = :TIPO_DOCUMENTO, NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO");
    marca.SQL.Add(" WHERE ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA");

    // Opened before the select, so the lots are read and updated in one transaction; an exception
    // on the way leaves without reaching Commit.
    db::JoinOrOwnTransaction marcacao(lotes.GetDatabase());
    lotes.Open();
    // The ids are gathered and the select closed before the first update, so no update runs while
    // the cursor is open. An empty select updates nothing.
    std::vector<std::int64_t> ids;
    for (; !lotes.Eof(); lotes.Next()) ids.push_back(lotes.FieldByName("ID_LOTE_ENTRADA").AsInteger());
    lotes.Close();
    for (const auto id : ids) {
        marca.ParamByName("TIPO_DOCUMENTO").AsString = tipo;
        marca.ParamByName("NUMERO_DOCUMENTO").AsInteger = numero;
        marca.ParamByName("ID_LOTE_ENTRADA").AsInteger = id;
        marca.ExecSQL();
    }
    marcacao.Commit();
}

void RecusaSemProdutos() {
    ui::MessageDlg("Não há produtos para imprimir!", ui::mtError, {ui::mbOK});
    throw rtl::EAbort();
}

}  // namespace printing
