// The editing dialogs' base form on a server database: rights and the
// read-only mode, the save and delete transactions, the close question, the
// exit handler, translations and the title sort.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

#include "frame/detail/DetailGrid5.h"
#include "frame/lookup/DataSetGrid.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/SqliteEngine.h"
#include "platform/db/UpdateSql.h"
#include "platform/rtl/Exceptions.h"
#include "support/ScriptedServices.h"
#include "support/ServerFixture.h"
#include "support/WindowWait.h"

namespace {

using frame::TF_DetailGrid5;

// A derived editing form: an edit box for the name whose exit handler hands
// the text to the field, its own grid and tool button, and a show handler
// that calls the base one first.
class FormCliente : public TF_DetailGrid5 {
public:
    // The base constructor has run by now, so Client, ToolBar1, PopupMenu2 and the menu items
    // exist and can be extended here.
    FormCliente() : TF_DetailGrid5(nullptr, "F_Cliente") {
        auto* layout = new QVBoxLayout(Client);
        edtNome = new ui::Edit(Client, "edtNome");
        edtOutro = new ui::Edit(Client, "edtOutro");
        grdItens = new ui::DBGrid(Client, "grdItens");
        grdLookup = new frame::DataSetGrid(Client, "grdLookup");
        // A button the base form doesn't declare; with it the tests see whether the read-only mode
        // also reaches what a derived form adds to the tool bar.
        B_Extra = ToolBar1->AddButton("B_Extra", "E&xtra");
        layout->addWidget(edtNome);
        layout->addWidget(edtOutro);
        layout->addWidget(grdItens);
        layout->addWidget(grdLookup);
        // The grid menu, attached to the form's grid, shows its items.
        PopupMenu2->AttachTo(grdItens);
        for (ui::MenuItem* m : {Adiciona1, Modifica1, Exclui1}) m->SetVisible(true);
        FirstTabField = edtNome;
        // The field is written only while the table is open and outside Browse. An exit after the
        // record was saved or cancelled is just counted and changes no data.
        edtNome->OnExit = [this] {
            ++exits;
            if (MainTable && MainTable->Active() && MainTable->State() != db::DataSetState::Browse)
                MainTable->FieldByName("NOME").AsString = edtNome->Text();
        };
        // The counter shows whether this handler ran at all, since the read-only mode takes OnShow
        // away. The box is filled from the field here, so it stays as it was when the handler is
        // missing.
        OnShow = [this] {
            FormShow();
            ++shows;
            if (MainTable && MainTable->Active()) edtNome->SetText(MainTable->FieldByName("NOME").AsString());
        };
    }
    ui::Edit* edtNome;
    ui::Edit* edtOutro;
    ui::DBGrid* grdItens;
    frame::DataSetGrid* grdLookup;
    ui::SpeedButton* B_Extra;
    int exits = 0;
    int shows = 0;
};

class DetailGrid5Test : public ::testing::Test {
protected:
    // The order matters: the table has to exist and the database has to be attached before the
    // query opens. The query starts on record 1, Ana, which is the record the tests edit or delete
    // first.
    void SetUp() override {
        server.Exec("CREATE TABLE CLIENTE_TESTE (CODIGO INTEGER PRIMARY KEY, NOME VARCHAR(60))");
        server.Exec("INSERT INTO CLIENTE_TESTE (CODIGO, NOME) VALUES (1, 'Ana')");
        server.Exec("INSERT INTO CLIENTE_TESTE (CODIGO, NOME) VALUES (2, 'Bruno')");
        database.Attach(server.Handle());
        // :OLD_CODIGO carries the key as it was read, so the row is still found when the key
        // itself was edited.
        upd.ModifySQL.Text("UPDATE CLIENTE_TESTE SET CODIGO = :CODIGO, NOME = :NOME WHERE CODIGO = :OLD_CODIGO");
        upd.InsertSQL.Text("INSERT INTO CLIENTE_TESTE (CODIGO, NOME) VALUES (:CODIGO, :NOME)");
        upd.DeleteSQL.Text("DELETE CLIENTE_TESTE WHERE CODIGO = :OLD_CODIGO");
        // With cached updates a posted record stays in the query until it is applied through upd.
        // That is why posting and saving can succeed or fail separately in the tests below.
        q.CachedUpdates = true;
        q.UpdateObject = &upd;
        q.SQL.Text("SELECT CODIGO, NOME FROM CLIENTE_TESTE ORDER BY CODIGO");
        q.Open();
        // The tests see kind 0 for a save and 1 for a delete. The transaction flag is sampled
        // inside the handler because the transaction is over by the time the form returns.
        form.OnCommit = [this](int kind) {
            commits.push_back(kind);
            inTransactionAtCommit = database.InTransaction();
        };
    }

    // What another session sees: only committed rows.
    std::string Committed() {
        // A session of its own on the same database file, so uncommitted work of the server's
        // session stays out of the result. Each row becomes key, equals sign, name and semicolon:
        // the starting rows read "1=Ana;2=Bruno;" and an empty table gives an empty string.
        auto other = db::SqliteSession::Open(server.Path());
        auto cmd = other->Prepare("SELECT CODIGO || '=' || NOME FROM CLIENTE_TESTE ORDER BY CODIGO");
        cmd->Execute();
        std::string out;
        while (cmd->Fetch()) {
            db::SqlValue v;
            cmd->ReadColumn(0, v);
            out += testsupport::ValueText(v) + ";";
        }
        return out;
    }

    // Runs `inside` while the form is shown modally by `open`.
    void WhileShown(const std::function<void()>& open, const std::function<void()>& inside) {
        // Guards against a form that is closed before the timer fires: without this flag the
        // checks in `inside` would be skipped and the test would still pass.
        bool ran = false;
        // Queued before open() is called, because a modal showing returns only when the form
        // closes. The form's own event loop then fires the timer, and `inside` runs while open()
        // is still waiting.
        QTimer::singleShot(0, [&] {
            form.activateWindow();
            EXPECT_TRUE(testsupport::WaitUntilActive(&form));
            inside();
            ran = true;
            // A body that has already closed the form, by saving for example, leaves nothing to
            // tidy up here.
            if (form.isVisible()) {
                // Leave without a question: nothing pending.
                if (q.State() != db::DataSetState::Browse) q.Cancel();
                // Cancel drops the record being edited, CancelUpdates the posted changes still in
                // the cache. Both have to go for the query to be as it was read.
                q.CancelUpdates();
                form.SetModalResult(ui::mrCancel);
            }
        });
        open();
        EXPECT_TRUE(ran);
    }

    // Members are destroyed from the bottom up: the form goes before the query it works on, and
    // the query before its update statements, the database and the server.
    testsupport::ServerDatabase server;
    db::Database database{"Data_Base"};
    db::UpdateSql upd;
    db::Query q;
    FormCliente form;
    testsupport::ScriptedDialogs dialogs;
    std::vector<int> commits;
    bool inTransactionAtCommit = false;
};

// One set of answers from the rights functions and what the form has to make of it. An empty
// optional is a missing answer and denies nothing.
struct RightsCase {
    std::optional<double> noInsert, noUpdate, noDelete;
    bool readOnly;          // buttons and menu items disabled, grids read-only
    bool adiciona, exclui;  // what the grid menu offers
};
// readOnly follows the update right alone, and the two offers follow the insert and delete rights.
// {1, 1, 0} switches the mode on, takes Adiciona1 away and keeps Exclui1. The offers are compared
// only in rows with the mode on.
const RightsCase kRights[] = {
    // clang-format off
    {0, 0, 0, false, true, true},
    {std::nullopt, std::nullopt, std::nullopt, false, true, true},
    {0, 1, 0, true, true, true},
    {1, 1, 0, true, false, true},
    {0, 1, 1, true, true, false},
    {1, 1, 1, true, false, false},
    {1, 0, 1, false, true, true},  // without the mode nothing is switched
    {0, 2, 0, false, true, true},  // only 1 denies
    // clang-format on
};

TEST_F(DetailGrid5Test, RightsAgainstTheReadOnlyMode) {
    form.grdLookup->ReadOnly = false;
    for (const auto& c : kRights) {
        server.SetRights(c.noInsert, c.noUpdate, c.noDelete);
        // The states are copied while the form is shown and compared after it has closed, where
        // the trace can name the failing case.
        struct Seen {
            bool novo, grava, extra, sair, novo1, grava1, sair1, adiciona, modifica, exclui, itensRO, lookupRO;
        } seen{};
        WhileShown([&] { form.AlteraRegistro(q); },
                   [&] {
                       seen = {form.B_Novo->Enabled(),  form.B_Grava->Enabled(),   form.B_Extra->Enabled(),
                               form.B_Sair->Enabled(),  form.Novo1->Enabled(),     form.Grava1->Enabled(),
                               form.Sair1->Enabled(),   form.Adiciona1->Enabled(), form.Modifica1->Enabled(),
                               form.Exclui1->Enabled(), form.grdItens->ReadOnly,   form.grdLookup->ReadOnly};
                       // Closing with a change asks nothing in the read-only mode.
                       if (c.readOnly) {
                           // A pending change is what normally brings up the close question. No
                           // answer is scripted, and Escape has to close the form at once.
                           q.FieldByName("NOME").AsString = "Mudou";
                           QTest::keyClick(form.edtNome, Qt::Key_Escape);
                           EXPECT_FALSE(form.isVisible());
                       }
                   });
        SCOPED_TRACE(::testing::Message() << "case " << (&c - kRights));
        EXPECT_EQ(seen.novo, !c.readOnly);
        EXPECT_EQ(seen.grava, !c.readOnly);
        EXPECT_EQ(seen.extra, !c.readOnly);
        EXPECT_EQ(seen.novo1, !c.readOnly);
        EXPECT_EQ(seen.grava1, !c.readOnly);
        EXPECT_EQ(seen.itensRO, c.readOnly);
        EXPECT_TRUE(seen.sair);
        EXPECT_TRUE(seen.sair1);
        EXPECT_FALSE(seen.lookupRO);  // a descendant grid class is not switched
        // In the mode the update right is missing by definition, so Modifica1 is off in each of
        // these cases, while the other two items keep following their own rights.
        if (c.readOnly) {
            EXPECT_EQ(seen.adiciona, c.adiciona);
            EXPECT_EQ(seen.exclui, c.exclui);
            EXPECT_FALSE(seen.modifica);
        }
        EXPECT_EQ(q.State(), db::DataSetState::Browse);  // the caller's edit is cancelled after closing
        EXPECT_EQ(Committed(), "1=Ana;2=Bruno;");
        // Undo for the next case, as the next new record does.
        server.SetRights(0, 0, 0);
        WhileShown([&] { form.NovoRegistro(q); }, [] {});
    }
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(DetailGrid5Test, NextNewRecordUndoesTheReadOnlyMode) {
    form.grdItens->ReadOnly = false;
    form.Exclui1->SetEnabled(false);  // a derived form's own choice comes back as it was
    server.SetRights(0, 1, 0);
    WhileShown([&] { form.AlteraRegistro(q); }, [] {});
    EXPECT_FALSE(form.B_Novo->Enabled());
    EXPECT_TRUE(form.grdItens->ReadOnly);
    EXPECT_FALSE(static_cast<bool>(form.OnShow));  // taken away for the rest of the mode
    EXPECT_EQ(form.SavedObjects()[0].SavedClass, "");
    // The saved states outlive the closing of the form. The next new record puts them back and
    // empties the list, which the count of 0 at the end checks.
    EXPECT_GT(form.SavedObjectsCount(), 1);

    server.SetRights(0, 0, 0);
    const int shows = form.shows;
    // Each flag starts at the opposite of its expected value, so a body that didn't run can't
    // pass.
    bool novo = false, grava = false, extra = false, adiciona = false, exclui = true, itensRO = true;
    WhileShown([&] { form.NovoRegistro(q); },
               [&] {
                   novo = form.B_Novo->Enabled();
                   grava = form.B_Grava->Enabled();
                   extra = form.B_Extra->Enabled();
                   adiciona = form.Adiciona1->Enabled();
                   exclui = form.Exclui1->Enabled();
                   itensRO = form.grdItens->ReadOnly;
               });
    EXPECT_TRUE(novo && grava && extra && adiciona);
    EXPECT_FALSE(exclui);
    EXPECT_FALSE(itensRO);
    // The count was taken after the read-only view, so the extra run belongs to this showing.
    EXPECT_EQ(form.shows, shows + 1);  // the show handler is back
    EXPECT_EQ(form.SavedObjectsCount(), 0);
}

TEST_F(DetailGrid5Test, TwoReadOnlyViewsInARowStillGiveTheNextNewRecordItsStates) {
    form.grdItens->ReadOnly = false;
    form.Exclui1->SetEnabled(false);
    form.B_Extra->SetEnabled(false);
    server.SetRights(0, 1, 0);
    WhileShown([&] { form.AlteraRegistro(q); }, [] {});
    // This change has to win over the state saved by the first view: B_Extra was disabled then,
    // but the new record is expected to show it enabled.
    form.B_Extra->SetEnabled(true);  // the caller's own change between the views
    // The form still carries the switched-off states from the first view. If this view saved them
    // as the form's own, B_Grava and Novo1 would come back disabled for the new record.
    WhileShown([&] { form.AlteraRegistro(q); }, [] {});
    EXPECT_FALSE(form.B_Grava->Enabled());

    bool grava = false, novo1 = false, extra = false, exclui = true, itensRO = true;
    WhileShown([&] { form.NovoRegistro(q); },
               [&] {
                   grava = form.B_Grava->Enabled();
                   novo1 = form.Novo1->Enabled();
                   extra = form.B_Extra->Enabled();
                   exclui = form.Exclui1->Enabled();
                   itensRO = form.grdItens->ReadOnly;
               });
    EXPECT_TRUE(grava);
    EXPECT_TRUE(novo1);
    EXPECT_TRUE(extra);
    EXPECT_FALSE(exclui);
    EXPECT_FALSE(itensRO);
}

TEST_F(DetailGrid5Test, WithoutTheUpdateRightAClickAsTheFormAppearsSavesNothing) {
    // The click comes before the window is ever activated: a timer, a fast
    // user, a script. The button it reaches is already disabled.
    server.SetRights(0, 1, 0);
    bool enabled = true, visible = false;
    // WhileShown isn't used here because it waits for the activation, and this click has to arrive
    // before it.
    QTimer::singleShot(0, [&] {
        // Gives the click something to save; without a change, an empty commit list would prove
        // little.
        q.FieldByName("NOME").AsString = "Mudou";
        enabled = form.B_Grava->isEnabled();
        form.B_Grava->click();
        visible = form.isVisible();
        // The disabled button must leave the form open, so it is closed here to let AlteraRegistro
        // return. The cancelled edit then explains the Browse state below.
        if (visible) form.SetModalResult(ui::mrCancel);
    });
    form.AlteraRegistro(q);
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(visible);
    EXPECT_TRUE(commits.empty());
    EXPECT_EQ(Committed(), "1=Ana;2=Bruno;");
    EXPECT_EQ(q.State(), db::DataSetState::Browse);
}

TEST_F(DetailGrid5Test, AFormClosedBeforeItsActivationIsNotShownAgain) {
    server.SetRights(0, 1, 0);
    // Closes the form in the first turn of its event loop, before the test has waited for any
    // activation.
    QTimer::singleShot(0, [&] { form.SetModalResult(ui::mrCancel); });
    form.AlteraRegistro(q);
    ASSERT_FALSE(form.isVisible());
    // The window system's activation arrives late, after the modal close.
    QEvent activation(QEvent::ActivationChange);
    QApplication::sendEvent(&form, &activation);
    // The handler is also called directly, besides the event sent above, and queued work is then
    // run. None of the three may bring the closed window back.
    form.FormActivate();
    QApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(DetailGrid5Test, TheReadOnlyModeLeavesTheDialogsTheFormOwnsAlone) {
    // An entry dialog made with the form as owner keeps its own buttons and
    // keys: opened from a read-only form, it can still be left.
    TF_DetailGrid5 dialogo(&form, "F_Dialogo");
    server.SetRights(0, 1, 0);
    bool sair = false, sair1 = false, grava = false, proprioSair = true;
    WhileShown([&] { form.AlteraRegistro(q); },
               [&] {
                   sair = dialogo.B_Sair->Enabled();
                   sair1 = dialogo.Sair1->Enabled();
                   grava = dialogo.B_Grava->Enabled();
                   // proprioSair holds the state of the form's own B_Grava. Its being disabled
                   // shows that the mode was on while the dialog's buttons were read.
                   proprioSair = form.B_Grava->Enabled();
               });
    EXPECT_TRUE(sair);
    EXPECT_TRUE(sair1);
    EXPECT_TRUE(grava);
    EXPECT_FALSE(proprioSair);  // the form's own are switched
}

TEST_F(DetailGrid5Test, ADeleteReadsItsOwnRightsAndLeavesTheShownOnesAlone) {
    server.SetRights(0, 0, 0);
    WhileShown([&] { form.AlteraRegistro(q); }, [] {});
    // Another user's rights at the time of the delete do not become the
    // rights of the next showing.
    server.SetRights(1, 1, 0);
    // False skips the question and mrYes stands in for its answer. The delete goes through
    // although insert and update are denied, because only the delete right counts for it.
    form.ExcluiRegistro(q, false, ui::mrYes);
    EXPECT_EQ(Committed(), "2=Bruno;");
    // These are still the answers from the showing above, where all three rights were granted; the
    // 1, 1 read by the delete must not show up here.
    EXPECT_FALSE(form.NO_Insert);
    EXPECT_FALSE(form.NO_Update);
    EXPECT_FALSE(form.NO_Delete);
}

TEST_F(DetailGrid5Test, SaveIsOneTransactionAndAFailureStaysInEditWithTheInput) {
    // A new record whose key exists already: the apply fails.
    WhileShown([&] { form.NovoRegistro(q); },
               [&] {
                   EXPECT_EQ(q.State(), db::DataSetState::Insert);
                   EXPECT_TRUE(form.edtNome->hasFocus());  // the first field
                   // Key 2 belongs to Bruno, so the INSERT breaks the primary key when the cached
                   // record is applied.
                   q.FieldByName("CODIGO").AsFloat = 2;
                   QTest::keyClicks(form.edtNome, "Carla");
                   // The error reaches the application's handler (the error form).
                   std::string shown;
                   ui::App().SetOnException([&](const std::exception& e) { shown = e.what(); });
                   form.B_Grava->click();
                   // Removed as soon as the click is over, because the lambda refers to a local
                   // string that ends with this body.
                   ui::App().SetOnException(nullptr);
                   EXPECT_FALSE(shown.empty());
                   EXPECT_TRUE(form.isVisible());
                   // Edit, not Insert: the record had already been posted to the cache when the
                   // apply failed, so it is reopened for correction with the typed text kept.
                   EXPECT_EQ(q.State(), db::DataSetState::Edit);
                   EXPECT_EQ(q.FieldByName("NOME").AsString(), "Carla");
                   EXPECT_FALSE(database.InTransaction());
                   EXPECT_EQ(Committed(), "1=Ana;2=Bruno;");
                   EXPECT_TRUE(commits.empty());

                   // Corrected, the same save goes through in one transaction.
                   q.FieldByName("CODIGO").AsFloat = 3;
                   form.B_Grava->click();
                   EXPECT_FALSE(form.isVisible());
               });
    // A single entry although B_Grava was clicked twice: the failed save ended before OnCommit.
    EXPECT_EQ(commits, std::vector<int>{0});
    EXPECT_TRUE(inTransactionAtCommit);
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(Committed(), "1=Ana;2=Bruno;3=Carla;");
    EXPECT_FALSE(q.UpdatesPending());
}

TEST_F(DetailGrid5Test, ARefusalBeforePostKeepsTheFormOpenWithTheInput) {
    // The handler tells the user itself and then throws EAbort, the customary silent exception,
    // which stops the post without a second message.
    q.BeforePost = [](db::DataSet& ds) {
        if (ds.FieldByName("NOME").AsString().empty()) {
            ui::MessageDlg("Informe o nome!", ui::mtWarning, {ui::mbOK});
            throw rtl::EAbort();
        }
    };
    WhileShown([&] { form.NovoRegistro(q); },
               [&] {
                   q.FieldByName("CODIGO").AsFloat = 9;
                   dialogs.ExpectMessage("Informe o nome!", ui::mtWarning, ui::mrOk);
                   form.B_Grava->click();
                   EXPECT_TRUE(form.isVisible());
                   // Still Insert, because the refusal came before the post. A save that fails
                   // later, during the apply, leaves Edit instead.
                   EXPECT_EQ(q.State(), db::DataSetState::Insert);
                   EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 9);
                   EXPECT_FALSE(database.InTransaction());
               });
    EXPECT_EQ(Committed(), "1=Ana;2=Bruno;");
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(DetailGrid5Test, AFailingRightsQueryStopsBeforeTheFormIsShown) {
    // Only one of the rights functions fails, and that is enough: the error has to reach the
    // caller instead of being taken for a granted or denied right.
    server.FailRoutine("VORLA.PKG_VORLA.GET_NO_UPDATE", "sem sessão");
    EXPECT_ANY_THROW(form.AlteraRegistro(q));
    EXPECT_FALSE(form.isVisible());
    // The caller's query mustn't be left in Edit by a form that didn't appear.
    EXPECT_EQ(q.State(), db::DataSetState::Browse);
}

TEST_F(DetailGrid5Test, SaveAndNewInsertsTheNextRecordAndShowsItAgain) {
    int shows = 0;
    WhileShown([&] { form.NovoRegistro(q); },
               [&] {
                   // Read inside the body, when the first showing has already been counted.
                   shows = form.shows;
                   q.FieldByName("CODIGO").AsFloat = 7;
                   form.edtNome->SetFocus();
                   form.edtNome->SetText("Gil");
                   // The focus is still in edtNome, so "Gil" reaches the field only if the save
                   // runs the exit handler first. After that the record is committed and a new one
                   // is begun in the same window.
                   QTest::keyClick(form.edtNome, Qt::Key_Insert);  // Novo1
                   EXPECT_EQ(q.State(), db::DataSetState::Insert);
                   EXPECT_EQ(form.shows, shows + 1);
               });
    // The second, empty record is missing because WhileShown cancelled it before closing the form.
    EXPECT_EQ(Committed(), "1=Ana;2=Bruno;7=Gil;");
}

struct CloseCase {
    int answer;
    bool staysOpen;
    const char* committed;
    const char* nameAfter;  // in the caller's query once the window is gone
};
// Cancel keeps the window and the input, No closes and drops the change, Yes closes and saves it.
// Only Yes changes what another session sees.
const CloseCase kClose[] = {
    {ui::mrCancel, true, "1=Ana;2=Bruno;", "Ana Maria"},
    {ui::mrNo, false, "1=Ana;2=Bruno;", "Ana"},
    {ui::mrYes, false, "1=Ana Maria;2=Bruno;", "Ana Maria"},
};

TEST_F(DetailGrid5Test, CloseQuestionYesNoCancel) {
    for (const auto& c : kClose) {
        // Row and query are put back before each answer, so no case depends on what the one before
        // it saved.
        server.Exec("UPDATE CLIENTE_TESTE SET NOME = 'Ana' WHERE CODIGO = 1");
        q.Close();
        q.Open();
        bool open = false;
        std::string during;
        WhileShown([&] { form.AlteraRegistro(q); },
                   [&] {
                       form.edtNome->SetFocus();
                       form.edtNome->SetText("Ana Maria");
                       dialogs.ExpectMessage("Dados alterados. Deseja gravar o registro?", ui::mtConfirmation, c.answer,
                                             ui::mbYesNoCancel);
                       // SetText changes only the box. The exit handler has to hand "Ana Maria" to
                       // the field before the form decides whether to ask, or there would be no
                       // change to ask about.
                       form.B_Sair->click();
                       open = form.isVisible();
                       // Read before AlteraRegistro returns, so this is what the answer itself did
                       // to the query.
                       during = q.FieldByName("NOME").AsString();
                       // Only the Cancel answer gets here with the edit still alive; it is undone
                       // so that the form can be left without another question.
                       if (open) {
                           q.Cancel();
                           q.CancelUpdates();
                       }
                   });
        SCOPED_TRACE(c.answer);
        EXPECT_EQ(open, c.staysOpen);
        EXPECT_EQ(during, c.nameAfter);
        EXPECT_EQ(Committed(), c.committed);
        EXPECT_TRUE(dialogs.Done());
    }
}

TEST_F(DetailGrid5Test, DeleteWithAndWithoutTheQuestion) {
    // Asked and refused: nothing happens.
    dialogs.ExpectMessage("Deseja excluir registro?", ui::mtConfirmation, ui::mrNo, ui::mbYesNo);
    // The caller's mrYes has no effect while the question is asked: the dialog's No decides.
    form.ExcluiRegistro(q, true, ui::mrYes);
    EXPECT_EQ(Committed(), "1=Ana;2=Bruno;");
    // Not asked: the caller's answer decides.
    form.ExcluiRegistro(q, false, ui::mrNo);
    EXPECT_EQ(Committed(), "1=Ana;2=Bruno;");
    form.ExcluiRegistro(q, false, ui::mrYes);
    EXPECT_EQ(Committed(), "2=Bruno;");
    // One entry for three calls; the refused dialog and the caller's No didn't reach the commit
    // handler.
    EXPECT_EQ(commits, std::vector<int>{1});
    EXPECT_TRUE(inTransactionAtCommit);
    // Asked and confirmed.
    dialogs.ExpectMessage("Deseja excluir registro?", ui::mtConfirmation, ui::mrYes, ui::mbYesNo);
    // The reverse of the first call: the caller passes mrNo, the user answers Yes and the record
    // goes.
    form.ExcluiRegistro(q, true, ui::mrNo);
    EXPECT_EQ(Committed(), "");
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(DetailGrid5Test, AFailedDeleteBringsTheRecordBack) {
    // OnCommit runs while the transaction is still open, so an exception from it can still undo
    // the delete. Both sides have to be restored: the row in the database and the record in the
    // query's cache.
    form.OnCommit = [](int) { throw rtl::EDatabaseError("recusado"); };
    EXPECT_THROW(form.ExcluiRegistro(q, false, ui::mrYes), rtl::EDatabaseError);
    EXPECT_FALSE(database.InTransaction());
    EXPECT_EQ(Committed(), "1=Ana;2=Bruno;");
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_TRUE(q.Locate("NOME", rtl::Variant("Ana")));
    // A delete left pending in the cache would be applied by the next save.
    EXPECT_FALSE(q.UpdatesPending());
}

TEST_F(DetailGrid5Test, InsideTheCallersTransactionSaveAndDeleteJoinIt) {
    database.StartTransaction();
    server.Exec("INSERT INTO CLIENTE_TESTE (CODIGO, NOME) VALUES (5, 'Eva')");  // the caller's own work
    form.ExcluiRegistro(q, false, ui::mrYes);
    EXPECT_EQ(commits, std::vector<int>{1});
    // The form found a transaction already running, so it neither commits nor ends it, although
    // OnCommit has been called.
    EXPECT_TRUE(database.InTransaction());
    EXPECT_EQ(Committed(), "1=Ana;2=Bruno;");  // the caller commits, not the form

    // A failed delete undoes its own work only.
    form.OnCommit = [](int) { throw rtl::EDatabaseError("recusado"); };
    // With Ana deleted, the current record is Bruno. Rolling back the whole transaction here would
    // also bring Ana back and lose Eva.
    EXPECT_THROW(form.ExcluiRegistro(q, false, ui::mrYes), rtl::EDatabaseError);
    EXPECT_TRUE(database.InTransaction());
    // Counted in the server's own session, which sees its uncommitted rows: Ana is gone and Eva
    // added, so Bruno's return makes 2.
    EXPECT_EQ(server.Count("FROM CLIENTE_TESTE"), 2);  // Bruno still there, Eva too
    EXPECT_TRUE(q.Locate("NOME", rtl::Variant("Bruno")));

    form.OnCommit = [](int) {};
    q.Edit();
    q.FieldByName("NOME").AsString = "Bruno Lima";
    // Set by hand because Grava() is called directly here, without a showing of the form.
    form.MainTable = &q;
    form.Grava();
    EXPECT_TRUE(database.InTransaction());
    EXPECT_EQ(Committed(), "1=Ana;2=Bruno;");
    database.Commit();
    // The caller's commit publishes the delete of 1, the change of 2 and the insert of 5 together.
    EXPECT_EQ(Committed(), "2=Bruno Lima;5=Eva;");
}

TEST_F(DetailGrid5Test, InsertAndDeleteNeedTheirRights) {
    // Insert and delete are denied and update is granted, so the refusals below come from each
    // action's own right.
    server.SetRights(1, 0, 1);
    // The caller's own No deletes nothing, so there is nothing to refuse.
    form.ExcluiRegistro(q, false, ui::mrNo);
    dialogs.ExpectMessage("Usuário sem permissão para excluir registros.", ui::mtWarning, ui::mrOk);
    // The user gets the message first; the EAbort then tells the caller that nothing was done.
    EXPECT_THROW(form.ExcluiRegistro(q, false, ui::mrYes), rtl::EAbort);
    dialogs.ExpectMessage("Usuário sem permissão para incluir registros.", ui::mtWarning, ui::mrOk);
    EXPECT_THROW(form.NovoRegistro(q), rtl::EAbort);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(q.State(), db::DataSetState::Browse);
    EXPECT_EQ(Committed(), "1=Ana;2=Bruno;");

    // Save-and-new of a user who may change but not insert.
    server.SetRights(1, 0, 0);
    WhileShown([&] { form.AlteraRegistro(q); },
               [&] {
                   form.edtNome->SetFocus();
                   form.edtNome->SetText("Ana Lima");
                   dialogs.ExpectMessage("Usuário sem permissão para incluir registros.", ui::mtWarning, ui::mrOk);
                   form.B_Novo->click();
                   // The insert right is checked before anything is saved: the change stays in the
                   // form, still in Edit, and "Ana Lima" isn't committed.
                   EXPECT_EQ(q.State(), db::DataSetState::Edit);
               });
    EXPECT_EQ(Committed(), "1=Ana;2=Bruno;");
    EXPECT_TRUE(dialogs.Done());
}

TEST_F(DetailGrid5Test, ExitHandlerRunsOnceAndTheFocusComesBack) {
    WhileShown([&] { form.AlteraRegistro(q); },
               [&] {
                   form.edtNome->SetFocus();
                   form.edtNome->SetText("Ana Paula");
                   // Reset after the focus and text changes, because earlier focus moves may have
                   // run the handler already.
                   form.exits = 0;
                   form.ExecutaOnExit();
                   // ExecutaOnExit has to move the focus away and back without the handler firing
                   // a second time on the way, so exactly one run is counted.
                   EXPECT_EQ(form.exits, 1);
                   EXPECT_EQ(q.FieldByName("NOME").AsString(), "Ana Paula");
                   EXPECT_TRUE(form.edtNome->hasFocus());
                   // The handler is back: leaving the box runs it again, once.
                   form.edtOutro->SetFocus();
                   EXPECT_EQ(form.exits, 2);
               });
}

TEST_F(DetailGrid5Test, ViewingDisablesSavingAndPutsItBack) {
    // Disabled beforehand, so the last check can tell putting the old state back from simply
    // enabling everything.
    form.Novo1->SetEnabled(false);
    bool grava = true, novo = true, grava1 = true;
    WhileShown([&] { form.ConsultaRegistro(q); },
               [&] {
                   grava = form.B_Grava->Enabled();
                   novo = form.B_Novo->Enabled();
                   grava1 = form.Grava1->Enabled();
               });
    EXPECT_FALSE(grava || novo || grava1);
    // Viewing puts the buttons back as soon as the form closes, while the read-only mode waits for
    // the next new record.
    EXPECT_TRUE(form.B_Grava->Enabled());
    EXPECT_TRUE(form.B_Novo->Enabled());
    EXPECT_TRUE(form.Grava1->Enabled());
    EXPECT_FALSE(form.Novo1->Enabled());
}

TEST_F(DetailGrid5Test, TranslationsFollowTheDispatcher) {
    struct Case {
        int language;
        const char* novo;
        const char* sair;
        const char* exclui;
        const char* ids0;
        const char* ids1;
    };
    // The dispatcher is shared by the whole application, so the order matters: the last case
    // leaves Portuguese active, the language in which the other tests expect their messages.
    const Case cases[] = {
        {ui::lgEnglish, "&New", "E&xit", "&Delete", "Do you delete record?", "Do you save record?"},
        {ui::lgSpanish, "&Nuevo", "&Salir", "&Borra", "Desea borrar el registro?", "Desea gravar el registro?"},
        {ui::lgPortuguese, "&Novo", "&Sair", "&Exclui", "Deseja excluir registro?",
         "Dados alterados. Deseja gravar o registro?"},
    };
    for (const auto& c : cases) {
        // The form isn't shown in this test; captions and stored texts have to follow the switch
        // on an existing form.
        ui::LanguageDispatcher().SetActiveLanguage(c.language);
        EXPECT_EQ(form.B_Novo->Caption(), c.novo);
        EXPECT_EQ(form.Novo1->Caption(), c.novo);
        EXPECT_EQ(form.Sair1->Caption(), c.sair);
        EXPECT_EQ(form.Exclui1->Caption(), c.exclui);
        EXPECT_EQ(form.B_Grava->Caption(), "&Grava");  // Portuguese only
        // IDS_0 is the delete question and IDS_1 the save question; the Portuguese texts are the
        // ones the scripted dialogs expect in the tests above.
        EXPECT_EQ(form.siLang_F_DetailGrid5->GetTextOrDefault("IDS_0"), c.ids0);
        EXPECT_EQ(form.siLang_F_DetailGrid5->GetTextOrDefault("IDS_1"), c.ids1);
    }
}

TEST_F(DetailGrid5Test, EnterMovesLikeTabAndAcrossTheColumnsOfADataGrid) {
    // The grid gets a query of its own, so moving through it doesn't touch the record being edited
    // in q.
    db::Query itens;
    itens.SQL.Text("SELECT CODIGO, NOME FROM CLIENTE_TESTE");
    db::DataSource ds(&itens);
    form.grdLookup->SetDataSource(&ds);
    itens.Open();
    std::vector<int> columns;
    WhileShown([&] { form.AlteraRegistro(q); },
               [&] {
                   form.edtNome->SetFocus();
                   QTest::keyClick(form.edtNome, Qt::Key_Return);
                   EXPECT_TRUE(form.edtOutro->hasFocus());
                   form.grdLookup->setFocus();
                   form.grdLookup->SetSelectedIndex(0);
                   for (int i = 0; i < 2; ++i) {
                       QTest::keyClick(form.grdLookup, Qt::Key_Return);
                       columns.push_back(form.grdLookup->SelectedIndex());
                   }
                   EXPECT_TRUE(form.grdLookup->hasFocus());
               });
    EXPECT_EQ(columns, (std::vector<int>{1, 0}));  // from the last column back to the first
    // The form belongs to the fixture and outlives the local data source, so the grid has to let
    // go of it before the test ends.
    form.grdLookup->SetDataSource(nullptr);
}

TEST_F(DetailGrid5Test, TitleClickSortsTheGridsQuery) {
    db::Query itens;
    itens.SQL.Text("SELECT CODIGO, NOME FROM CLIENTE_TESTE");
    db::DataSource ds(&itens);
    form.grdLookup->SetDataSource(&ds);
    itens.Open();
    // Called directly with the column, without a mouse event. The second call must leave a single
    // ascending ORDER BY line, neither doubled nor reversed.
    form.CliqueTitulo(*form.grdLookup->ColumnByName("NOME"));
    form.CliqueTitulo(*form.grdLookup->ColumnByName("NOME"));
    EXPECT_EQ(itens.SQL.Strings().Lines(),
              (std::vector<std::string>{"SELECT CODIGO, NOME FROM CLIENTE_TESTE", "/* Clausula WHERE */",
                                        "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    EXPECT_TRUE(itens.Active());
    EXPECT_EQ(itens.FieldByName("NOME").AsString(), "Ana");
    form.grdLookup->SetDataSource(nullptr);
}

}  // namespace
