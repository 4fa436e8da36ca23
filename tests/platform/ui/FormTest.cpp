// Forms, the event guard, keys, menus and translations, driven through Qt as
// a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Translation.h"
#include "support/ScriptedServices.h"
#include "support/WindowWait.h"

namespace {

using testsupport::ScriptedDialogs;

// A small form: two edits, a memo and a button, in a column.
struct SampleForm : ui::Form {
    // The member initialisers below run after the base form is built and before this body, so the
    // controls exist when the layout takes them. The order in the list is the order in the column.
    SampleForm() : ui::Form(nullptr, "F_Sample") {
        auto* l = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{Edit1, Edit2, Memo1, B_OK}) l->addWidget(w);
        SetCaption("Amostra");
    }
    // Qt's default tab order follows creation, so the order of these declarations is what lets Tab
    // lead from Edit1 to Edit2 in the exit test. Each control gets the form as its parent and is
    // deleted with it.
    ui::Edit* Edit1 = new ui::Edit(this, "Edit1");
    ui::Edit* Edit2 = new ui::Edit(this, "Edit2");
    ui::Memo* Memo1 = new ui::Memo(this, "Memo1");
    ui::Button* B_OK = new ui::Button(this, "B_OK", "&OK");
};

// Key and focus checks need an active window, as QApplication::focusWidget() is null without one.
// The assertion returns from this helper only: a test that calls it goes on after a failure here.
void ShowActive(ui::Form& f) {
    f.Show();
    ASSERT_TRUE(testsupport::WaitUntilActive(&f));
}

// Collects the text of what reaches the application's exception handler while it is in scope. The
// handler holds a pointer to this object, so the destructor must clear it before the object goes.
struct HandlerCapture {
    HandlerCapture() {
        ui::App().SetOnException([this](const std::exception& e) { messages.push_back(e.what()); });
    }
    // An empty handler also brings back the state that the dialog test below starts from, where no
    // handler is set.
    ~HandlerCapture() { ui::App().SetOnException(nullptr); }
    std::vector<std::string> messages;
};

TEST(EventGuard, ExceptionsReachTheHandlerAndAbortIsSilent) {
    ScriptedDialogs dialogs;  // no dialog may appear
    // Declared before the form, so it is destroyed after it and still listens while the form is
    // torn down.
    HandlerCapture handler;
    SampleForm f;
    ShowActive(f);
    struct Case {
        std::function<void()> raise;
        std::vector<std::string> expected;
    };
    // The abort expects an empty list. The thrown int is no std::exception and has no what(), so a
    // fixed text must stand in for it.
    const Case cases[] = {
        {[] { throw rtl::EAbort(); }, {}},
        {[] { throw rtl::EDatabaseError("ORA-00942: table or view does not exist"); },
         {"ORA-00942: table or view does not exist"}},
        {[] { throw std::runtime_error("falhou"); }, {"falhou"}},
        {[] { throw 42; }, {"Erro desconhecido"}},
    };
    for (const auto& c : cases) {
        // Cleared for each case; otherwise the database message would still be there when "falhou"
        // is compared.
        handler.messages.clear();
        f.B_OK->OnClick = c.raise;
        // The click travels through Qt's event delivery, which does not support exceptions passing
        // through it, so the error has to be caught before it gets back to Qt.
        QTest::mouseClick(f.B_OK, Qt::LeftButton);
        EXPECT_EQ(handler.messages, c.expected);
    }
    EXPECT_TRUE(f.isVisible());
}

TEST(EventGuard, ClicksMadeFromCodeGoThroughTheGuard) {
    ScriptedDialogs dialogs;  // no dialog may appear
    HandlerCapture handler;
    SampleForm f;
    auto* speed = new ui::SpeedButton(&f, "b_Novo", "&Localiza");
    auto* item = new ui::MenuItem(&f, "Novo1", "Novo");
    // The three ways to click from code. Here the call comes straight from the test, with no event
    // in between and the form never shown.
    const std::vector<std::pair<std::string, std::function<void()>>> clicks = {
        {"button", [&] { f.B_OK->Click(); }},
        {"speed button", [&] { speed->Click(); }},
        {"menu item", [&] { item->Click(); }},
    };
    int runs = 0;
    for (const auto& [what, click] : clicks) {
        SCOPED_TRACE(what);
        for (const bool abort : {true, false}) {
            handler.messages.clear();
            // Takes abort by value, one handler for each round, but runs by reference. The count
            // goes up before the throw, so a silent abort can be told from a handler that never
            // ran.
            const auto raise = [&runs, abort] {
                ++runs;
                if (abort) throw rtl::EAbort();
                throw rtl::EDatabaseError("ORA-01400");
            };
            // All three get the same handler, though only one is clicked in a round.
            f.B_OK->OnClick = speed->OnClick = item->OnClick = raise;
            EXPECT_NO_THROW(click());
            EXPECT_EQ(handler.messages, abort ? std::vector<std::string>{} : std::vector<std::string>{"ORA-01400"});
        }
    }
    // Three kinds of click, each with an abort and an error: 3 x 2 = 6 runs.
    EXPECT_EQ(runs, 6);
}

TEST(EventGuard, WithoutAHandlerTheErrorIsShownInADialog) {
    ScriptedDialogs dialogs;
    // Scripted before the click, since the dialog comes up inside mouseClick and needs its answer
    // ready. No HandlerCapture exists here, which leaves the error to the dialog.
    dialogs.ExpectMessage("Saldo insuficiente", ui::mtError, ui::mrOk, ui::MsgDlgButtons{ui::mbOK});
    SampleForm f;
    ShowActive(f);
    f.B_OK->OnClick = [] { throw rtl::Exception("Saldo insuficiente"); };
    QTest::mouseClick(f.B_OK, Qt::LeftButton);
    EXPECT_TRUE(dialogs.Done());
}

TEST(Forms, ModalShowingReturnsTheModalResult) {
    SampleForm f;
    int shown = 0;
    f.OnShow = [&] { ++shown; };
    f.B_OK->ModalResult = ui::mrOk;
    // ShowModal does not return until the form closes, so the click is queued first and runs once
    // the modal loop turns.
    QTimer::singleShot(0, [&] { QTest::mouseClick(f.B_OK, Qt::LeftButton); });
    EXPECT_EQ(f.ShowModal(), ui::mrOk);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(shown, 1);

    // Closing a modal form is a cancel; a close handler may refuse once.
    int attempts = 0;
    // The action comes by reference: caNone on the first attempt keeps the form open, and the
    // second attempt leaves the action as given and closes it.
    f.OnClose = [&](ui::CloseAction& a) {
        if (++attempts == 1) a = ui::caNone;
    };
    QTimer::singleShot(0, [&] {
        // The first attempt, refused by the handler, so the form must still be visible inside the
        // same modal run. The next call is QWidget's own close and must go through the same
        // handler, which makes two attempts.
        f.Close();
        EXPECT_TRUE(f.isVisible());
        f.close();  // the window's close button
    });
    // The form was last closed with mrOk; that result must not carry over to this showing.
    EXPECT_EQ(f.ShowModal(), ui::mrCancel);
    EXPECT_EQ(attempts, 2);
}

TEST(Forms, ModelessFormHidesOrFreesItselfOnClose) {
    // On the heap, because caFree makes the form delete itself. The QPointer turns null when that
    // happens, so it can be asked safely afterwards.
    auto* f = new SampleForm;
    QPointer<SampleForm> alive(f);
    ShowActive(*f);
    f->Close();
    EXPECT_FALSE(f->isVisible());
    // Deferred deletions wait for an event loop, and none runs here. Delivering them by hand
    // proves that the plain close queued none; the same call after caFree carries the deletion
    // out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(alive);  // hidden, not gone: shown again later

    f->OnClose = [](ui::CloseAction& a) { a = ui::caFree; };
    ShowActive(*f);
    f->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
}

TEST(Forms, KeyPreviewSeesKeysBeforeTheControl) {
    SampleForm f;
    f.KeyPreview = true;
    std::string typed;
    // The key comes by reference, and setting it to 0 stops it. Typing "abxc" therefore leaves
    // "abc" in the edit, and Enter becomes a move to the next control.
    f.OnKeyPress = [&](char& key) {
        if (key == '\r') {
            key = 0;
            f.SelectNext();
        }
        if (key == 'x') key = 0;  // swallowed: never reaches the edit
    };
    int f3 = 0;
    // F3 types no character, so it is caught by its key code on the edit itself, with the form's
    // preview still on.
    f.Edit2->OnKeyDown = [&](int& key, ui::ShiftState) {
        if (key == ui::VK_F3) ++f3;
    };
    ShowActive(f);
    f.Edit1->SetFocus();
    QTest::keyClicks(f.Edit1, "abxc");
    EXPECT_EQ(f.Edit1->Text(), "abc");
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.Edit2);
    QTest::keyClick(f.Edit2, Qt::Key_F3);
    EXPECT_EQ(f3, 1);
}

TEST(Forms, ExitHandlerRunsWhenTheFocusMovesOnAndWhenTheFocusIsTakenAway) {
    SampleForm f;
    int exits = 0;
    f.Edit1->OnExit = [&] { ++exits; };
    ShowActive(f);
    f.Edit1->SetFocus();
    QTest::keyClick(f.Edit1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.Edit2);
    EXPECT_EQ(exits, 1);
    // Coming back to Edit1 is no exit of Edit1, so the count stays at 1 until the focus is taken
    // away, which makes it 2.
    f.Edit1->SetFocus();
    f.SetActiveControl(nullptr);
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(f.ActiveControl(), nullptr);
}

TEST(Forms, TabOrderIsTheOneSet) {
    SampleForm f;
    // Differs from the order of creation, so the default order could not pass. Tab in the memo has
    // to move on rather than type a tab.
    ui::Form::SetTabOrder({f.Memo1, f.Edit2, f.Edit1, f.B_OK});
    ShowActive(f);
    f.Memo1->SetFocus();
    QTest::keyClick(f.Memo1, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.Edit2);
    QTest::keyClick(f.Edit2, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
    // False goes backwards in the order set: from Edit1 to Edit2.
    f.SelectNext(false);
    EXPECT_EQ(QApplication::focusWidget(), f.Edit2);
}

TEST(Controls, ListViewRowsAndSelection) {
    ui::ListView lv(nullptr, "lvAnexos");
    lv.SetColumns({{"Arquivo", 200}, {"Tamanho", 80}});
    lv.AddItem("termo.pdf", {"12 KB"});
    lv.AddItem("nota.xml", {"3 KB"});
    EXPECT_EQ(lv.Selected(), -1);
    lv.SetSelected(1);
    EXPECT_EQ(lv.Selected(), 1);
    EXPECT_EQ(lv.Caption(1), "nota.xml");
    // Sub-items count from the column after the caption, so sub-item 0 is "Tamanho".
    EXPECT_EQ(lv.SubItem(0, 0), "12 KB");
    lv.Delete(0);
    ASSERT_EQ(lv.Count(), 1);
    EXPECT_EQ(lv.Caption(0), "nota.xml");
}

TEST(Forms, TheApplicationFreesTheFormsItOwns) {
    QPointer<ui::Form> owned = ui::App().Own(std::make_unique<SampleForm>());
    ASSERT_TRUE(owned);
    owned->Show();
    owned->Close();  // hides: it lives until the module lets go of its forms
    EXPECT_TRUE(owned);
    // No events are processed before the next check, so the form must be gone when this returns.
    ui::App().FreeForms();
    EXPECT_FALSE(owned);
}

TEST(Controls, PageControlTellsItsChange) {
    ui::Form f;
    ui::PageControl pc(&f, "PageControl1");
    auto* lanc = pc.AddPage("TbS_Lancamento", "Lançamentos");
    auto* cte = pc.AddPage("TbS_Cte", "CT-e");
    int changes = 0;
    // Set after the pages were added, so only the switch to the second page counts. The first page
    // added is already the active one.
    pc.OnChange = [&] { ++changes; };
    EXPECT_EQ(pc.ActivePage(), lanc);
    pc.SetActivePage(cte);
    EXPECT_EQ(pc.ActivePage(), cte);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(pc.tabText(1).toStdString(), "CT-e");
}

TEST(Controls, ABarsDividerDrawsItsLineOnlyBetweenShownButtons) {
    ui::Form f;
    ui::ToolBar bar(&f, "ToolBar1");
    QWidget* inicio = bar.AddSeparator("Template_Separator1", 4);
    ui::SpeedButton* novo = bar.AddButton("B_Novo", "&Novo");
    ui::SpeedButton* grava = bar.AddButton("B_Grava", "&Grava");
    QWidget* antesDeSair = bar.AddSeparator("Template_Separator2");
    bar.AddButton("B_Sair", "&Sair");
    QWidget* depoisDeSair = bar.AddSeparator("ToolButton1");
    QWidget* outro = bar.AddSeparator("ToolButton2");
    ui::SpeedButton* calcular = bar.AddButton("b_Calcular", "&Calcular");
    QWidget* fim = bar.AddSeparator("ToolButton3");
    auto linhas = [&] {
        // Lets pending events run, so the bar can react to buttons shown or hidden before its
        // dividers are read.
        QApplication::processEvents();
        std::string t;
        for (QWidget* s : {inicio, antesDeSair, depoisDeSair, outro, fim})
            t += ui::ToolBar::DividerShown(s) ? "|" : ".";
        return t;
    };
    struct Case {
        const char* what;
        bool novo, grava, calcular;
        const char* linhas;  // the five dividers in order
    };
    // A line needs a shown button on both sides, and of two dividers side by side only the later
    // draws. With every button shown, the first and last dividers have a neighbour on one side
    // only: ".|.|.".
    const Case cases[] = {
        {"every button", true, true, true, ".|.|."},
        {"the first two hidden", false, false, true, "...|."},
        {"only one of them", true, false, true, ".|.|."},
        {"nothing after the exit", false, false, false, "....."},
    };
    f.Show();
    for (const auto& c : cases) {
        novo->setVisible(c.novo);
        grava->setVisible(c.grava);
        calcular->setVisible(c.calcular);
        EXPECT_EQ(linhas(), c.linhas) << c.what;
    }
    // A divider hidden by its form stays hidden.
    outro->setVisible(false);
    // The last case hid this button. With the second of the neighbouring dividers hidden, the line
    // passes to the first of the two.
    calcular->setVisible(true);
    EXPECT_EQ(linhas(), "..|..");
    EXPECT_TRUE(outro->isHidden());
}

TEST(Services, DesktopShellReportsAMissingFileWithTheShellCode) {
    // Here the folder itself is missing; in the next line the folder exists and only the file does
    // not. The two give different codes.
    EXPECT_EQ(ui::ShellOpen("/tmp/vorla-nao-existe/arquivo.pdf"), ui::SE_ERR_PNF);
    EXPECT_EQ(ui::ShellOpen(QDir::tempPath().toStdString() + "/vorla-nao-existe.pdf"), ui::SE_ERR_FNF);
    // From here on the recording shell answers with the code it was given, so the two real lookups
    // have to come before it.
    testsupport::RecordingShell shell(ui::SE_ERR_NOASSOC);
    EXPECT_EQ(ui::ShellOpen("/tmp/termo.xyz"), ui::SE_ERR_NOASSOC);
    EXPECT_EQ(shell.opened, std::vector<std::string>{"/tmp/termo.xyz"});
}

TEST(Menus, ShortcutsOfTheFormsPopupMenuWork) {
    SampleForm f;
    ui::PopupMenu menu(&f, "PopupMenu3");
    auto* sair = menu.Add("Sair1", "&Sair", "Esc");
    auto* hidden = menu.Add("Localizar", "Localizar", "F9");
    hidden->SetVisible(false);
    menu.AttachTo(&f);
    int sairClicks = 0, hiddenClicks = 0;
    sair->OnClick = [&] {
        ++sairClicks;
        f.Close();
    };
    hidden->OnClick = [&] { ++hiddenClicks; };
    ShowActive(f);
    f.Edit1->SetFocus();
    // F9 goes first, as Escape closes the form. The keys are sent to the edit, so the shortcuts
    // must work without the menu being opened.
    QTest::keyClick(f.Edit1, Qt::Key_F9);
    QTest::keyClick(f.Edit1, Qt::Key_Escape);
    EXPECT_EQ(sairClicks, 1);
    EXPECT_EQ(hiddenClicks, 0);
    EXPECT_FALSE(f.isVisible());
}

TEST(Translation, FormsFollowTheActiveLanguage) {
    SampleForm f;
    // Texts are given in the order Portuguese, Spanish, English, for languages 1 to 3. An empty
    // one falls back to the Portuguese, so the button reads "&Grava" in all of them.
    ui::FormTranslation t(&f);
    t.AddCaption("B_OK", {"&Grava", "", ""});
    t.AddCaption("F_Sample", {"Amostra", "Muestra", "Sample"});
    t.AddHint("B_OK", {"Gravar e fechar a tela", "", ""});
    t.AddString("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
    struct Case {
        int language;
        const char* caption;
        const char* title;
        const char* ids0;
    };
    // Language 7 follows English, so going back to Portuguese shows apart from merely keeping the
    // last language. Ending on 1 leaves the shared dispatcher in Portuguese for later tests.
    const Case cases[] = {
        {2, "&Grava", "Muestra", "Desea borrar el registro?"},
        {3, "&Grava", "Sample", "Do you delete record?"},
        {7, "&Grava", "Amostra", "Deseja excluir registro?"},  // unknown: Portuguese
        {1, "&Grava", "Amostra", "Deseja excluir registro?"},
    };
    for (const auto& c : cases) {
        ui::LanguageDispatcher().SetActiveLanguage(c.language);
        EXPECT_EQ(f.B_OK->Caption(), c.caption) << c.language;
        EXPECT_EQ(f.Caption(), c.title) << c.language;
        EXPECT_EQ(t.GetTextOrDefault("IDS_0"), c.ids0) << c.language;
    }
    EXPECT_EQ(f.B_OK->Hint(), "Gravar e fechar a tela");
    // A key with no text comes back as itself.
    EXPECT_EQ(t.GetTextOrDefault("IDS_9"), "IDS_9");
}

TEST(Dialogs, PortugueseCaptionsAndResults) {
    // The captions are C strings: EXPECT_STREQ compares their characters, where EXPECT_EQ would
    // compare pointers.
    EXPECT_STREQ(ui::DialogCaption(ui::mtWarning), "Aviso");
    EXPECT_STREQ(ui::DialogCaption(ui::mtError), "Erro");
    EXPECT_STREQ(ui::DialogCaption(ui::mtInformation), "Informação");
    EXPECT_STREQ(ui::DialogCaption(ui::mtConfirmation), "Confirmação");
    EXPECT_STREQ(ui::ButtonCaption(ui::mbYes), "&Sim");
    EXPECT_STREQ(ui::ButtonCaption(ui::mbNo), "&Não");
    EXPECT_STREQ(ui::ButtonCaption(ui::mbCancel), "Cancelar");
    EXPECT_EQ(ui::ButtonResult(ui::mbNo), ui::mrNo);
}

}  // namespace
