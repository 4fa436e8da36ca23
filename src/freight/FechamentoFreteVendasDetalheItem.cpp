/*
 * Builds the dialog for one expense entry and reacts as its codes are typed or picked. The edits
 * are bound to the current row behind itens_, so what the user enters goes straight into that row,
 * and nothing here posts it. A lookup button writes the chosen code into the row and then runs the
 * exit handler of the matching edit, so picking and typing share one path that fills in
 * descriptions. Those exit handlers first ask Ativo, which leaves the row alone while the owner
 * has them switched off. FormShow must run at each showing, because it reloads the supplier name
 * and the created, seen and approved data for the entry shown.
 */
#include "freight/FechamentoFreteVendasDetalheItem.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "frame/Rotinas.h"
#include "frame/lookup/PesquisaGlobal5.h"
#include "frame/lookup/PesquisasGlobais.h"
#include "freight/ControlesFrete.h"
#include "platform/dialogs/Dialogs.h"

namespace freight {

namespace {

// DECODE shows every TIPO_DESPESA other than C or D, a null one included, as Demonstrativo. The
// release condition is the one DBEdit2Exit checks, so a code picked here is also accepted there.
const char* const kPesquisaDespesa = R"(SELECT DESCRICAO "Descriçao", CODIGO_DESPESA "Código",
       DECODE(TIPO_DESPESA, 'C', 'Crédito', 'D', 'Débito', 'Demonstrativo') "Tipo Despesa"
  FROM VORLA_FRO.TIPO_DESPESA
 WHERE LIBERA_LANCAMENTO_MANUAL = 1)";

const char* const kPesquisaGrupo = R"(SELECT DESCRICAO "Descrição", ID_GRUPO_DESPESA "Código"
  FROM VORLA_FRO.GRUPO_DESPESA)";

// Same SITUACAO condition as the romaneio branch of DBEdit8Exit. Change both together, or the
// lookup would offer suppliers that the exit handler then reports as inactive.
const char* const kPesquisaFornecedorAtivo = R"(SELECT RAZAO_SOCIAL "Razao Social", CODIGO_FORNECEDOR "Fornecedor"
  FROM VORLA_MAT.FORNECEDOR
 WHERE SITUACAO = 'A')";

const char* const kPesquisaFornecedor = R"(SELECT RAZAO_SOCIAL "Razao Social", CODIGO_FORNECEDOR "Fornecedor"
  FROM VORLA_MAT.FORNECEDOR)";

// What the type dictates for an entry: its group and which of the two amounts are asked for.
// DBEdit2Exit runs it once the description has been found.
const char* const kSolicita = R"(SELECT ID_GRUPO_DESPESA, SOLICITA_QUANTIDADE, SOLICITA_VALOR
  FROM VORLA_FRO.TIPO_DESPESA
 WHERE CODIGO_DESPESA = :CODIGO_DESPESA
   AND LIBERA_LANCAMENTO_MANUAL = 1)";

// Who created, saw and approved the entry: a type without approval is
// approved by its creation; a type with approval by the rows of the payable's
// approval.
const char* const kUsuarios = R"(SELECT ild.data_criacao, ild.usuario_criacao,
       v.data data_visto, v.usuario usuario_visto,
       a.data data_aprovacao, a.usuario usuario_aprovacao
  FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA ild
  JOIN VORLA_FRO.TIPO_DESPESA td ON td.sequencial_tipo_despesa = ild.sequencial_tipo_despesa
  LEFT JOIN VORLA_FIN.TITULO_PAGAR_APROVACAO v
    ON v.id_item_lancamento_despesa = ild.sequencial_item_lancamento AND v.tipo = 'V'
  LEFT JOIN VORLA_FIN.TITULO_PAGAR_APROVACAO a
    ON a.id_item_lancamento_despesa = ild.sequencial_item_lancamento AND a.tipo = 'A'
 WHERE ild.sequencial_item_lancamento = :sequencial_item_lancamento
   AND nvl(td.necessita_aprovacao, 0) = 1
UNION
SELECT ild.data_criacao, ild.usuario_criacao,
       NULL, NULL,
       ild.data_criacao, ild.usuario_criacao
  FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA ild
  JOIN VORLA_FRO.TIPO_DESPESA td ON td.sequencial_tipo_despesa = ild.sequencial_tipo_despesa
 WHERE ild.sequencial_item_lancamento = :sequencial_item_lancamento
   AND nvl(td.necessita_aprovacao, 0) = 0)";

// Null stays null and any other value becomes a float. DBEdit9Exit passes the group through here,
// so an empty group is looked up as null and not as a number.
rtl::Variant Numero(const rtl::Variant& v) { return v.IsNull() ? v : rtl::Variant(v.AsFloat()); }

}  // namespace

// The owner kind is fixed here and also selects the form's name. The data source is kept as a
// plain pointer and used by the handlers, so it has to live as long as the dialog.
TF_FechamentoFreteVendasDetalheItem::TF_FechamentoFreteVendasDetalheItem(ui::Component* owner, db::DataSource* itens,
                                                                         Dono dono)
    : frame::TF_DetailGrid5(owner, dono == Dono::Romaneio ? "F_FechamentoFreteVendasDetalheItem"
                                                          : "F_FechamentoFreteVendasDetalheViagemItem"),
      dono_(dono),
      itens_(itens) {
    SetCaption("Detalhe Despesas");
    SetClientSize(560, 400);
    // Only the text is set here. The query is opened in FormShow, when the entry's key is known,
    // and it has to exist before the DBText controls below are bound to its data source.
    Q_Usuarios = Own<db::Query>("Data_Base");
    Q_Usuarios->Name = "Q_Usuarios";
    Q_Usuarios->SQL.Text(kUsuarios);
    DS_Usuarios = Own<db::DataSource>(Q_Usuarios);

    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(5);
    int row = 0;
    // Adds one row: the label in column 0 and the controls side by side in column 1, with a
    // stretch that keeps them to the left. The counter is captured by reference and advances once
    // per call, after both cells are placed.
    auto linha = [&](const std::string& name, const std::string& caption, std::initializer_list<QWidget*> controls) {
        grid->addWidget(new ui::Label(Client, name, caption), row, 0);
        auto* h = new QHBoxLayout();
        h->setSpacing(4);
        for (QWidget* c : controls) h->addWidget(c);
        h->addStretch(1);
        grid->addLayout(h, row++, 1);
    };
    DBEdit2 = Ligado(new ui::DBEdit(Client, "DBEdit2"), itens, "CODIGO_DESPESA");
    DBEdit2->setFixedWidth(70);
    b_Despesa = BotaoPesquisa(Client, "b_Despesa");
    DBText2 = Nome(Client, "DBText2", itens, "DESCRICAO_DESPESA");
    linha("Label1", "Despesa", {DBEdit2, b_Despesa, DBText2});
    DBEdit9 = Ligado(new ui::DBEdit(Client, "DBEdit9"), itens, "ID_GRUPO_DESPESA");
    DBEdit9->setFixedWidth(70);
    b_Grupo = BotaoPesquisa(Client, "b_Grupo");
    DBText3 = Nome(Client, "DBText3", itens, "Descricao_Grupo");
    linha("Label2", "Grupo", {DBEdit9, b_Grupo, DBText3});
    DBDateEdit1 = Ligado(new ui::DBDateEdit(Client, "DBDateEdit1"), itens, "DATA_OCORRENCIA");
    linha("Label3", "Ocorrência", {DBDateEdit1});
    DBEdit5 = Ligado(new ui::DBEdit(Client, "DBEdit5"), itens, "QUANTIDADE");
    DBEdit5->setFixedWidth(90);
    linha("Label4", "Quantidade", {DBEdit5});
    DBEdit6 = Ligado(new ui::DBEdit(Client, "DBEdit6"), itens, "VALOR_DESPESA");
    DBEdit6->setFixedWidth(110);
    linha("Label5", "Valor", {DBEdit6});
    DBEdit8 = Ligado(new ui::DBEdit(Client, "DBEdit8"), itens, "CODIGO_FORNECEDOR");
    DBEdit8->setFixedWidth(70);
    b_Fornecedor = BotaoPesquisa(Client, "b_Fornecedor");
    DBText1 = Nome(Client, "DBText1", itens, "RAZAO_SOCIAL");
    linha("Label6", "Fornecedor", {DBEdit8, b_Fornecedor, DBText1});
    DBMemo1 = Ligado(new ui::DBMemo(Client, "DBMemo1"), itens, "OBSERVACAO");
    DBMemo1->setMinimumHeight(70);
    // The memo row is placed by hand so that the memo fills the column and its label stays at the
    // top. Six calls of linha have used rows 0 to 5, so this is row 6.
    grid->addWidget(new ui::Label(Client, "Label7", "Observação"), row, 0, Qt::AlignTop);
    grid->addWidget(DBMemo1, row++, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    // At most 500 characters, as the column holds.
    DBMemo1->OnChange = [this] {
        // The length is counted in UTF-16 units, as QString does. A pasted text of 520 is cut to
        // its first 500; a text of 500 or less is not touched, which also ends the matter if the
        // replacement triggers this handler again.
        const QString texto = DBMemo1->toPlainText();
        if (texto.size() > 500) DBMemo1->setPlainText(texto.left(500));
    };

    gbUsuarios = new ui::GroupBox(Client, "gbUsuarios", "Usuários");
    auto* usuarios = new QGridLayout(gbUsuarios);
    usuarios->setVerticalSpacing(2);
    DBTextUsuarioCriacao = Dado(gbUsuarios, "DBTextUsuarioCriacao", DS_Usuarios, "usuario_criacao");
    DBTextDataCriacao = Dado(gbUsuarios, "DBTextDataCriacao", DS_Usuarios, "data_criacao");
    DBTextUsuarioVisto = Dado(gbUsuarios, "DBTextUsuarioVisto", DS_Usuarios, "usuario_visto");
    DBTextDataVisto = Dado(gbUsuarios, "DBTextDataVisto", DS_Usuarios, "data_visto");
    DBTextUsuarioAprovacao = Dado(gbUsuarios, "DBTextUsuarioAprovacao", DS_Usuarios, "usuario_aprovacao");
    DBTextDataAprovacao = Dado(gbUsuarios, "DBTextDataAprovacao", DS_Usuarios, "data_aprovacao");
    // Pairs each caption with its user and date controls. The order of the array is the order of
    // the rows on screen.
    const struct {
        const char* caption;
        ui::DBText* usuario;
        ui::DBText* data;
    } usos[] = {{"Criação", DBTextUsuarioCriacao, DBTextDataCriacao},
                {"Visto", DBTextUsuarioVisto, DBTextDataVisto},
                {"Aprovação", DBTextUsuarioAprovacao, DBTextDataAprovacao}};
    // Serves both as the grid row and as the suffix of the label names, LabelUsuarios0 to
    // LabelUsuarios2.
    int u = 0;
    for (const auto& uso : usos) {
        usuarios->addWidget(new ui::Label(gbUsuarios, "LabelUsuarios" + std::to_string(u), uso.caption), u, 0);
        usuarios->addWidget(uso.usuario, u, 1);
        usuarios->addWidget(uso.data, u, 2);
        ++u;
    }
    usuarios->setColumnStretch(1, 1);
    usuarios->setColumnStretch(2, 1);
    layout->addWidget(gbUsuarios);
    layout->addStretch(1);

    // Only the edits are listed, not the lookup buttons; from the keyboard those are reached with
    // F3 in their edit.
    Form::SetTabOrder({DBEdit2, DBEdit9, DBDateEdit1, DBEdit5, DBEdit6, DBEdit8, DBMemo1});
    FirstTabField = DBEdit2;

    OnShow = [this] { FormShow(); };
    b_Despesa->OnClick = [this] { b_DespesaClick(); };
    b_Grupo->OnClick = [this] { b_GrupoClick(); };
    b_Fornecedor->OnClick = [this] { b_FornecedorClick(); };
    DBEdit2->OnKeyDown = [this](int& k, ui::ShiftState s) { DBEdit2KeyDown(k, s); };
    DBEdit9->OnKeyDown = [this](int& k, ui::ShiftState s) { DBEdit9KeyDown(k, s); };
    DBEdit8->OnKeyDown = [this](int& k, ui::ShiftState s) { DBEdit8KeyDown(k, s); };
    DBEdit2->OnExit = [this] { DBEdit2Exit(); };
    DBEdit9->OnExit = [this] { DBEdit9Exit(); };
    DBEdit8->OnExit = [this] { DBEdit8Exit(); };
}

// Asked anew at every call, so a change by the owner takes effect at once. A trip dialog whose
// ViagemAberta was not assigned counts as closed; without that test, calling the empty function
// would throw.
bool TF_FechamentoFreteVendasDetalheItem::Ativo() const {
    if (dono_ == Dono::Romaneio) return p_OrigemM;
    return ViagemAberta && ViagemAberta();
}

db::DataSet& TF_FechamentoFreteVendasDetalheItem::Item() const { return *itens_->Dataset(); }

// Runs the base's showing first, then refreshes what depends on the entry. In an active romaneio
// dialog the supplier check can therefore show its message as soon as the form appears.
void TF_FechamentoFreteVendasDetalheItem::FormShow() {
    frame::TF_DetailGrid5::FormShow();
    DBEdit8Exit();
    // Closed before the key changes, so that Open runs again for this entry and the users of the
    // one shown before do not remain.
    Q_Usuarios->Close();
    // MainTable goes before the list's current row when it is set. The cast gives both branches a
    // common type, so the reference binds to the dataset itself.
    const db::DataSet& item = MainTable ? static_cast<const db::DataSet&>(*MainTable) : Item();
    db::Field& chave = item.FieldByName("SEQUENCIAL_ITEM_LANCAMENTO");
    // An entry without a key yet gets a null parameter. In SQL nothing equals null, so neither
    // half of the union returns a row and the users box stays empty.
    if (chave.IsNull()) Q_Usuarios->ParamByName("sequencial_item_lancamento").Clear();
    else Q_Usuarios->ParamByName("sequencial_item_lancamento").AsFloat = chave.AsFloat();
    Q_Usuarios->Open();
}

// ---------------------------------------------------------------- lookups

void TF_FechamentoFreteVendasDetalheItem::b_DespesaClick() {
    DBEdit2->SetFocus();
    const rtl::Variant codigo = frame::F_PesquisaGlobal5->Open(kPesquisaDespesa, 2, 1, 1, frame::pgWordSearch, "");
    // Null means nothing was chosen: the row keeps its code and no exit handler is run from here.
    if (codigo.IsNull()) return;
    Item().FieldByName("CODIGO_DESPESA").AsFloat = codigo.AsFloat();
    // Run by hand so that the description, group and amounts follow the new code at once, without
    // waiting for the user to leave the edit.
    DBEdit2Exit();
}

void TF_FechamentoFreteVendasDetalheItem::b_GrupoClick() {
    DBEdit9->SetFocus();
    const rtl::Variant grupo = frame::F_PesquisaGlobal5->Open(kPesquisaGrupo, 2, 1, 1, frame::pgWordSearch, "");
    if (grupo.IsNull()) return;
    Item().FieldByName("ID_GRUPO_DESPESA").AsFloat = grupo.AsFloat();
    DBEdit9Exit();
}

void TF_FechamentoFreteVendasDetalheItem::b_FornecedorClick() {
    DBEdit8->SetFocus();
    // A trip may pick a supplier in any situation, a romaneio only an active one. DBEdit8Exit
    // makes the same distinction.
    const char* sql = dono_ == Dono::Romaneio ? kPesquisaFornecedorAtivo : kPesquisaFornecedor;
    const rtl::Variant fornecedor = frame::F_PesquisaGlobal5->Open(sql, 2, 1, 1, frame::pgWordSearch, "");
    if (fornecedor.IsNull()) return;
    Item().FieldByName("Codigo_Fornecedor").AsFloat = fornecedor.AsFloat();
    DBEdit8Exit();
}

// F3 goes through the button's own click, so key and mouse take the same path. Other keys pass
// unchanged.
void TF_FechamentoFreteVendasDetalheItem::Pesquisa(ui::SpeedButton* botao, int& Key) {
    // A disabled button (an entry only viewed) opens no lookup.
    if (Key == ui::VK_F3 && botao->Enabled()) botao->Click();
}

void TF_FechamentoFreteVendasDetalheItem::DBEdit2KeyDown(int& Key, ui::ShiftState) { Pesquisa(b_Despesa, Key); }
void TF_FechamentoFreteVendasDetalheItem::DBEdit9KeyDown(int& Key, ui::ShiftState) { Pesquisa(b_Grupo, Key); }
void TF_FechamentoFreteVendasDetalheItem::DBEdit8KeyDown(int& Key, ui::ShiftState) { Pesquisa(b_Fornecedor, Key); }

// ---------------------------------------------------------------- the entry's fields

void TF_FechamentoFreteVendasDetalheItem::DBEdit2Exit() {
    if (!Ativo()) return;
    db::DataSet& item = Item();
    // The code is read from the row and not from the edit's text, so this works equally after
    // typing and after b_DespesaClick has written the field.
    const rtl::Variant codigo(item.FieldByName("CODIGO_DESPESA").AsInteger());
    const rtl::Variant descricao = frame::ConsultaCampo("VORLA_FRO.TIPO_DESPESA", "descricao", "codigo_despesa",
                                                        "LIBERA_LANCAMENTO_MANUAL = 1", codigo);
    // Stored even when null, so that the description of the previous code does not stay beside a
    // code that was not found.
    item.FieldByName("Descricao_Despesa").Value = descricao;
    // A code not allowed for manual entries: the owner refuses it when it is stored.
    if (descricao.IsNull()) return;
    db::Query q("Data_Base");
    q.SQL.Text(kSolicita);
    q.ParamByName("CODIGO_DESPESA").AsFloat = codigo.AsFloat();
    q.Open();
    // This is a second read after the one for the description. If the type was removed or lost its
    // release in between, the group and the amounts are left as they are.
    if (q.IsEmpty()) return;
    // An existing entry keeps its group.
    if (item.State() == db::DataSetState::Insert && !q.FieldByName("ID_GRUPO_DESPESA").IsNull()) {
        // On a new entry the type's group replaces whatever is there, also a group chosen by hand,
        // each time this handler runs. Setting the field does not fetch the group's name, hence
        // the call that follows.
        item.FieldByName("Id_Grupo_Despesa").AsFloat = q.FieldByName("ID_GRUPO_DESPESA").AsFloat();
        DBEdit9Exit();
    }
    // Only 1 asks for the amount. With SOLICITA_QUANTIDADE 1 and SOLICITA_VALOR 0, the quantity
    // can be typed while the value is emptied and disabled.
    Solicita(DBEdit5, "QUANTIDADE", q.FieldByName("SOLICITA_QUANTIDADE").AsInteger() == 1);
    Solicita(DBEdit6, "VALOR_DESPESA", q.FieldByName("SOLICITA_VALOR").AsInteger() == 1);
}

// The field named by campo must be the one the edit is bound to, since the row and the visible
// text are emptied separately.
void TF_FechamentoFreteVendasDetalheItem::Solicita(ui::DBEdit* edit, const char* campo, bool solicitado) {
    if (!solicitado) {
        // Emptied: the entry is stored without it.
        db::DataSet& item = Item();
        // A field can be written only while the row is being edited or inserted. In any other
        // state just the text on screen is emptied and the row keeps its value.
        if (item.State() == db::DataSetState::Edit || item.State() == db::DataSetState::Insert)
            item.FieldByName(campo).Clear();
        edit->clear();
    }
    edit->SetEnabled(solicitado);
    QPalette paleta = edit->palette();
    // Taken from the application's palette and not from the edit's, which an earlier call may have
    // recoloured; otherwise the normal background could not be brought back.
    const QColor cor = QApplication::palette().color(solicitado ? QPalette::Base : QPalette::Window);
    // A disabled edit paints with the Disabled group, so setting only the active colours would not
    // show on it.
    for (QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        paleta.setColor(grupo, QPalette::Base, cor);
    edit->setPalette(paleta);
}

void TF_FechamentoFreteVendasDetalheItem::DBEdit9Exit() {
    if (!Ativo()) return;
    db::DataSet& item = Item();
    // No filter and no message: whatever the lookup returns becomes the description, while the
    // group code itself is left as typed.
    item.FieldByName("Descricao_Grupo").Value =
        frame::ConsultaCampo("VORLA_FRO.GRUPO_DESPESA", "DESCRICAO", "ID_GRUPO_DESPESA", "",
                             Numero(item.FieldByName("ID_GRUPO_DESPESA").Value()));
}

void TF_FechamentoFreteVendasDetalheItem::DBEdit8Exit() {
    if (!Ativo()) return;
    db::DataSet& item = Item();
    const rtl::Variant fornecedor(item.FieldByName("CODIGO_FORNECEDOR").AsInteger());
    // For a trip the result is stored as it comes, whatever the supplier's situation, and no
    // message follows.
    if (dono_ == Dono::Viagem) {
        item.FieldByName("RAZAO_SOCIAL").Value =
            frame::ConsultaCampo("VORLA_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR", "", fornecedor);
        return;
    }
    const rtl::Variant nome = frame::ConsultaCampo("VORLA_MAT.FORNECEDOR", "RAZAO_SOCIAL", "CODIGO_FORNECEDOR",
                                                   "SITUACAO = 'A' ", fornecedor);
    if (!nome.IsNull()) {
        item.FieldByName("RAZAO_SOCIAL").Value = nome;
        return;
    }
    // The entry keeps its name: the owner refuses it when it is stored.
    ui::MessageDlg("Fornecedor inexistente ou inativo!", ui::mtError, {ui::mbOK});
    // Puts the user back on the code to correct it. Leaving the edit runs this check again.
    DBEdit8->SetFocus();
}

}  // namespace freight
