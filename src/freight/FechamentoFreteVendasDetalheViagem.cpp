/*
 * Shows one trip of the sales freight list with its expense entries, and closes or reopens its
 * freight. The trip is the current row of the list's own query, so the editors write straight into
 * that row, while the form adds queries for the trip's header, its entries and their totals. The
 * header has to be open before the other two, because their BeforeOpen handlers take the trip's
 * key from it. Adding an entry stores the trip, creates a header if there is none and then opens
 * the entry dialog. p_fechado decides what may be changed, p_fechou which way the freight button
 * goes. Closing and reopening write the pending trip edits and run the server's block in one
 * transaction.
 */
#include "freight/FechamentoFreteVendasDetalheViagem.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/Rotinas.h"
#include "frame/baseforms/HabilitaControles.h"
#include "frame/lookup/PesquisaGlobal5.h"
#include "frame/lookup/PesquisasGlobais.h"
#include "freight/ControlesFrete.h"
#include "freight/FechamentoFreteDetalhesJustificativaVendas.h"
#include "freight/FechamentoFreteVendas.h"
#include "freight/FechamentoFreteVendasDetalhe.h"
#include "freight/FechamentoFreteVendasDetalheItem.h"
#include "freight/LancamentosDespesa.h"
#include "freight/ParametrosDeCampo.h"
#include "freight/PesquisasFrete.h"
#include "freight/VerificaVeiculo.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace freight {

namespace {

// No row here means that the trip has no header yet, which is what b_adicionaClick tests before it
// inserts one. The row also supplies the key for the entry and total queries and the
// SEQUENCIAL_CONTROLE for a new entry.
const char* const kVerificaLancamento =
    "SELECT *\r\n  FROM VORLA_FRO.LANCAMENTO_DESPESA\r\n"
    " WHERE ID_VIAGEM_TRANSPORTADORA = :ID_VIAGEM_TRANSPORTADORA";

// The entries of every header of the trip; a trip has no toll protection.
const char* const kItemLancamento = R"(SELECT V.*,
       SUBSTR(V.OBSERVACAO, 0, 70) OBSERV_TRUNC,
       G.DESCRICAO DESCRICAO_GRUPO,
       DECODE(V.ORIGEM, 'M', 'Manual', 'Automático') ORIGEM_DESCRICAO
  FROM VORLA_FRO.V_ITEM_LANCAMENTO_DESPESA V
  LEFT JOIN VORLA_FRO.GRUPO_DESPESA G ON G.ID_GRUPO_DESPESA = V.ID_GRUPO_DESPESA
 WHERE V.ID_VIAGEM_TRANSPORTADORA = :ID_VIAGEM_TRANSPORTADORA)";

// The totals of the entries of every header of the trip.
const char* const kValoresDaViagem =
    R"(          JOIN VORLA_FRO.LANCAMENTO_DESPESA L ON L.sequencial_controle = I.sequencial_controle
         WHERE L.id_viagem_transportadora = :ID_VIAGEM_TRANSPORTADORA)";

// The header a trip gets before its first entry: what the trip says of the
// vehicle and its owner, the departure (the trip's date without one), the
// return, the driver, the kilometres and the category.
const char* const kInsereCabecalho = R"(INSERT INTO VORLA_FRO.LANCAMENTO_DESPESA
  (SEQUENCIAL_CONTROLE, CODIGO_EQUIPAMENTO, CODIGO_PROPRIETARIO, DATA_VIAGEM, DATA_FINAL_VIAGEM, CODIGO_FUNCIONARIO,
   KM_INICIAL, KM_FINAL, ID_VIAGEM_TRANSPORTADORA, ID_CATEGORIA_VIAGEM)
VALUES
  (VORLA_FRO.SQ_LANCAMENTO_DESPESA.NEXTVAL, :CODIGO_EQUIPAMENTO, :CODIGO_PROPRIETARIO, :DATA_VIAGEM,
   :DATA_FINAL_VIAGEM, :CODIGO_FUNCIONARIO, :KM_INICIAL, :KM_FINAL, :ID_VIAGEM_TRANSPORTADORA, :ID_CATEGORIA_VIAGEM))";

// Name first and code second, as in the category lookup below: Pesquisa opens its lookups with one
// fixed set of arguments, so their column order has to stay alike.
const char* const kPesquisaTransportadora = R"(SELECT RAZAO_SOCIAL "Razão Social", SEQUENCIAL_TRANSPORTADORA "Código"
  FROM VORLA_VEN.TRANSPORTADORA)";

// The trip categories but the one of the company's sales freight.
std::string PesquisaCategoria(std::int64_t empresa) {
    // NOT EXISTS also copes with a company that has no parameter row or a null category there: the
    // equality then matches nothing and the whole list of categories is offered. NOT IN would
    // return no row at all on such a null. The company is joined in as text, but it comes from a
    // 64-bit integer and can add nothing but a number.
    return R"(SELECT C.DESCRICAO "Descrição", C.CODIGO "Código"
  FROM VORLA_FRO.CATEGORIA_VIAGEM C
 WHERE NOT EXISTS (SELECT 1 FROM VORLA_VEN.PARAMETROS P
                    WHERE P.CODIGO_EMPRESA = )" +
           std::to_string(empresa) + R"(
                      AND P.ID_CATEGORIA_VIAGEM = C.ID_CATEGORIA_VIAGEM))";
}

}  // namespace

// ---------------------------------------------------------------- construction

TF_FechamentoFreteVendasDetalheViagem::TF_FechamentoFreteVendasDetalheViagem(TF_FechamentoFreteVendas* lista)
    : frame::TF_DetailGrid5(lista, "F_FechamentoFreteVendasDetalheViagem"), lista_(lista) {
    // The order below matters: the queries and data sources come first because the controls bind
    // to them, the controls come before the handlers attached to them, and FormCreate runs last
    // because it uses both.
    SetCaption("Detalhe do Fechamento de Frete de Vendas");
    SetClientSize(1060, 640);

    Q_VerificaLancamento = Own<db::Query>("Data_Base");
    Q_VerificaLancamento->Name = "Q_VerificaLancamento";
    Q_Item_Lancamento_Despesa = Own<db::Query>("Data_Base");
    Q_Item_Lancamento_Despesa->Name = "Q_Item_Lancamento_Despesa";
    Upd_Item_Lancamento_Despesa = Own<db::UpdateSql>();
    DS_Item_Lancamento_Despesa = Own<db::DataSource>(Q_Item_Lancamento_Despesa);
    Q_Valores = Own<db::Query>("Data_Base");
    Q_Valores->Name = "Q_Valores";
    DS_Valores = Own<db::DataSource>(Q_Valores);
    SetStatements();

    // Tool bar: the trip is saved through b_OK (a new one) or the question
    // when the form closes; the menu's keys follow the hidden buttons.
    B_Novo->SetVisible(false);
    B_Grava->SetVisible(false);
    Template_Separator2->setVisible(false);
    for (ui::MenuItem* m : {Novo1, Grava1}) {
        m->SetEnabled(false);
        m->SetVisible(false);
    }
    ToolButton1 = ToolBar1->AddSeparator("ToolButton1");
    b_OK = ToolBar1->AddButton("b_OK", "&Grava", "Gravar e fechar a tela");
    ToolButton2 = ToolBar1->AddSeparator("ToolButton2");
    b_FecharFrete = ToolBar1->AddButton("b_FecharFrete", "&Fechar Frete", "Fechar ou desfazer o fechamento do frete");
    // Wide enough for its longer caption, clear of the divider before it.
    QFont negrito = b_FecharFrete->font();
    // Measured in bold, the wider face, and fixed, so that the tool bar does not shift when
    // FecharFrete and DesfazFechamento swap the caption.
    negrito.setBold(true);
    b_FecharFrete->setFixedWidth(QFontMetrics(negrito).horizontalAdvance("Desfaz Fechamento") + 24);

    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* top = new QHBoxLayout();
    BuildViagemPanel(Client);
    top->addWidget(pnViagem, 1);
    auto* direita = new QVBoxLayout();
    // The helper gets the addresses of the form's text members, one row for each status and a last
    // one for the total, with credit, debit and Demons across. A swapped pointer would leave a
    // member naming the wrong figure.
    gbSituacaoLancamentos = SituacaoLancamentos(Client, DS_Valores,
                                                {{{&DBT_PendenteCredito, &DBT_PendenteDebito, &DBT_PendenteDemons},
                                                  {&DBT_AprovadoCredito, &DBT_AprovadoDebito, &DBT_AprovadoDemons},
                                                  {&DBT_ReprovadoCredito, &DBT_ReprovadoDebito, &DBT_ReprovadoDemons},
                                                  {&DBT_TotalCredito, &DBT_TotalDebito, &DBT_TotalDemons}}});
    direita->addWidget(gbSituacaoLancamentos);
    // The observations under the totals, as tall as the trip's data beside them.
    gbObservacoes = new ui::GroupBox(Client, "gbObservacoes", "Observações");
    auto* observacoes = new QVBoxLayout(gbObservacoes);
    observacoes->setContentsMargins(6, 6, 6, 6);
    // Bound to the list's row like the trip's fields, so the observations are saved, posted and
    // closed together with the trip and need no saving of their own.
    DBMemo1 = Ligado(new ui::DBMemo(gbObservacoes, "DBMemo1"), lista_->DS_Romaneio, "OBSERVACOES");
    DBMemo1->setMinimumHeight(44);
    observacoes->addWidget(DBMemo1);
    // Takes the maximum width of the totals box to keep both boxes in line. This relies on the
    // helper having limited that box: a Qt widget without a limit reports 16777215 here.
    gbObservacoes->setFixedWidth(gbSituacaoLancamentos->maximumWidth());
    direita->addWidget(gbObservacoes, 1);
    top->addLayout(direita);
    layout->addLayout(top);
    BuildLancamentos(Client);
    layout->addWidget(gbLancamentos, 1);

    // Follows the rows of the panel from top to bottom and leaves out the lookup buttons, which F3
    // reaches from their edits. It starts at the same control that FormCreate sets as
    // FirstTabField.
    Form::SetTabOrder({AdrockDBDateTimeEdit1, DBEdit5, DBEdit1, DBEdit2, DBEdit7, DBEdit3, DBEdit4, DBDateEdit1,
                       AdrockDBDateTimeEdit3, DBDateEdit3, AdrockDBDateTimeEdit4, DBEdit8, DBEdit9, DBMemo1});

    // The bindings of the form resource.
    OnShow = [this] { FormShow(); };
    OnClose = [this](ui::CloseAction& a) { FormClose(a); };
    b_OK->OnClick = [this] { B_GravaClick(); };
    b_FecharFrete->OnClick = [this] { b_FecharFreteClick(); };
    b_veiculo->OnClick = [this] { b_veiculoClick(); };
    b_motorista->OnClick = [this] { b_motoristaClick(); };
    b_Transportadora->OnClick = [this] { b_TransportadoraClick(); };
    b_Categoria->OnClick = [this] { b_CategoriaClick(); };
    DBEdit1->OnKeyDown = [this](int& k, ui::ShiftState s) { DBEdit1KeyDown(k, s); };
    DBEdit2->OnKeyDown = [this](int& k, ui::ShiftState s) { DBEdit2KeyDown(k, s); };
    DBEdit5->OnKeyDown = [this](int& k, ui::ShiftState s) { DBEdit5KeyDown(k, s); };
    DBEdit7->OnKeyDown = [this](int& k, ui::ShiftState s) { DBEdit7KeyDown(k, s); };
    DBEdit1->OnExit = [this] { DBEdit1Exit(); };
    DBEdit2->OnExit = [this] { DBEdit2Exit(); };
    DBEdit5->OnExit = [this] { DBEdit5Exit(); };
    DBEdit7->OnExit = [this] { DBEdit7Exit(); };
    DBEdit3->OnExit = [this] { DBEdit3Exit(); };
    DBEdit4->OnExit = [this] { DBEdit4Exit(); };
    // The keys are bound in BeforeOpen, so a Close followed by an Open is enough to read for the
    // current trip, and the callers in this form bind nothing themselves.
    Q_VerificaLancamento->BeforeOpen = [this](db::DataSet& ds) { Q_VerificaLancamentoBeforeOpen(ds); };
    Q_Item_Lancamento_Despesa->BeforeOpen = [this](db::DataSet& ds) { Q_Item_Lancamento_DespesaBeforeOpen(ds); };
    Q_Valores->BeforeOpen = [this](db::DataSet& ds) { Q_ValoresBeforeOpen(ds); };
    Q_Item_Lancamento_Despesa->AfterOpen = [this](db::DataSet& ds) { Q_Item_Lancamento_DespesaAfterOpen(ds); };
    Q_Valores->AfterOpen = [this](db::DataSet& ds) { Q_ValoresAfterOpen(ds); };
    Q_Item_Lancamento_Despesa->AfterInsert = [this](db::DataSet& ds) { Q_Item_Lancamento_DespesaAfterInsert(ds); };
    Q_Item_Lancamento_Despesa->BeforePost = [this](db::DataSet& ds) { Q_Item_Lancamento_DespesaBeforePost(ds); };
    b_adiciona->OnClick = [this] { b_adicionaClick(); };
    b_modifica->OnClick = [this] { b_modificaClick(); };
    b_exclui->OnClick = [this] { b_excluiClick(); };
    DBGrid2->OnDblClick = [this] { DBGrid2DblClick(); };

    // Has to stay last: it hands the entries' data source to the dialog and the date editor to the
    // base form, and both must exist by then.
    FormCreate();
}

TF_FechamentoFreteVendasDetalheViagem::~TF_FechamentoFreteVendasDetalheViagem() { FormDestroy(); }

// Runs before any control is bound. kValoresDaViagem is just a JOIN and WHERE that refers to an
// alias I, so it depends on the select that ValoresLancamentos puts around it using that alias for
// the entries.
void TF_FechamentoFreteVendasDetalheViagem::SetStatements() {
    Q_VerificaLancamento->SQL.Text(kVerificaLancamento);
    Q_Item_Lancamento_Despesa->SQL.Text(kItemLancamento);
    GravaLancamentosPor(*Q_Item_Lancamento_Despesa, *Upd_Item_Lancamento_Despesa);
    Q_Valores->SQL.Text(ValoresLancamentos(kValoresDaViagem));
}

// Lays out the trip's fields, one caption and its controls to a row. They bind to the list's data
// source, so typing here edits the list's current row and the form holds no copy to bring back.
void TF_FechamentoFreteVendasDetalheViagem::BuildViagemPanel(QWidget* parent) {
    db::DataSource* ds = lista_->DS_Romaneio;
    pnViagem = new ui::GroupBox(parent, "pnViagem", "Viagem");
    auto* p = pnViagem;
    auto* grid = new QGridLayout(p);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    int row = 0;
    // The caption goes into column 0 of the current row and the controls into column 1, where
    // row++ then moves on. The caption must therefore be added first: Label1 and its date both
    // land in row 0, and row is 1 afterwards.
    auto linha = [&](const std::string& name, const std::string& caption, std::initializer_list<QWidget*> controls) {
        grid->addWidget(new ui::Label(p, name, caption), row, 0);
        auto* h = new QHBoxLayout();
        h->setSpacing(4);
        for (QWidget* c : controls) h->addWidget(c);
        h->addStretch(1);
        grid->addLayout(h, row++, 1);
    };
    auto codigo = [&](const std::string& name, const std::string& field) {
        auto* e = Ligado(new ui::DBEdit(p, name), ds, field);
        e->setFixedWidth(70);
        return e;
    };

    AdrockDBDateTimeEdit1 = Ligado(new ui::DBDateEdit(p, "AdrockDBDateTimeEdit1"), ds, "DATA");
    linha("Label1", "Data", {AdrockDBDateTimeEdit1});

    DBEdit5 = codigo("DBEdit5", "SEQUENCIAL_TRANSPORTADORA");
    b_Transportadora = BotaoPesquisa(p, "b_Transportadora");
    DBText1 = Nome(p, "DBText1", ds, "RAZAO_SOCIAL");
    linha("Label2", "Transportadora", {DBEdit5, b_Transportadora, DBText1});

    DBEdit1 = codigo("DBEdit1", "CODIGO_VEICULO");
    b_veiculo = BotaoPesquisa(p, "b_veiculo");
    DBText6 = Nome(p, "DBText6", ds, "VEICULO_DESCRICAO");
    DBText6->setMinimumWidth(220);
    linha("Label3", "Veículo", {DBEdit1, b_veiculo, DBText6});
    txtPlaca = Dado(p, "txtPlaca", ds, "PLACA_VEICULO");
    linha("Label4", "Placa", {txtPlaca});

    DBEdit2 = codigo("DBEdit2", "CODIGO_MOTORISTA");
    b_motorista = BotaoPesquisa(p, "b_motorista");
    DBText7 = Nome(p, "DBText7", ds, "MOTORISTA_NOME");
    linha("Label5", "Motorista", {DBEdit2, b_motorista, DBText7});

    DBEdit7 = codigo("DBEdit7", "COD_CATEGORIA");
    b_Categoria = BotaoPesquisa(p, "b_Categoria");
    DBText2 = Nome(p, "DBText2", ds, "CATEGORIA");
    linha("Label6", "Categoria Viagem", {DBEdit7, b_Categoria, DBText2});

    DBEdit3 = Ligado(new ui::DBEdit(p, "DBEdit3"), ds, "KM_INICIAL");
    DBEdit3->setFixedWidth(80);
    DBEdit4 = Ligado(new ui::DBEdit(p, "DBEdit4"), ds, "KM_FINAL");
    DBEdit4->setFixedWidth(80);
    // Shown but not typed: DBEdit3Exit works it out from the two readings beside it.
    DBText5 = Dado(p, "DBText5", ds, "KM_RODADOS");
    DBText5->setMinimumWidth(60);
    linha(
        "Label7", "KM Inicial",
        {DBEdit3, new ui::Label(p, "Label8", "KM Final"), DBEdit4, new ui::Label(p, "Label9", "KM Rodados"), DBText5});

    DBDateEdit1 = Ligado(new ui::DBDateEdit(p, "DBDateEdit1"), ds, "DATA_SAIDA");
    AdrockDBDateTimeEdit3 = Ligado(new ui::DBTimeEdit(p, "AdrockDBDateTimeEdit3"), ds, "HORA_SAIDA");
    linha("Label10", "Data/Hora Saída", {DBDateEdit1, AdrockDBDateTimeEdit3});
    DBDateEdit3 = Ligado(new ui::DBDateEdit(p, "DBDateEdit3"), ds, "DATA_RETORNO");
    AdrockDBDateTimeEdit4 = Ligado(new ui::DBTimeEdit(p, "AdrockDBDateTimeEdit4"), ds, "HORA_RETORNO");
    linha("Label11", "Data/Hora Retorno", {DBDateEdit3, AdrockDBDateTimeEdit4});

    DBEdit8 = Ligado(new ui::DBEdit(p, "DBEdit8"), ds, "NUMERO_VALE");
    DBEdit8->setFixedWidth(90);
    linha("Label12", "Número Vale", {DBEdit8});
    DBEdit9 = Ligado(new ui::DBEdit(p, "DBEdit9"), ds, "PESO_ROMANEIO");
    DBEdit9->setFixedWidth(110);
    linha("Label13", "Peso Romaneio", {DBEdit9});

    grid->setColumnStretch(1, 1);
    // After the eleven calls of linha, row is 11, one past the last line used. Stretching this
    // empty row lets it take the spare height, so the lines above stay together at the top.
    grid->setRowStretch(row, 1);
}

// Builds the entries' grid, its buttons and the totals under it. The buttons are created through
// the addresses passed to BotoesLancamentos, so this must run before the constructor attaches
// their click handlers.
void TF_FechamentoFreteVendasDetalheViagem::BuildLancamentos(QWidget* parent) {
    gbLancamentos = new ui::GroupBox(parent, "gbLancamentos", "Lançamentos");
    auto* v = new QVBoxLayout(gbLancamentos);
    v->setContentsMargins(4, 4, 4, 4);
    auto* h = new QHBoxLayout();
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    // The columns are read-only because an entry is changed through the dialog, which runs its
    // checks. ORIGEM_DESCRICAO and OBSERV_TRUNC are worked out by the select, the latter cut to
    // the first 70 characters of the observation.
    DBGrid2 = GradeLancamentos(
        gbLancamentos, DS_Item_Lancamento_Despesa,
        {ui::ReadOnlyColumn("DBGrid2CODIGO_DESPESA", "Código", "CODIGO_DESPESA", 62),
         ui::ReadOnlyColumn("DBGrid2DESCRICAO_DESPESA", "Descrição", "DESCRICAO_DESPESA", 219),
         ui::ReadOnlyColumn("DBGrid2DESC_TIPO_DESPESA", "Tipo", "DESC_TIPO_DESPESA", 108),
         ui::ReadOnlyColumn("DBGrid2QUANTIDADE", "Quantidade", "QUANTIDADE", 85, direita),
         ui::ReadOnlyColumn("DBGrid2VALOR_UNITARIO", "Valor Unitário", "VALOR_UNITARIO", 81, direita),
         ui::ReadOnlyColumn("DBGrid2VALOR_DESPESA", "Valor Total", "VALOR_DESPESA", 85, direita),
         ui::ReadOnlyColumn("DBGrid2DESCRICAO_SITUACAO_APROVACAO", "Situação", "DESCRICAO_SITUACAO_APROVACAO", 84),
         ui::ReadOnlyColumn("DBGrid2ORIGEM_DESCRICAO", "Origem", "ORIGEM_DESCRICAO", 70, Qt::AlignCenter),
         ui::ReadOnlyColumn("DBGrid2OBSERV_TRUNC", "Observação", "OBSERV_TRUNC", 245)});
    h->addWidget(DBGrid2, 1);
    h->addLayout(BotoesLancamentos(gbLancamentos, &b_adiciona, &b_modifica, &b_exclui));
    v->addLayout(h, 1);
    v->addLayout(TotaisLancamentos(gbLancamentos, DS_Valores, &DBT_ValorBruto, &DBT_ValorDespesa, &DBT_ValorLiquido));
}

// ---------------------------------------------------------------- lifecycle

void TF_FechamentoFreteVendasDetalheViagem::FormCreate() {
    // The base form's step ran in its constructor.
    FirstTabField = AdrockDBDateTimeEdit1;
    // Dono::Viagem tells the shared entry dialog that a trip owns the entry, not a romaneio. It
    // works on this form's data source and so sees the same current entry as the grid.
    F_FechamentoFreteVendasDetalheViagemItem = new TF_FechamentoFreteVendasDetalheItem(
        this, DS_Item_Lancamento_Despesa, TF_FechamentoFreteVendasDetalheItem::Dono::Viagem);
    // Read at the moment of the call and not copied, so the dialog follows a closing or reopening
    // done while the form stays open.
    F_FechamentoFreteVendasDetalheViagemItem->ViagemAberta = [this] { return !p_fechado; };
}

void TF_FechamentoFreteVendasDetalheViagem::FormDestroy() {
    // The dialog is a child of the form and goes with it.
    F_FechamentoFreteVendasDetalheViagemItem = nullptr;
}

// The list's query itself, not a copy: whatever is set, posted or cancelled through it happens to
// the list's current row. The list must stay on this trip while the form is open.
db::Query& TF_FechamentoFreteVendasDetalheViagem::Viagem() const { return *lista_->Q_Romaneio; }

// Insert counts as well as Edit, so a new trip that is not stored yet is also posted or saved by
// the callers.
bool TF_FechamentoFreteVendasDetalheViagem::Editando() const {
    const db::DataSetState s = Viagem().State();
    return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

// The answer can change while the form is open. A user without the update right may fill in a new
// trip, but once it is stored the row is no longer in Insert and this turns false, which is why
// ViagemGravada asks again.
bool TF_FechamentoFreteVendasDetalheViagem::Alteravel() const {
    // A new trip is being inserted, which needs no update right.
    return !p_fechado && (!NO_Update || Viagem().State() == db::DataSetState::Insert);
}

// Called after HabilitaControles has switched the form as a whole, so that the two time editors
// end up with what Alteravel says. Called before it, the setting could be overwritten.
void TF_FechamentoFreteVendasDetalheViagem::HabilitaHoras() {
    AdrockDBDateTimeEdit3->SetEnabled(Alteravel());
    AdrockDBDateTimeEdit4->SetEnabled(Alteravel());
}

void TF_FechamentoFreteVendasDetalheViagem::HabilitaLancamentos() {
    // Each button when it can act: an entry to change or delete, entries to
    // close the freight with (a closed trip always reopens); the user's
    // rights to add, delete, close or reopen.
    const bool aberta = !p_fechado;
    const bool lancamento = TemLancamento();
    // Leaves p_fechado out, unlike Alteravel: a closed trip may still be reopened by a user with
    // the update right, and the last line needs this to be true for that.
    const bool altera = !NO_Update || Viagem().State() == db::DataSetState::Insert;
    b_adiciona->SetEnabled(aberta && !NO_Insert && altera);
    b_modifica->SetEnabled(aberta && lancamento);
    b_exclui->SetEnabled(aberta && lancamento && !NO_Delete && altera);
    // For example, an open stored trip without entries, seen by a user with all rights, offers
    // just b_adiciona; its first entry enables the other three. On a closed trip p_fechou keeps
    // this button on while the entry buttons are off.
    b_FecharFrete->SetEnabled((p_fechou || lancamento) && altera);
}

// Turns the form from entering a new trip to showing a stored one. It runs after the insert, when
// Alteravel depends on the update right alone, so a user without that right is left with a form to
// look at and leave.
void TF_FechamentoFreteVendasDetalheViagem::ViagemGravada() {
    RegistroNovoGravado();
    if (!Alteravel()) {
        frame::HabilitaControles(this, false);
        B_Sair->SetEnabled(true);
    }
    HabilitaHoras();
}

// A query that is not open counts as having no entry, so the callers may ask before the first
// opening.
bool TF_FechamentoFreteVendasDetalheViagem::TemLancamento() const {
    return Q_Item_Lancamento_Despesa->Active() && !Q_Item_Lancamento_Despesa->IsEmpty();
}

void TF_FechamentoFreteVendasDetalheViagem::FormShow() {
    frame::TF_DetailGrid5::FormShow();
    // A closed trip's header, entries and totals were read by the opener.
    if (!p_fechado) {
        // A new trip arrives in Insert and must stay there, since Alteravel and b_adicionaClick
        // recognise it by that state. A stored one is put into Edit so that the editors can write
        // to it.
        if (!Editando()) Viagem().Edit();
        Q_VerificaLancamento->Close();
        // The header is read before the entries and totals, because BindHeader takes their key
        // from it. In the reverse order they would be bound to the header of an earlier trip or to
        // none.
        Q_VerificaLancamento->Open();
        ReabreLancamentos(*Q_Item_Lancamento_Despesa, *Q_Valores);
        p_fechou = false;
    }
    // Without the update right an existing trip is only looked at: its
    // editors are read-only as on a closed one (the base form switches the rest).
    if (!p_fechado && !Alteravel()) {
        frame::HabilitaControles(this, false);
        B_Sair->SetEnabled(true);
    }
    HabilitaHoras();
    // Needed although opening the entries has already called it: p_fechou and the switching off
    // above came later. It turns b_modifica back on for a user without the update right, who may
    // still look at an entry.
    HabilitaLancamentos();
}

void TF_FechamentoFreteVendasDetalheViagem::FormClose(ui::CloseAction& Action) {
    // The base form goes first because it settles Action; the test below then reads whether the
    // closing goes on.
    frame::TF_DetailGrid5::FormClose(Action);
    // The user chose to stay: the row keeps what was typed.
    if (Action == ui::caNone) return;
    // The list shows the stored state.
    Viagem().Close();
    Viagem().Open();
}

// ---------------------------------------------------------------- the trip's fields

void TF_FechamentoFreteVendasDetalheViagem::Pesquisa(ui::DBEdit* edit, const std::string& sql, const char* campo,
                                                     void (TF_FechamentoFreteVendasDetalheViagem::*saida)()) {
    // Fills a code field from a lookup and then runs the edit's exit handler directly. The focus
    // is already in the edit and the value is set by code, so without that call the name beside it
    // would still belong to the old code.
    edit->SetFocus();
    const rtl::Variant codigo = frame::F_PesquisaGlobal5->Open(sql, 2, 1, 1, frame::pgWordSearch, "");
    // Nothing chosen: the code and its name stay as they were.
    if (codigo.IsNull()) return;
    Viagem().FieldByName(campo).AsFloat = codigo.AsFloat();
    (this->*saida)();
}

void TF_FechamentoFreteVendasDetalheViagem::b_veiculoClick() {
    Pesquisa(DBEdit1, kPesquisaVeiculo, "codigo_veiculo", &TF_FechamentoFreteVendasDetalheViagem::DBEdit1Exit);
}

void TF_FechamentoFreteVendasDetalheViagem::b_motoristaClick() {
    Pesquisa(DBEdit2, kPesquisaMotorista, "CODIGO_MOTORISTA", &TF_FechamentoFreteVendasDetalheViagem::DBEdit2Exit);
}

void TF_FechamentoFreteVendasDetalheViagem::b_TransportadoraClick() {
    Pesquisa(DBEdit5, kPesquisaTransportadora, "sequencial_transportadora",
             &TF_FechamentoFreteVendasDetalheViagem::DBEdit5Exit);
}

void TF_FechamentoFreteVendasDetalheViagem::b_CategoriaClick() {
    // The company is read from the trip at each click, so the category left out is the one of this
    // trip's company.
    Pesquisa(DBEdit7, PesquisaCategoria(Viagem().FieldByName("codigo_empresa").AsInteger()), "COD_CATEGORIA",
             &TF_FechamentoFreteVendasDetalheViagem::DBEdit7Exit);
}

namespace {

// F3 opens the edit's lookup; a disabled button (a closed trip) opens none.
void F3(ui::SpeedButton* botao, int& Key) {
    if (Key == ui::VK_F3 && botao->Enabled()) botao->Click();
}

}  // namespace

void TF_FechamentoFreteVendasDetalheViagem::DBEdit1KeyDown(int& Key, ui::ShiftState) { F3(b_veiculo, Key); }
void TF_FechamentoFreteVendasDetalheViagem::DBEdit2KeyDown(int& Key, ui::ShiftState) { F3(b_motorista, Key); }
void TF_FechamentoFreteVendasDetalheViagem::DBEdit5KeyDown(int& Key, ui::ShiftState) { F3(b_Transportadora, Key); }
void TF_FechamentoFreteVendasDetalheViagem::DBEdit7KeyDown(int& Key, ui::ShiftState) { F3(b_Categoria, Key); }

void TF_FechamentoFreteVendasDetalheViagem::DBEdit1Exit() {
    // Leaving an edit also fires on a closed trip, whose row FormShow does not put into Edit. The
    // exit handlers therefore return before they write to it.
    if (p_fechado) return;
    db::Query& v = Viagem();
    // An emptied code also empties the description and the plate, so that the previous vehicle
    // does not stay on screen beside a blank code. The lookup is skipped.
    if (rtl::Trim(DBEdit1->Text()).empty()) {
        v.FieldByName("VEICULO_DESCRICAO").Clear();
        v.FieldByName("PLACA_VEICULO").Clear();
        return;
    }
    // An inactive vehicle is refused here with the row as it was; the
    // row check clears them when the trip is saved.
    const Veiculo veiculo = VerificaVeiculo(
        v, v.FieldByName("codigo_veiculo").AsInteger(), [this] { DBEdit1->SetFocus(); }, VeiculoInativo::Avisa);
    v.FieldByName("VEICULO_DESCRICAO").Value = veiculo.Descricao;
    v.FieldByName("PLACA_VEICULO").Value = veiculo.Placa;
}

void TF_FechamentoFreteVendasDetalheViagem::DBEdit2Exit() {
    if (p_fechado) return;
    db::Query& v = Viagem();
    // Looks the name up from the code in the row, not from the text in the edit, so it works the
    // same after typing and after Pesquisa has set the field.
    v.FieldByName("MOTORISTA_NOME").Value = frame::ConsultaCampo("VORLA_RH.FUNCIONARIO", "NOME", "CODIGO_FUNCIONARIO",
                                                                 "", v.FieldByName("CODIGO_MOTORISTA").Value());
}

void TF_FechamentoFreteVendasDetalheViagem::DBEdit5Exit() {
    if (p_fechado) return;
    db::Query& v = Viagem();
    v.FieldByName("RAZAO_SOCIAL").Value =
        frame::ConsultaCampo("VORLA_VEN.TRANSPORTADORA", "RAZAO_SOCIAL", "SEQUENCIAL_TRANSPORTADORA", "",
                             v.FieldByName("SEQUENCIAL_TRANSPORTADORA").Value());
}

void TF_FechamentoFreteVendasDetalheViagem::DBEdit7Exit() {
    if (p_fechado) return;
    // The category's key is checked and set when the trip is saved.
    db::Query& v = Viagem();
    // The user types CODIGO, the category's visible number, which is not the key
    // ID_CATEGORIA_VIAGEM that the header stores. This only refreshes the description shown beside
    // it.
    v.FieldByName("CATEGORIA").Value = frame::ConsultaCampo("VORLA_FRO.CATEGORIA_VIAGEM", "DESCRICAO", "CODIGO", "",
                                                            v.FieldByName("COD_CATEGORIA").Value());
}

void TF_FechamentoFreteVendasDetalheViagem::DBEdit3Exit() {
    if (p_fechado) return;
    db::Query& v = Viagem();
    // Final minus initial reading: 1000 and 1250 give 250. Both are taken from the row, so the
    // result is the same whichever of the two edits was left last.
    v.FieldByName("KM_RODADOS").AsFloat = v.FieldByName("KM_FINAL").AsFloat() - v.FieldByName("KM_INICIAL").AsFloat();
}

void TF_FechamentoFreteVendasDetalheViagem::DBEdit4Exit() { DBEdit3Exit(); }

// ---------------------------------------------------------------- header, entries, totals

void TF_FechamentoFreteVendasDetalheViagem::Q_VerificaLancamentoBeforeOpen(db::DataSet&) {
    // A closed trip's opener binds the key itself.
    if (p_fechado) return;
    db::Param& p = Q_VerificaLancamento->ParamByName("ID_VIAGEM_TRANSPORTADORA");
    const db::Field& chave = Viagem().FieldByName("ID_VIAGEM_TRANSPORTADORA");
    // A new trip has no key yet. The cleared parameter compares with null in SQL, which matches no
    // row, so the header query opens empty instead of failing.
    if (chave.IsNull()) p.Clear();
    else p.AsFloat = chave.AsFloat();
}

void TF_FechamentoFreteVendasDetalheViagem::BindHeader(db::Query& q, const char* param) {
    // Without a header the lists are empty.
    db::Param& p = q.ParamByName(param);
    // The key comes from the header row and not from the trip. For a trip 42 with a header the
    // parameter becomes 42; without one it is null, the comparison matches nothing and the query
    // opens empty. The header query must therefore be read again before the lists whenever the
    // trip or its header may have changed.
    if (Q_VerificaLancamento->Active() && !Q_VerificaLancamento->IsEmpty() &&
        !Q_VerificaLancamento->FieldByName("ID_VIAGEM_TRANSPORTADORA").IsNull())
        p.AsFloat = Q_VerificaLancamento->FieldByName("ID_VIAGEM_TRANSPORTADORA").AsFloat();
    else p.Clear();
}

void TF_FechamentoFreteVendasDetalheViagem::Q_Item_Lancamento_DespesaBeforeOpen(db::DataSet&) {
    BindHeader(*Q_Item_Lancamento_Despesa, "ID_VIAGEM_TRANSPORTADORA");
}

void TF_FechamentoFreteVendasDetalheViagem::Q_ValoresBeforeOpen(db::DataSet&) {
    BindHeader(*Q_Valores, "ID_VIAGEM_TRANSPORTADORA");
}

void TF_FechamentoFreteVendasDetalheViagem::Q_Item_Lancamento_DespesaAfterOpen(db::DataSet& DataSet) {
    DataSet.FieldByName("valor_unitario").DisplayFormat = kFormatoValor;
    DataSet.FieldByName("valor_despesa").DisplayFormat = kFormatoValor;
    FormatosMudaram(*DS_Item_Lancamento_Despesa);
    // Each reading of the entries ends here, so the buttons follow the first entry added without
    // the callers having to see to it.
    HabilitaLancamentos();
}

void TF_FechamentoFreteVendasDetalheViagem::Q_ValoresAfterOpen(db::DataSet& DataSet) {
    // The formats go to all fields by position because this query returns nothing but amounts; a
    // column of another kind added to it would be shown as one.
    for (int i = 0; i < DataSet.FieldCount(); ++i) DataSet.Fields(i).DisplayFormat = kFormatoValor;
    FormatosMudaram(*DS_Valores);
}

void TF_FechamentoFreteVendasDetalheViagem::Q_Item_Lancamento_DespesaAfterInsert(db::DataSet& DataSet) {
    db::Field& controle = DataSet.FieldByName("SEQUENCIAL_CONTROLE");
    // Ties the new entry to the header, so the header must be open and present when the dialog
    // inserts. b_adicionaClick makes sure of that before it calls NovoRegistro.
    if (Q_VerificaLancamento->Active() && !Q_VerificaLancamento->IsEmpty())
        controle.AsFloat = Q_VerificaLancamento->FieldByName("SEQUENCIAL_CONTROLE").AsFloat();
    else controle.Clear();
    // Drawn when the entry is started, not when it is posted, so an entry that is given up can
    // leave a gap in the numbers.
    DataSet.FieldByName("SEQUENCIAL_ITEM_LANCAMENTO").AsFloat =
        frame::ProximoSequencial("VORLA_FRO.SQ_ITEM_LANCAMENTO_DESPESA");
    // "M" marks an entry typed by hand; the entries' select shows it as Manual and any other value
    // as Automático.
    DataSet.FieldByName("ORIGEM").AsString = "M";
    DataSet.FieldByName("CODIGO_FORNECEDOR").AsFloat = Viagem().FieldByName("sequencial_transportadora").AsFloat();
}

void TF_FechamentoFreteVendasDetalheViagem::Q_Item_Lancamento_DespesaBeforePost(db::DataSet& DataSet) {
    VerificaLancamento(DataSet, *F_FechamentoFreteVendasDetalheViagemItem);
}

// Expects a stored trip, whose key it copies, and is called when the header query has come back
// empty. The database draws SEQUENCIAL_CONTROLE inside the insert and nothing hands it back, so
// the caller has to open the header query again to learn it.
void TF_FechamentoFreteVendasDetalheViagem::InsereCabecalhoViagem() {
    const db::Query& v = Viagem();
    db::Query q("Data_Base");
    q.SQL.Text(kInsereCabecalho);
    ParametroNumero(q, "CODIGO_EQUIPAMENTO", v.FieldByName("CODIGO_VEICULO"));
    // A vehicle without owner, or no vehicle, gives a header without owner.
    const rtl::Variant proprietario =
        frame::ConsultaCampo("VORLA_FRO.EQUIPAMENTO", "CODIGO_PROPRIETARIO", "CODIGO_EQUIPAMENTO", "",
                             v.FieldByName("CODIGO_VEICULO").Value());
    if (proprietario.IsNull()) q.ParamByName("CODIGO_PROPRIETARIO").Clear();
    else q.ParamByName("CODIGO_PROPRIETARIO").AsFloat = proprietario.AsFloat();
    ParametroData(q, "DATA_VIAGEM", v.FieldByName(v.FieldByName("DATA_SAIDA").IsNull() ? "DATA" : "DATA_SAIDA"));
    ParametroData(q, "DATA_FINAL_VIAGEM", v.FieldByName("DATA_RETORNO"));
    const db::Field& motorista = v.FieldByName("CODIGO_MOTORISTA");
    // A driver code of 0 is taken as no driver and stored as null, so the header does not point to
    // an employee 0.
    if (motorista.IsNull() || motorista.AsFloat() == 0) q.ParamByName("CODIGO_FUNCIONARIO").Clear();
    else q.ParamByName("CODIGO_FUNCIONARIO").AsFloat = motorista.AsFloat();
    ParametroNumero(q, "KM_INICIAL", v.FieldByName("KM_INICIAL"));
    ParametroNumero(q, "KM_FINAL", v.FieldByName("KM_FINAL"));
    q.ParamByName("ID_VIAGEM_TRANSPORTADORA").AsFloat = v.FieldByName("ID_VIAGEM_TRANSPORTADORA").AsFloat();
    ParametroNumero(q, "ID_CATEGORIA_VIAGEM", v.FieldByName("ID_CATEGORIA_VIAGEM"));
    q.ExecSQL();
}

void TF_FechamentoFreteVendasDetalheViagem::b_adicionaClick() {
    // The right of this moment, before the trip or its header is written for
    // the entry.
    VerificaDireitoInclusao();
    // The trip first, with what the focused control holds (the buttons take
    // no focus): its entry needs it stored.
    ExecutaOnExit();
    // Has to be noted before Grava, because saving takes the row out of Insert and the new trip
    // could no longer be told from a stored one.
    bool novaGravada = false;
    if (Editando()) {
        novaGravada = Viagem().State() == db::DataSetState::Insert;
        Grava();
        // A stored trip is changed only by a user with the update right.
        if (!NO_Update) Altera();
    }
    // Once stored, the new trip is a stored one, also when its entry is not
    // made: the detail is then as it shows a stored trip.
    struct Gravada {
        // Built after Grava, so a save that is refused with an exception never gets here. From
        // this point the destructor runs on every way out, including an exception from the header
        // insert or the dialog, and the form then shows the trip as stored.
        TF_FechamentoFreteVendasDetalheViagem& d;
        bool ativa;
        ~Gravada() {
            if (ativa) d.ViagemGravada();
        }
    } gravada{*this, novaGravada};
    // Read again after the save: a new trip had no key when the form was shown, so the header
    // query was opened on null then.
    Q_VerificaLancamento->Close();
    Q_VerificaLancamento->Open();
    // Nothing else writes a trip's header: without one the entry would
    // belong to no header and the trip could never be closed.
    if (Q_VerificaLancamento->IsEmpty()) {
        InsereCabecalhoViagem();
        // Brings in the number the database gave the header; AfterInsert copies it into the entry
        // when the dialog starts one.
        Q_VerificaLancamento->Close();
        Q_VerificaLancamento->Open();
    }
    TF_FechamentoFreteVendasDetalheItem& item = *F_FechamentoFreteVendasDetalheViagemItem;
    frame::HabilitaControles(&item, true);
    item.MainTable = Q_Item_Lancamento_Despesa;
    item.NovoRegistro(*Q_Item_Lancamento_Despesa);
    // Opens both lists again. For a trip's first entry this also binds them to the header just
    // made; until now they had been opened on a null key.
    ReabreLancamentos(*Q_Item_Lancamento_Despesa, *Q_Valores);
}

void TF_FechamentoFreteVendasDetalheViagem::b_modificaClick() {
    if (!TemLancamento()) return;
    TF_FechamentoFreteVendasDetalheItem& item = *F_FechamentoFreteVendasDetalheViagemItem;
    item.MainTable = Q_Item_Lancamento_Despesa;
    // Unlike the romaneio's detail, this does not look at ORIGEM: the closed trip and the missing
    // update right are what limit the dialog to viewing. Its controls are then switched off except
    // for the button that leaves it.
    if (p_fechado || NO_Update) {
        frame::HabilitaControles(&item, false);
        item.B_Sair->SetEnabled(true);
        item.ShowModal();
    } else {
        // Every entry of an open trip is changed here, automatic ones too.
        frame::HabilitaControles(&item, true);
        Q_Item_Lancamento_Despesa->Edit();
        item.AlteraRegistro(*Q_Item_Lancamento_Despesa);
        Q_Valores->Close();
        Q_Valores->Open();
    }
    // Done after viewing as well as after changing. Descriptions and status texts come from the
    // select, so a changed entry shows them correctly only once it is read again.
    Q_Item_Lancamento_Despesa->Close();
    Q_Item_Lancamento_Despesa->Open();
}

void TF_FechamentoFreteVendasDetalheViagem::b_excluiClick() {
    if (!TemLancamento()) return;
    // Asks for the deletion of the entry and hooks nothing onto its commit, whether the entry is
    // manual or automatic. The totals come from a query of their own and have to be opened again
    // afterwards.
    F_FechamentoFreteVendasDetalheViagemItem->ExcluiRegistro(*Q_Item_Lancamento_Despesa, true, ui::mrNo);
    Q_Valores->Close();
    Q_Valores->Open();
}

void TF_FechamentoFreteVendasDetalheViagem::DBGrid2DblClick() {
    // Also on a closed trip, whose buttons are disabled: the entry is seen.
    b_modifica->Click();
}

// ---------------------------------------------------------------- closing and reopening

void TF_FechamentoFreteVendasDetalheViagem::b_FecharFreteClick() {
    {
        // The permission is read from the employee row of the logged-in database user at each
        // click, for closing and reopening alike, so a change made while the form is open counts.
        // A user without an employee row is refused just like one with 0.
        db::Query q("Data_Base");
        q.SQL.Add("SELECT PERMITE_FECHAMENTO_FRETE_VENDA FROM VORLA_RH.FUNCIONARIO");
        q.SQL.Add(" WHERE USERNAME = USER");
        q.Open();
        if (q.IsEmpty() || q.FieldByName("PERMITE_FECHAMENTO_FRETE_VENDA").AsFloat() == 0) {
            ui::MessageDlg("Usuário não possui permissão para fechar ou desfazer o frete !", ui::mtInformation,
                           {ui::mbOK});
            // The message has already told the user why; the exception ends the click before
            // anything is written.
            throw rtl::EAbort();
        }
    }
    if (p_fechou) DesfazFechamento();
    else FecharFrete();
}

void TF_FechamentoFreteVendasDetalheViagem::FecharFrete() {
    // Checked again here although the button is off without entries, so that the server's closing
    // is not called for a trip that has none.
    if (!TemLancamento()) {
        ui::MessageDlg("Não existe nenhum lançamento de despesa para o fechamento do frete! ", ui::mtError, {ui::mbOK});
        throw rtl::EAbort();
    }
    // The freight is closed on what the user sees: the departure and every
    // other edit of the trip are written with the closing, before the server
    // closes it; nothing is left for the question on leaving.
    ExecutaOnExit();
    db::Query& v = Viagem();
    // The block's parameters are read inside the function, which runs after the row was posted and
    // applied. The departure sent to the server is therefore the one just stored.
    EscreveComBloco([&] {
        db::Query bloco("Data_Base");
        bloco.SQL.Add("Begin ");
        // The trip goes in by its key and the first argument stays NULL; DesfazFechamento calls
        // its procedure in the same way.
        bloco.SQL.Add("VORLA_VEN.PKG_ROMANEIO.Fechar_Frete(NULL, :id_viagem_transportadora, :data_saida);");
        bloco.SQL.Add("Commit; ");
        bloco.SQL.Add("End; ");
        bloco.ParamByName("id_viagem_transportadora").AsFloat = v.FieldByName("ID_VIAGEM_TRANSPORTADORA").AsFloat();
        ParametroData(bloco, "data_saida", v.FieldByName("DATA_SAIDA"));
        bloco.ExecSQL();
    });

    b_FecharFrete->SetCaption("&Desfaz Fechamento");
    // Reached only when the block succeeded, since EscreveComBloco throws again on failure and the
    // form then stays open for changes. Both flags are set before HabilitaHoras, which reads
    // p_fechado through Alteravel.
    p_fechou = true;
    p_fechado = true;
    frame::HabilitaControles(this, false);
    b_FecharFrete->SetEnabled(true);
    B_Sair->SetEnabled(true);
    HabilitaHoras();
}

// Writes the trip's pending edits and runs the given block as one unit: post, apply, block,
// commit, and last the marking of the cached edits as stored. If the block fails after the row was
// applied, the row is rolled back with it and still counts as pending.
void TF_FechamentoFreteVendasDetalheViagem::EscreveComBloco(const std::function<void()>& bloco) {
    db::Query& v = Viagem();
    // Posted before the transaction: the list's row check may refuse with a message.
    if (Editando()) v.Post();
    try {
        // Joins a transaction already running on the list's database or begins its own, so that
        // the row and the block share one. If an exception leaves this scope before Commit, the
        // row is not kept.
        db::JoinOrOwnTransaction escrita(v.GetDatabase());
        if (v.UpdatesPending()) v.ApplyUpdates();
        bloco();  // commits the transaction with the trip's row
        escrita.Commit();
    } catch (...) {
        // Rolled back: the user's input stays on screen, still to be saved.
        if (!p_fechado || v.UpdatesPending()) v.Edit();
        // Passed on so that the callers skip their changes of caption, flags and buttons; these
        // must not show a closing or reopening that did not happen.
        throw;
    }
    // Kept outside the try and after the commit: from here on the cached edits count as stored.
    // Done earlier, a failed block would lose track of what is still to be written.
    v.CommitUpdates();
}

void TF_FechamentoFreteVendasDetalheViagem::DesfazFechamento() {
    // The romaneio detail's reopening dialog asks; its "&OK" writes here
    // while the list's current row is this trip.
    TF_FechamentoFreteDetalhesJustificativaVendas& dialogo =
        *lista_->F_FechamentoFreteVendasDetalhe->F_FechamentoFreteDetalhesJustificativaVendas;
    dialogo.JustificativaViagem = &Justificativa;
    // Without a justification the click ends here, before any write, and the trip stays closed.
    if (!dialogo.Solicita(Justificativa)) throw rtl::EAbort();

    // What the row still holds is written with the reopening, never after it.
    EscreveComBloco([&] {
        // p_fechado is still true while this runs, so a failure leaves the form as it shows a
        // closed trip.
        db::Query bloco("Data_Base");
        bloco.SQL.Add("Begin ");
        bloco.SQL.Add(
            "VORLA_VEN.PKG_ROMANEIO.Desfaz_Fechamento_Frete(NULL, :id_viagem_transportadora, :JUSTIFICATIVA);");
        bloco.SQL.Add("Commit; ");
        bloco.SQL.Add("End; ");
        bloco.ParamByName("id_viagem_transportadora").AsFloat =
            Viagem().FieldByName("ID_VIAGEM_TRANSPORTADORA").AsFloat();
        bloco.ParamByName("JUSTIFICATIVA").AsString = Justificativa;
        bloco.ExecSQL();
    });

    // Switches everything on first; the lines below then take back what does not apply.
    // HabilitaHoras and HabilitaLancamentos must come after the two flags are reset, because they
    // decide by them.
    frame::HabilitaControles(this, true);
    b_OK->SetEnabled(false);  // an existing trip is saved through the question on closing
    b_FecharFrete->SetCaption("&Fechar Frete");
    // Sends the next click of the button to FecharFrete again.
    p_fechou = false;
    p_fechado = false;
    HabilitaHoras();
    HabilitaLancamentos();
    // A closed trip was shown without Edit, and the editors, now enabled, need it to write to the
    // row, just as FormShow arranges for an open trip.
    if (!Editando()) Viagem().Edit();
}

}  // namespace freight
