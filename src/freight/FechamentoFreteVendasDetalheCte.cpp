// The CT-e of the romaneio linked and unlinked by hand: the link dialog
// offers the carrier's CT-e not yet linked; only a manual link is removed.
#include <exception>

#include "freight/FechamentoFreteVendas.h"
#include "freight/FechamentoFreteVendasDetalhe.h"
#include "freight/FechamentoFreteVendasDetalheItemCTE.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Exceptions.h"

namespace freight {

void TF_FechamentoFreteVendasDetalhe::SpB_AdicionarCTEClick() {
    // The list is read again afterwards, also after an error.
    std::exception_ptr falha;
    try {
        VinculaCtes();
    } catch (...) {
        // Catches everything, EAbort included, and holds it so that a dialog left by an exception
        // still gets the list reread below.
        falha = std::current_exception();
    }
    Qr_Item_Lancamento_Cte->Close();
    Qr_Item_Lancamento_Cte->Open();
    // Rethrown as the same exception object, so its type survives: an EAbort stays an EAbort for
    // whoever handles it.
    if (falha) std::rethrow_exception(falha);
}

// Fills the dialog's own query from the current romaneio and opens it before the dialog is shown.
// The result of ShowModal is not looked at, because the caller rereads the linked list however the
// dialog was closed.
void TF_FechamentoFreteVendasDetalhe::VinculaCtes() {
    TF_FechamentoFreteVendasDetalheItemCTE F_FechamentoFreteVendasDetalheItemCTE(this);
    db::Query& oferta = *F_FechamentoFreteVendasDetalheItemCTE.Qr_NotaCteRomaneio;
    const db::Query& r = Romaneio();
    oferta.Close();
    oferta.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat = r.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    oferta.ParamByName("CODIGO_FORNECEDOR").AsFloat = r.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat();
    const db::Field& categoria = Qr_Parametros->FieldByName("CATEGORIA_ENTRADA_FRETE");
    // A missing category is bound as null; going through AsFloat would bind it as the number 0, a
    // different value to the query.
    if (categoria.IsNull()) oferta.ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA").Clear();
    else oferta.ParamByName("SEQUENCIAL_CATEGORIA_ENTRADA").AsFloat = categoria.AsFloat();
    // Without an outgoing invoice the romaneio has no such date and nothing is offered.
    const db::Field& emissao = r.FieldByName("DATA_EMISSAO_NOTA_SAIDA");
    if (emissao.IsNull()) oferta.ParamByName("DATA_EMISSAO").Clear();
    else oferta.ParamByName("DATA_EMISSAO").AsDateTime = emissao.AsDateTime();
    oferta.Open();
    F_FechamentoFreteVendasDetalheItemCTE.ShowModal();
}

// Answering anything but yes raises EAbort, so neither the delete nor the reread happens.
void TF_FechamentoFreteVendasDetalhe::SpB_RemoverCTEClick() {
    if (ui::MessageDlg("Deseja remover o vínculo do Romaneio com o CTe ?", ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        throw rtl::EAbort();
    RemoverVinculoCte();
    Qr_Item_Lancamento_Cte->Close();
    Qr_Item_Lancamento_Cte->Open();
    // Comes after the reopening, since the row that was current may just have been removed.
    HabilitaRemoverCte();
}

// Acts on the current row of the linked CT-e list, paired with the romaneio's key, so that list
// must be open and standing on the link to remove. A check that can refuse runs first, then the
// delete.
void TF_FechamentoFreteVendasDetalhe::RemoverVinculoCte() {
    db::Query q("Data_Base");
    q.SQL.Add("select nota_saida_relacionada");
    q.SQL.Add("  from vorla_mat.nota_entrada_documentos");
    q.SQL.Add(" where nota_saida_relacionada is not null");
    q.SQL.Add("   and sequencial_nota_entrada = :sequencial_nota_entrada");
    q.SQL.Add("   and sequencial_romaneio     = :sequencial_romaneio");
    q.ParamByName("sequencial_nota_entrada").AsFloat =
        Qr_Item_Lancamento_Cte->FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat();
    q.ParamByName("sequencial_romaneio").AsFloat = Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    q.Open();
    // One row carrying an outgoing invoice is enough to refuse; the EAbort also skips the caller's
    // reread, as nothing has changed.
    if (!q.IsEmpty()) {
        ui::MessageDlg("Atenção! Somente é permitido excluir o vínculo manual de CT-e´s.", ui::mtError, {ui::mbOK});
        throw rtl::EAbort();
    }
    q.Close();
    q.SQL.Clear();
    q.SQL.Add("delete vorla_mat.nota_entrada_documentos");
    // The delete carries its own conditions besides the check above: a link without an outgoing
    // invoice whose origem is not 'M' passes that check, yet is not matched here and stays.
    q.SQL.Add(" where origem                 = 'M'");
    q.SQL.Add("   and nota_saida_relacionada is null");
    q.SQL.Add("   and sequencial_nota_entrada = :sequencial_nota_entrada");
    q.SQL.Add("   and sequencial_romaneio     = :sequencial_romaneio");
    q.ExecSQL();
}

}  // namespace freight
