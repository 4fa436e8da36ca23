#pragma once
// "Vínculo Manual de CT-e ao Romaneio": the closed freight CT-e of the
// romaneio's carrier that are not linked to the romaneio yet, issued from its
// first outgoing invoice on, offered with a tick each; the ticked ones are
// linked to the romaneio by hand, all of them or none. Made for one use by
// the romaneio detail, which binds and opens the offer before showing it.
#include "frame/baseforms/BaseForms7.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Grid.h"

namespace freight {

class TF_FechamentoFreteVendasDetalheItemCTE : public frame::TCF_Single_Form7 {
public:
    explicit TF_FechamentoFreteVendasDetalheItemCTE(ui::Component* owner);

    ui::SpeedButton* SpB_Vincular;
    ui::Grid* Grd_VinculoManualCte;  // its view: the CT-e offered
    ui::GridColumn* View_VinculoManualCteSELECIONADO;
    ui::SpeedButton* Spb_SelecionarTodos;
    ui::SpeedButton* Spb_DesmarcarTodos;
    ui::SpeedButton* Spb_InverterSelecao;

    // The offer, bound by the caller (:SEQUENCIAL_ROMANEIO, :DATA_EMISSAO,
    // :SEQUENCIAL_CATEGORIA_ENTRADA, :CODIGO_FORNECEDOR); the ticks stay in
    // its cache (its update object writes nothing).
    db::Query* Qr_NotaCteRomaneio;
    db::UpdateSql* UPD_NotaCteRomaneio;
    db::DataSource* DS_NotaCteRomaneio;
    db::Query* Q_InsereNotaEntradaDocumentos;

    void FormShow();
    void Qr_NotaCteRomaneioAfterOpen(db::DataSet& DataSet);
    void Spb_SelecionarTodosClick();
    void Spb_DesmarcarTodosClick();
    void Spb_InverterSelecaoClick();
    void SpB_VincularClick();

private:
    // 0 ticks every record, 1 unticks every record, 2 inverts; each change
    // posted at once.
    void MarcarCtes(int valor, const ui::GridColumn& coluna, ui::Grid& view);
    int ContarCtesSelecionados();
    void VincularCtes();
};

}  // namespace freight
