#pragma once
// The freight-closing list: for one company and one period, the load lists
// whose freight the company pays and the carrier trips, pending or closed.
// Its query Q_Romaneio is the hub of the freight screens: the details bind to
// its data source and read its current row through F_FechamentoFreteVendas.
#include <string>
#include <vector>

#include "frame/baseforms/BaseForms5.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

namespace freight {

class TF_FechamentoFreteVendasDetalhe;
class TF_FechamentoFreteVendasDetalheViagem;

class TF_FechamentoFreteVendas : public frame::TF_Consult_Form5 {
public:
    explicit TF_FechamentoFreteVendas(ui::Component* owner = nullptr);
    ~TF_FechamentoFreteVendas() override;

    // Filter panel.
    ui::DBLookupComboBox* DBLookupComboBox2;
    ui::Edit* edtTransportadora;
    ui::SpeedButton* b_Transportadora;
    ui::Label* lbl_Transportadora;
    ui::DateEdit* AdrockDateTimeEdit1;
    ui::DateEdit* AdrockDateTimeEdit2;
    ui::CheckBox* CheckBox1;  // "Pendentes"
    ui::CheckBox* CheckBox3;  // "Fechados"

    // Tool bar (B_Localiza and b_detalhe come from the base form). The names
    // B_Localiza and b_Novo carry each other's captions: the caption says
    // what the button does.
    ui::SpeedButton* b_Novo;
    ui::SpeedButton* b_Exclui;
    ui::SpeedButton* B_Historico;
    ui::SpeedButton* B_EnviarFechamento;
    ui::MenuItem* Novo1;
    ui::MenuItem* Detalhes1;
    ui::MenuItem* Localiza1;
    ui::MenuItem* Exlui1;
    ui::MenuItem* Histrico1;
    ui::MenuItem* EnviarFechamento1;

    // Bottom panel.
    ui::SpeedButton* b_SelecionarTodos;
    ui::SpeedButton* b_DesmarcarTodos;
    ui::SpeedButton* b_InverterSelecao;
    ui::SpeedButton* btnExportaExcel;

    ui::Grid* grdRomaneio;
    ui::GridColumn* grdRomaneioDBSITUACAO_APROVACAO;
    ui::GridColumn* grdRomaneioDBRomaneio;
    ui::GridColumn* grdRomaneioDBRomaneioMestre;
    ui::GridColumn* grdRomaneioDBTransbordo;
    ui::GridColumn* grdRomaneioDBData;
    ui::GridColumn* grdRomaneioDBDataSaida;
    ui::GridColumn* grdRomaneioDBTransportadora;
    ui::GridColumn* grdRomaneioDBRazaoSocial;
    ui::GridColumn* grdRomaneioDBValorFrete;
    ui::GridColumn* grdRomaneioDBDataFechamentoFrete;
    ui::GridColumn* grdRomaneioDBTableView1SELECIONADO;

    db::Query* Q_Empresa;
    db::DataSource* DS_Empresa;
    db::Query* Q_Romaneio;  // load lists and carrier trips of the period
    db::DataSource* DS_Romaneio;
    db::UpdateSql* Upd_Romaneio;
    db::Query* sql_altera;  // holds the trip's modify statement
    db::Query* Q_HistoricoFechamento;

    // The romaneio detail.
    TF_FechamentoFreteVendasDetalhe* F_FechamentoFreteVendasDetalhe = nullptr;
    // The trip detail; it also deletes trips.
    TF_FechamentoFreteVendasDetalheViagem* F_FechamentoFreteVendasDetalheViagem = nullptr;

    // Whether the load list has at least one exit invoice.
    bool VerificaHabilitaDataRetorno(double Sequencial_Romaneio);

    void FormCreate();
    void FormDestroy();
    void FormShow();
    void b_NovoClick();
    void CheckBox1Click();
    void CheckBox3Click();
    void DBLookupComboBox2CloseUp();
    void B_LocalizaClick();
    void b_detalheClick();
    void grdRomaneioDBTableView1DblClick();
    void b_ExcluiClick();
    void B_HistoricoClick();
    void B_EnviarFechamentoClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void btnExportaExcelClick();
    void edtTransportadoraKeyDown(int& Key, ui::ShiftState Shift);
    void edtTransportadoraExit();
    void b_TransportadoraClick();
    void Q_RomaneioAfterOpen(db::DataSet& DataSet);
    void Q_RomaneioAfterScroll(db::DataSet& DataSet);
    void Q_RomaneioAfterInsert(db::DataSet& DataSet);
    void Q_RomaneioBeforePost(db::DataSet& DataSet);
    void grdRomaneioDBTableView1CustomDrawCell(int row, const ui::GridColumn& column, ui::CellStyle& style);

private:
    void MarcarRomaneios(int Modo);
    // A trip's row is stored only with its date and a carrier there is;
    // refuses with a message naming the field, the focus on it.
    void VerificaChavesDaViagem(db::DataSet& DataSet);
    // The trip detail of the current row, open or closed.
    void DetalheViagem();
    // The e-mail button's work between clearing the keys and clearing them again.
    void EnviarFechamento();
    // Whether a cached change of a row is more than its tick.
    bool AlteracaoDaLinha(const std::vector<db::SqlValue>& values, const std::vector<db::SqlValue>& original) const;
    void BuildFilterPanel(QWidget* panel);
    void BuildGrid(QWidget* parent);
    void BuildBottomPanel(QWidget* panel);
    void SetStatements();

    // The romaneio modify statement, as the update object had it at creation,
    // put back when a romaneio's detail opens.
    std::string modifySqlRomaneio_;
    std::string situacao_ = "P";
};

// The most recently created list form; the detail forms reach the list's
// current row through it.
extern TF_FechamentoFreteVendas* F_FechamentoFreteVendas;

}  // namespace freight
