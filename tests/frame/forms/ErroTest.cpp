#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <regex>

#include "ModalWatcher.h"
#include "frame/Biblioteca.h"
#include "frame/forms/Erro.h"
#include "frame/forms/ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Database.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedServices.h"
#include "support/ServerFixture.h"

using namespace frame;

namespace {

// Members are destroyed in reverse order, so the form goes first, while the database, the services
// and the server it may still use exist. Keep the form last when adding members.
class ErrorForm : public ::testing::Test {
protected:
    ErrorForm() {
        data.Attach(server.Handle());
        // The report prints the current date and time, so the clock is pinned to 10/06/2024 09:15.
        // It is global state, which is why the destructor resets it for later tests.
        rtl::SetClock([] { return rtl::EncodeDateTime(2024, 6, 10, 9, 15, 0); });
    }
    ~ErrorForm() override { rtl::ResetClock(); }

    int Calls(const std::string& routine) { return server.State().CallCount(routine); }
    // Fits ModalWatcher's callback signature and can be passed to it directly. A window of another
    // type is not clicked, so it stays open.
    static void CloseErrorWindow(QWidget* w) {
        if (auto* e = dynamic_cast<TF_Erro*>(w)) e->SpeedButton1->Click();
    }

    testsupport::ServerDatabase server;
    db::Database data{"Data_Base"};
    testsupport::ScriptedDialogs dialogs;
    testsupport::RecordingClipboard clipboard;
    TF_Erro form;
};

const char* const kGrava = "VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA";
const char* const kZera = "VORLA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA";
const char* const kMensagem = "VORLA.PKG_ERRO.MENSAGEM_ERRO";

}  // namespace

TEST_F(ErrorForm, OrdinaryErrorShowsTheServersTextAndCopiesTheTechnicalOne) {
    server.MapErrorText("ORA-00001", "Registro já cadastrado.");
    std::string shownText;
    // Texts are read and copied inside the callback, while the window is still open and before the
    // click that lets Translate return.
    ModalWatcher watcher([&](QWidget* w) {
        shownText = form.Memo1->Text();
        form.Copiarinformaestcnicas1->Click();
        CloseErrorWindow(w);
    });
    EXPECT_NO_THROW(form.Translate(nullptr, rtl::EDatabaseError("ORA-00001: unique constraint (X) violated")));
    EXPECT_EQ(watcher.seen, std::vector<std::string>{"F_Erro"});
    EXPECT_EQ(shownText, "Registro já cadastrado.");
    EXPECT_EQ(form.ModalResult(), ui::mrOk);
    // The copied text joins what the user saw and the original exception message. The shown text
    // is followed by three line breaks, which the second half of this test confirms with an empty
    // one.
    EXPECT_EQ(clipboard.GetText(),
              "****** Mensagem Exibida ******\r\n"
              "Registro já cadastrado.\r\n\r\n"
              "\r\n"
              "****** Mensagem Técnica ******\r\n"
              "ORA-00001: unique constraint (X) violated\r\n");
    EXPECT_EQ(Calls(kMensagem), 1);
    EXPECT_EQ(Calls(kGrava), 0);

    // The window is reused: the next error replaces both texts; "Fechar" closes it too.
    server.MapErrorText("ORA-01400", "");
    // The first watcher is still alive but remembers the last window it answered, and the form is
    // the same object, so it stays silent. A new watcher is needed to answer the same form again.
    ModalWatcher again([&](QWidget*) {
        shownText = form.Memo1->Text();
        form.Fechar1->Click();
    });
    form.Translate(nullptr, std::runtime_error("ORA-01400: cannot insert NULL"));
    // An empty answer from the server is shown as empty. The technical text does not take its
    // place, unlike when the routine itself fails.
    EXPECT_EQ(shownText, "");
    form.Copiarinformaestcnicas1->Click();
    EXPECT_EQ(
        clipboard.GetText(),
        "****** Mensagem Exibida ******\r\n\r\n\r\n****** Mensagem Técnica ******\r\nORA-01400: cannot insert NULL\r\n");
}

// The marker is matched with its case: "ctb_online" does not start the inconsistency path, so
// nothing is recorded and the server is asked for a text as usual.
TEST_F(ErrorForm, MarkerInLowerCaseIsAnOrdinaryError) {
    ModalWatcher watcher(CloseErrorWindow);
    form.Translate(nullptr, rtl::Exception("ORA-20100: ctb_online: lançamento recusado"));
    EXPECT_EQ(watcher.seen, std::vector<std::string>{"F_Erro"});
    EXPECT_EQ(form.MensagemTecnica(), "ORA-20100: ctb_online: lançamento recusado");
    EXPECT_EQ(Calls(kGrava), 0);
    EXPECT_EQ(Calls(kMensagem), 1);
}

TEST_F(ErrorForm, WhenTheServerCannotGiveItsTextTheErrorIsShownAsItIs) {
    // The lookup of the error text fails with an error of its own. That second error must neither
    // escape Translate nor replace the first one, whose message ends up both in the window and in
    // the technical text.
    server.FailRoutine(kMensagem, "ORA-03113: end-of-file on communication channel");
    std::string shownText;
    ModalWatcher watcher([&](QWidget* w) {
        shownText = form.Memo1->Text();
        CloseErrorWindow(w);
    });
    EXPECT_NO_THROW(form.Translate(nullptr, rtl::EDatabaseError("ORA-02291: integrity constraint violated")));
    EXPECT_EQ(watcher.seen, std::vector<std::string>{"F_Erro"});
    EXPECT_EQ(shownText, "ORA-02291: integrity constraint violated");
    EXPECT_EQ(form.MensagemTecnica(), "ORA-02291: integrity constraint violated");
}

TEST_F(ErrorForm, MarkerWithoutInconsistenciesShowsNothingAndStillCleansUp) {
    ModalWatcher first(CloseErrorWindow);
    // Leaves a known technical text in the form. Finding "anterior" there at the end proves that
    // the marked error did not touch the error window's state.
    form.Translate(nullptr, rtl::Exception("anterior"));
    ModalWatcher watcher(CloseErrorWindow);
    EXPECT_NO_THROW(form.Translate(nullptr, rtl::EDatabaseError("ORA-20001: CTB_ONLINE - conta sem saldo")));
    // Lets posted events and due timers run, so that a window opened through the event queue could
    // still reach the watcher before the check that it saw none.
    QApplication::processEvents();
    EXPECT_TRUE(watcher.seen.empty());
    EXPECT_EQ(Calls(kGrava), 1);
    EXPECT_EQ(Calls(kZera), 1);
    EXPECT_EQ(form.MensagemTecnica(), "anterior");
    EXPECT_EQ(Calls(kMensagem), 1);  // only for the first error
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

TEST_F(ErrorForm, MarkerWithInconsistenciesShowsThemAndPrintsTheReport) {
    const std::string empresa = rtl::UpperCase(
        testsupport::ValueText(server.Scalar("SELECT RAZAO_SOCIAL FROM VORLA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1")));
    const double dia = rtl::EncodeDate(2024, 6, 3);
    std::string longa;
    for (int i = 0; i < 40; ++i) longa += "Conta contábil sem centro de custo informado no lançamento. ";
    // Row i is dated 3, 4 or 5 June by i % 3 and has the value 1000 + i, odd rows being NFE and
    // even ones CTE. Row 5 gets the long description, which has to wrap in the report.
    for (int i = 1; i <= 60; ++i)
        server.AddInconsistency({1, dia + (i % 3), 1000.0 + i, i % 2 ? "NFE" : "CTE", "DOC-" + std::to_string(i),
                                 i == 5 ? longa : "Erro " + std::to_string(i)});
    testsupport::RecordingPrinter printer;
    std::string footer;
    int rows = -1;
    // Grid and footer are read while the window is open, and printing comes before closing because
    // Translate clears the recorded rows from the server by the time it returns.
    ModalWatcher watcher([&](QWidget* w) {
        auto* f = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia*>(w);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f, F_ProcessarContabilizacaoInconsistencia);
        EXPECT_EQ(f->Caption(), "Inconsistências Contábeis");
        rows = f->cxGrid1->Source()->RecordCount();
        footer = f->cxGrid1->FooterText(0);
        f->B_Imprime->Click();
        f->B_Sair->Click();
    });
    EXPECT_NO_THROW(form.Translate(nullptr, rtl::EDatabaseError("ORA-20001: CTB_ONLINE falhou")));
    EXPECT_EQ(watcher.seen, std::vector<std::string>{"F_ProcessarContabilizacaoInconsistencia"});
    EXPECT_EQ(rows, 60);
    EXPECT_EQ(footer, "Total:60");
    EXPECT_EQ(Calls(kZera), 1);
    EXPECT_EQ(server.Count("FROM VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
    EXPECT_EQ(Calls(kMensagem), 0);

    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.dialogShown, std::vector<bool>{true});
    const report::Document& doc = printer.printed[0];
    // With a single page, the loop below could not show that header, footer and page number are
    // repeated and counted up.
    ASSERT_GE(doc.PageCount(), 2);
    const std::string pdf = server.Folder() + "/inconsistencias.pdf";
    report::WritePdf(doc, pdf);
    const std::string text = testsupport::PdfToText(pdf);
    EXPECT_EQ(testsupport::PdfPageCount(pdf), doc.PageCount());

    // Pages are separated by form feeds; each has the header and its footer.
    std::vector<std::string> pages;
    std::size_t start = 0;
    // Each form feed closes one page and text after the last one is not collected, so "A\fB\f"
    // gives two pages. The size check therefore relies on every page ending in a form feed.
    for (std::size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
        pages.push_back(text.substr(start, ff - start));
    ASSERT_EQ(static_cast<int>(pages.size()), doc.PageCount());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const std::string& page = pages[p];
        SCOPED_TRACE("page " + std::to_string(p + 1));
        EXPECT_NE(page.find("Relação Inconsistências Contabilização"), std::string::npos);
        EXPECT_TRUE(std::regex_search(page, std::regex("Empresa:\\s+" + empresa))) << page;
        // Both ends of the period are the pinned clock's date, although the rows are dated 3 to 5
        // June.
        EXPECT_TRUE(std::regex_search(page, std::regex("Período:\\s+10/06/2024 a 10/06/2024"))) << page;
        EXPECT_TRUE(std::regex_search(page, std::regex("Emissão:\\s+10/06/2024 09:15"))) << page;
        // Only blanks may stand between the number and the line end, so page 1 is not satisfied by
        // "10".
        EXPECT_TRUE(std::regex_search(page, std::regex("Pag\\.:\\s+" + std::to_string(p + 1) + "\\s*\n"))) << page;
        EXPECT_NE(page.find("TORVANE - Sistemas Corporativos - RB"), std::string::npos);
    }
    // Every row is printed once, the long description in full.
    for (int i = 1; i <= 60; ++i) {
        // The blank required at the end keeps DOC-5 from matching DOC-50, and the value ties the
        // document to its own row: row 5 must read 1005, NFE, DOC-5.
        const std::regex row("\\s" + std::to_string(1000 + i) + "\\s+(NFE|CTE)\\s+DOC-" + std::to_string(i) + "\\s");
        EXPECT_TRUE(std::regex_search(text, row)) << i;
    }
    EXPECT_NE(text.find("04/06/2024"), std::string::npos);
    std::size_t count = 0;
    // Wrapping can split the sentence across lines, so a single word is counted. "centro" occurs
    // once in each of the 40 repetitions, and a truncated description would give fewer.
    for (std::size_t at = text.find("centro"); at != std::string::npos; at = text.find("centro", at + 1)) ++count;
    EXPECT_EQ(count, 40u);
}

TEST_F(ErrorForm, FailuresOfTheInconsistencyPathStillCleanUpAndShowTheError) {
    server.AddInconsistency({1, rtl::EncodeDate(2024, 6, 3), 1, "NFE", "1", "x"});
    // The form cannot be built: the session's company cannot be read.
    server.FailRoutine("VORLA.PKG_VORLA.GET_EMPRESA", "ORA-04068: existing state of packages has been discarded");
    std::string shownText;
    ModalWatcher watcher([&](QWidget* w) {
        shownText = form.Memo1->Text();
        CloseErrorWindow(w);
    });
    EXPECT_NO_THROW(form.Translate(nullptr, rtl::EDatabaseError("ORA-20001: CTB_ONLINE falhou")));
    EXPECT_EQ(watcher.seen, std::vector<std::string>{"F_Erro"});
    EXPECT_EQ(shownText, "ORA-20001: CTB_ONLINE falhou");
    EXPECT_EQ(Calls(kZera), 1);
    EXPECT_EQ(server.Count("FROM VORLA_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);

    // The recording block itself fails: nothing is recorded, the error is shown.
    server.ClearFailures();
    server.FailRoutine(kGrava, "ORA-06550: PLS-00201");
    ModalWatcher second(CloseErrorWindow);
    EXPECT_NO_THROW(form.Translate(nullptr, rtl::EDatabaseError("ORA-20002: CTB_ONLINE de novo")));
    EXPECT_EQ(second.seen, std::vector<std::string>{"F_Erro"});
    EXPECT_EQ(form.MensagemTecnica(), "ORA-20002: CTB_ONLINE de novo");
    // The count covers the whole test, so 1 is the call from the first half: when recording fails,
    // the cleanup routine is not called.
    EXPECT_EQ(Calls(kZera), 1);
}

// Works on the global F_Erro that the module creates itself, so it does without the fixture and
// its separate form. The order matters: start-up creates the form, synchronising the database
// installs the exception handler, and the final call removes both.
TEST(ErrorFormStartUp, CreatedAtStartUpInstalledByDBSyncAndFreedByLibExit) {
    testsupport::ServerDatabase server;
    // The hooks are shared by the whole process, so one left by an earlier test is cleared before
    // start-up.
    frame::AppHooks().InstallExceptionHandler = nullptr;
    frame::IniciaModulo();
    ASSERT_NE(F_Erro, nullptr);
    frame::SincronizaBaseDados(server.Handle());
    ASSERT_TRUE(static_cast<bool>(ui::App().OnException()));
    server.MapErrorText("ORA-00054", "Registro em uso por outro usuário.");
    std::string shown;
    {
        ModalWatcher watcher([&](QWidget*) {
            shown = F_Erro->Memo1->Text();
            F_Erro->SpeedButton1->Click();
        });
        // Guard hands the exception to the installed handler instead of letting it leave the call,
        // which opens the error window just as an error in an event would.
        ui::Guard([] { throw rtl::EDatabaseError("ORA-00054: resource busy"); });
    }
    EXPECT_EQ(shown, "Registro em uso por outro usuário.");
    frame::FinalizaBiblioteca();
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_FALSE(static_cast<bool>(ui::App().OnException()));
}
