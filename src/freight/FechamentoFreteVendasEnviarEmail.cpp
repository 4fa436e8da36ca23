/*
 * Mails each ticked carrier its freight-closing report as a PDF and lets the user correct the
 * carriers' addresses first. Spd_EnviarEmailClick drives a send: VerificaEnvio checks sender,
 * ticks and mail text and fills the selection, EnviaRelatorios prints one file per carrier, and
 * NotificarTransportadora builds the message and hands it to frame::notificar. The steps share
 * open queries and their current rows, above all Qr_TransportadoraSelecionadas and
 * Qr_FechamentoFrete, so their order matters. VORLA.CLAUSULA_IN carries the selections into the
 * SQL, and the opener must supply V_CODIGO_EMPRESA.
 */
#include "freight/FechamentoFreteVendasEnviarEmail.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include "frame/Rotinas.h"
#include "freight/PercorreRegistros.h"
#include "freight/RelatorioFechamentoFrete.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/TemporaryFolder.h"

namespace freight {

// The destructor sets this back to null when the instance it points to goes away.
TF_FechamentoFreteVendasEnviarEmail* F_FechamentoFreteVendasEnviarEmail = nullptr;

namespace {

// kDadosEmail repeats this number as a literal in its WHERE clause, so the two have to change
// together; otherwise the sender and the mail text would come from different processes.
constexpr double kProcessoNotificacao = 5;
// Keys of VORLA.CLAUSULA_IN: the carriers ticked here, the report files of a
// send, and the load lists and trips the list form ticked.
constexpr int kChaveSelecionadas = 1;
// The keys share one table, so each list needs its own number. This form clears and fills 1 and
// 10; it just reads 90 and 91, which must still hold the list form's ticks when the reports are
// queried.
constexpr int kChaveArquivos = 10;
constexpr int kChaveRomaneios = 90;
constexpr int kChaveViagens = 91;
// An attachment above this size goes without the file.
constexpr std::int64_t kTamanhoMaximoAnexo = 34768;

// ORDEM ranks the sources: 1 for the process's default sender, 2 for the connected user's own 'LO'
// addresses. The sort puts the default on the first row, which is the row FormShow selects.
// USERNAME is trimmed on both sides so that padding cannot prevent a match.
const char* const kRemetente = R"(
SELECT ORDEM, REMETENTE_DEFAULT
  FROM (SELECT 1 ORDEM, PN.REMETENTE_DEFAULT
          FROM VORLA.PROCESSO_NOTIFICACAO PN
         WHERE PN.ID_PROCESSO_NOTIFICACAO = :ID_PROCESSO_NOTIFICACAO
           AND PN.REMETENTE_DEFAULT IS NOT NULL
        UNION
        SELECT 2 ORDEM, EM.EMAIL REMETENTE_DEFAULT
          FROM VORLA_VEN.ENTIDADE_EMAIL EM
          JOIN VORLA_RH.FUNCIONARIO FU ON FU.ID_ENTIDADE = EM.ID_ENTIDADE
         WHERE EM.TIPO_MAIL = 'LO'
           AND TRIM(FU.USERNAME) = TRIM(:USERNAME)) Z
 ORDER BY ORDEM, REMETENTE_DEFAULT)";

// One row per carrier with its first address of type 'LO'.
const char* const kTransportadora = R"(
SELECT T.SEQUENCIAL_TRANSPORTADORA,
       T.RAZAO_SOCIAL,
       (SELECT EM.EMAIL
          FROM VORLA_VEN.ENTIDADE_EMAIL EM
         WHERE EM.ID_ENTIDADE_EMAIL = (SELECT MIN(E2.ID_ENTIDADE_EMAIL)
                                         FROM VORLA_VEN.ENTIDADE_EMAIL E2
                                        WHERE E2.ID_ENTIDADE = T.ID_ENTIDADE
                                          AND E2.TIPO_MAIL = 'LO')) EMAIL,
       T.ID_ENTIDADE,
       1 SELECIONADO
  FROM VORLA_VEN.TRANSPORTADORA T
 WHERE T.SEQUENCIAL_TRANSPORTADORA IN (SELECT CI.NUMERO FROM VORLA.CLAUSULA_IN CI WHERE CI.CHAVE = :CHAVE)
 GROUP BY T.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL, T.ID_ENTIDADE
 ORDER BY T.RAZAO_SOCIAL)";

// Run with key 1 after VerificaEnvio has stored the ticked carriers. The grouping gives one row
// per carrier, hence one report and one mail each, sent in the order of the carriers' names.
const char* const kTransportadoraSelecionadas = R"(
SELECT T.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL, T.ID_ENTIDADE
  FROM VORLA_VEN.TRANSPORTADORA T
 WHERE T.SEQUENCIAL_TRANSPORTADORA IN (SELECT CI.NUMERO FROM VORLA.CLAUSULA_IN CI WHERE CI.CHAVE = :CHAVE)
 GROUP BY T.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL, T.ID_ENTIDADE
 ORDER BY T.RAZAO_SOCIAL)";

// Unlike the grid, which shows just the address with the lowest id, this returns all 'LO'
// addresses of the entity, and the mail goes to all of them.
const char* const kEntidade = R"(
SELECT E.CODIGO_ENTIDADE, E.NOME, EM.EMAIL, NVL(EM.TIPO_MAIL, 'LO') TIPO_MAIL
  FROM VORLA_VEN.ENTIDADE E
  JOIN VORLA_VEN.ENTIDADE_EMAIL EM ON EM.ID_ENTIDADE = E.ID_ENTIDADE
 where em.tipo_mail      = 'LO'
   AND E.ID_ENTIDADE = :ID_ENTIDADE
 ORDER BY EM.ID_ENTIDADE_EMAIL)";

// A row only when the company has sales parameters, the user is an employee
// with an entity, and the logistics auto text belongs to process 5.
const char* const kDadosEmail = R"(
SELECT PR.CODIGO_EMPRESA,
       EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,
       TXTC.ASSUNTO,
       TXTC.MENSAGEM,
       PR.ID_AUTO_TEXTO_LOGISTICA,
       PN.ID_PROCESSO_NOTIFICACAO
  FROM VORLA_VEN.PARAMETROS PR
  JOIN VORLA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = PR.CODIGO_EMPRESA
  JOIN VORLA.AUTO_TEXTO TXTC ON TXTC.ID_AUTO_TEXTO = PR.ID_AUTO_TEXTO_LOGISTICA
  JOIN VORLA.PROCESSO_NOTIFICACAO PN ON PN.ID_PROCESSO_NOTIFICACAO = TXTC.ID_PROCESSO_NOTIFICACAO
  JOIN VORLA_RH.FUNCIONARIO FU ON FU.USERNAME = USER
  JOIN VORLA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = FU.ID_ENTIDADE
 WHERE PN.ID_PROCESSO_NOTIFICACAO = 5
   AND PR.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// The company's address has no number of its own here: the street line
// carries it.
const char* const kDadosEmpresa = R"(
SELECT EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,
       EMP.ENDERECO ENDERECO_EMPRESA,
       EMP.FONE FONE_EMPRESA
  FROM VORLA_VEN.PARAMETROS PR
  JOIN VORLA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = PR.CODIGO_EMPRESA
  LEFT JOIN VORLA.AUTO_TEXTO TXTC ON TXTC.ID_AUTO_TEXTO = PR.ID_AUTO_TEXTO_LOGISTICA
  JOIN VORLA_RH.FUNCIONARIO FU ON FU.USERNAME = USER
  JOIN VORLA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = FU.ID_ENTIDADE
 WHERE PR.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// Shared by two places: a notification that frame::notificar turns down, and the closing message
// of a send that was not complete.
const char* const kFalhaEnvio = "ATENÇÃO: Erro ao enviar o Fechamento de Frete de Vendas.";

// Shows the message and leaves by EAbort, so it never returns: callers put no return after it and
// may rely on the refused condition being false on the next line.
void Recusa(const std::string& text, ui::MsgDlgType type = ui::mtError) {
    ui::MessageDlg(text, type, {ui::mbOK});
    throw rtl::EAbort();
}

// A whole code comes out without decimals, so carrier 1234 gives "1234" and the file name
// FECHAMENTO_FRETE_1234.PDF.
std::string Texto(double v) { return rtl::FloatToStr(v); }

// The folder of one send, made for it under the system's temporary folder
// (only its user may enter it) and removed with whatever the send left in it:
// two sends at once never share a report's file.
class PastaEnvio {
public:
    // The folder is made in the body, not in an initializer, so that a failure can be caught here
    // and raised again with a message naming the temporary path.
    PastaEnvio() {
        try {
            pasta_.emplace("vorla-fechamento");
        } catch (const rtl::EFCreateError&) {
            throw rtl::EFCreateError("Não foi possível criar a pasta dos arquivos em " + rtl::SystemTempPath());
        }
    }

    std::filesystem::path Caminho() const { return pasta_->Path(); }

private:
    // Optional just to delay the creation into the constructor's try block; once construction has
    // succeeded it holds a folder, so Caminho can dereference it without a test.
    std::optional<rtl::TemporaryFolder> pasta_;
};

}  // namespace

// Builds the whole form in code: queries first, then the report, then the controls, then the
// handlers. The order counts, since BuildGrid needs DS_Transportadora and the e-mail handler needs
// the column BuildGrid creates. No query is opened here.
TF_FechamentoFreteVendasEnviarEmail::TF_FechamentoFreteVendasEnviarEmail(ui::Component* owner)
    : frame::TF_DetailGrid5(owner, "F_FechamentoFreteVendasEnviarEmail") {
    SetCaption("Enviar E-mail Fechamento de Frete");
    SetClientSize(900, 420);

    // Nothing is inserted or saved here: the form only sends.
    B_Novo->SetVisible(false);
    B_Grava->SetVisible(false);
    for (ui::MenuItem* m : {Novo1, Grava1}) {
        m->SetEnabled(false);
        m->SetVisible(false);
    }
    for (ui::MenuItem* m : {Adiciona1, Modifica1, Exclui1}) m->SetVisible(false);
    Spd_EnviarEmail = ToolBar1->AddButton("Spd_EnviarEmail", "&Enviar", "Fechar a janela");

    // Makes a named query on Data_Base owned by the form. The parameters stay unbound; each is set
    // right before its query opens.
    auto consulta = [this](const char* name, const std::string& sql) {
        auto* q = Own<db::Query>("Data_Base");
        q->Name = name;
        q->SQL.Text(sql);
        return q;
    };
    Qr_Remetente = consulta("Qr_Remetente", kRemetente);
    DS_Remetente = Own<db::DataSource>(Qr_Remetente);
    Qr_Transportadora = consulta("Qr_Transportadora", kTransportadora);
    // An empty modify statement: edits and ticks stay in the cache.
    Upd_Transportadora = Own<db::UpdateSql>();
    // With cached updates a Post changes the local row and not the table, and no code here applies
    // the cache. A corrected address reaches the database through GravarEmailTransportadora alone.
    // The field's OldValue also still gives the address as it was read, which the e-mail handler
    // compares against.
    Qr_Transportadora->CachedUpdates = true;
    Qr_Transportadora->UpdateObject = Upd_Transportadora;
    DS_Transportadora = Own<db::DataSource>(Qr_Transportadora);
    Qr_TransportadoraSelecionadas = consulta("Qr_TransportadoraSelecionadas", kTransportadoraSelecionadas);
    Qr_Entidade = consulta("Qr_Entidade", kEntidade);
    Qr_DadosEmail = consulta("Qr_DadosEmail", kDadosEmail);
    Qr_Dados_Empresa = consulta("Qr_Dados_Empresa", kDadosEmpresa);
    Qr_FechamentoFrete = consulta("Qr_FechamentoFrete", SqlFechamentoFrete());

    // Holds carrier, name and address of the ticked rows as they stood when the send began.
    // VerificaEnvio refills it, and NotificarTransportadora falls back on it when the entity has
    // no stored address.
    RxMemoryEmailTransportadora = Own<db::MemDataSet>();
    RxMemoryEmailTransportadora->Name = "RxMemoryEmailTransportadora";
    RxMemoryEmailTransportadora->AddFieldDef("SEQUENCIAL_TRANSPORTADORA", db::FieldType::Float);
    RxMemoryEmailTransportadora->AddFieldDef("RAZAO_SOCIAL", db::FieldType::String, 100);
    RxMemoryEmailTransportadora->AddFieldDef("EMAIL", db::FieldType::String, 100);

    // One report object serves all carriers: it reads Qr_FechamentoFrete through this pipeline,
    // and EnviaRelatorios reopens that query for the next carrier before printing again.
    ppDBPipelineFechamentoFrete = Own<report::DataSetSource>(Qr_FechamentoFrete);
    ppReportFechamentoFrete = Own<report::Report>();
    MontaRelatorioFechamentoFrete(*ppReportFechamentoFrete);
    ppReportFechamentoFrete->DataPipeline = ppDBPipelineFechamentoFrete;
    ppReportFechamentoFrete->BeforePrint = [this] { ppReportFechamentoFreteBeforePrint(); };

    auto* layout = new QVBoxLayout(Client);
    layout->setContentsMargins(4, 4, 4, 4);
    Panel_Remetente = new ui::Panel(Client, "Panel_Remetente");
    auto* remetente = new QHBoxLayout(Panel_Remetente);
    remetente->setContentsMargins(4, 4, 4, 4);
    remetente->addWidget(new ui::Label(Panel_Remetente, "Label_Remetente", "Remetente"));
    cmbRemetente = new ui::DBLookupComboBox(Panel_Remetente, "cmbRemetente");
    cmbRemetente->KeyField = "ORDEM";
    cmbRemetente->ListField = "REMETENTE_DEFAULT";
    cmbRemetente->SetListSource(DS_Remetente);
    cmbRemetente->setMinimumWidth(420);
    remetente->addWidget(cmbRemetente);
    remetente->addStretch(1);
    layout->addWidget(Panel_Remetente);
    BuildGrid(Client);
    layout->addWidget(Grid_Transportadora, 1);
    auto* rodape = new QHBoxLayout();
    b_SelecionarTodos = new ui::SpeedButton(Client, "b_SelecionarTodos", "☑");
    b_SelecionarTodos->SetHint("Marcar Todas as Transportadoras para enviar Fechamento por E-mail");
    b_DesmarcarTodos = new ui::SpeedButton(Client, "b_DesmarcarTodos", "☐");
    b_DesmarcarTodos->SetHint("Desmarcar Todos as Transportadoras para enviar Fechamento por E-mail");
    b_InverterSelecao = new ui::SpeedButton(Client, "b_InverterSelecao", "⇄");
    b_InverterSelecao->SetHint("Inverter Marcação das Transportadoras para enviar Fechamento por E-mail");
    for (auto* b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao}) rodape->addWidget(b);
    rodape->addStretch(1);
    layout->addLayout(rodape);

    OnShow = [this] { FormShow(); };
    OnClose = [this](ui::CloseAction& a) { FormClose(a); };
    Qr_Remetente->BeforeOpen = [this](db::DataSet& ds) { Qr_RemetenteBeforeOpen(ds); };
    b_SelecionarTodos->OnClick = [this] { b_SelecionarTodosClick(); };
    b_DesmarcarTodos->OnClick = [this] { b_DesmarcarTodosClick(); };
    b_InverterSelecao->OnClick = [this] { b_InverterSelecaoClick(); };
    Spd_EnviarEmail->OnClick = [this] { Spd_EnviarEmailClick(); };
    // Has to follow BuildGrid, which assigns View_TransportadoraEMAIL; before that call there is
    // no column to attach the handler to.
    View_TransportadoraEMAIL->OnEditValueChanged = [this] { View_TransportadoraEMAILPropertiesEditValueChanged(); };
}

// The global is cleared just when it still points to this instance, so destroying one form does
// not drop the pointer to another one.
TF_FechamentoFreteVendasEnviarEmail::~TF_FechamentoFreteVendasEnviarEmail() {
    if (F_FechamentoFreteVendasEnviarEmail == this) F_FechamentoFreteVendasEnviarEmail = nullptr;
}

// Code and name are read-only; address and tick can be edited and share a background colour that
// marks them as input. Column names are the field name behind a fixed prefix, for example
// View_TransportadoraEMAIL.
void TF_FechamentoFreteVendasEnviarEmail::BuildGrid(QWidget* parent) {
    Grid_Transportadora = new ui::Grid(parent, "Grid_Transportadora");
    auto coluna = [](const char* field, const char* caption, int width, bool readOnly) {
        ui::GridColumn c;
        c.Name = std::string("View_Transportadora") + field;
        c.Caption = caption;
        c.FieldName = field;
        c.Width = width;
        c.ReadOnly = readOnly;
        return c;
    };
    View_TransportadoraSEQUENCIAL_TRANSPORTADORA =
        Grid_Transportadora->AddColumn(coluna("SEQUENCIAL_TRANSPORTADORA", "Código", 98, true));
    View_TransportadoraRAZAO_SOCIAL =
        Grid_Transportadora->AddColumn(coluna("RAZAO_SOCIAL", "Transportadora", 284, true));
    ui::GridColumn email = coluna("EMAIL", "E-mail", 431, false);
    email.Color = QColor(0xFF, 0xFF, 0xCC);
    View_TransportadoraEMAIL = Grid_Transportadora->AddColumn(email);
    ui::GridColumn enviar = coluna("SELECIONADO", "Enviar", 55, false);
    enviar.CheckBox = true;
    enviar.Alignment = Qt::AlignCenter;
    enviar.Color = QColor(0xFF, 0xFF, 0xCC);
    View_TransportadoraSELECIONADO = Grid_Transportadora->AddColumn(enviar);
    Grid_Transportadora->FooterVisible = false;
    Grid_Transportadora->ColumnAutoWidth = true;
    Grid_Transportadora->WidenToContents = true;
    Grid_Transportadora->SetDataSource(DS_Transportadora);
}

// ---------------------------------------------------------------- lifecycle

void TF_FechamentoFreteVendasEnviarEmail::FormShow() {
    frame::TF_DetailGrid5::FormShow();
    // The process's default sender when there is one, else the user's first address.
    if (Qr_Remetente->Active() && !Qr_Remetente->IsEmpty()) {
        // Moving to the first row keeps the query's current row in step with the combo's key. That
        // matters because the send takes the sender from the query's current row and not from the
        // combo.
        Qr_Remetente->First();
        cmbRemetente->SetKeyValue(Qr_Remetente->FieldByName("ORDEM").GetValue());
    }
    // Without an open carrier query holding at least one row there is nothing to tick, so the send
    // button stays disabled.
    Spd_EnviarEmail->SetEnabled(Qr_Transportadora->Active() && !Qr_Transportadora->IsEmpty());
}

void TF_FechamentoFreteVendasEnviarEmail::FormClose(ui::CloseAction& Action) {
    // Clears the company, so a form shown again needs it set anew: the parameter queries and the
    // report are all bound to this value.
    V_CODIGO_EMPRESA = 0;
    frame::TF_DetailGrid5::FormClose(Action);
}

// Runs at each opening, so the sender list follows the user connected at that moment.
void TF_FechamentoFreteVendasEnviarEmail::Qr_RemetenteBeforeOpen(db::DataSet&) {
    Qr_Remetente->ParamByName("ID_PROCESSO_NOTIFICACAO").AsFloat = kProcessoNotificacao;
    Qr_Remetente->ParamByName("USERNAME").AsString = rtl::Trim(frame::UsuarioConectado());
}

void TF_FechamentoFreteVendasEnviarEmail::ppReportFechamentoFreteBeforePrint() {
    // The label is looked up by name at print time. If the layout has no such item, or it is not a
    // label, the report prints without the user's name and no error is raised.
    if (auto* usuario = dynamic_cast<report::Label*>(ppReportFechamentoFrete->FindItem("ppLbl_USUARIO")))
        usuario->Caption = "Usuário: " + frame::UsuarioConectado();
}

// ---------------------------------------------------------------- ticks and addresses

void TF_FechamentoFreteVendasEnviarEmail::MarcarTransportadoras(int modo) { MarcaRegistros(*Qr_Transportadora, modo); }

// The three buttons differ just in the mode they pass on: 1 ticks all carriers, 0 unticks them and
// 2 inverts each tick.
void TF_FechamentoFreteVendasEnviarEmail::b_SelecionarTodosClick() { MarcarTransportadoras(1); }

void TF_FechamentoFreteVendasEnviarEmail::b_DesmarcarTodosClick() { MarcarTransportadoras(0); }

void TF_FechamentoFreteVendasEnviarEmail::b_InverterSelecaoClick() { MarcarTransportadoras(2); }

// Offers to store a corrected address in the entity's record. It works on the carrier query's
// current row, the one just edited, and leaves the database alone unless the user agrees and the
// address is valid.
void TF_FechamentoFreteVendasEnviarEmail::View_TransportadoraEMAILPropertiesEditValueChanged() {
    db::Query& q = *Qr_Transportadora;
    // Posts into the cache first, so that the comparison below and GravarEmailTransportadora both
    // read the address as typed.
    if (q.State() == db::DataSetState::Edit || q.State() == db::DataSetState::Insert) q.Post();
    db::Field& email = q.FieldByName("EMAIL");
    const std::string endereco = rtl::Trim(email.AsString());
    const rtl::Variant lido = email.OldValue();
    // Clearing the address or typing back the one that was read asks nothing. A null old value
    // counts as empty text, so the first address typed for a carrier that had none does bring up
    // the question.
    if (endereco.empty() || endereco == (lido.IsNull() ? std::string() : lido.AsString())) return;
    if (ui::MessageBox("Deseja autalizar o E-mail \"" + endereco + "\" no Cadastro de Entidade?", ".:: Confirmação ::.",
                       ui::mtInformation, ui::mbYesNo) != ui::mrYes)
        return;  // the corrected address stays in the grid for this form only
    // Validity is tested after the user agrees, so an address kept for this form only may still be
    // malformed; ValidarEmailsTransportadora tests it if the send comes to use it.
    if (!frame::EmailValido(endereco)) Recusa("Atenção! Este E-mail \"" + endereco + "\" é inválido.");
    GravarEmailTransportadora();
}

// Writes the current row's address to the entity, updating first and inserting if nothing was
// there. The caller must have posted the row and checked the address, as no check is made here.
void TF_FechamentoFreteVendasEnviarEmail::GravarEmailTransportadora() {
    // Every address of type 'LO' of the carrier's entity takes the new value;
    // an entity without one gets one.
    db::Database& database = db::Database::Get("Data_Base");
    // Update and insert belong to one unit of work: it joins a transaction already running or
    // opens its own, and Commit is reached only when both statements went through without an
    // exception.
    db::JoinOrOwnTransaction gravacao(database);
    const double entidade = Qr_Transportadora->FieldByName("ID_ENTIDADE").AsFloat();
    const std::string email = Qr_Transportadora->FieldByName("EMAIL").AsString();
    db::Query altera("Data_Base");
    altera.SQL.Text(R"(UPDATE VORLA_VEN.ENTIDADE_EMAIL
   SET EMAIL = :EMAIL
 WHERE ID_ENTIDADE = :ID_ENTIDADE
   AND TIPO_MAIL = :TIPO_MAIL)");
    altera.ParamByName("EMAIL").AsString = email;
    altera.ParamByName("ID_ENTIDADE").AsFloat = entidade;
    altera.ParamByName("TIPO_MAIL").AsString = std::string("LO");
    altera.ExecSQL();
    // No row touched means the entity has no 'LO' address yet, so one is created with an id from
    // the sequence.
    if (altera.RowsAffected() == 0) {
        db::Query insere("Data_Base");
        insere.SQL.Text(R"(INSERT INTO VORLA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL)
VALUES (VORLA_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, :ID_ENTIDADE, :TIPO_MAIL, :EMAIL))");
        insere.ParamByName("ID_ENTIDADE").AsFloat = entidade;
        insere.ParamByName("TIPO_MAIL").AsString = std::string("LO");
        insere.ParamByName("EMAIL").AsString = email;
        insere.ExecSQL();
    }
    gravacao.Commit();
}

// ---------------------------------------------------------------- sending

void TF_FechamentoFreteVendasEnviarEmail::VerificaEnvio() {
    const bool remetente = Qr_Remetente->Active() && !Qr_Remetente->IsEmpty() &&
                           !rtl::Trim(Qr_Remetente->FieldByName("REMETENTE_DEFAULT").AsString()).empty();
    if (!remetente)
        Recusa(std::string("ATENÇÃO! Não foi possível gerar E-mail porque o Remetente não foi configurado!") + "\r" +
               " Por favor, verifique a configuração do Processo de Notificação ou aba E-mail do Cadastro de "
               "Entidade do usuário conectado!");

    // The memory table and key 1 are emptied together, before the walk fills them again, so that
    // carriers unticked since the last attempt do not stay selected.
    RxMemoryEmailTransportadora->Close();
    RxMemoryEmailTransportadora->Open();
    frame::LimpaClausulaIn(kChaveSelecionadas);

    db::Query& q = *Qr_Transportadora;
    // Ends an edit still pending in the grid, so a tick or address changed just before the click
    // is counted.
    q.CheckBrowseMode();
    bool marcada = false;
    PercorreRegistros(q, [&] {
        if (q.FieldByName("SELECIONADO").AsInteger() != 1) return;
        const std::string email = q.FieldByName("EMAIL").AsString();
        // One ticked carrier without an address refuses the whole send, not just that carrier's
        // mail. The user must fill it in or untick the row.
        if (rtl::Trim(email).empty())
            Recusa("Atenção! A Transportadora " + q.FieldByName("RAZAO_SOCIAL").AsString() +
                   " não possuí E-mail informado.");
        frame::InsereClausulaIn(kChaveSelecionadas, q.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat());
        RxMemoryEmailTransportadora->Append();
        RxMemoryEmailTransportadora->FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat =
            q.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat();
        RxMemoryEmailTransportadora->FieldByName("RAZAO_SOCIAL").AsString = q.FieldByName("RAZAO_SOCIAL").AsString();
        RxMemoryEmailTransportadora->FieldByName("EMAIL").AsString = email;
        RxMemoryEmailTransportadora->Post();
        marcada = true;
    });
    if (!marcada)
        Recusa(
            "Atenção! É necessário informar a(s) Transportadora(s) que deseja enviar o Fechamento de Frete de Vendas.");

    // Closed and opened again because the rows under key 1 have just changed; an already open
    // result would still show the earlier selection.
    Qr_TransportadoraSelecionadas->Close();
    Qr_TransportadoraSelecionadas->ParamByName("CHAVE").AsFloat = kChaveSelecionadas;
    Qr_TransportadoraSelecionadas->Open();
    if (Qr_TransportadoraSelecionadas->IsEmpty())
        Recusa("Atenção! Não existe Fechamento de Frete de Vendas para a(s) Transportadora(s) selecionada(s).");

    Qr_DadosEmail->Close();
    Qr_DadosEmail->ParamByName("CODIGO_EMPRESA").AsFloat = V_CODIGO_EMPRESA;
    Qr_DadosEmail->Open();
    // InformaCausaDadosEmail ends in a refusal on each of its paths, so the line below is reached
    // only with a row to read.
    if (Qr_DadosEmail->IsEmpty()) InformaCausaDadosEmail();
    if (Qr_DadosEmail->FieldByName("ID_AUTO_TEXTO_LOGISTICA").AsFloat() <= 0)
        Recusa(
            "ATENÇÃO! Não foi informado Auto Texto Auto Texto! Por favor, verifique os Parâmetros Comerciais, abas "
            "Frete / Fechamento Frete de Venda.");
}

// Explains why kDadosEmail found nothing. That query uses inner joins and cannot tell which part
// is missing, so the links are tested one at a time: first the company's auto text, then its
// process. What remains, such as a company without parameters or a user without an entity, gets
// the general warning.
void TF_FechamentoFreteVendasEnviarEmail::InformaCausaDadosEmail() {
    db::Query parametros("Data_Base");
    parametros.SQL.Add("select id_auto_texto_logistica");
    parametros.SQL.Add("  from vorla_ven.parametros");
    parametros.SQL.Add(" where codigo_empresa = :codigo_empresa");
    parametros.ParamByName("codigo_empresa").AsFloat = V_CODIGO_EMPRESA;
    parametros.Open();
    if (!parametros.IsEmpty() && rtl::Trim(parametros.FieldByName("ID_AUTO_TEXTO_LOGISTICA").AsString()).empty())
        Recusa(
            "ATENÇÃO! Não foi informado o Auto Texto! Por favor, verifique os Parâmetros Comerciais, abas Frete / "
            "Fechamento Frete de Venda!.");

    db::Query processo("Data_Base");
    processo.SQL.Add("select pn.id_processo_notificacao");
    processo.SQL.Add("  from vorla_ven.parametros pr");
    processo.SQL.Add("  left join vorla.auto_texto txtc on txtc.id_auto_texto = pr.id_auto_texto_logistica");
    processo.SQL.Add(
        "  left join vorla.processo_notificacao pn on pn.id_processo_notificacao = txtc.id_processo_notificacao");
    // The process test sits in the join and not in the WHERE clause, so the company's row survives
    // with a null id. An auto text of process 7, say, returns one row whose id is empty, and the
    // message below names the process as the cause.
    processo.SQL.Add("                                         and pn.id_processo_notificacao = :id_processo");
    processo.SQL.Add(" where pr.codigo_empresa = :codigo_empresa");
    processo.ParamByName("id_processo").AsFloat = kProcessoNotificacao;
    processo.ParamByName("codigo_empresa").AsFloat = V_CODIGO_EMPRESA;
    processo.Open();
    if (!processo.IsEmpty() && rtl::Trim(processo.FieldByName("ID_PROCESSO_NOTIFICACAO").AsString()).empty())
        Recusa("ATENÇÃO! Não foi encontrado o cadastro de Processo de Notificação. Por favor verifique.");

    Recusa(
        "ATENÇÃO: Não foi possível enviar o arquivo de Fechamento de Frete por E-mail porque o Auto Texto não foi "
        "configurado! Por favor, verifique os Parâmetros Comerciais, abas Frete / Fechamento Frete de Venda.",
        ui::mtWarning);
}

// Runs one send from checks to final message. The question comes after the checks, so the user
// confirms only a send that can start, and answering no leaves no file behind.
void TF_FechamentoFreteVendasEnviarEmail::Spd_EnviarEmailClick() {
    VerificaEnvio();
    frame::LimpaClausulaIn(kChaveArquivos);
    // Supplies the address tags of the mails. VerificaEnvio has already found a row in
    // kDadosEmail, whose inner joins include all those of this query, so a row for the same
    // company is expected here as well.
    Qr_Dados_Empresa->Close();
    Qr_Dados_Empresa->ParamByName("CODIGO_EMPRESA").AsFloat = V_CODIGO_EMPRESA;
    Qr_Dados_Empresa->Open();

    if (ui::MessageDlg("Deseja Enviar o Fechamento de Frete de Vendas para a(s) Transportadora(s) Selecionada(s)?",
                       ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;  // nothing was written: no file of this send to delete

    bool completo = false;
    try {
        // The reports go into a folder of this send only; it goes with them,
        // whatever happens, and nothing of anybody else's is touched.
        PastaEnvio pasta;
        // The attachments are passed on as paths into this folder, so it has to outlive every
        // notification. It does: pasta is destroyed when the block ends, after EnviaRelatorios has
        // returned or thrown.
        completo = EnviaRelatorios(pasta.Caminho().string());
    } catch (const rtl::EAbort&) {
        // A refusal has already shown its own message; passing it on keeps the handler below from
        // adding the attachment error to it.
        throw;
    } catch (const std::exception&) {
        ui::MessageDlg(
            "ATENÇÃO: Não foi possível anexar o arquivo no E-mail da Transportadora, desta forma o E-mail "
            "não será enviado. Por favor, informe o setor responsável.",
            ui::mtError, {ui::mbOK});
        return;
    }
    // False also when none of the carriers had report rows: nothing was sent then, and the user
    // gets the failure message instead of a success.
    if (completo) ui::MessageDlg("E-mail(s) enviado(s) com sucesso!", ui::mtInformation, {ui::mbOK});
    else ui::MessageDlg(kFalhaEnvio, ui::mtError, {ui::mbOK});
}

bool TF_FechamentoFreteVendasEnviarEmail::EnviaRelatorios(const std::string& pasta) {
    // The send succeeded only when every carrier whose report had rows was
    // queued complete: one carrier's failure is not hidden by the next one's success.
    bool algum = false, todos = true;
    db::Query& selecionadas = *Qr_TransportadoraSelecionadas;
    for (selecionadas.First(); !selecionadas.Eof(); selecionadas.Next()) {
        const double transportadora = selecionadas.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat();
        // Reopened for each carrier and left open after printing, because NotificarTransportadora
        // reads the same rows again for the text of the mail.
        Qr_FechamentoFrete->Close();
        Qr_FechamentoFrete->ParamByName("EMPRESA").AsFloat = V_CODIGO_EMPRESA;
        Qr_FechamentoFrete->ParamByName("TRANSPORTADORA").AsFloat = transportadora;
        Qr_FechamentoFrete->ParamByName("CHAVE").AsFloat = kChaveRomaneios;
        Qr_FechamentoFrete->ParamByName("CHAVE_VIAGEM").AsFloat = kChaveViagens;
        Qr_FechamentoFrete->ParamByName("SEQUENCIAL_ROMANEIO").AsFloat = 0;
        Qr_FechamentoFrete->Open();
        if (Qr_FechamentoFrete->IsEmpty()) continue;  // no approved expense: no file, no e-mail

        // The carrier's code keeps the names apart inside the folder, as the selection holds each
        // carrier once.
        const std::string nome = "FECHAMENTO_FRETE_" + Texto(transportadora) + ".PDF";
        const std::string arquivo = (std::filesystem::path(pasta) / nome).string();
        frame::InsereClausulaIn(kChaveArquivos, nome);
        ppReportFechamentoFrete->Device = report::DeviceType::PDF;
        ppReportFechamentoFrete->ShowPrintDialog = false;
        ppReportFechamentoFrete->TextFileName = arquivo;
        // Printing writes the PDF to the path set above. It must come before
        // NotificarTransportadora, which measures that file to decide whether it can be attached.
        ppReportFechamentoFrete->Print();

        auto entidade = std::make_shared<frame::TEntidade>();
        entidade->idEntidade = selecionadas.FieldByName("ID_ENTIDADE").GetValue();
        entidade->adicionarTag("<LISTA_ANEXO>", nome);
        entidade->adicionarTag("<RAZAO_SOCIAL_EMPRESA>",
                               Qr_Dados_Empresa->FieldByName("RAZAO_SOCIAL_EMPRESA").AsString());
        entidade->adicionarTag("<ENDERECO_EMPRESA>", Qr_Dados_Empresa->FieldByName("ENDERECO_EMPRESA").AsString());
        entidade->adicionarTag("<FONE_EMPRESA>", Qr_Dados_Empresa->FieldByName("FONE_EMPRESA").AsString());
        algum = true;
        // Needs both queries where they stand: the selection on this carrier's row and the report
        // query open with its data. The loop moves on only after the call.
        if (!NotificarTransportadora(entidade, arquivo)) todos = false;
    }
    return algum && todos;
}

// Joins the entity's addresses with ";" and no blank: two addresses a and b give "a;b". The result
// is empty when the entity has none, which is the caller's cue to use the address from the grid.
std::string TF_FechamentoFreteVendasEnviarEmail::RetornaEmailsEntidade(double id) {
    Qr_Entidade->Close();
    Qr_Entidade->ParamByName("ID_ENTIDADE").AsFloat = id;
    Qr_Entidade->Open();
    std::string emails;
    for (Qr_Entidade->First(); !Qr_Entidade->Eof(); Qr_Entidade->Next()) {
        if (!emails.empty()) emails += ";";
        emails += Qr_Entidade->FieldByName("EMAIL").AsString();
    }
    return emails;
}

// Sums up the whole report for the tags of the mail. Date and carrier come from the first row;
// plates and document numbers are gathered from all rows without repeats. Rows with load lists 12,
// 7 and 12 and one row of trip 3 give "7, 12, viagem 3". The dataset is left at its end.
DocumentosDoRelatorio Documentos(db::DataSet& relatorio) {
    DocumentosDoRelatorio d;
    std::vector<std::string> placas;
    std::set<long long> romaneios, viagens;
    bool primeira = true;
    for (relatorio.First(); !relatorio.Eof(); relatorio.Next()) {
        if (primeira) {
            d.data = relatorio.FieldByName("DATA_ROMANEIO").AsString();
            d.transportadora = relatorio.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").AsString();
            primeira = false;
        }
        const std::string placa = relatorio.FieldByName("PLACA_VEICULO").AsString();
        // A vector with a search, not a set, keeps the plates in the order the report shows them;
        // empty plates are left out.
        if (!placa.empty() && std::find(placas.begin(), placas.end(), placa) == placas.end()) placas.push_back(placa);
        const db::Field& romaneio = relatorio.FieldByName("SEQUENCIAL_ROMANEIO");
        // A row without a load list belongs to a carrier trip and is counted by the trip's id. The
        // sets are numeric, so the numbers come out as 7, 12 and not in text order.
        if (romaneio.IsNull()) viagens.insert(relatorio.FieldByName("ID_VIAGEM_TRANSPORTADORA").AsInteger());
        else romaneios.insert(romaneio.AsInteger());
    }
    // Puts the separator before each value but the first, so the text neither starts nor ends with
    // a comma.
    auto junta = [](std::string& texto, const std::string& valor) { texto += (texto.empty() ? "" : ", ") + valor; };
    for (const std::string& placa : placas) junta(d.placas, placa);
    for (const long long romaneio : romaneios) junta(d.numeros, std::to_string(romaneio));
    for (const long long viagem : viagens) junta(d.numeros, "viagem " + std::to_string(viagem));
    return d;
}

// Builds and queues the mail of the selection's current carrier. True means it was queued with its
// attachment; false covers a missing or invalid address, a file that was too large and a refusal
// by notificar. In the file's case the mail is still sent.
bool TF_FechamentoFreteVendasEnviarEmail::NotificarTransportadora(std::shared_ptr<frame::TEntidade> entidade,
                                                                  const std::string& arquivo) {
    db::Query& selecionada = *Qr_TransportadoraSelecionadas;
    const std::string codigo = selecionada.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsString();

    // Stored addresses win over the one in the grid. A null entity is looked up as 0, and if that
    // finds no address the carrier falls back on the typed one like any other.
    std::string destinatarios =
        RetornaEmailsEntidade(entidade->idEntidade.IsNull() ? 0 : entidade->idEntidade.AsFloat());
    if (rtl::Trim(destinatarios).empty()) {
        // An address typed in the grid and not stored serves a carrier whose
        // entity has none of its own.
        db::MemDataSet& memoria = *RxMemoryEmailTransportadora;
        memoria.OnFilterRecord = [codigo](db::DataSet& ds) {
            return ds.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsString() == codigo;
        };
        memoria.SetFiltered(true);
        destinatarios = memoria.IsEmpty() ? std::string() : memoria.FieldByName("EMAIL").AsString();
        // The filter is switched off and its function removed, so the next carrier searches all
        // rows again and not those of this one.
        memoria.SetFiltered(false);
        memoria.OnFilterRecord = nullptr;
    }
    if (rtl::Trim(destinatarios).empty()) {
        ui::MessageDlg(
            "ATENÇÃO: É necessário informar o E-mail do destinatário para enviar o Fechamento de Frete de "
            "Vendas.",
            ui::mtError, {ui::mbOK});
        return false;
    }

    // The per-document tags tell of the whole report, not of the row the
    // report ended on.
    const DocumentosDoRelatorio documentos = Documentos(*Qr_FechamentoFrete);
    // Fills in the tags one after another, for subject and message alike. The table holds
    // references into documentos, which therefore has to live as long as this function is used.
    auto texto = [&](const std::string& original) {
        std::string t = original;
        const std::pair<const char*, const std::string&> tags[] = {
            {"<DATA_OCORRENCIA>", documentos.data},
            {"<RAZAO_SOCIAL_TRANSPORTADORA>", documentos.transportadora},
            {"<PLACA_VEICULO>", documentos.placas},
            {"<NUMERO_DOCUMENTO>", documentos.numeros}};
        for (const auto& [tag, valor] : tags) t = frame::SubstituiTexto(t, tag, valor);
        return t;
    };

    bool resultado = true;
    auto notificacao = std::make_shared<frame::TNotificacoes>();
    // The carrier's code, together with the table name below, identifies the record the
    // notification is about; it also serves as the key of the list entry further down.
    notificacao->chave = selecionada.FieldByName("SEQUENCIAL_TRANSPORTADORA").AsFloat();
    notificacao->tabela = std::string("VORLA_VEN.TRANSPORTADORA");
    notificacao->remetente = Qr_Remetente->FieldByName("REMETENTE_DEFAULT").AsString();
    notificacao->destinatario = destinatarios;
    notificacao->assunto = texto(Qr_DadosEmail->FieldByName("ASSUNTO").AsString());
    notificacao->mensagem = texto(Qr_DadosEmail->FieldByName("MENSAGEM").AsString());
    notificacao->nome = Qr_DadosEmail->FieldByName("RAZAO_SOCIAL_EMPRESA").AsString();
    notificacao->codigoEmpresa = Qr_DadosEmail->FieldByName("CODIGO_EMPRESA").GetValue();
    notificacao->idProcesso = Qr_DadosEmail->FieldByName("ID_PROCESSO_NOTIFICACAO").GetValue();
    // The entity is handed over here and the parameter is empty afterwards, so its id has to be
    // read before this point.
    notificacao->Entidade = std::move(entidade);

    if (!arquivo.empty()) {
        auto anexo = std::make_shared<frame::TAnexo>();
        const std::string nome = std::filesystem::path(arquivo).filename().string();
        anexo->nomeArquivo = nome;
        anexo->caminhoArquivo = arquivo;
        anexo->tamanhoArquivo = frame::getTamanhoArquivoFormatado(arquivo);
        const std::int64_t tamanho = frame::TamanhoArquivoBytes(arquivo);
        // A file of exactly the limit is still attached. Above it the user is warned and the
        // result turns false, but the mail goes on without the file.
        if (tamanho <= kTamanhoMaximoAnexo) {
            notificacao->ListaAnexos.emplace_back(nome, std::move(anexo));
        } else {
            ui::MessageDlg("ATENÇÃO: O Arquivo anexado deverá ter no máximo 34 Kb. O Arquivo da Transportadora " +
                               codigo + "-" + selecionada.FieldByName("RAZAO_SOCIAL").AsString() + " não será anexado.",
                           ui::mtWarning, {ui::mbOK});
            resultado = false;
        }
    }

    frame::TListaNotificacoes lista;
    lista.emplace_back(notificacao->chave.AsString(), notificacao);
    // The addresses are tested before anything is queued. One bad address holds back this
    // carrier's mail to all its recipients, while the other carriers still get theirs.
    if (!ValidarEmailsTransportadora(lista)) return false;
    if (!frame::notificar(lista)) {
        ui::MessageDlg(kFalhaEnvio, ui::mtError, {ui::mbOK});
        return false;
    }
    return resultado;
}

// Splits each recipient text at ";" and stops at the first piece that fails, naming it to the
// user. For "a;b" the first pass tests "a" and cuts the text down to "b"; the second finds no
// separator, tests "b" and ends.
bool TF_FechamentoFreteVendasEnviarEmail::ValidarEmailsTransportadora(const frame::TListaNotificacoes& lista) {
    for (const auto& entrada : lista) {
        std::string resto = rtl::Trim(entrada.second->destinatario.AsString());
        // Each piece as it stands: a blank after a ";" belongs to the next piece.
        while (true) {
            const std::size_t ponto = resto.find(';');
            const std::string peca = ponto == std::string::npos ? resto : resto.substr(0, ponto);
            if (!frame::EmailValido(peca)) {
                ui::MessageDlg(
                    "Atenção! O E-mail \"" + peca + "\" para o envio do Fechamento de Frete de Vendas é inválido.",
                    ui::mtWarning, {ui::mbOK});
                return false;
            }
            // The test comes after the check so that the last piece is validated too. A text
            // ending in ";" leaves an empty last piece, which is put to the same check.
            if (ponto == std::string::npos) break;
            resto.erase(0, ponto + 1);
        }
    }
    return true;
}

}  // namespace freight
