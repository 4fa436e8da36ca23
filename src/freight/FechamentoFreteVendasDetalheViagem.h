#pragma once
// The detail of one carrier trip of the freight-closing list: a freight
// booked against a carrier without a load list. It edits the trip's data,
// lists its expense entries with their totals by kind and approval state,
// takes, changes and deletes entries through the trip's entry dialog, and
// closes or reopens the trip's freight through the romaneio package. It
// works on the list's current row: the list's Q_Romaneio is its MainTable
// and the trip panel's controls show the list's DS_Romaneio. Made once by
// the list and shown again for every trip, new ones included.
#include <functional>
#include <string>

#include "frame/detail/DetailGrid5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

namespace freight {

class TF_FechamentoFreteVendas;
class TF_FechamentoFreteVendasDetalheItem;

class TF_FechamentoFreteVendasDetalheViagem : public frame::TF_DetailGrid5 {
public:
    explicit TF_FechamentoFreteVendasDetalheViagem(TF_FechamentoFreteVendas* lista);
    ~TF_FechamentoFreteVendasDetalheViagem() override;

    // State of the shown trip (the opener and the closing steps set it).
    bool p_fechado = false;  // closed: read-only, the exit handlers change nothing
    bool p_fechou = false;   // closed: b_FecharFrete reopens
    // Written by the reopening dialog when it is confirmed for a trip.
    std::string Justificativa;

    // Tool bar.
    QWidget* ToolButton1;
    ui::SpeedButton* b_OK;  // "&Grava": saves and closes; for a new trip only
    QWidget* ToolButton2;
    ui::SpeedButton* b_FecharFrete;

    // Trip panel.
    ui::GroupBox* pnViagem;
    ui::DBDateEdit* AdrockDBDateTimeEdit1;  // "Data"
    ui::DBEdit* DBEdit5;                    // carrier
    ui::SpeedButton* b_Transportadora;
    ui::DBText* DBText1;
    ui::DBEdit* DBEdit1;  // vehicle
    ui::SpeedButton* b_veiculo;
    ui::DBText* DBText6;
    ui::DBText* txtPlaca;
    ui::DBEdit* DBEdit2;  // driver
    ui::SpeedButton* b_motorista;
    ui::DBText* DBText7;
    ui::DBEdit* DBEdit7;  // trip category
    ui::SpeedButton* b_Categoria;
    ui::DBText* DBText2;
    ui::DBEdit* DBEdit3;  // KM_INICIAL
    ui::DBEdit* DBEdit4;  // KM_FINAL
    ui::DBText* DBText5;  // KM_RODADOS
    ui::DBDateEdit* DBDateEdit1;
    ui::DBTimeEdit* AdrockDBDateTimeEdit3;
    ui::DBDateEdit* DBDateEdit3;
    ui::DBTimeEdit* AdrockDBDateTimeEdit4;
    ui::DBEdit* DBEdit8;  // voucher
    ui::DBEdit* DBEdit9;  // weight
    ui::GroupBox* gbObservacoes;
    ui::DBMemo* DBMemo1;

    // Entry totals ("Situação Lançamentos"), by state and kind.
    ui::GroupBox* gbSituacaoLancamentos;
    ui::DBText* DBT_PendenteCredito;
    ui::DBText* DBT_PendenteDebito;
    ui::DBText* DBT_PendenteDemons;
    ui::DBText* DBT_AprovadoCredito;
    ui::DBText* DBT_AprovadoDebito;
    ui::DBText* DBT_AprovadoDemons;
    ui::DBText* DBT_ReprovadoCredito;
    ui::DBText* DBT_ReprovadoDebito;
    ui::DBText* DBT_ReprovadoDemons;
    ui::DBText* DBT_TotalCredito;
    ui::DBText* DBT_TotalDebito;
    ui::DBText* DBT_TotalDemons;

    // Entries ("Lançamentos").
    ui::GroupBox* gbLancamentos;
    ui::DBGrid* DBGrid2;
    ui::SpeedButton* b_adiciona;
    ui::SpeedButton* b_modifica;
    ui::SpeedButton* b_exclui;
    ui::DBText* DBT_ValorBruto;    // "Total Crédito"
    ui::DBText* DBT_ValorDespesa;  // "Total Débito"
    ui::DBText* DBT_ValorLiquido;  // "Valor Líquido"

    db::Query* Q_VerificaLancamento;  // the trip's expense header
    db::Query* Q_Item_Lancamento_Despesa;
    db::UpdateSql* Upd_Item_Lancamento_Despesa;
    db::DataSource* DS_Item_Lancamento_Despesa;
    db::Query* Q_Valores;
    db::DataSource* DS_Valores;
    // The entry dialog of trips, made with the form.
    TF_FechamentoFreteVendasDetalheItem* F_FechamentoFreteVendasDetalheViagemItem = nullptr;

    void FormCreate();
    void FormDestroy();
    void FormShow();
    void FormClose(ui::CloseAction& Action);

    void b_veiculoClick();
    void b_motoristaClick();
    void b_TransportadoraClick();
    void b_CategoriaClick();
    void DBEdit1KeyDown(int& Key, ui::ShiftState Shift);
    void DBEdit2KeyDown(int& Key, ui::ShiftState Shift);
    void DBEdit5KeyDown(int& Key, ui::ShiftState Shift);
    void DBEdit7KeyDown(int& Key, ui::ShiftState Shift);
    void DBEdit1Exit();
    void DBEdit2Exit();
    void DBEdit5Exit();
    void DBEdit7Exit();
    void DBEdit3Exit();
    void DBEdit4Exit();

    void Q_VerificaLancamentoBeforeOpen(db::DataSet& DataSet);
    void Q_Item_Lancamento_DespesaBeforeOpen(db::DataSet& DataSet);
    void Q_ValoresBeforeOpen(db::DataSet& DataSet);
    void Q_Item_Lancamento_DespesaAfterOpen(db::DataSet& DataSet);
    void Q_ValoresAfterOpen(db::DataSet& DataSet);
    void Q_Item_Lancamento_DespesaAfterInsert(db::DataSet& DataSet);
    void Q_Item_Lancamento_DespesaBeforePost(db::DataSet& DataSet);
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void DBGrid2DblClick();

    void b_FecharFreteClick();

    // The list's current row: the trip.
    db::Query& Viagem() const;

private:
    void BuildViagemPanel(QWidget* parent);
    void BuildLancamentos(QWidget* parent);
    void SetStatements();

    bool Editando() const;
    bool TemLancamento() const;
    // Whether the trip's data can be changed here: open, and the update
    // right or a new trip.
    bool Alteravel() const;
    // The time editors, which the read-only state leaves alone, follow it.
    void HabilitaHoras();
    // A new trip has just been stored and stays shown: without the update
    // right it is only looked at from now on, as when opened stored.
    void ViagemGravada();
    // The key of the trip's header as the header query read it; null without one.
    void BindHeader(db::Query& q, const char* param);
    // A lookup whose chosen code goes to the trip's field, then the code
    // edit's exit handler runs.
    void Pesquisa(ui::DBEdit* edit, const std::string& sql, const char* campo,
                  void (TF_FechamentoFreteVendasDetalheViagem::*saida)());
    // A trip without expense header gets one before its first entry.
    void InsereCabecalhoViagem();
    void FecharFrete();
    void DesfazFechamento();
    // The trip's edits written in one transaction with a closing or
    // reopening block, which commits them both.
    void EscreveComBloco(const std::function<void()>& bloco);
    // The entry buttons and the closing, each when it can act.
    void HabilitaLancamentos();

    TF_FechamentoFreteVendas* lista_;
};

}  // namespace freight
