#pragma once
// The freight detail of one romaneio of the freight-closing list: its
// transport data to edit, the freight price table that applies to it with its
// km and weight bonuses, the totals of its expense entries, the entries
// themselves and its CT-e documents, and its commitment-term document. It
// works on the list's current row: the list's Q_Romaneio is its MainTable and
// the romaneio panel's controls show the list's DS_Romaneio. Made once by the
// list and shown again for every romaneio, so its fields keep their values
// between showings.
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
class TF_FechamentoFreteDetalhesJustificativaVendas;

class TF_FechamentoFreteVendasDetalhe : public frame::TF_DetailGrid5 {
public:
    explicit TF_FechamentoFreteVendasDetalhe(TF_FechamentoFreteVendas* lista);
    ~TF_FechamentoFreteVendasDetalhe() override;

    // State of the shown romaneio (the opener and the closing steps set it).
    bool p_fechado = false;             // closed: read-only, the exit handlers change nothing
    bool p_fechou = false;              // closed: b_FecharFrete reopens
    double Controle = 0;                // SEQUENCIAL_CONTROLE of the expense header, 0 without one
    double Categoria_Lanc_Despesa = 0;  // the header's trip category as last read, 0 when null
    double Categoria_Viagem = 0;        // trip category of the sales parameters
    int nNotas_Impressas = 0;           // authorised invoices of the romaneio's orders
    int nPedidos = 0;                   // orders with something to invoice
    std::string Justificativa;
    int ValidarFretePrevistoRealizado = 0;  // 1: the planned-versus-actual check and the CT-e tab are on
    std::string V_JustificativaFreteRealizado;

    // Tool bar and menu.
    QWidget* Separador_Calculo;
    ui::SpeedButton* b_Calcular;
    ui::SpeedButton* b_FecharFrete;
    ui::MenuItem* Calcular1;
    ui::MenuItem* FecharFrete1;

    // Romaneio panel.
    ui::GroupBox* pnRomaneio;
    ui::DBText* DBText2;
    ui::DBText* DBText3;
    ui::DBText* DBText4;
    ui::DBEdit* edtSetorEntrega;
    ui::SpeedButton* b_setor_entrega;
    ui::DBText* txtSetorEntrega;
    ui::DBEdit* DBEdit1;
    ui::SpeedButton* b_veiculo;
    ui::DBText* DBText6;
    ui::DBText* txtPlaca;
    ui::DBEdit* DBEdit2;
    ui::SpeedButton* b_motorista;
    ui::DBText* DBText7;
    ui::DBEdit* DBEdit6;  // "KM Previsto": always disabled
    ui::DBEdit* DBEdit3;
    ui::DBEdit* DBEdit4;
    ui::DBText* DBText5;
    ui::DBText* DBText8;
    ui::DBTimeEdit* AdrockDBDateTimeEdit3;
    ui::DBDateEdit* DBDateEdit3;
    ui::DBTimeEdit* AdrockDBDateTimeEdit4;
    ui::DBEdit* DBEdit5;
    ui::DBText* DBT_Peso_Romaneio;
    ui::DBText* DBText1;
    ui::Label* lblArquivo;
    ui::SpeedButton* btnAdicionaArquivo;
    ui::SpeedButton* btnExcluiArquivo;
    ui::Label* txtArquivo;
    ui::DBMemo* DBMemo1;

    // Freight table panel.
    ui::Panel* pnTabela;
    ui::DBText* DBText21;  // "Tabela"
    ui::DBText* DBText22;  // "Tipo Frota"
    ui::DBText* DBT_CapacidadeCarga;
    ui::DBText* DBT_CapacidadeKg;
    ui::DBText* DBText26;
    ui::DBText* DBText25;
    ui::Label* L_PorKm;
    ui::Label* Lbl_DistanciaKmViagem;
    ui::DBText* DBText28;
    ui::Label* Lbl_DistanciaKm;
    ui::Label* Lbl_DistanciaRS;
    ui::DBText* DBText29;
    ui::Label* Lbl_DistanciaPorKM;
    ui::Panel* pnBonusKm;
    ui::DBText* DBText30;  // "Valor Fechado"
    ui::DBText* DBText31;  // "Bônus KM"
    ui::DBText* DBText32;  // "Bônus Peso"
    ui::DBText* lbPesoAcima;
    ui::DBText* DBText33;  // "Total Frete"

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

    // Tabs.
    ui::PageControl* PageControl1;
    ui::TabSheet* TbS_Lancamento;
    ui::TabSheet* TbS_Cte;
    ui::DBGrid* DBGrid2;
    ui::SpeedButton* b_adiciona;
    ui::SpeedButton* b_modifica;
    ui::SpeedButton* b_exclui;
    ui::DBText* DBT_ValorBruto;    // "Total Crédito"
    ui::DBText* DBT_ValorDespesa;  // "Total Débito"
    ui::DBText* DBT_ValorLiquido;  // "Valor Líquido"
    ui::Grid* Grd_Cte;
    ui::SpeedButton* SpB_AdicionarCTE;
    ui::SpeedButton* SpB_RemoverCTE;

    db::Query* Q_TabelaPreco;
    db::DataSource* DS_TabelaPreco;
    db::Query* Q_Fator;
    db::Query* Q_VerificaLancamento;
    db::Query* Q_Item_Lancamento_Despesa;
    db::UpdateSql* Upd_Item_Lancamento_Despesa;
    db::DataSource* DS_Item_Lancamento_Despesa;
    db::Query* Q_Valores;
    db::DataSource* DS_Valores;
    db::Query* Qr_Parametros;
    // The entry dialog and the reopening dialog, made with the form (the
    // trip detail asks through the same reopening dialog).
    TF_FechamentoFreteVendasDetalheItem* F_FechamentoFreteVendasDetalheItem = nullptr;
    TF_FechamentoFreteDetalhesJustificativaVendas* F_FechamentoFreteDetalhesJustificativaVendas = nullptr;
    db::Query* Qr_Item_Lancamento_Cte;
    db::DataSource* DS_Item_Lancamento_Cte;
    db::Query* Qr_TotalDespesa;  // the planned freight: the automatic entries of the header
    db::Query* Qr_TipoDespesa;   // the complement's expense type

    void FormCreate();
    void FormDestroy();
    void FormShow();
    void FormClose(ui::CloseAction& Action);

    void edtSetorEntregaExit();
    void edtSetorEntregaKeyDown(int& Key, ui::ShiftState Shift);
    void b_setor_entregaClick();
    void DBEdit1Exit();
    void DBEdit1KeyDown(int& Key, ui::ShiftState Shift);
    void b_veiculoClick();
    void DBEdit2Exit();
    void DBEdit2KeyDown(int& Key, ui::ShiftState Shift);
    void b_motoristaClick();
    void DBEdit3Exit();
    void DBEdit4Exit();
    void Q_FatorBeforeOpen(db::DataSet& DataSet);
    void Q_TabelaPrecoAfterOpen(db::DataSet& DataSet);
    void PageControl1Change();

    // Expense header, entries and totals.
    void Q_VerificaLancamentoBeforeOpen(db::DataSet& DataSet);
    void Q_VerificaLancamentoAfterOpen(db::DataSet& DataSet);
    void Q_Item_Lancamento_DespesaBeforeOpen(db::DataSet& DataSet);
    void Q_Item_Lancamento_DespesaAfterOpen(db::DataSet& DataSet);
    void Q_Item_Lancamento_DespesaAfterInsert(db::DataSet& DataSet);
    void Q_Item_Lancamento_DespesaBeforePost(db::DataSet& DataSet);
    void Q_Item_Lancamento_DespesaBeforeDelete(db::DataSet& DataSet);
    void Q_ValoresBeforeOpen(db::DataSet& DataSet);
    void Q_ValoresAfterOpen(db::DataSet& DataSet);
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void DBGrid2DblClick();

    // Freight calculation.
    void b_CalcularClick();

    // Sales parameters and CT-e list with its manual links.
    void Qr_ParametrosBeforeOpen(db::DataSet& DataSet);
    void Qr_Item_Lancamento_CteBeforeOpen(db::DataSet& DataSet);
    void Qr_Item_Lancamento_CteAfterOpen(db::DataSet& DataSet);
    void SpB_AdicionarCTEClick();
    void SpB_RemoverCTEClick();

    // Closing and reopening the freight.
    void b_FecharFreteClick();
    void Qr_TotalDespesaBeforeOpen(db::DataSet& DataSet);

    // Commitment-term document.
    void btnAdicionaArquivoClick();
    void btnExcluiArquivoClick();
    void txtArquivoClick();
    void txtArquivoMouseEnter();
    void txtArquivoMouseLeave();
    void txtArquivoMouseDown();
    void txtArquivoMouseUp();

    // The list's current row.
    db::Query& Romaneio() const;

private:
    void BuildRomaneioPanel(QWidget* parent);
    void BuildTabelaPanel(QWidget* parent);
    void BuildSituacaoPanel(QWidget* parent);
    void BuildLancamentos(QWidget* page);
    void BuildCte(QWidget* page);
    void SetStatements();

    // The value line of the price table: the value, or the factor text of a
    // km-band table; the tariff line, shown for a tariff.
    void MostraLinhaValor();
    void MostraLinhaTarifa();
    void HabilitaRemoverCte();
    // The link dialog bound to the romaneio, shown for one use.
    void VinculaCtes();
    void RemoverVinculoCte();
    void FecharFrete();
    void ReabrirFrete();
    // The planned-versus-actual check before a closing: true when the CT-e
    // total is above the planned freight and the user justified it (a
    // complement is to be booked); refuses with a message or ends quietly
    // when the justification is not given.
    bool LancarComplementoCte();
    // The complement entry of the planned freight with its justification,
    // inside the closing's transaction: earlier complements removed (or the
    // missing header made), the complement type's approval set.
    void GravaComplementoCte();
    // The romaneio row's edits for a closing or a reopening: posted before
    // its transaction (the row check may ask), written inside it.
    void PostaRomaneio();
    void AplicaRomaneio();
    // Closed: read-only but for the closing button, its menu item and the
    // exit; open: editable.
    void MostraFechado(bool fechado);
    // The time editors beside the dates, which the read-only state leaves
    // alone, follow it: off while closed, the return time with its date.
    void HabilitaHoras();
    // A button or menu item whose action another step of the screen brings
    // stays disabled until it has one.
    static void Habilita(ui::SpeedButton* button, bool on);
    static void Habilita(ui::MenuItem* item, bool on);
    void DesabilitaSemAcao();
    bool Editando() const;

    // The document's name as a link, as it first shows.
    void LinkArquivo();
    // The document's buttons and name, each enabled (a link) where it acts.
    void HabilitaArquivo();
    void GravarArquivoTermo(const std::string& arquivo);
    void ExcluirArquivoTermo();
    void CarregarArquivoTermo();
    void AbrirArquivoTermo(const std::string& caminho);
    // Saves the romaneio row through the base form and puts it back into editing.
    void GravaRomaneio();

    void CalcularFreteRomaneio();
    // The expense header as the calculation writes it: a new one (also for
    // the closing's complement entry), or the romaneio's current data on its
    // existing one.
    void InsereCabecalhoDespesa();
    void AtualizaCabecalhoDespesa();
    // The trip category of the company's sales parameters; refuses without one.
    double CategoriaViagemDosParametros();
    // Everything the calculation may have changed, read again on the same romaneio.
    void ReleCalculo();
    // Whether the current entry's list is open with a row.
    bool TemLancamento() const;

    TF_FechamentoFreteVendas* lista_;
    bool linkArquivo_ = true;  // the document's name acts on a click
};

}  // namespace freight
