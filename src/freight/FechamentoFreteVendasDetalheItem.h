#pragma once
// "Detalhe Despesas": one expense entry of a romaneio or of a carrier trip,
// entered, changed or viewed. It edits the current row of its owner's entry
// list through the owner's data source; the owner sets its MainTable and its
// editability before each showing, and decides on storing (the checks before
// post are the owner's). The dialog looks up and fills the entry's
// descriptions and fits the value fields to the expense type. One class for
// both owners: a romaneio's dialog looks only at active suppliers and tells
// when the entry's supplier is not one, and its handlers follow p_OrigemM; a
// trip's looks at every supplier and its handlers follow the trip's state.
#include <functional>

#include "frame/detail/DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"

namespace freight {

class TF_FechamentoFreteVendasDetalheItem : public frame::TF_DetailGrid5 {
public:
    enum class Dono { Romaneio, Viagem };

    // `itens` is the owner's DS_Item_Lancamento_Despesa.
    TF_FechamentoFreteVendasDetalheItem(ui::Component* owner, db::DataSource* itens, Dono dono = Dono::Romaneio);

    // Romaneio dialog: the handlers look up and fill (a new entry, or a
    // manual entry of open freight); off while an entry is only viewed.
    bool p_OrigemM = false;
    // Trip dialog: whether the trip is open (the trip detail's p_fechado false).
    std::function<bool()> ViagemAberta;

    ui::DBEdit* DBEdit2;  // expense code
    ui::SpeedButton* b_Despesa;
    ui::DBText* DBText2;
    ui::DBEdit* DBEdit9;  // group
    ui::SpeedButton* b_Grupo;
    ui::DBText* DBText3;
    ui::DBDateEdit* DBDateEdit1;
    ui::DBEdit* DBEdit5;  // quantity
    ui::DBEdit* DBEdit6;  // value (the entry's total)
    ui::DBEdit* DBEdit8;  // supplier
    ui::SpeedButton* b_Fornecedor;
    ui::DBText* DBText1;
    ui::DBMemo* DBMemo1;
    ui::GroupBox* gbUsuarios;
    ui::DBText* DBTextUsuarioCriacao;
    ui::DBText* DBTextDataCriacao;
    ui::DBText* DBTextUsuarioVisto;
    ui::DBText* DBTextDataVisto;
    ui::DBText* DBTextUsuarioAprovacao;
    ui::DBText* DBTextDataAprovacao;

    db::Query* Q_Usuarios;
    db::DataSource* DS_Usuarios;

    void FormShow();
    void b_DespesaClick();
    void b_GrupoClick();
    void b_FornecedorClick();
    void DBEdit2KeyDown(int& Key, ui::ShiftState Shift);
    void DBEdit9KeyDown(int& Key, ui::ShiftState Shift);
    void DBEdit8KeyDown(int& Key, ui::ShiftState Shift);
    void DBEdit2Exit();
    void DBEdit9Exit();
    void DBEdit8Exit();

private:
    // Whether the field handlers look up and fill.
    bool Ativo() const;
    db::DataSet& Item() const;
    // A value edit the type asks for (window colour) or not (emptied,
    // disabled, menu colour).
    void Solicita(ui::DBEdit* edit, const char* campo, bool solicitado);
    static void Pesquisa(ui::SpeedButton* botao, int& Key);

    Dono dono_;
    db::DataSource* itens_;
};

}  // namespace freight
