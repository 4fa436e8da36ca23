/*
 * Lets the user compose one message and queue it for several recipients. gerenciarNotificacoes
 * prepares the window: it stores the process, table and company, loads the possible senders and
 * fills an in-memory recipient grid from the caller's entities. The buttons then change the ticks,
 * the addresses, the subject and the attachment list. Sending turns each ticked row into a
 * notification, validates the batch, remembers new addresses and hands it to notificar. The
 * recipient dataset's cursor is shared by these steps, so each one that walks it starts again from
 * the first row.
 */
#include "frame/forms/Notify.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <filesystem>

#include "frame/Rotinas.h"
#include "frame/baseforms/AbreArquivo.h"
#include "frame/lookup/PesquisaGlobal2.h"
#include "frame/lookup/PesquisasGlobais.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

namespace frame {
namespace {

// The e-mail type of a process: where recipients are read from (no type for
// other processes) and where typed addresses are stored ("PE").
std::string TipoEmail(double processo, bool paraGravar) {
    // Process 1 reads and stores "FI", process 2 "CP". Process 5, for example, reads with no type,
    // so no address is filled in, but stores typed ones as "PE".
    if (processo == 1) return "FI";
    if (processo == 2) return "CP";
    return paraGravar ? "PE" : "";
}

ui::Label* Rotulo(QWidget* parent, const std::string& caption) { return new ui::Label(parent, {}, caption); }

}  // namespace

TF_Notify::TF_Notify(ui::Component* owner) : TF_Single_Form5(owner, "F_Notify") {
    SetCaption("Notificação");
    SetClientSize(1016, 563);
    btnEnviar = ToolBar1->AddButton("btnEnviar", "&Enviar", "Enviar Notificação");

    qryRemetente = Own<db::Query>("Data_Base");
    qryRemetente->Name = "qryRemetente";
    // ORDEM puts the process's default sender ahead of the user's own addresses.
    // gerenciarNotificacoes preselects the first row, so this order decides which sender is
    // proposed.
    qryRemetente->SQL.Text(R"(SELECT 1 ORDEM, REMETENTE_DEFAULT
  FROM VORLA.PROCESSO_NOTIFICACAO
 WHERE ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO
   AND REMETENTE_DEFAULT IS NOT NULL
UNION ALL
SELECT 2 ORDEM, EM.EMAIL REMETENTE_DEFAULT
  FROM VORLA_VEN.ENTIDADE_EMAIL EM
  JOIN VORLA_RH.FUNCIONARIO FU ON FU.ID_ENTIDADE = EM.ID_ENTIDADE
 WHERE TRIM(FU.USERNAME) = :USUARIO
 ORDER BY 1)");

    qryDestinatario = Own<db::MemDataSet>();
    qryDestinatario->Name = "qryDestinatario";
    // One row per recipient, held in memory. ID_ENTIDADE has no grid column, but it is what
    // becomes the notification's key and finds the entity again; CODIGO_CLIENTE is the number the
    // user sees. EMAIL holds all of the recipient's addresses joined by ";".
    qryDestinatario->AddFieldDef("SELECIONADO", db::FieldType::Integer);
    qryDestinatario->AddFieldDef("ID_ENTIDADE", db::FieldType::Float);
    qryDestinatario->AddFieldDef("CODIGO_CLIENTE", db::FieldType::Float);
    qryDestinatario->AddFieldDef("RAZAO_SOCIAL", db::FieldType::String, 100);
    qryDestinatario->AddFieldDef("EMAIL", db::FieldType::String, 4000);
    dsDestinatario = Own<db::DataSource>(qryDestinatario);

    auto* main = new QVBoxLayout(Client);
    pnlRemetente = new ui::Panel(Client, "pnlRemetente");
    auto* rem = new QHBoxLayout(pnlRemetente);
    rem->addWidget(Rotulo(pnlRemetente, "Remetente"));
    dsRemetente = Own<db::DataSource>(qryRemetente);
    cmbRemetente = new ui::DBLookupComboBox(pnlRemetente, "cmbRemetente");
    // Key and shown text are the same column, so the combo's KeyValue is the sender address
    // itself, and alimentarListaNotificacoes can use it directly.
    cmbRemetente->KeyField = "REMETENTE_DEFAULT";
    cmbRemetente->ListField = "REMETENTE_DEFAULT";
    cmbRemetente->SetListSource(dsRemetente);
    cmbRemetente->setMinimumWidth(400);
    rem->addWidget(cmbRemetente, 1);
    main->addWidget(pnlRemetente);

    auto* assunto = new QHBoxLayout;
    assunto->addWidget(Rotulo(Client, "Assunto"));
    edtAssunto = new ui::Edit(Client, "edtAssunto");
    assunto->addWidget(edtAssunto, 1);
    btnLocalizarAssunto = new ui::SpeedButton(Client, "btnLocalizarAssunto", "...");
    btnLocalizarAssunto->SetHint("Selecionar o Assunto");
    assunto->addWidget(btnLocalizarAssunto);
    main->addLayout(assunto);

    main->addWidget(Rotulo(Client, "Mensagem"));
    meMensagens = new ui::Memo(Client, "meMensagens");
    // Height for the window without attachments; gerenciarNotificacoes lowers it to 248 when the
    // attachment panel is shown.
    meMensagens->setFixedHeight(378);
    main->addWidget(meMensagens);

    auto* bottom = new QHBoxLayout;
    gbDestinatarios = new ui::GroupBox(Client, "gbDestinatarios", "Destinatários");
    auto* dest = new QVBoxLayout(gbDestinatarios);
    grdDestinatario = new ui::Grid(gbDestinatarios, "grdDestinatario");
    ui::GridColumn sel;
    sel.Name = "grdDestinatarioSELECIONADO", sel.Caption = "", sel.FieldName = "SELECIONADO", sel.Width = 24;
    // The checked and unchecked values match what the code writes to and tests in SELECIONADO: 1
    // for ticked, 0 for not.
    sel.CheckBox = true, sel.ValueChecked = "1", sel.ValueUnchecked = "0";
    grdDestinatario->AddColumn(sel);
    ui::GridColumn codigo;
    codigo.Name = "grdDestinatarioCODIGO_CLIENTE", codigo.Caption = "Código", codigo.FieldName = "CODIGO_CLIENTE";
    codigo.ReadOnly = true, codigo.Width = 70;
    grdDestinatario->AddColumn(codigo);
    ui::GridColumn razao;
    razao.Name = "grdDestinatarioRAZAO_SOCIAL", razao.Caption = "Razão Social", razao.FieldName = "RAZAO_SOCIAL";
    razao.ReadOnly = true, razao.Width = 260;
    grdDestinatario->AddColumn(razao);
    ui::GridColumn email;
    // Unlike the code and name columns this one is not read-only: addresses typed here are used
    // for the send and may be stored for the entity by gravarEmailEntidade.
    email.Name = "grdDestinatarioEMAIL", email.Caption = "e-mail", email.FieldName = "EMAIL", email.Width = 300;
    grdDestinatario->AddColumn(email);
    grdDestinatario->FooterVisible = false;
    grdDestinatario->SetDataSource(dsDestinatario);
    dest->addWidget(grdDestinatario, 1);
    auto* botoes = new QHBoxLayout;
    btnEmailDestinatario = new ui::SpeedButton(gbDestinatarios, "btnEmailDestinatario", "e-mail");
    b_SelecionarTodos = new ui::SpeedButton(gbDestinatarios, "b_SelecionarTodos", "Todos");
    b_SelecionarTodos->SetHint("Selecionar Todos");
    b_DesmarcarTodos = new ui::SpeedButton(gbDestinatarios, "b_DesmarcarTodos", "Nenhum");
    b_DesmarcarTodos->SetHint("Desmarcar Todos");
    b_InverterSelecao = new ui::SpeedButton(gbDestinatarios, "b_InverterSelecao", "Inverter");
    b_InverterSelecao->SetHint("Inverter Seleção");
    for (QWidget* b : {static_cast<QWidget*>(btnEmailDestinatario), static_cast<QWidget*>(b_SelecionarTodos),
                       static_cast<QWidget*>(b_DesmarcarTodos), static_cast<QWidget*>(b_InverterSelecao)})
        botoes->addWidget(b);
    botoes->addStretch(1);
    dest->addLayout(botoes);
    bottom->addWidget(gbDestinatarios, 2);

    pnlAnexo = new ui::Panel(Client, "pnlAnexo");
    auto* anexo = new QVBoxLayout(pnlAnexo);
    auto* anexoTopo = new QHBoxLayout;
    anexoTopo->addWidget(Rotulo(pnlAnexo, "Anexo"));
    btnAnexarArquivo = new ui::SpeedButton(pnlAnexo, "btnAnexarArquivo", "+");
    btnAnexarArquivo->SetHint("Anexar Arquivo");
    btnRemoverAnexo = new ui::SpeedButton(pnlAnexo, "btnRemoverAnexo", "-");
    btnRemoverAnexo->SetHint("Remover Anexo");
    anexoTopo->addStretch(1);
    anexoTopo->addWidget(btnAnexarArquivo);
    anexoTopo->addWidget(btnRemoverAnexo);
    anexo->addLayout(anexoTopo);
    lvAnexos = new ui::ListView(pnlAnexo, "lvAnexos");
    lvAnexos->SetColumns({{"Arquivo", 220}, {"Tamanho", 90}});
    anexo->addWidget(lvAnexos, 1);
    // Hidden until gerenciarNotificacoes is told to show it.
    pnlAnexo->SetVisible(false);
    bottom->addWidget(pnlAnexo, 1);
    main->addLayout(bottom, 1);

    btnEnviar->OnClick = [this] { btnEnviarClick(); };
    btnEmailDestinatario->OnClick = [this] { btnEmailDestinatarioClick(); };
    btnLocalizarAssunto->OnClick = [this] { btnLocalizarAssuntoClick(); };
    b_SelecionarTodos->OnClick = [this] { b_SelecionarTodosClick(); };
    b_DesmarcarTodos->OnClick = [this] { b_DesmarcarTodosClick(); };
    b_InverterSelecao->OnClick = [this] { b_InverterSelecaoClick(); };
    btnAnexarArquivo->OnClick = [this] { btnAnexarArquivoClick(); };
    btnRemoverAnexo->OnClick = [this] { btnRemoverAnexoClick(); };
    lvAnexos->OnDblClick = [this] { lvAnexosDblClick(); };
    OnShow = [this] { FormShow(); };
    // Called directly once all controls and handlers exist; FormShow is left to the OnShow event.
    FormCreate();
}

TF_Notify::~TF_Notify() { FormDestroy(); }

void TF_Notify::FormCreate() {
    TF_Single_Form5::FormCreate();
    // The search window is one instance for the whole application, which owns it, so this form
    // must not free it. Both lookup buttons use the global without a null check and rely on this
    // step.
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = static_cast<TF_PesquisaGlobal2*>(ui::App().Own(std::make_unique<TF_PesquisaGlobal2>()));
    listaAnexos.clear();
}

void TF_Notify::FormShow() {
    TF_Single_Form5::FormShow();
    // Attachments registered before the window is shown are only in listaAnexos; this brings them
    // into the visible list. btnAnexarArquivoClick adds its own line.
    for (const auto& a : listaAnexos) ListaAnexo(*a.second);
}

void TF_Notify::FormDestroy() {
    TF_Single_Form5::FormDestroy();
    listaAnexos.clear();
}

void TF_Notify::ListaAnexo(const TAnexo& anexo) {
    // The file name becomes the row's caption, and that caption is how the remove and double-click
    // handlers find the entry in listaAnexos.
    lvAnexos->AddItem(anexo.nomeArquivo.AsString(), {anexo.tamanhoArquivo.AsString()});
}

void TF_Notify::gerenciarNotificacoes(double idTipoProcesso, const std::string& tabela,
                                      const TListaEntidades& ListaEntidade, double vCodigoEmpresa,
                                      bool vExibiListaAnexos) {
    // Set before the grid is filled, because alimentarGridDestinatario reads idProcesso to choose
    // the e-mail type.
    idProcesso = idTipoProcesso;
    vTabela = tabela;
    codigoEmpresa = vCodigoEmpresa;
    pnlAnexo->SetVisible(vExibiListaAnexos);
    meMensagens->setFixedHeight(vExibiListaAnexos ? 248 : 378);

    qryDestinatario->Close();
    qryDestinatario->Open();

    // The query is closed so that it runs again with the new process and user.
    qryRemetente->Close();
    qryRemetente->ParamByName("ID_PROCESSO").AsFloat = idTipoProcesso;
    qryRemetente->ParamByName("USUARIO").AsString = rtl::Trim(UsuarioConectado());
    qryRemetente->Open();
    // The first row is the process's default sender if it has one, otherwise one of the user's own
    // addresses. With no row the combo is left as it is.
    if (!qryRemetente->IsEmpty()) cmbRemetente->SetKeyValue(qryRemetente->FieldByName("REMETENTE_DEFAULT").GetValue());

    if (ui::GridColumn* c = grdDestinatario->ColumnByName("grdDestinatarioCODIGO_CLIENTE")) c->Caption = "Código";
    grdDestinatario->ApplyColumns();
    alimentarGridDestinatario(ListaEntidade);
    // Kept for the send, when each ticked row is matched back to its entity and so to that
    // entity's tags.
    ListaEntidades = ListaEntidade;
    // From here on alimentarListaNotificacoes requires every ticked row to have an entity in the
    // list.
    temEntidades = true;
}

void TF_Notify::alimentarGridDestinatario(const TListaEntidades& ListaEntidade) {
    const std::string tipo = TipoEmail(idProcesso, false);
    db::Query q("Data_Base");
    // The outer join returns an entity even when it has no address, so it still gets a grid row
    // where the user can type one. An address without a type counts as "PE".
    q.SQL.Text(R"(SELECT E.CODIGO_ENTIDADE, E.NOME, EM.EMAIL, NVL(EM.TIPO_MAIL, 'PE') TIPO_MAIL
  FROM VORLA_VEN.ENTIDADE E
  LEFT JOIN VORLA_VEN.ENTIDADE_EMAIL EM ON EM.ID_ENTIDADE = E.ID_ENTIDADE
 WHERE E.ID_ENTIDADE = :ID_ENTIDADE
 ORDER BY EM.ID_ENTIDADE_EMAIL NULLS FIRST)");
    for (const auto& entry : ListaEntidade) {
        q.Close();
        // The text of each list entry must be the entity's id as a number; it goes both to the
        // query and to the row's ID_ENTIDADE.
        q.ParamByName("ID_ENTIDADE").AsFloat = rtl::StrToFloat(entry.first);
        q.Open();
        // The query gives one line per address but the grid wants one per entity: the first line
        // creates the row, the later ones only add to its EMAIL. For process 1, lines PE "a", FI
        // "b", FI "c" leave EMAIL empty, then "b", then "b;c".
        for (bool primeira = true; !q.Eof(); q.Next(), primeira = false) {
            // With an empty type nothing matches, so those processes start with blank addresses.
            const bool doTipo = !tipo.empty() && q.FieldByName("TIPO_MAIL").AsString() == tipo;
            const std::string email = q.FieldByName("EMAIL").AsString();
            // The row is created whatever the type of the first address; only the address itself
            // depends on the type. Recipients start ticked.
            if (primeira) {
                qryDestinatario->Append();
                qryDestinatario->FieldByName("SELECIONADO").AsInteger = 1;
                qryDestinatario->FieldByName("CODIGO_CLIENTE").SetValue(q.FieldByName("CODIGO_ENTIDADE").GetValue());
                qryDestinatario->FieldByName("RAZAO_SOCIAL").AsString = q.FieldByName("NOME").AsString();
                qryDestinatario->FieldByName("ID_ENTIDADE").AsFloat = rtl::StrToFloat(entry.first);
                if (doTipo) qryDestinatario->FieldByName("EMAIL").AsString = email;
                qryDestinatario->Post();
            } else if (doTipo) {
                // Edits the row appended for this entity, which is still the current one because
                // nothing moves the cursor between the two posts.
                qryDestinatario->Edit();
                db::Field& f = qryDestinatario->FieldByName("EMAIL");
                f.AsString = rtl::Trim(f.AsString()).empty() ? email : f.AsString() + ";" + email;
                qryDestinatario->Post();
            }
        }
    }
    // Appending left the cursor on the last recipient; the window opens on the first.
    qryDestinatario->First();
}

void TF_Notify::btnEmailDestinatarioClick() {
    if (!qryDestinatario->Active() || qryDestinatario->IsEmpty()) return;
    // Settles an edit still open in the grid before a new one begins.
    qryDestinatario->CheckBrowseMode();
    // The row stays in edit state while the search window is open, so each way out below must end
    // in Cancel or Post.
    qryDestinatario->Edit();
    // Only numbers of our own rows and the process's fixed type reach the text.
    const std::string tipo = idProcesso == 1 ? "FI" : idProcesso == 2 ? "CP" : "TODOS";
    // The process's own type is left out of the search, since alimentarGridDestinatario has
    // already put those addresses in the row. NVL is needed because in SQL a null type compared
    // with <> is never true, and untyped addresses would vanish from the list.
    const std::string sql =
        "SELECT EM.EMAIL \"Email\",\r\n"
        "       DECODE(EM.TIPO_MAIL, 'FI', 'Financeiro', 'FA', 'Faturamento', 'CO', 'Comercial', 'EX', 'Exportação',"
        " 'PE', 'Pessoal', 'CP', 'Compras', 'Transferencia de Arquivos') \"Tipo de Email\"\r\n"
        "  FROM VORLA_VEN.ENTIDADE_EMAIL EM\r\n"
        "  JOIN VORLA_VEN.ENTIDADE E ON E.ID_ENTIDADE = EM.ID_ENTIDADE\r\n"
        " WHERE E.CODIGO_ENTIDADE = " +
        rtl::FormatFloat("0", qryDestinatario->FieldByName("CODIGO_CLIENTE").AsFloat) +
        "\r\n   AND NVL(EM.TIPO_MAIL, ' ') <> '" + tipo + "'";
    const rtl::Variant escolhido = F_PesquisaGlobal2->Open(sql, 1, 2, 3, pgWordSearch);
    // Nothing chosen: Cancel ends the edit and leaves the row's addresses as they were.
    if (escolhido.IsNull() || escolhido.AsString().empty()) {
        qryDestinatario->Cancel();
        return;
    }
    db::Field& email = qryDestinatario->FieldByName("EMAIL");
    // A chosen address is added after the existing ones, never in their place: "a" and a chosen
    // "b" give "a;b". A blank field takes it without a leading separator.
    email.AsString =
        rtl::Trim(email.AsString()).empty() ? escolhido.AsString() : email.AsString() + ";" + escolhido.AsString();
    qryDestinatario->Post();
}

void TF_Notify::btnLocalizarAssuntoClick() {
    // Formatted without decimals or grouping, since the text goes straight into the SQL and into
    // the filter below.
    const std::string processo = rtl::FormatFloat("0", idProcesso);
    const std::string sql =
        "SELECT ID_AUTO_TEXTO \"Código\", ASSUNTO \"Assunto\", MENSAGEM \"Mensagem\"\r\n"
        "  FROM VORLA.AUTO_TEXTO\r\n"
        " WHERE ID_PROCESSO_NOTIFICACAO = " +
        processo;
    const rtl::Variant id = F_PesquisaGlobal2->Open(sql, 1, 2, 3, pgWordSearch);
    // Leaving the search without a choice keeps the subject and message already typed.
    if (id.IsNull()) return;
    const std::string filtro = "id_processo_notificacao = " + processo;
    // Only the id comes back from the search, so subject and message are each read again by it,
    // limited to the same process.
    edtAssunto->SetText(ConsultaCampo("vorla.auto_texto", "assunto", "id_auto_texto", filtro, id).AsString());
    const std::string mensagem = ConsultaCampo("vorla.auto_texto", "mensagem", "id_auto_texto", filtro, id).AsString();
    // The template's message is added below what is already in the memo, whereas its subject
    // replaces the current one.
    meMensagens->appendPlainText(QString::fromStdString(mensagem));
}

// modo 1 ticks every row, 0 clears every row and 2 inverts: ticks 1, 0, 1 become 0, 1, 0.
void TF_Notify::MarcaDestinatarios(int modo) {
    if (!qryDestinatario->Active()) return;
    qryDestinatario->CheckBrowseMode();
    for (qryDestinatario->First(); !qryDestinatario->Eof(); qryDestinatario->Next()) {
        const auto atual = qryDestinatario->FieldByName("SELECIONADO").AsInteger();
        std::int64_t novo = atual;
        if (modo == 1 && atual == 0) novo = 1;
        if (modo == 0 && atual == 1) novo = 0;
        if (modo == 2) novo = atual == 0 ? 1 : 0;
        // Rows that already have the wanted value are not edited or posted.
        if (novo != atual) {
            qryDestinatario->Edit();
            qryDestinatario->FieldByName("SELECIONADO").AsInteger = novo;
            qryDestinatario->Post();
        }
    }
    // The loop ends past the last row, so the cursor is brought back to the top.
    qryDestinatario->First();
}

void TF_Notify::b_SelecionarTodosClick() { MarcaDestinatarios(1); }
void TF_Notify::b_DesmarcarTodosClick() { MarcaDestinatarios(0); }
void TF_Notify::b_InverterSelecaoClick() { MarcaDestinatarios(2); }

bool TF_Notify::existeDestinatarioSelecionado() {
    if (!qryDestinatario->Active()) return false;
    // Stops on the first ticked row and leaves the cursor there; alimentarListaNotificacoes does
    // not depend on that, as it starts with First.
    for (qryDestinatario->First(); !qryDestinatario->Eof(); qryDestinatario->Next())
        if (qryDestinatario->FieldByName("SELECIONADO").AsInteger() == 1) return true;
    return false;
}

bool TF_Notify::adicionarAnexo(const TAnexo& anexo, double idEntidade) {
    // The entity id is set on a copy, so the caller's object is unchanged. An id of 0 sends the
    // file with every notification; another id ties it to that entity alone.
    auto copia = std::make_shared<TAnexo>(anexo);
    copia->idEntidade = idEntidade;
    const std::string nome = anexo.nomeArquivo.AsString();
    // Names are compared without case and without folder, so a second "a.pdf" from elsewhere is
    // refused as well. This keeps the name usable as the key for removing and opening.
    for (const auto& a : listaAnexos)
        if (rtl::SameText(a.first, nome)) {
            ui::MessageDlg(
                std::string("ATENÇÃO: O Arquivo") + "\"" + " " + nome + "\"" + " já foi anexado. Por favor verifique.",
                ui::mtWarning, {ui::mbOK});
            // The false result tells the caller not to add a line to the visible list.
            return false;
        }
    listaAnexos.emplace_back(nome, std::move(copia));
    return true;
}

void TF_Notify::removerAnexo(const std::string& arquivo) {
    for (auto it = listaAnexos.begin(); it != listaAnexos.end(); ++it)
        if (it->first == arquivo) {
            // Returning at once matters: erase invalidates the iterator the loop would go on to
            // advance. A name that is not listed changes nothing.
            listaAnexos.erase(it);
            return;
        }
}

void TF_Notify::btnAnexarArquivoClick() {
    ui::FileDialogOptions options;
    options.filter = "*.*";
    const auto escolhido = ui::Dialogs().OpenFile(options);
    // A cancelled dialog, or a choice that is not a regular file such as a folder, adds nothing.
    if (!escolhido || !std::filesystem::is_regular_file(*escolhido)) return;
    TAnexo anexo;
    anexo.nomeArquivo = std::filesystem::path(*escolhido).filename().string();
    anexo.caminhoArquivo = *escolhido;
    // The size is fixed as text here for display; the file's content is read from the path only
    // when the notification is queued.
    anexo.tamanhoArquivo = getTamanhoArquivoFormatado(*escolhido);
    // Id 0 makes the file go to every recipient. The line is shown only once the list has accepted
    // the name, which keeps view and list in step.
    if (adicionarAnexo(anexo, 0)) ListaAnexo(anexo);
}

void TF_Notify::btnRemoverAnexoClick() {
    const int row = lvAnexos->Selected();
    if (row < 0) return;
    // Read before the row is deleted, since the caption is the key removerAnexo needs.
    const std::string nome = lvAnexos->Caption(row);
    lvAnexos->Delete(row);
    removerAnexo(nome);
}

void TF_Notify::lvAnexosDblClick() {
    const int row = lvAnexos->Selected();
    if (row < 0) return;
    const std::string nome = lvAnexos->Caption(row);
    for (const auto& a : listaAnexos)
        if (a.first == nome) {
            // Opens the file at its original path, as no copy of it is kept.
            AbreArquivoAssociado(a.second->caminhoArquivo.AsString());
            return;
        }
}

void TF_Notify::alimentarListaNotificacoes() {
    for (qryDestinatario->First(); !qryDestinatario->Eof(); qryDestinatario->Next()) {
        // Only ticked rows become notifications. Each gets the same subject, message and sender,
        // while address, key and name come from the row as it now stands in the grid.
        if (qryDestinatario->FieldByName("SELECIONADO").AsInteger() != 1) continue;
        auto n = std::make_shared<TNotificacoes>();
        n->assunto = edtAssunto->Text();
        n->mensagem = meMensagens->Text();
        n->remetente = cmbRemetente->KeyValue().AsString();
        n->destinatario = qryDestinatario->FieldByName("EMAIL").AsString();
        n->tabela = vTabela;
        // The entity id serves as the notification's key; gravarEmailEntidade later reads it back
        // as the entity to store addresses for.
        n->chave = qryDestinatario->FieldByName("ID_ENTIDADE").GetValue();
        n->nome = qryDestinatario->FieldByName("RAZAO_SOCIAL").AsString();
        n->idProcesso = idProcesso;
        n->codigoEmpresa = codigoEmpresa;
        n->ListaAnexos = listaAnexos;  // the dialog's attachments, shared
        // Without a list from gerenciarNotificacoes, the notification keeps the empty entity its
        // constructor made, so it has no tags to replace.
        if (temEntidades) {
            const double id = qryDestinatario->FieldByName("ID_ENTIDADE").AsFloat;
            std::shared_ptr<TEntidade> entidade;
            for (const auto& e : ListaEntidades)
                if (rtl::StrToFloatDef(e.first, -1) == id) entidade = e.second;
            // Ends the whole build; btnEnviarClick shows the text and drops the notifications
            // collected so far, so nothing is queued.
            if (!entidade) throw rtl::Exception("Entidade " + rtl::FloatToStr(id) + " não está na lista de entidades");
            n->Entidade = entidade;
        }
        notificacoes = n;
        listaNotificacoes->emplace_back(n->chave.AsString(), n);
    }
    qryDestinatario->First();
}

// Stores the addresses used in this send that the entity does not yet have under the process's
// type, so that a later send for processes 1 and 2 fills them in. Runs after validation, so only
// accepted addresses get here.
void TF_Notify::gravarEmailEntidade() {
    const std::string tipo = TipoEmail(idProcesso, true);
    for (const auto& entry : *listaNotificacoes) {
        const TNotificacoes& n = *entry.second;
        // The added ";" closes the last address, so the loop needs no case for the end: "a;b"
        // becomes "a;b;" and gives two pieces. Empty pieces are skipped below.
        std::string lista = rtl::Trim(n.destinatario.AsString()) + ";";
        lista = rtl::StringReplace(lista, "\r\n", "", rtl::rfReplaceAll);
        std::size_t start = 0;
        for (std::size_t semi; (semi = lista.find(';', start)) != std::string::npos; start = semi + 1) {
            // Lowercase here pairs with LOWER(EMAIL) in the query, so an address differing only in
            // case is found and not stored twice.
            const std::string email = rtl::LowerCase(rtl::Trim(lista.substr(start, semi - start)));
            if (email.empty()) continue;
            // This lookup is outside the try below: if it fails, the exception reaches
            // btnEnviarClick and the send stops before anything is queued.
            db::Query existe("Data_Base");
            existe.SQL.Text(R"(SELECT ID_ENTIDADE_EMAIL
  FROM VORLA_VEN.ENTIDADE_EMAIL
 WHERE ID_ENTIDADE = :ID_ENTIDADE
   AND TIPO_MAIL = :TIPO_MAIL
   AND LOWER(EMAIL) = :EMAIL)");
            // The check includes the type, so an address known under another type is still added
            // under this one.
            existe.ParamByName("ID_ENTIDADE").AsFloat = n.chave.AsFloat();
            existe.ParamByName("TIPO_MAIL").AsString = tipo;
            existe.ParamByName("EMAIL").AsString = email;
            existe.Open();
            if (!existe.IsEmpty()) continue;
            // Each address has its own try, so one that cannot be stored does not keep the
            // following ones from being tried.
            try {
                db::Query grava("Data_Base");
                grava.SQL.Text(
                    R"(INSERT INTO VORLA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)
VALUES (VORLA_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, :ID_ENTIDADE, :TIPO_MAIL, :EMAIL))");
                grava.ParamByName("ID_ENTIDADE").AsFloat = n.chave.AsFloat();
                grava.ParamByName("TIPO_MAIL").AsString = tipo;
                grava.ParamByName("EMAIL").AsString = email;
                // Opened on the insert's own database, just around the write, and committed per
                // address.
                db::JoinOrOwnTransaction gravacao(grava.GetDatabase());
                grava.ExecSQL();
                gravacao.Commit();
            } catch (const std::exception&) {
                // Remembering an address is a convenience; the send goes on.
            }
        }
    }
}

void TF_Notify::btnEnviarClick() {
    if (ui::MessageDlg("Deseja Enviar as Notificações?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    // Brings an address or tick still being edited in the grid into its row before the rows are
    // read.
    qryDestinatario->CheckBrowseMode();
    if (!existeDestinatarioSelecionado()) {
        ui::MessageDlg("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.", ui::mtWarning,
                       {ui::mbOK});
        return;
    }
    try {
        // The list lives for one attempt only. Each path below resets it, so another attempt is
        // built from the rows again and not added to the old one.
        if (!listaNotificacoes) listaNotificacoes = std::make_unique<TListaNotificacoes>();
        alimentarListaNotificacoes();
        // Both calls tell their own failures, so there is no message here for a false result.
        // Addresses are stored before queueing and stay stored even if a notification then fails.
        if (validarListaDeEmail(*listaNotificacoes)) {
            gravarEmailEntidade();
            if (notificar(*listaNotificacoes))
                ui::MessageDlg("Notificações Geradas com Sucesso!", ui::mtWarning, {ui::mbOK});
        }
        listaNotificacoes.reset();
        Close();
    } catch (const rtl::EAbort&) {
        // An abort is passed on without a message of its own, unlike the other errors; the list is
        // dropped first because the form outlives the exception.
        listaNotificacoes.reset();
        throw;
    } catch (const std::exception& e) {
        // The window stays open after an error, with the typed text and ticks still there for
        // another attempt.
        ui::MessageDlg(std::string("Erro: ") + e.what(), ui::mtWarning, {ui::mbOK});
        listaNotificacoes.reset();
    }
}

}  // namespace frame
