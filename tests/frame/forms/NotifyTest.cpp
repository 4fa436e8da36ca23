/*
 * Drives the notification dialog TF_Notify through its own controls against a test server
 * database, with message boxes and file choices answered from a script. The fixture seeds one
 * notification process, two entities with e-mail addresses and a small attachment file. Each test
 * first calls gerenciarNotificacoes to load the form, then clicks buttons or edits grid cells, and
 * finally checks the widgets and the rows written to the server. Expected messages are scripted
 * before the click that raises them, and steps that need the modal dialog run through the
 * fixture's Run.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <fstream>
#include <set>

#include "ModalWatcher.h"
#include "frame/forms/Notify.h"
#include "frame/lookup/PesquisaGlobal2.h"
#include "platform/db/Database.h"
#include "support/ScriptedServices.h"
#include "support/ServerFixture.h"
#include "support/WindowWait.h"

using namespace frame;
using testsupport::ValueText;

namespace {

class NotifyDialog : public ::testing::Test {
protected:
    // The addresses are chosen so that the two entities behave differently for process 1, whose
    // recipients are those of type FI. Entity 10 has two FI addresses and one PE, while entity 11
    // has only a CP address and so starts with an empty e-mail cell.
    NotifyDialog() {
        data.Attach(server.Handle());
        server.Exec(R"(INSERT INTO VORLA.PROCESSO_NOTIFICACAO (ID_PROCESSO_NOTIFICACAO, DESCRICAO, REMETENTE_DEFAULT)
                       VALUES (1, 'Financeiro', 'financeiro@vorla.com.br'))");
        server.Exec(
            "INSERT INTO VORLA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (10, 510, 'Transportes Alfa')");
        server.Exec(
            "INSERT INTO VORLA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (11, 511, 'Beta Cargas')");
        server.Exec(R"(INSERT INTO VORLA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES
                       (1, 10, 'FI', 'alfa@transp.com.br'), (2, 10, 'PE', 'dono@alfa.com.br'),
                       (3, 10, 'FI', 'contas@alfa.com.br'), (4, 11, 'CP', 'compras@beta.com.br'))");
        alfa->idEntidade = 10.0;
        alfa->adicionarTag("<NOME>", "Alfa");
        // The tag is registered with an empty value; the send test expects the attachment's file
        // name in its place in the queued message.
        alfa->adicionarTag("<LISTA_ANEXO>", "");
        beta->idEntidade = 11.0;
        entidades = {{"10", alfa}, {"11", beta}};
        anexo = server.Folder() + "/extrato.pdf";
        // The explicit length of 7 keeps the NUL byte and the two bytes after it. Built from the
        // bare literal, the string would end after "%PDF" and be 4 bytes long.
        std::ofstream(anexo, std::ios::binary) << std::string("%PDF\0\x01\xfe", 7);
    }
    std::string Cell(const std::string& sql) { return ValueText(server.Scalar(sql)); }
    // Runs the dialog modally; steps act inside it.
    void Run(TF_Notify& f, std::function<void()> steps) {
        // The watcher must exist before ShowModal, which does not return until the dialog closes.
        // Capturing steps by reference is fine because the watcher ends with this call.
        ModalWatcher watcher([&](QWidget*) { steps(); });
        f.ShowModal();
    }

    // Declared first so that it is built before, and destroyed after, the database object attached
    // to its handle.
    testsupport::ServerDatabase server;
    db::Database data{"Data_Base"};
    testsupport::ScriptedDialogs dialogs;
    std::shared_ptr<TEntidade> alfa = std::make_shared<TEntidade>();
    std::shared_ptr<TEntidade> beta = std::make_shared<TEntidade>();
    TListaEntidades entidades;
    std::string anexo;
};

}  // namespace

TEST_F(NotifyDialog, PreparedWithSendersRecipientsOfTheProcessTypeAndAttachments) {
    TF_Notify f(nullptr);
    // The form is prepared twice on purpose, without and then with attachments. The counts checked
    // below, three senders and two rows, also show that the second call replaces the lists of the
    // first instead of adding to them.
    f.gerenciarNotificacoes(1, "VORLA_VEN.TRANSPORTADORA", entidades, 1, false);
    EXPECT_FALSE(f.pnlAnexo->Visible());
    EXPECT_EQ(f.meMensagens->height(), 378);
    f.gerenciarNotificacoes(1, "VORLA_VEN.TRANSPORTADORA", entidades, 1, true);
    EXPECT_TRUE(f.pnlAnexo->Visible());
    // Showing the attachment panel takes 130 pixels from the message box: 378 - 130 = 248.
    EXPECT_EQ(f.meMensagens->height(), 248);

    // The process's default sender first, then the user's own addresses.
    ASSERT_EQ(f.cmbRemetente->count(), 3);
    EXPECT_EQ(f.cmbRemetente->currentText().toStdString(), "financeiro@vorla.com.br");
    // A set is compared because the order of the user's own two addresses is not part of what is
    // tested.
    std::set<std::string> proprios{f.cmbRemetente->itemText(1).toStdString(),
                                   f.cmbRemetente->itemText(2).toStdString()};
    EXPECT_EQ(proprios, (std::set<std::string>{"ana.souza@vorla.com.br", "logistica.ana@vorla.com.br"}));

    // One ticked row per entity with its addresses of the process's type.
    ui::GridSource* rows = f.grdDestinatario->Source();
    ASSERT_EQ(rows->RecordCount(), 2);
    EXPECT_EQ(f.grdDestinatario->CellText(0, 1), "510");
    EXPECT_EQ(f.grdDestinatario->CellText(0, 2), "Transportes Alfa");
    EXPECT_EQ(f.grdDestinatario->CellText(0, 3), "alfa@transp.com.br;contas@alfa.com.br");
    EXPECT_TRUE(f.grdDestinatario->CellChecked(0, 0));
    // Beta's only address is of type CP, so its cell is empty, yet the row is still listed and
    // ticked.
    EXPECT_EQ(f.grdDestinatario->CellText(1, 3), "");
    EXPECT_TRUE(f.grdDestinatario->CellChecked(1, 0));

    // The same file twice is refused with a warning and listed once.
    dialogs.ExpectOpen(anexo).ExpectOpen(server.Folder() + "/EXTRATO.PDF");
    // This file differs from the first only in the case of its name and has other content, so the
    // refusal must come from comparing names without regard to case.
    std::ofstream(server.Folder() + "/EXTRATO.PDF") << "x";
    dialogs.ExpectMessage("ATENÇÃO: O Arquivo\" EXTRATO.PDF\" já foi anexado. Por favor verifique.", ui::mtWarning,
                          ui::mrOk);
    f.btnAnexarArquivo->Click();
    f.btnAnexarArquivo->Click();
    ASSERT_EQ(f.lvAnexos->Count(), 1);
    EXPECT_EQ(f.lvAnexos->Caption(0), "extrato.pdf");
    EXPECT_EQ(f.lvAnexos->SubItem(0, 0), "7 bytes");
    ASSERT_EQ(f.Anexos().size(), 1u);

    // Selection buttons: none, all, inverted.
    f.b_DesmarcarTodos->Click();
    // The ticks of rows 0 and 1 go from 0,0 after clearing, to 0,1 by the direct edit, to 1,0 by
    // inverting, to 1,1 by selecting all. The mixed state before inverting tells a true inversion
    // from a plain select or clear.
    EXPECT_FALSE(f.grdDestinatario->CellChecked(0, 0));
    rows->SetValue(1, "SELECIONADO", "1");
    f.b_InverterSelecao->Click();
    EXPECT_TRUE(f.grdDestinatario->CellChecked(0, 0));
    EXPECT_FALSE(f.grdDestinatario->CellChecked(1, 0));
    f.b_SelecionarTodos->Click();
    EXPECT_TRUE(f.grdDestinatario->CellChecked(1, 0));

    // Removal works on the selected item, so one is selected first. Both the visible list and
    // Anexos() have to end up empty.
    f.lvAnexos->SetSelected(0);
    f.btnRemoverAnexo->Click();
    EXPECT_EQ(f.lvAnexos->Count(), 0);
    EXPECT_TRUE(f.Anexos().empty());
}

TEST_F(NotifyDialog, DoubleClickOpensTheAttachmentAndTellsWhyItCouldNot) {
    TF_Notify f(nullptr);
    f.gerenciarNotificacoes(1, "VORLA_VEN.TRANSPORTADORA", entidades, 1, true);
    dialogs.ExpectOpen(anexo);
    f.btnAnexarArquivo->Click();
    ASSERT_EQ(f.lvAnexos->Count(), 1);
    // Real mouse events need a laid-out, active window, so the form is sized and shown without a
    // modal loop before the item's position is taken.
    f.resize(1016, 563);
    f.Show();
    ASSERT_TRUE(testsupport::WaitUntilActive(&f));
    const QPoint item = f.lvAnexos->visualItemRect(f.lvAnexos->topLevelItem(0)).center();
    QTest::mouseClick(f.lvAnexos->viewport(), Qt::LeftButton, {}, item);  // the row is chosen first

    // Pairs each result code of the shell with the message the dialog must show for it.
    const struct {
        int codigo;
        std::string mensagem;  // empty: the file opened, nothing is said
    } casos[] = {
        {ui::SE_OK, ""},
        {ui::SE_ERR_FNF, "O arquivo \"" + anexo + "\" não foi encontrado."},
        {ui::SE_ERR_PNF, "O caminho especificado não foi encontrado."},
        {ui::SE_ERR_ACCESSDENIED, "O sistema operacional negou acesso para o arquivo especificado."},
        {ui::SE_ERR_NOASSOC, "Nenhuma aplicação associada com a determinada extensão de arquivo."},
    };
    for (const auto& c : casos) {
        // A fresh recorder per case returns the code under test and starts empty, so the check
        // below means exactly one open request per double click.
        testsupport::RecordingShell shell(c.codigo);
        if (!c.mensagem.empty()) dialogs.ExpectMessage(c.mensagem, ui::mtError, ui::mrOk);
        QTest::mouseDClick(f.lvAnexos->viewport(), Qt::LeftButton, {}, item);
        EXPECT_EQ(shell.opened, std::vector<std::string>{anexo}) << c.codigo;
    }
    f.Hide();
}

TEST_F(NotifyDialog, SendQueuesTheTickedRecipientsAndRemembersTypedAddresses) {
    TF_Notify f(nullptr);
    f.gerenciarNotificacoes(1, "VORLA_VEN.TRANSPORTADORA", entidades, 1, true);
    dialogs.ExpectOpen(anexo);
    f.btnAnexarArquivo->Click();
    // The tag is typed in lower case although it was registered as "<NOME>"; the queued subject
    // "Extrato Alfa" shows that case is ignored in the replacement.
    f.edtAssunto->SetText("Extrato <nome>");
    f.meMensagens->SetText("Segue <LISTA_ANEXO>.");
    ui::GridSource* rows = f.grdDestinatario->Source();

    // The answers follow the three clicks on the send button: the first takes the No, the second
    // takes a Yes and the warning about missing recipients, the third takes a Yes and the success
    // message.
    dialogs.ExpectMessage("Deseja Enviar as Notificações?", ui::mtConfirmation, ui::mrNo, ui::mbYesNo)
        .ExpectMessage("Deseja Enviar as Notificações?", ui::mtConfirmation, ui::mrYes)
        .ExpectMessage("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.", ui::mtWarning,
                       ui::mrOk)
        .ExpectMessage("Deseja Enviar as Notificações?", ui::mtConfirmation, ui::mrYes)
        .ExpectMessage("Notificações Geradas com Sucesso!", ui::mtWarning, ui::mrOk);
    Run(f, [&] {
        f.btnEnviar->Click();  // No: nothing happens
        f.b_DesmarcarTodos->Click();
        f.btnEnviar->Click();  // nobody ticked
        // Only Alfa is ticked, so Beta's empty address does not stop the sending.
        rows->SetValue(0, "SELECIONADO", "1");
        // Drops one stored address and adds a new one with a leading space and capitals. The
        // notification keeps this text as typed, while the address table gets the cleaned form.
        rows->SetValue(0, "EMAIL", "alfa@transp.com.br; Novo@Alfa.com.br");
        f.btnEnviar->Click();
    });
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(dialogs.Done());

    ASSERT_EQ(server.Count("FROM VORLA.NOTIFICACAO"), 1);
    // Joins the columns into one string so that a single comparison covers the whole row. The
    // recipient list stays together in one notification instead of one per address.
    EXPECT_EQ(Cell("SELECT REMETENTE || '|' || DESTINATARIO || '|' || ASSUNTO || '|' || MENSAGEM || '|' || TABELA || "
                   "'|' || CHAVE || '|' || ID_PROCESSO_NOTIFICACAO || '|' || CODIGO_EMPRESA FROM VORLA.NOTIFICACAO"),
              "financeiro@vorla.com.br|alfa@transp.com.br; Novo@Alfa.com.br|Extrato Alfa|Segue extrato.pdf.|"
              "VORLA_VEN.TRANSPORTADORA|10|1|1");
    // Comparing all 7 bytes shows that the content is stored as binary and not cut at the NUL.
    EXPECT_EQ(Cell("SELECT ANEXO FROM VORLA.NOTIFICACAO_ANEXO"), std::string("%PDF\0\x01\xfe", 7));
    // The typed address is stored once, in lower case, under the process's type.
    EXPECT_EQ(server.Count("FROM VORLA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 10"), 4);
    // Entity 10 had three addresses and now has four: the one already known is not repeated, and
    // those missing from the edited cell are not deleted.
    EXPECT_EQ(Cell("SELECT TIPO_MAIL FROM VORLA_VEN.ENTIDADE_EMAIL WHERE EMAIL = 'novo@alfa.com.br'"), "FI");
}

TEST_F(NotifyDialog, FailedValidationWritesNothingAndClosesAnErrorKeepsItOpen) {
    {
        TF_Notify f(nullptr);
        f.gerenciarNotificacoes(1, "VORLA_VEN.TRANSPORTADORA", entidades, 1, false);
        f.edtAssunto->SetText("Assunto");
        f.meMensagens->SetText("Mensagem");
        // Beta has no address of the process's type; Alfa's list ends with ";".
        f.grdDestinatario->Source()->SetValue(0, "EMAIL", "alfa@transp.com.br;");
        // Both rows are expected to be reported, so checking goes on after the first bad one. A
        // trailing ";" counts as an invalid address, an empty cell as a missing one.
        dialogs.ExpectMessage("Deseja Enviar as Notificações?", ui::mtConfirmation, ui::mrYes)
            .ExpectMessage("Email Inválido para a Entidade: 10 - Transportes Alfa!", ui::mtWarning, ui::mrOk)
            .ExpectMessage("É Necessário informar o Email para a Entidade: 11 - Beta Cargas!", ui::mtWarning, ui::mrOk);
        // The steps never press the exit button; the dialog closes by itself after the failed
        // validation.
        Run(f, [&] { f.btnEnviar->Click(); });
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(server.Count("FROM VORLA.NOTIFICACAO"), 0);
        // The four seeded addresses, three of Alfa and one of Beta, are unchanged.
        EXPECT_EQ(server.Count("FROM VORLA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE IN (10, 11)"), 4);
    }
    TF_Notify f(nullptr);
    // Only Alfa, with valid addresses, is passed, so validation succeeds and the send gets as far
    // as asking for an id.
    f.gerenciarNotificacoes(1, "VORLA_VEN.TRANSPORTADORA", {{"10", alfa}}, 1, false);
    f.edtAssunto->SetText("Assunto");
    f.meMensagens->SetText("Mensagem");
    // Without its sequence no notification can get an id.
    server.Exec("DELETE FROM ORA_SEQUENCES WHERE NAME = 'VORLA.SQ_NOTIFICACAO'");
    dialogs.ExpectMessage("Deseja Enviar as Notificações?", ui::mtConfirmation, ui::mrYes)
        .ExpectMessage("Erro: Sequence VORLA.SQ_NOTIFICACAO não existe!", ui::mtWarning, ui::mrOk);
    bool stillOpen = false;
    Run(f, [&] {
        f.btnEnviar->Click();
        // Visibility has to be read here, before the exit button closes the form; after Run it
        // would be false in either case.
        stillOpen = f.isVisible();
        f.B_Sair->Click();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(server.Count("FROM VORLA.NOTIFICACAO"), 0);
}

TEST_F(NotifyDialog, LookupsFillTheSubjectAndAddAnAddressOfAnotherType) {
    // Text 8 belongs to process 5 and must not be offered for process 1.
    server.Exec(R"(INSERT INTO VORLA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM)
                   VALUES (7, 1, 'Cobrança <NOME>', 'Prezado cliente'), (8, 5, 'Outro processo', 'x'))");
    TF_Notify f(nullptr);
    f.gerenciarNotificacoes(1, "VORLA_VEN.TRANSPORTADORA", entidades, 1, false);
    f.meMensagens->SetText("Linha anterior");
    std::vector<int> offered;
    // Builds the handler that acts inside a lookup dialog: it notes how many rows are offered,
    // moves to the wanted one and confirms. The field and value are copied because the handler
    // runs after choose has returned; only the list of counts is shared.
    auto choose = [&](const char* field, rtl::Variant value) {
        return [&offered, field, value](QWidget* w) {
            auto* lookup = dynamic_cast<TF_PesquisaGlobal2*>(w);
            ASSERT_NE(lookup, nullptr);
            offered.push_back(lookup->Dados().RecordCount());
            ASSERT_TRUE(lookup->Dados().Locate(field, value));
            lookup->B_OK->Click();
        };
    };
    {
        // Each lookup gets its own watcher in its own block, so the first handler is gone before
        // the second dialog opens.
        ModalWatcher watcher(choose("Código", 7));
        f.btnLocalizarAssunto->Click();
    }
    // The tag stays unreplaced in the edit box, since its value differs per entity.
    EXPECT_EQ(f.edtAssunto->Text(), "Cobrança <NOME>");
    EXPECT_EQ(f.meMensagens->Text(), "Linha anterior\nPrezado cliente");
    {
        ModalWatcher watcher(choose("Email", "dono@alfa.com.br"));
        f.btnEmailDestinatario->Click();
    }
    // The chosen address is appended after a ";" and the existing ones are kept.
    EXPECT_EQ(f.grdDestinatario->CellText(0, 3), "alfa@transp.com.br;contas@alfa.com.br;dono@alfa.com.br");
    // Only the process's own auto texts, only the entity's addresses of other types.
    EXPECT_EQ(offered, (std::vector<int>{1, 1}));
}
