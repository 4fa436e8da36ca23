/*
 * Lists the romaneios and carrier trips of one company and period, and opens, creates, deletes,
 * ticks and e-mails their freight closings. Both kinds of row share Q_Romaneio; a null
 * SEQUENCIAL_ROMANEIO marks a trip and decides which detail, update statement and checks apply. A
 * search fills the query, its events set the commands for the current row, and a double click
 * hands that row to one of two details that live as long as the list. Edits are cached, so
 * Upd_Romaneio must hold the right table's statement before a detail opens.
 */
#include "freight/FechamentoFreteVendas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "frame/Rotinas.h"
#include "frame/baseforms/ExportaGridExcel.h"
#include "frame/baseforms/HabilitaControles.h"
#include "frame/detail/DetailGrid5.h"
#include "frame/lookup/PesquisaGlobal5.h"
#include "frame/lookup/PesquisasGlobais.h"
#include "freight/FechamentoFreteVendasDetalhe.h"
#include "freight/FechamentoFreteVendasDetalheViagem.h"
#include "freight/FechamentoFreteVendasEnviarEmail.h"
#include "freight/FechamentoFreteVendasHistorico.h"
#include "freight/LancamentosDespesa.h"
#include "freight/PercorreRegistros.h"
#include "freight/VerificaVeiculo.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace freight {

// Assigned by the export that creates the form, not by the constructor. The justification window
// reads it to find the current row, and accepts null.
TF_FechamentoFreteVendas* F_FechamentoFreteVendas = nullptr;

namespace {

// Only companies for which the permission function returns 1 are offered. The format '09' pads the
// code to two digits, so company 7 reads "07 - " and its name, and ORDER BY 2 sorts by that
// combined text.
const char* const kEmpresa = R"(
SELECT CODIGO_EMPRESA,
       TO_CHAR(CODIGO_EMPRESA, '09') || ' - ' || NVL(RAZAO_SOCIAL, '') RAZAO_SOCIAL
  FROM VORLA_FIS.EMPRESA
 WHERE VORLA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1
 ORDER BY 2)";

// Romaneios whose freight the company pays (modalities 0 and 3) by their
// departure over the whole last day, and carrier trips by their date. Each
// master romaneio comes first, the romaneios that name it as master right
// after it; trips follow every romaneio.
const char* const kRomaneio = R"(
SELECT Z.*, 0 SELECIONADO
  FROM (SELECT Y.*, NVL(Y.PESO_ROMANEIO_MESTRE, 0) + NVL(Y.PESO_ROMANEIO_TRANSBORDO, 0) PESO_ROMANEIO
          FROM (SELECT 'R' TIPO,
                       R.CODIGO_EMPRESA,
                       R.SEQUENCIAL_ROMANEIO,
                       R.SEQUENCIAL_ROMANEIO_MESTRE,
                       NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) POSSUI_ROMANEIO_TRANSBORDO,
                       NULL ID_VIAGEM_TRANSPORTADORA,
                       R.DATA,
                       R.SEQUENCIAL_TRANSPORTADORA,
                       R.CODIGO_VEICULO,
                       R.PLACA_VEICULO,
                       R.CODIGO_MOTORISTA,
                       R.KM_INICIAL,
                       R.KM_FINAL,
                       TRUNC(R.DATA_SAIDA) DATA_SAIDA,
                       NVL(R.HORA_SAIDA, R.DATA_SAIDA) HORA_SAIDA,
                       TRUNC(R.DATA_RETORNO) DATA_RETORNO,
                       R.HORA_RETORNO,
                       R.KM_FINAL - R.KM_INICIAL KM_RODADOS,
                       R.VALOR_FRETE,
                       R.DATA_FECHAMENTO_FRETE,
                       NULL ID_CATEGORIA_VIAGEM,
                       NULL COD_CATEGORIA,
                       '' CATEGORIA,
                       T.RAZAO_SOCIAL,
                       SUBSTR(VORLA_FRO.DESCRICAO_EQUIPAMENTO(R.CODIGO_VEICULO), 1, 100) VEICULO_DESCRICAO,
                       F.NOME MOTORISTA_NOME,
                       (SELECT COUNT(DISTINCT P.CODIGO_CLIENTE)
                          FROM VORLA_VEN.PEDIDO P
                         WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) ENTREGAS,
                       R.NUMERO_VALE,
                       R.OBSERVACOES,
                       R.ID_SETOR_ENTREGA,
                       S.CODIGO_SETOR_ENTREGA,
                       S.DESCRICAO DESCRICAO_SETOR_ENTREGA,
                       (SELECT SUM(IP.QUANTIDADE_PESO)
                          FROM VORLA_VEN.PEDIDO P
                          JOIN VORLA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                         WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) PESO_ROMANEIO_MESTRE,
                       (SELECT SUM(IP.QUANTIDADE_PESO)
                          FROM VORLA_VEN.ROMANEIO RT
                          JOIN VORLA_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = RT.SEQUENCIAL_ROMANEIO
                          JOIN VORLA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                         WHERE RT.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO) PESO_ROMANEIO_TRANSBORDO,
                       (SELECT SUM(IP.QUANTIDADE_PESO_BRUTO)
                          FROM VORLA_VEN.PEDIDO P
                          JOIN VORLA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                         WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) PESO_ROMANEIO_BRUTO,
                       CASE WHEN EXISTS (SELECT 1
                                           FROM VORLA_FRO.LANCAMENTO_DESPESA L
                                           JOIN VORLA_FRO.V_ITEM_LANCAMENTO_DESPESA V
                                             ON V.SEQUENCIAL_CONTROLE = L.SEQUENCIAL_CONTROLE
                                          WHERE L.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                                            AND V.SITUACAO_APROVACAO IN ('P', 'V'))
                            THEN 'N' ELSE 'S' END SITUACAO_APROVACAO,
                       R.NOME_ARQUIVO_TERMO_COMPROMISSO,
                       (SELECT MIN(NS.DATA_SAIDA)
                          FROM VORLA_MAT.NOTA_SAIDA NS
                         WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) DATA_EMISSAO_NOTA_SAIDA,
                       CASE WHEN NVL(R.KM_TOTAL_VIAGEM_ROTEIRIZACAO, 0) <> 0 THEN R.KM_TOTAL_VIAGEM_ROTEIRIZACAO
                            ELSE S.DISTANCIA_KM END KM_TOTAL_VIAGEM_ROTEIRIZACAO
                  FROM VORLA_VEN.ROMANEIO R
                  JOIN VORLA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
                  LEFT JOIN VORLA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA
                  LEFT JOIN VORLA_VEN.SETOR_ENTREGA S ON S.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA
                 WHERE R.CODIGO_MODALIDADE_FRETE IN (0, 3)
                   AND R.CODIGO_EMPRESA = :EMPRESA
                   AND R.DATA_SAIDA BETWEEN :DATA_INICIAL AND :DATA_FINAL + 0.99999
                   AND R.SEQUENCIAL_TRANSPORTADORA = DECODE(:TRANSPORTADORA, 0, R.SEQUENCIAL_TRANSPORTADORA, :TRANSPORTADORA)
                   AND ((:SITUACAO = 'A')
                     OR (:SITUACAO = 'P' AND R.DATA_FECHAMENTO_FRETE IS NULL)
                     OR (:SITUACAO = 'F' AND R.DATA_FECHAMENTO_FRETE IS NOT NULL))
                UNION ALL
                SELECT 'V' TIPO,
                       V.CODIGO_EMPRESA,
                       NULL SEQUENCIAL_ROMANEIO,
                       NULL SEQUENCIAL_ROMANEIO_MESTRE,
                       0 POSSUI_ROMANEIO_TRANSBORDO,
                       V.ID_VIAGEM_TRANSPORTADORA,
                       V.DATA,
                       V.SEQUENCIAL_TRANSPORTADORA,
                       V.CODIGO_VEICULO,
                       V.PLACA_VEICULO,
                       V.CODIGO_MOTORISTA,
                       V.KM_INICIAL,
                       V.KM_FINAL,
                       V.DATA_SAIDA,
                       V.HORA_SAIDA,
                       V.DATA_RETORNO,
                       V.HORA_RETORNO,
                       V.KM_FINAL - V.KM_INICIAL KM_RODADOS,
                       V.VALOR_FRETE,
                       V.DATA_FECHAMENTO_FRETE,
                       V.ID_CATEGORIA_VIAGEM,
                       C.CODIGO COD_CATEGORIA,
                       C.DESCRICAO CATEGORIA,
                       T.RAZAO_SOCIAL,
                       SUBSTR(VORLA_FRO.DESCRICAO_EQUIPAMENTO(V.CODIGO_VEICULO), 1, 100) VEICULO_DESCRICAO,
                       F.NOME MOTORISTA_NOME,
                       0 ENTREGAS,
                       V.NUMERO_VALE,
                       V.OBSERVACOES,
                       NULL ID_SETOR_ENTREGA,
                       NULL CODIGO_SETOR_ENTREGA,
                       '' DESCRICAO_SETOR_ENTREGA,
                       V.PESO_ROMANEIO PESO_ROMANEIO_MESTRE,
                       0 PESO_ROMANEIO_TRANSBORDO,
                       0 PESO_ROMANEIO_BRUTO,
                       CASE WHEN EXISTS (SELECT 1
                                           FROM VORLA_FRO.V_ITEM_LANCAMENTO_DESPESA IL
                                          WHERE IL.ID_VIAGEM_TRANSPORTADORA = V.ID_VIAGEM_TRANSPORTADORA
                                            AND IL.SITUACAO_APROVACAO IN ('P', 'V'))
                            THEN 'N' ELSE 'S' END SITUACAO_APROVACAO,
                       NULL NOME_ARQUIVO_TERMO_COMPROMISSO,
                       NULL DATA_EMISSAO_NOTA_SAIDA,
                       NULL KM_TOTAL_VIAGEM_ROTEIRIZACAO
                  FROM VORLA_VEN.VIAGEM_TRANSPORTADORA V
                  JOIN VORLA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = V.SEQUENCIAL_TRANSPORTADORA
                  LEFT JOIN VORLA_FRO.CATEGORIA_VIAGEM C ON C.ID_CATEGORIA_VIAGEM = V.ID_CATEGORIA_VIAGEM
                  LEFT JOIN VORLA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = V.CODIGO_MOTORISTA
                 WHERE V.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL
                   AND V.CODIGO_EMPRESA = :EMPRESA
                   AND V.SEQUENCIAL_TRANSPORTADORA = DECODE(:TRANSPORTADORA, 0, V.SEQUENCIAL_TRANSPORTADORA, :TRANSPORTADORA)
                   AND ((:SITUACAO = 'A')
                     OR (:SITUACAO = 'P' AND V.DATA_FECHAMENTO_FRETE IS NULL)
                     OR (:SITUACAO = 'F' AND V.DATA_FECHAMENTO_FRETE IS NOT NULL))) Y) Z
 ORDER BY NVL(Z.SEQUENCIAL_ROMANEIO_MESTRE, Z.SEQUENCIAL_ROMANEIO) ASC NULLS LAST,
          Z.SEQUENCIAL_ROMANEIO_MESTRE DESC NULLS FIRST,
          Z.DATA ASC NULLS LAST)";

// OLD_ names the key as it was read, so the row is found by its original value. The freight value
// and the closing date are not among the columns, so saving a row here leaves them alone.
// FormCreate keeps a copy of this text because trips replace it in Upd_Romaneio.
const char* const kModificaRomaneio = R"(UPDATE VORLA_VEN.ROMANEIO SET
       CODIGO_VEICULO = :CODIGO_VEICULO,
       CODIGO_MOTORISTA = :CODIGO_MOTORISTA,
       KM_INICIAL = :KM_INICIAL,
       KM_FINAL = :KM_FINAL,
       DATA_RETORNO = :DATA_RETORNO,
       HORA_SAIDA = :HORA_SAIDA,
       HORA_RETORNO = :HORA_RETORNO,
       NUMERO_VALE = :NUMERO_VALE,
       OBSERVACOES = :OBSERVACOES,
       PLACA_VEICULO = :PLACA_VEICULO,
       NOME_ARQUIVO_TERMO_COMPROMISSO = :NOME_ARQUIVO_TERMO_COMPROMISSO,
       ID_SETOR_ENTREGA = :ID_SETOR_ENTREGA
WHERE SEQUENCIAL_ROMANEIO = :OLD_SEQUENCIAL_ROMANEIO)";

// The trip's weight is stored when the trip is inserted and kept afterwards.
const char* const kModificaViagem = R"(UPDATE VORLA_VEN.VIAGEM_TRANSPORTADORA SET
       DATA = :DATA,
       SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA,
       CODIGO_VEICULO = :CODIGO_VEICULO,
       PLACA_VEICULO = :PLACA_VEICULO,
       CODIGO_MOTORISTA = :CODIGO_MOTORISTA,
       KM_INICIAL = :KM_INICIAL,
       KM_FINAL = :KM_FINAL,
       DATA_SAIDA = :DATA_SAIDA,
       DATA_RETORNO = :DATA_RETORNO,
       HORA_SAIDA = :HORA_SAIDA,
       HORA_RETORNO = :HORA_RETORNO,
       NUMERO_VALE = :NUMERO_VALE,
       OBSERVACOES = :OBSERVACOES,
       ID_CATEGORIA_VIAGEM = :ID_CATEGORIA_VIAGEM
WHERE ID_VIAGEM_TRANSPORTADORA = :OLD_ID_VIAGEM_TRANSPORTADORA)";

// The key and the company come from Q_RomaneioAfterInsert. The category is stored by its id, which
// Q_RomaneioBeforePost looks up from the code the user typed; the code itself is not written.
const char* const kInsereViagem = R"(INSERT INTO VORLA_VEN.VIAGEM_TRANSPORTADORA
  (ID_VIAGEM_TRANSPORTADORA, CODIGO_EMPRESA, DATA, SEQUENCIAL_TRANSPORTADORA, CODIGO_VEICULO, PLACA_VEICULO,
   CODIGO_MOTORISTA, KM_INICIAL, KM_FINAL, DATA_SAIDA, HORA_SAIDA, DATA_RETORNO, HORA_RETORNO, NUMERO_VALE,
   OBSERVACOES, PESO_ROMANEIO, ID_CATEGORIA_VIAGEM)
VALUES
  (:ID_VIAGEM_TRANSPORTADORA, :CODIGO_EMPRESA, :DATA, :SEQUENCIAL_TRANSPORTADORA, :CODIGO_VEICULO, :PLACA_VEICULO,
   :CODIGO_MOTORISTA, :KM_INICIAL, :KM_FINAL, :DATA_SAIDA, :HORA_SAIDA, :DATA_RETORNO, :HORA_RETORNO, :NUMERO_VALE,
   :OBSERVACOES, :PESO_ROMANEIO, :ID_CATEGORIA_VIAGEM))";

// The two halves cannot return the same record: the first needs a romaneio key and the second
// needs it null, so UNION ALL produces no duplicates. Q_RomaneioAfterScroll binds 0 for the key
// that the current row lacks. A TIPO other than 'F' is described as cancelled, and records without
// a date come first, before the newest.
const char* const kHistorico = R"(
SELECT H.*,
       CASE WHEN H.TIPO = 'F' THEN 'FECHADO' ELSE 'CANCELADO' END DESCRICAO_TIPO,
       SUBSTR(H.JUSTIFICATIVA_CANCELAMENTO, 1, 250) JUSTIFICATIVA
  FROM (SELECT HF.*
          FROM VORLA_VEN.HISTORICO_FECHAMENTO_FRETE HF
         WHERE HF.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
           AND HF.ID_VIAGEM_TRANSPORTADORA IS NULL
        UNION ALL
        SELECT HF.*
          FROM VORLA_VEN.HISTORICO_FECHAMENTO_FRETE HF
         WHERE HF.SEQUENCIAL_ROMANEIO IS NULL
           AND HF.ID_VIAGEM_TRANSPORTADORA = :ID_VIAGEM_TRANSPORTADORA) H
 ORDER BY H.DATA DESC NULLS FIRST)";

// The carrier lookup offers "all carriers" as its first row.
const char* const kPesquisaTransportadora = R"(
SELECT 0 "Código", '< Todas >' "Razão Social" FROM DUAL
UNION ALL
SELECT SEQUENCIAL_TRANSPORTADORA "Código", RAZAO_SOCIAL "Razão Social" FROM VORLA_VEN.TRANSPORTADORA)";

// Background of selected rows, dark enough for the white text that the draw handler gives them.
const QColor kSelecionado(0x0A, 0x24, 0x6A);

// The carrier edit's text as a number; 0 (every carrier) when it is not one.
int CodigoTransportadora(const std::string& text) { return rtl::StrToIntDef(rtl::Trim(text), 0); }

}  // namespace

// Queries and statements come first, because the panels bind to their data sources. Handlers are
// attached after the controls exist, and FormCreate runs last, so the details are created on a
// list that is already complete.
TF_FechamentoFreteVendas::TF_FechamentoFreteVendas(ui::Component* owner)
    : frame::TF_Consult_Form5(owner, "F_FechamentoFreteVendas") {
    SetCaption("Fechamento de Frete de Vendas");
    SetClientSize(1024, 600);

    Q_Empresa = Own<db::Query>("Data_Base");
    Q_Empresa->Name = "Q_Empresa";
    DS_Empresa = Own<db::DataSource>(Q_Empresa);
    Q_Romaneio = Own<db::Query>("Data_Base");
    Q_Romaneio->Name = "Q_Romaneio";
    DS_Romaneio = Own<db::DataSource>(Q_Romaneio);
    Upd_Romaneio = Own<db::UpdateSql>();
    sql_altera = Own<db::Query>("Data_Base");
    Q_HistoricoFechamento = Own<db::Query>("Data_Base");
    Q_HistoricoFechamento->Name = "Q_HistoricoFechamento";
    SetStatements();

    // Tool bar: the inherited print and chart buttons are not used here.
    b_imprime->SetVisible(false);
    b_grafico->SetVisible(false);
    // Names and captions cross on the tool bar: B_Localiza shows "Novo" and creates a trip, while
    // b_Novo shows "Localiza" and runs the search. Follow the member names, not the captions, when
    // changing a handler.
    B_Localiza->SetCaption("&Novo");
    B_Localiza->SetHint("Cria um novo registro");
    b_Novo = ToolBar1->AddButton("b_Novo", "&Localiza", "Localiza um registro");
    b_Exclui = ToolBar1->AddButton("b_Exclui", "&Exclui", "Exclui o registro corrente");
    B_Historico = ToolBar1->AddButton("B_Historico", "&Histórico", "Exibir o Histórico Fechamento  Frete");
    B_EnviarFechamento = ToolBar1->AddButton("B_EnviarFechamento", "Enviar &Fechamento",
                                             "Enviar Fechamento de Frete por E-mail para a Transportadora");
    B_Historico->setFixedWidth(80);
    B_EnviarFechamento->setFixedWidth(130);
    // The menu captions follow the handler names: "Novo" searches and
    // "Localiza" creates a trip.
    Novo1 = PopupMenu3->Add("Novo1", "Novo", "Ctrl+N");
    Detalhes1 = PopupMenu3->Add("Detalhes1", "Detalhes", "Ctrl+D");
    Localiza1 = PopupMenu3->Add("Localiza1", "Localiza", "Ctrl+L");
    Exlui1 = PopupMenu3->Add("Exlui1", "Exclui", "Ctrl+E");
    Histrico1 = PopupMenu3->Add("Histrico1", "Histórico", "Ctrl+H");
    EnviarFechamento1 = PopupMenu3->Add("EnviarFechamento1", "Enviar Fechamento ", "Ctrl+F");

    // The detail follows the list's rows, the e-mail is enabled by the
    // searches that find rows.
    for (auto* b : {b_detalhe, B_EnviarFechamento}) b->SetEnabled(false);
    for (auto* m : {Detalhes1, EnviarFechamento1}) m->SetEnabled(false);
    // Delete and history depend on the current row, and Q_RomaneioAfterScroll switches them from
    // here on.
    b_Exclui->SetEnabled(false);
    Exlui1->SetEnabled(false);
    B_Historico->SetEnabled(false);
    Histrico1->SetEnabled(false);

    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* filtro = new ui::Panel(Client, "Panel_Filtro");
    BuildFilterPanel(filtro);
    layout->addWidget(filtro);
    BuildGrid(Client);
    // The grid alone has a stretch factor, so it takes the height that the filter and the bottom
    // panel leave.
    layout->addWidget(grdRomaneio, 1);
    auto* rodape = new ui::Panel(Client, "Panel_Rodape");
    BuildBottomPanel(rodape);
    layout->addWidget(rodape);

    // A button and its menu item are tied to the same handler, so that both ways in behave alike.
    // The menu items are enabled separately from the buttons, which is why the code that switches
    // one switches the other too.
    OnShow = [this] { FormShow(); };
    B_Localiza->OnClick = [this] { B_LocalizaClick(); };
    Localiza1->OnClick = [this] { B_LocalizaClick(); };
    b_Novo->OnClick = [this] { b_NovoClick(); };
    Novo1->OnClick = [this] { b_NovoClick(); };
    b_detalhe->OnClick = [this] { b_detalheClick(); };
    Detalhes1->OnClick = [this] { b_detalheClick(); };
    b_Exclui->OnClick = [this] { b_ExcluiClick(); };
    Exlui1->OnClick = [this] { b_ExcluiClick(); };
    B_Historico->OnClick = [this] { B_HistoricoClick(); };
    B_EnviarFechamento->OnClick = [this] { B_EnviarFechamentoClick(); };
    EnviarFechamento1->OnClick = [this] { B_EnviarFechamentoClick(); };
    Histrico1->OnClick = [this] { B_HistoricoClick(); };
    CheckBox1->OnClick = [this] { CheckBox1Click(); };
    CheckBox3->OnClick = [this] { CheckBox3Click(); };
    DBLookupComboBox2->OnCloseUp = [this] { DBLookupComboBox2CloseUp(); };
    grdRomaneio->OnDblClick = [this] { grdRomaneioDBTableView1DblClick(); };
    // Runs for each painted cell and receives its row, so the handler must read that row and not
    // the current record.
    grdRomaneio->OnCustomDrawCell = [this](int row, const ui::GridColumn& column, ui::CellStyle& style) {
        grdRomaneioDBTableView1CustomDrawCell(row, column, style);
    };
    b_SelecionarTodos->OnClick = [this] { b_SelecionarTodosClick(); };
    b_DesmarcarTodos->OnClick = [this] { b_DesmarcarTodosClick(); };
    b_InverterSelecao->OnClick = [this] { b_InverterSelecaoClick(); };
    btnExportaExcel->OnClick = [this] { btnExportaExcelClick(); };
    edtTransportadora->OnKeyDown = [this](int& key, ui::ShiftState shift) { edtTransportadoraKeyDown(key, shift); };
    edtTransportadora->OnExit = [this] { edtTransportadoraExit(); };
    b_Transportadora->OnClick = [this] { b_TransportadoraClick(); };
    // These events fire for whatever moves or posts the query, including the detail windows, so
    // the checks and the command states hold wherever the change began.
    Q_Romaneio->AfterOpen = [this](db::DataSet& ds) { Q_RomaneioAfterOpen(ds); };
    Q_Romaneio->AfterScroll = [this](db::DataSet& ds) { Q_RomaneioAfterScroll(ds); };
    Q_Romaneio->AfterInsert = [this](db::DataSet& ds) { Q_RomaneioAfterInsert(ds); };
    Q_Romaneio->BeforePost = [this](db::DataSet& ds) { Q_RomaneioBeforePost(ds); };
    // A detail's save writes every cached row with the statement of the row
    // it shows: a row only ticked for the e-mail is not written, neither a
    // trip's under the romaneio statement nor a stale copy over the table.
    Q_Romaneio->OnApplyRecord = [this](db::UpdateKind kind, const std::vector<db::SqlValue>& values,
                                       const std::vector<db::SqlValue>& original) {
        // Inserts and deletes go through unconditionally; a modified row is written only when a
        // column other than SELECIONADO differs.
        return kind != db::UpdateKind::Modify || AlteracaoDaLinha(values, original);
    };

    FormCreate();
}

// The globals for the details are cleared first, while the details still exist, since as children
// they are destroyed later with the base. The list's own global is cleared only if it still names
// this instance, so a newer list keeps its pointer.
TF_FechamentoFreteVendas::~TF_FechamentoFreteVendas() {
    FormDestroy();
    if (F_FechamentoFreteVendas == this) F_FechamentoFreteVendas = nullptr;
}

// One update object serves two tables. Its insert and delete are for trips, because romaneios are
// neither created nor deleted here, while its modify statement is exchanged according to the row
// being opened. sql_altera holds the trip version, which DetalheViagem and B_LocalizaClick copy
// from it.
void TF_FechamentoFreteVendas::SetStatements() {
    Q_Empresa->SQL.Text(kEmpresa);
    Q_Romaneio->SQL.Text(kRomaneio);
    // Posting a row changes only the cache; the table is written when the updates are applied, and
    // closing the query discards what has not been.
    Q_Romaneio->CachedUpdates = true;
    Q_Romaneio->UpdateObject = Upd_Romaneio;
    Upd_Romaneio->ModifySQL.Text(kModificaRomaneio);
    Upd_Romaneio->InsertSQL.Text(kInsereViagem);
    Upd_Romaneio->DeleteSQL.Text(
        "DELETE VORLA_VEN.VIAGEM_TRANSPORTADORA\r\n WHERE ID_VIAGEM_TRANSPORTADORA = :OLD_ID_VIAGEM_TRANSPORTADORA");
    sql_altera->SQL.Text(kModificaViagem);
    Q_HistoricoFechamento->SQL.Text(kHistorico);
}

// Sets the filter's starting state: every carrier and pending freights only. The boxes get their
// click handlers after this panel is built, so ticking one here cannot start a search. The company
// and the dates are filled by FormShow.
void TF_FechamentoFreteVendas::BuildFilterPanel(QWidget* panel) {
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(new ui::Label(panel, "Label1", "Empresa"), 0, 0);
    DBLookupComboBox2 = new ui::DBLookupComboBox(panel, "DBLookupComboBox2");
    DBLookupComboBox2->setFixedWidth(500);
    DBLookupComboBox2->KeyField = "CODIGO_EMPRESA";
    DBLookupComboBox2->ListField = "RAZAO_SOCIAL";
    // The key and list fields are named first, so that the combo knows which columns to use when
    // its source is attached.
    DBLookupComboBox2->SetListSource(DS_Empresa);
    grid->addWidget(DBLookupComboBox2, 0, 1, 1, 4);

    grid->addWidget(new ui::Label(panel, "Label2", "Transportadora"), 1, 0);
    edtTransportadora = new ui::Edit(panel, "edtTransportadora");
    // Code 0 and the caption "< Todas >" belong together: 0 makes the query accept every carrier.
    edtTransportadora->SetText("0");
    edtTransportadora->setFixedWidth(70);
    grid->addWidget(edtTransportadora, 1, 1);
    b_Transportadora = new ui::SpeedButton(panel, "b_Transportadora", "...");
    grid->addWidget(b_Transportadora, 1, 2);
    lbl_Transportadora = new ui::Label(panel, "lbl_Transportadora", "< Todas >");
    lbl_Transportadora->setStyleSheet("color: navy; font-weight: bold;");
    grid->addWidget(lbl_Transportadora, 1, 3, 1, 2);

    grid->addWidget(new ui::Label(panel, "Label3", "Período"), 2, 0);
    auto* periodo = new QHBoxLayout();
    AdrockDateTimeEdit1 = new ui::DateEdit(panel, "AdrockDateTimeEdit1");
    AdrockDateTimeEdit2 = new ui::DateEdit(panel, "AdrockDateTimeEdit2");
    CheckBox1 = new ui::CheckBox(panel, "CheckBox1", "Pendentes");
    CheckBox1->SetChecked(true);
    CheckBox3 = new ui::CheckBox(panel, "CheckBox3", "Fechados");
    CheckBox3->setStyleSheet("color: red;");
    periodo->addWidget(AdrockDateTimeEdit1);
    periodo->addWidget(new ui::Label(panel, "Label4", "a"));
    periodo->addWidget(AdrockDateTimeEdit2);
    periodo->addSpacing(16);
    periodo->addWidget(CheckBox1);
    periodo->addWidget(CheckBox3);
    periodo->addStretch(1);
    grid->addLayout(periodo, 2, 1, 1, 4);
    grid->setColumnStretch(4, 1);
}

// The returned columns are kept as members because the export later hides two of them and shows
// them again. They are read only except for the e-mail tick, and the data source is attached after
// the last one has been added.
void TF_FechamentoFreteVendas::BuildGrid(QWidget* parent) {
    grdRomaneio = new ui::Grid(parent, "grdRomaneio");

    ui::GridColumn aprovado =
        ui::ReadOnlyColumn("grdRomaneioDBSITUACAO_APROVACAO", "Aprovado", "SITUACAO_APROVACAO", 83);
    // The query gives 'N' while some entry of the row is in state 'P' or 'V', and 'S' otherwise. A
    // row with no entries at all therefore shows as approved too.
    aprovado.CheckBox = true;
    aprovado.ValueChecked = "S";
    aprovado.ValueUnchecked = "N";
    aprovado.Alignment = Qt::AlignCenter;
    grdRomaneioDBSITUACAO_APROVACAO = grdRomaneio->AddColumn(aprovado);
    grdRomaneioDBRomaneio =
        grdRomaneio->AddColumn(ui::ReadOnlyColumn("grdRomaneioDBRomaneio", "Romaneio", "SEQUENCIAL_ROMANEIO", 85));
    grdRomaneioDBRomaneioMestre = grdRomaneio->AddColumn(
        ui::ReadOnlyColumn("grdRomaneioDBRomaneioMestre", "Rom. Mestre", "SEQUENCIAL_ROMANEIO_MESTRE", 103));
    ui::GridColumn transbordo =
        ui::ReadOnlyColumn("grdRomaneioDBTransbordo", "Transbordo", "POSSUI_ROMANEIO_TRANSBORDO", 100);
    // The field holds 0 or 1, so no checked and unchecked values are named, unlike the approval
    // column with its letters.
    transbordo.CheckBox = true;
    transbordo.Alignment = Qt::AlignCenter;
    grdRomaneioDBTransbordo = grdRomaneio->AddColumn(transbordo);
    grdRomaneioDBData = grdRomaneio->AddColumn(ui::ReadOnlyColumn("grdRomaneioDBData", "Data", "DATA", 86));
    grdRomaneioDBDataSaida =
        grdRomaneio->AddColumn(ui::ReadOnlyColumn("grdRomaneioDBDataSaida", "Data Saída", "DATA_SAIDA", 96));
    grdRomaneioDBTransportadora = grdRomaneio->AddColumn(
        ui::ReadOnlyColumn("grdRomaneioDBTransportadora", "Transportadora", "SEQUENCIAL_TRANSPORTADORA", 116));
    grdRomaneioDBRazaoSocial =
        grdRomaneio->AddColumn(ui::ReadOnlyColumn("grdRomaneioDBRazaoSocial", "Razão Social", "RAZAO_SOCIAL", 187));
    ui::GridColumn valor = ui::ReadOnlyColumn("grdRomaneioDBValorFrete", "Valor Frete", "VALOR_FRETE", 85);
    valor.Alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The footer adds up the freight of romaneios and trips together, since both are rows of the
    // same list.
    valor.Footer = ui::SummaryKind::Sum;
    valor.FooterFormat = "#,0.00";
    grdRomaneioDBValorFrete = grdRomaneio->AddColumn(valor);
    ui::GridColumn fechamento = ui::ReadOnlyColumn("grdRomaneioDBDataFechamentoFrete", "", "DATA_FECHAMENTO_FRETE", 90);
    fechamento.Visible = false;  // drives the row colour
    grdRomaneioDBDataFechamentoFrete = grdRomaneio->AddColumn(fechamento);
    ui::GridColumn enviar = ui::ReadOnlyColumn("grdRomaneioDBTableView1SELECIONADO", "Enviar", "SELECIONADO", 48);
    enviar.CheckBox = true;
    // SELECIONADO is a constant 0 in the query and belongs to no table. A tick lives only in the
    // cached row, makes it count as modified and is lost at the next search.
    enviar.ReadOnly = false;
    enviar.Alignment = Qt::AlignCenter;
    enviar.Color = QColor(0xFF, 0xFF, 0xCC);
    grdRomaneioDBTableView1SELECIONADO = grdRomaneio->AddColumn(enviar);

    grdRomaneio->FooterVisible = true;
    grdRomaneio->ColumnAutoWidth = true;
    grdRomaneio->WidenToContents = true;
    grdRomaneio->ContentEven = QColor(0xF1, 0xF0, 0xED);
    grdRomaneio->setStyleSheet(
        "QTableView { font-family: Verdana; font-size: 8pt; background: white; }"
        "QHeaderView::section { background: #DEDEBC; font-family: Verdana; font-size: 8pt; }");
    grdRomaneio->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The footer widget may be absent, so it is tested before being styled.
    if (QWidget* footer = grdRomaneio->FooterWidget())
        footer->setStyleSheet("background: #D4D0C8; font-family: Verdana; font-size: 8pt;");
    grdRomaneio->SetDataSource(DS_Romaneio);
}

// The three tick buttons act on the whole list, not on the selected row, and the last button
// exports the grid.
void TF_FechamentoFreteVendas::BuildBottomPanel(QWidget* panel) {
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    b_SelecionarTodos = new ui::SpeedButton(panel, "b_SelecionarTodos", "☑");
    b_SelecionarTodos->SetHint("Marcar Todos os Romaneios para enviar Fechamento por E-mail");
    b_DesmarcarTodos = new ui::SpeedButton(panel, "b_DesmarcarTodos", "☐");
    b_DesmarcarTodos->SetHint("Desmarcar Todos os Romaneios para enviar Fechamento por E-mail");
    b_InverterSelecao = new ui::SpeedButton(panel, "b_InverterSelecao", "⇄");
    b_InverterSelecao->SetHint("Inverter Marcação dos Romaneios para enviar Fechamento por E-mail");
    btnExportaExcel = new ui::SpeedButton(panel, "btnExportaExcel", "XLS");
    btnExportaExcel->SetHint("Exportar");
    for (auto* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao, btnExportaExcel}) row->addWidget(b);
    row->addStretch(1);
}

// ---------------------------------------------------------------- lifecycle

void TF_FechamentoFreteVendas::FormCreate() {
    // The base form's step ran in its constructor. The details live as long
    // as the list; the romaneio statement is kept to be put back.
    F_FechamentoFreteVendasDetalhe = new TF_FechamentoFreteVendasDetalhe(this);
    // Both details are created with the list as owner and reused for each showing, so state from
    // one row survives until the next opening sets it again.
    F_FechamentoFreteVendasDetalheViagem = new TF_FechamentoFreteVendasDetalheViagem(this);
    // Must be read before a trip is opened or created, because from then on Upd_Romaneio may hold
    // the trips' statement.
    modifySqlRomaneio_ = Upd_Romaneio->ModifySQL.Text();
}

void TF_FechamentoFreteVendas::FormDestroy() {
    // The details are children of the list form and go with it.
    F_FechamentoFreteVendasDetalhe = nullptr;
    F_FechamentoFreteVendasDetalheViagem = nullptr;
}

// Each showing goes back to the current company and to today for both dates, then searches at
// once. The carrier and the two boxes are not touched and keep their last values. The company list
// is opened before the combo receives its key, so that the key can be found in it.
void TF_FechamentoFreteVendas::FormShow() {
    frame::TF_Single_Form5::FormShow();
    Q_Empresa->Close();
    Q_Empresa->Open();
    DBLookupComboBox2->SetKeyValue(frame::EmpresaAtual());
    AdrockDateTimeEdit1->SetDate(rtl::Date());
    AdrockDateTimeEdit2->SetDate(rtl::Date());
    b_Novo->Click();
}

// ---------------------------------------------------------------- search

void TF_FechamentoFreteVendas::b_NovoClick() {
    Q_Romaneio->Close();  // pending changes and ticks go with it
    // The company is read from the current record of Q_Empresa, not from the combo's own value, so
    // the two must agree when a search starts.
    Q_Romaneio->ParamByName("EMPRESA").AsFloat = Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat();
    // An empty date is bound as null. BETWEEN with a null limit is not true for any row, so the
    // search then finds nothing instead of ignoring the limit.
    auto bindDate = [&](const char* name, std::optional<double> date) {
        db::Param& p = Q_Romaneio->ParamByName(name);
        if (date) p.AsDateTime = *date;
        else p.Clear();
    };
    bindDate("DATA_INICIAL", AdrockDateTimeEdit1->Date());
    // Romaneios are compared with this date plus 0.99999 of a day, about 86,399 seconds, so one
    // that leaves at 18:30 on the last day is still listed. Trips are compared with the bare date.
    bindDate("DATA_FINAL", AdrockDateTimeEdit2->Date());
    // DECODE replaces 0 with the row's own carrier, a comparison that holds for every row. Text
    // that is not a number also gives 0, so it searches all carriers.
    Q_Romaneio->ParamByName("TRANSPORTADORA").AsInteger = CodigoTransportadora(edtTransportadora->Text());
    // With neither box ticked the status stays as the previous search left it.
    if (CheckBox1->Checked() && CheckBox3->Checked()) situacao_ = "A";
    else if (CheckBox1->Checked()) situacao_ = "P";
    else if (CheckBox3->Checked()) situacao_ = "F";
    // 'A' accepts both states, 'P' requires a null closing date and 'F' a filled one.
    Q_Romaneio->ParamByName("SITUACAO").AsString = situacao_;
    Q_Romaneio->Open();
    // The e-mail command needs only a row in the list; whether one is ticked and closed is found
    // out when it is used.
    const bool linhas = !Q_Romaneio->IsEmpty();
    B_EnviarFechamento->SetEnabled(linhas);
    EnviarFechamento1->SetEnabled(linhas);
}

// Changing a box or the company searches again at once, which drops cached edits and ticks.
// Unticking "Pendentes" while "Fechados" is also unticked repeats the search with 'P', since the
// status is then left alone.
void TF_FechamentoFreteVendas::CheckBox1Click() { b_Novo->Click(); }
void TF_FechamentoFreteVendas::CheckBox3Click() { b_Novo->Click(); }
void TF_FechamentoFreteVendas::DBLookupComboBox2CloseUp() { b_Novo->Click(); }
void TF_FechamentoFreteVendas::grdRomaneioDBTableView1DblClick() { b_detalhe->Click(); }

// Runs after each search, before the user can act on the rows. It sets how amounts and weights are
// shown, money with two decimals and weights with three, and ties the detail command to there
// being a row.
void TF_FechamentoFreteVendas::Q_RomaneioAfterOpen(db::DataSet& DataSet) {
    DataSet.FieldByName("valor_frete").DisplayFormat = "##,###,##0.00";
    DataSet.FieldByName("PESO_ROMANEIO").DisplayFormat = "##,###,##0.000";
    // The gross weight beside the net one, in the same format.
    DataSet.FieldByName("PESO_ROMANEIO_BRUTO").DisplayFormat = "##,###,##0.000";
    b_detalhe->SetEnabled(!DataSet.IsEmpty());
    Detalhes1->SetEnabled(!DataSet.IsEmpty());
    // An empty result has no record to scroll to, so the step is called by hand; otherwise delete
    // and history would stay enabled for a row of the previous search.
    if (DataSet.IsEmpty()) Q_RomaneioAfterScroll(DataSet);
}

// Sets the commands that depend on the current row. It queries the history at each move through
// the list, which is what makes it costly inside a loop over the rows.
void TF_FechamentoFreteVendas::Q_RomaneioAfterScroll(db::DataSet& DataSet) {
    // The tick and e-mail loops move through every row with the grid held.
    if (DataSet.ControlsDisabled()) return;
    const bool linha = !DataSet.IsEmpty();
    // A trip is a row without a romaneio, and it is open while it has no closing date. Both are
    // needed for deletion, so romaneios and closed trips leave the command disabled.
    const bool viagemAberta = linha && DataSet.FieldByName("SEQUENCIAL_ROMANEIO").IsNull() &&
                              DataSet.FieldByName("DATA_FECHAMENTO_FRETE").IsNull();
    b_Exclui->SetEnabled(viagemAberta);
    Exlui1->SetEnabled(viagemAberta);

    bool historico = false;
    // Closed even when there is no row, so that the history of the previous record does not remain
    // behind an empty list.
    Q_HistoricoFechamento->Close();
    if (linha) {
        auto chave = [&](const char* field) {
            db::Field& f = DataSet.FieldByName(field);
            // The missing key becomes 0: a trip with id 7 binds romaneio 0 and trip 7, so the half
            // of the query for trips is the one that can match.
            return f.IsNull() ? 0.0 : f.AsFloat();
        };
        Q_HistoricoFechamento->ParamByName("SEQUENCIAL_ROMANEIO").AsFloat = chave("SEQUENCIAL_ROMANEIO");
        Q_HistoricoFechamento->ParamByName("ID_VIAGEM_TRANSPORTADORA").AsFloat = chave("ID_VIAGEM_TRANSPORTADORA");
        Q_HistoricoFechamento->Open();
        // The history command is offered only when there is something to show.
        historico = !Q_HistoricoFechamento->IsEmpty();
    }
    B_Historico->SetEnabled(historico);
    Histrico1->SetEnabled(historico);
}

// ---------------------------------------------------------------- row check

void TF_FechamentoFreteVendas::Q_RomaneioBeforePost(db::DataSet& DataSet) {
    // A trip is found by its date and its carrier: without them no search
    // would ever list it again.
    if (DataSet.FieldByName("SEQUENCIAL_ROMANEIO").IsNull()) VerificaChavesDaViagem(DataSet);
    // Romaneio rows carry a null category and skip this check. A code passes only if it exists and
    // is not the category set in the company's sales parameters; both refusals leave the query
    // empty and share one message.
    if (!DataSet.FieldByName("COD_CATEGORIA").IsNull()) {
        db::Query q("Data_Base");
        q.SQL.Add("Select C.id_categoria_viagem From vorla_fro.categoria_viagem C");
        q.SQL.Add(" Where C.codigo = :codigo and not exists (Select 1 From vorla_ven.parametros ");
        q.SQL.Add("Where codigo_empresa = :empresa and id_categoria_viagem = C.id_categoria_viagem)");
        q.ParamByName("codigo").AsFloat = DataSet.FieldByName("COD_CATEGORIA").AsFloat();
        q.ParamByName("empresa").AsFloat = DataSet.FieldByName("CODIGO_EMPRESA").AsFloat();
        q.Open();
        if (q.IsEmpty()) {
            ui::MessageDlg("Categoria de Viagem Inválida ou Está configurada no Cadastro de Parâmetros de Vendas !",
                           ui::mtError, {ui::mbOK});
            TF_FechamentoFreteVendasDetalheViagem* viagem = F_FechamentoFreteVendasDetalheViagem;
            // The focus returns to the category only while the trip detail is on screen; the post
            // may also come from the list.
            if (viagem && viagem->Visible()) viagem->DBEdit7->SetFocus();
            // Thrown inside BeforePost, this stops the post, and the row stays in edit with what
            // the user typed.
            throw rtl::EAbort();
        }
        // Written while the row is still being edited, so the id goes into the same post as the
        // code it was found from.
        DataSet.FieldByName("ID_CATEGORIA_VIAGEM").AsFloat = q.FieldByName("id_categoria_viagem").AsFloat();
    }
    if (!DataSet.FieldByName("CODIGO_VEICULO").IsNull())
        VerificaVeiculo(DataSet, DataSet.FieldByName("CODIGO_VEICULO").AsInteger());
}

// Checks in order that the date is filled, that the carrier is filled and that the carrier exists,
// and stops at the first failure. The list is searched by these two values, and the query also
// joins the carrier's record, so a trip with an unknown carrier would not appear.
void TF_FechamentoFreteVendas::VerificaChavesDaViagem(db::DataSet& DataSet) {
    TF_FechamentoFreteVendasDetalheViagem* viagem = F_FechamentoFreteVendasDetalheViagem;
    // This helper never returns normally: it ends with EAbort. The checks below rely on that and
    // need no else branch.
    auto recusa = [&](const std::string& texto, QWidget* foco) {
        ui::MessageDlg(texto, ui::mtError, {ui::mbOK});
        // A control is passed only when the trip detail exists, so testing foco first also covers
        // the use of viagem.
        if (foco && viagem->Visible() && foco->isEnabled()) foco->setFocus(Qt::OtherFocusReason);
        throw rtl::EAbort();
    };
    if (DataSet.FieldByName("DATA").IsNull())
        recusa("É necessário informar a Data da viagem!", viagem ? viagem->AdrockDBDateTimeEdit1 : nullptr);
    QWidget* transportadora = viagem ? viagem->DBEdit5 : nullptr;
    const db::Field& codigo = DataSet.FieldByName("SEQUENCIAL_TRANSPORTADORA");
    // Refusing the null code here keeps it away from the lookup that follows.
    if (codigo.IsNull()) recusa("É necessário informar a Transportadora da viagem!", transportadora);
    // The carrier's code is looked up by itself; a null answer means that no such carrier is
    // registered.
    if (frame::ConsultaCampo("VORLA_VEN.TRANSPORTADORA", "SEQUENCIAL_TRANSPORTADORA", "SEQUENCIAL_TRANSPORTADORA", "",
                             codigo.Value())
            .IsNull())
        recusa("Transportadora Inválida! ", transportadora);
}

// ---------------------------------------------------------------- details

namespace {

// The detail is kept between showings: once a closing or reopening has
// captioned its menu item, the item tells this romaneio's action too, not
// the last one's.
void MenuFecharFrete(TF_FechamentoFreteVendasDetalhe& d, const char* caption) {
    // Until a closing or reopening changes it, the item keeps the caption "Fechar Frete" it
    // started with.
    if (d.FecharFrete1->Caption() != "Fechar Frete") d.FecharFrete1->SetCaption(caption);
}

}  // namespace

// Opens the current row in the detail that suits it: trips go to DetalheViagem, open romaneios are
// edited and closed ones are shown with little more than the reopening command. The detail is
// reused, so flags, enabled controls and captions are set on each path before it appears.
void TF_FechamentoFreteVendas::b_detalheClick() {
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty()) return;
    if (Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").IsNull()) {
        DetalheViagem();
        return;
    }
    // A trip opened earlier leaves its own statement in the update object. Without this line the
    // romaneio's changes would be sent to the trips' table.
    Upd_Romaneio->ModifySQL.Text(modifySqlRomaneio_);
    TF_FechamentoFreteVendasDetalhe& d = *F_FechamentoFreteVendasDetalhe;
    if (Q_Romaneio->FieldByName("DATA_FECHAMENTO_FRETE").IsNull()) {
        d.p_fechado = false;
        // Undoes the disabling left by a closed romaneio shown before.
        frame::HabilitaControles(&d, true);
        d.MainTable = Q_Romaneio;
        d.b_FecharFrete->SetCaption("&Fechar");
        MenuFecharFrete(d, "&Fechar");
        // The user's rights, read for this showing: without the update right
        // the romaneio is only looked at.
        d.AlteraRegistro(*Q_Romaneio);
        return;
    }
    // From here on the romaneio is closed.
    d.p_fechado = true;
    d.Q_VerificaLancamento->Close();
    d.Q_VerificaLancamento->ParamByName("SEQUENCIAL_ROMANEIO").AsFloat =
        Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    d.Q_VerificaLancamento->Open();
    // Takes the control number of the romaneio's entries, or 0 when it has none. It is copied
    // before the query is closed, and before the entries are reopened and the record is shown.
    d.Controle =
        d.Q_VerificaLancamento->IsEmpty() ? 0 : d.Q_VerificaLancamento->FieldByName("SEQUENCIAL_CONTROLE").AsFloat();
    d.Q_VerificaLancamento->Close();
    ReabreLancamentos(*d.Q_Item_Lancamento_Despesa, *d.Q_Valores);
    d.MainTable = Q_Romaneio;
    // The order matters: everything is disabled first, then leaving and reopening are enabled
    // again. The other way round, the user could do neither.
    frame::HabilitaControles(&d, false);
    d.B_Sair->SetEnabled(true);
    d.Sair1->SetEnabled(true);
    d.b_FecharFrete->SetEnabled(true);
    d.FecharFrete1->SetEnabled(true);
    d.b_FecharFrete->SetCaption("&Reabrir");
    MenuFecharFrete(d, "&Reabrir");
    d.p_fechou = true;
    // A closed record is shown, not edited, in contrast to AlteraRegistro above.
    d.MostraRegistro(*Q_Romaneio);
}

// The counterpart of b_detalheClick for a trip, with the same order of steps. Here the check query
// is looked up by the trip's key and left open, and no control number is copied from it.
void TF_FechamentoFreteVendas::DetalheViagem() {
    // Must come before the detail opens, since a save there uses whatever statement the update
    // object holds.
    Upd_Romaneio->ModifySQL.Text(sql_altera->SQL.Text());
    TF_FechamentoFreteVendasDetalheViagem& d = *F_FechamentoFreteVendasDetalheViagem;
    if (Q_Romaneio->FieldByName("DATA_FECHAMENTO_FRETE").IsNull()) {
        d.p_fechado = false;
        // Enables all controls first; the OK button is then disabled on its own, so these two
        // lines cannot change places.
        frame::HabilitaControles(&d, true);
        d.b_OK->SetEnabled(false);  // saved through the question on closing
        d.MainTable = Q_Romaneio;
        d.b_FecharFrete->SetCaption("&Fechar Frete");
        d.AlteraRegistro(*Q_Romaneio);
        return;
    }
    d.p_fechado = true;
    d.Q_VerificaLancamento->Close();
    d.Q_VerificaLancamento->ParamByName("ID_VIAGEM_TRANSPORTADORA").AsFloat =
        Q_Romaneio->FieldByName("ID_VIAGEM_TRANSPORTADORA").AsFloat();
    d.Q_VerificaLancamento->Open();
    ReabreLancamentos(*d.Q_Item_Lancamento_Despesa, *d.Q_Valores);
    d.MainTable = Q_Romaneio;
    // As for a romaneio, disabling comes before the few commands that a closed trip keeps.
    frame::HabilitaControles(&d, false);
    d.B_Sair->SetEnabled(true);
    d.Sair1->SetEnabled(true);
    d.b_FecharFrete->SetEnabled(true);
    d.b_FecharFrete->SetCaption("&Desfaz Fechamento");
    d.p_fechou = true;
    d.MostraRegistro(*Q_Romaneio);
}

// Tells a real change from a mere tick by comparing each value with the one read, by field
// position. The two lists must run parallel to the fields of Q_Romaneio. A row whose SELECIONADO
// went from 0 to 1 gives false; if its KM_FINAL changed as well, it gives true.
bool TF_FechamentoFreteVendas::AlteracaoDaLinha(const std::vector<db::SqlValue>& values,
                                                const std::vector<db::SqlValue>& original) const {
    const int marca = Q_Romaneio->FieldByName("SELECIONADO").Index();
    for (std::size_t i = 0; i < values.size(); ++i)
        if (static_cast<int>(i) != marca && !(values[i] == original[i])) return true;
    return false;
}

// ---------------------------------------------------------------- trips

void TF_FechamentoFreteVendas::B_LocalizaClick() {
    frame::TF_Consult_Form5::B_LocalizaClick();
    // Later changes of the new trip are written to the trips' table.
    Upd_Romaneio->ModifySQL.Text(sql_altera->SQL.Text());
    TF_FechamentoFreteVendasDetalheViagem& d = *F_FechamentoFreteVendasDetalheViagem;
    // The last trip shown may have been a closed one, whose showing left the controls disabled.
    frame::HabilitaControles(&d, true);
    d.p_fechado = false;
    // A new trip can be saved with the OK button, while DetalheViagem disables it for an existing
    // one.
    d.b_OK->SetEnabled(true);
    d.b_FecharFrete->SetCaption("&Fechar Frete");
    d.NovoRegistro(*Q_Romaneio);
}

void TF_FechamentoFreteVendas::Q_RomaneioAfterInsert(db::DataSet& DataSet) {
    // Without a romaneio the row is a trip for every later step.
    DataSet.FieldByName("ID_VIAGEM_TRANSPORTADORA").AsFloat =
        frame::ProximoSequencial("VORLA_VEN.SQ_VIAGEM_TRANSPORTADORA");
    // The new trip belongs to the company chosen in the filter. SEQUENCIAL_ROMANEIO is left null
    // on purpose, since that is what marks the row as a trip.
    DataSet.FieldByName("CODIGO_EMPRESA").AsFloat = Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat();
}

void TF_FechamentoFreteVendas::b_ExcluiClick() {
    // Only an open trip can be deleted: the command is enabled on no other row.
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty() || !Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").IsNull() ||
        !Q_Romaneio->FieldByName("DATA_FECHAMENTO_FRETE").IsNull())
        return;
    // Deletion goes through the trip detail although it is not on screen. The delete statement
    // names the trips' table alone and finds the row by its original key.
    F_FechamentoFreteVendasDetalheViagem->ExcluiRegistro(*Q_Romaneio, true, ui::mrNo);
}

// ---------------------------------------------------------------- history

void TF_FechamentoFreteVendas::B_HistoricoClick() {
    // Made for one use on the stack: it is destroyed when the modal showing ends, before its owner
    // can be.
    TF_FechamentoFreteVendasHistorico historico(this);
    historico.ShowModal();
}

// ---------------------------------------------------------------- ticks

void TF_FechamentoFreteVendas::MarcarRomaneios(int Modo) { MarcaRegistros(*Q_Romaneio, Modo); }

// The modes are 1 to tick, 0 to clear and 2 to invert; they apply to the whole list, pending rows
// included, which EnviarFechamento later leaves out.
void TF_FechamentoFreteVendas::b_SelecionarTodosClick() { MarcarRomaneios(1); }

void TF_FechamentoFreteVendas::b_DesmarcarTodosClick() { MarcarRomaneios(0); }

void TF_FechamentoFreteVendas::b_InverterSelecaoClick() { MarcarRomaneios(2); }

// ---------------------------------------------------------------- closing e-mail

namespace {

// The keys of the ticked closed rows: carriers, load lists (0 for a trip)
// and trips. The report selects a trip by its own key: trips carry no load list.
constexpr int kChaveTransportadoras = 80;
// The three numbers must stay different: each list is filled and cleared by its number, and a
// shared one would mix carriers, romaneios and trips.
constexpr int kChaveRomaneios = 90;
constexpr int kChaveViagens = 91;

// The lists are cleared together, so that keys of one sending are not combined with those of
// another.
void LimpaChavesEnvio() {
    frame::LimpaClausulaIn(kChaveTransportadoras);
    frame::LimpaClausulaIn(kChaveRomaneios);
    frame::LimpaClausulaIn(kChaveViagens);
}

}  // namespace

// Surrounds the sending with the clearing of its key lists. They are cleared at the start too,
// even when there is no row, so that leftovers of an earlier use cannot join this one.
void TF_FechamentoFreteVendas::B_EnviarFechamentoClick() {
    LimpaChavesEnvio();
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty()) return;
    // The keys live while the e-mail form is open and go with it, also when
    // anything on the way fails.
    try {
        EnviarFechamento();
    } catch (...) {
        try {
            LimpaChavesEnvio();
        } catch (const std::exception&) {
            // The first failure is the one the user must hear of.
        }
        // The inner handler has ended by now, so this rethrows the failure from EnviarFechamento
        // and not one from the clearing.
        throw;
    }
    // After a normal end the clearing stands outside the try, so a failure here does reach the
    // user.
    LimpaChavesEnvio();
}

// Sorts the ticked rows into closed ones, whose keys are stored for the report, and pending ones,
// which are only counted. It then opens the e-mail form on the carriers found. The caller clears
// the keys afterwards, so they must not be removed here while the form may still read them.
void TF_FechamentoFreteVendas::EnviarFechamento() {
    int enviados = 0, pendentes = 0;
    db::DataSet& ds = *Q_Romaneio;
    // Suppose romaneio 500 and trip 7, both closed and of carrier 12, are ticked along with a
    // pending romaneio. List 80 then receives 12 twice, list 90 receives 500 and 0, list 91
    // receives 7, and the counts are 2 sent and 1 pending.
    PercorreRegistros(ds, [&] {
        if (ds.FieldByName("SELECIONADO").AsInteger() != 1) return;
        // A row without a closing date is pending: it is counted for the warning and none of its
        // keys is stored.
        if (rtl::Trim(ds.FieldByName("DATA_FECHAMENTO_FRETE").AsString()).empty()) {
            ++pendentes;
            return;
        }
        frame::InsereClausulaIn(kChaveTransportadoras, ds.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat());
        const bool viagem = ds.FieldByName("SEQUENCIAL_ROMANEIO").IsNull();
        frame::InsereClausulaIn(kChaveRomaneios, viagem ? 0.0 : ds.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat());
        if (viagem) frame::InsereClausulaIn(kChaveViagens, ds.FieldByName("ID_VIAGEM_TRANSPORTADORA").AsFloat());
        ++enviados;
    });
    // Nothing was ticked at all; the abort ends the command before the form is created.
    if (enviados == 0 && pendentes == 0) {
        ui::MessageDlg(
            "Atenção! É necessário informar o(s) Romaneio(s) que deseja enviar o Fechamento de Frete de Vendas.",
            ui::mtError, {ui::mbOK});
        throw rtl::EAbort();
    }
    if (pendentes > 0)
        ui::MessageDlg("Atenção! Os Romaneios selecionados que estão na situação \"Pendente\" não serão enviados.",
                       ui::mtWarning, {ui::mbOK});

    // A form for one use, released when it closes.
    auto email = std::make_unique<TF_FechamentoFreteVendasEnviarEmail>();
    // The global is valid only while the form is open.
    F_FechamentoFreteVendasEnviarEmail = email.get();
    // Declared after the form's pointer, so it is destroyed first: the global is cleared before
    // the form is freed, also when an exception leaves the function.
    struct Libera {
        ~Libera() { F_FechamentoFreteVendasEnviarEmail = nullptr; }
    } libera;
    email->V_CODIGO_EMPRESA = Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat();
    email->Qr_Remetente->Close();
    email->Qr_Remetente->Open();
    email->Qr_Transportadora->Close();
    // The carriers are found through the list number, not passed one by one, so the keys must be
    // stored before this query opens.
    email->Qr_Transportadora->ParamByName("CHAVE").AsFloat = kChaveTransportadoras;
    email->Qr_Transportadora->Open();
    email->ShowModal();
}

// ---------------------------------------------------------------- presentation

void TF_FechamentoFreteVendas::btnExportaExcelClick() {
    // Without rows there is nothing to export, and the columns are not touched.
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty()) return;
    // The two check box columns are hidden for the export; the visibility flags take effect on the
    // grid with ApplyColumns.
    grdRomaneioDBSITUACAO_APROVACAO->Visible = false;
    grdRomaneioDBTableView1SELECIONADO->Visible = false;
    grdRomaneio->ApplyColumns();
    // The destructor brings the columns back when the function ends, also if the export throws.
    struct ShowAgain {
        TF_FechamentoFreteVendas* form;
        ~ShowAgain() {
            form->grdRomaneioDBSITUACAO_APROVACAO->Visible = true;
            form->grdRomaneioDBTableView1SELECIONADO->Visible = true;
            form->grdRomaneio->ApplyColumns();
        }
    } showAgain{this};
    frame::ExportaGridExcel(*grdRomaneio);
}

// The closing date is read through the grid's source for the row being painted; its column is
// hidden but its value is still available. Closed rows are red, and the selection is applied last,
// so a selected closed row is white on dark blue.
void TF_FechamentoFreteVendas::grdRomaneioDBTableView1CustomDrawCell(int row, const ui::GridColumn&,
                                                                     ui::CellStyle& style) {
    if (!grdRomaneio->Source()->DisplayText(row, "DATA_FECHAMENTO_FRETE").empty()) style.Text = Qt::red;
    if (style.Selected) {
        style.Text = Qt::white;
        style.Background = kSelecionado;
    }
}

// ---------------------------------------------------------------- carrier filter

void TF_FechamentoFreteVendas::edtTransportadoraKeyDown(int& Key, ui::ShiftState) {
    // F3 in the edit does the same as the button beside it.
    if (Key == ui::VK_F3) b_Transportadora->Click();
}

// Shows the name that belongs to the typed code, leaving the label blank when the lookup returns
// null. Should the lookup fail, the filter goes back to code 0 and "< Todas >", so that label and
// search still agree. No search is started.
void TF_FechamentoFreteVendas::edtTransportadoraExit() {
    try {
        const rtl::Variant nome =
            frame::ConsultaCampo("VORLA_VEN.TRANSPORTADORA", "RAZAO_SOCIAL", "SEQUENCIAL_TRANSPORTADORA", "",
                                 rtl::Variant(CodigoTransportadora(edtTransportadora->Text())));
        lbl_Transportadora->SetCaption(nome.IsNull() ? std::string() : nome.AsString());
    } catch (const rtl::EAbort&) {
        // An abort is passed on and leaves the filter as it is; this handler must stand before the
        // general one, which would otherwise take it.
        throw;
    } catch (const std::exception&) {
        lbl_Transportadora->SetCaption("< Todas >");
        edtTransportadora->SetText("0");
    }
}

// The shared lookup window must have been created by CriaPesquisasGlobais before this is used.
void TF_FechamentoFreteVendas::b_TransportadoraClick() {
    edtTransportadora->SetFocus();
    const rtl::Variant codigo =
        frame::F_PesquisaGlobal5->Open(kPesquisaTransportadora, 1, 2, 1, frame::pgWordSearch, "");
    // A null answer means that no carrier was chosen, and the filter stays unchanged.
    if (codigo.IsNull()) return;
    edtTransportadora->SetText(codigo.AsString());
    // Changing the text from code does not amount to leaving the edit, so the name is refreshed by
    // a direct call. Choosing the first row of the lookup gives code 0, every carrier. The list
    // itself changes at the next search.
    edtTransportadoraExit();
}

// ---------------------------------------------------------------- for the details

bool TF_FechamentoFreteVendas::VerificaHabilitaDataRetorno(double Sequencial_Romaneio) {
    db::Query q("Data_Base");
    // The value selected is irrelevant: only whether a row comes back counts.
    q.SQL.Text("SELECT 1 FROM VORLA_MAT.NOTA_SAIDA  WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO");
    q.ParamByName("SEQUENCIAL_ROMANEIO").AsFloat = Sequencial_Romaneio;
    q.Open();
    // True as soon as one outgoing note refers to the romaneio. A key that matches none, such as 0
    // for a row without a romaneio, gives false.
    return !q.IsEmpty();
}

}  // namespace freight
