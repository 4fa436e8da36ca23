// The closing e-mail to the carriers through the screens, on the demo data:
// the list's ticks and its e-mail button, the e-mail form's checks, address
// corrections and send, then the queued rows read back by SQL and the queued
// report read as a carrier would. The clock is fixed at 2026-12-17 15:00
// before the demo is made.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FreightFixture.h"
#include "frame/lookup/PesquisasGlobais.h"
#include "freight/FechamentoFreteVendas.h"
#include "freight/FechamentoFreteVendasEnviarEmail.h"
#include "freight/RelatorioFechamentoFrete.h"
#include "platform/db/Database.h"
#include "platform/db/MemDataSet.h"
#include "platform/db/SqliteEngine.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"
#include "support/ExpectedWindows.h"
#include "support/FileSizeLimit.h"
#include "support/ParamNames.h"
#include "support/PdfTools.h"
#include "support/ScriptedServices.h"
#include "support/ServerFixture.h"

namespace {

namespace fs = std::filesystem;
using freight::TF_FechamentoFreteVendas;
using freight::TF_FechamentoFreteVendasEnviarEmail;
using testsupport::ValueText;

// A whole day without a time part, so day arithmetic works on it directly: kHoje - 21 is
// 26/11/2026 and kHoje - 40 is 07/11/2026.
const double kHoje = rtl::EncodeDate(2026, 12, 17);

// The dialog texts are compared with what the screen shows, so they must match it letter by
// letter, accents and punctuation included.
const char* const kConfirma =
    "Deseja Enviar o Fechamento de Frete de Vendas para a(s) Transportadora(s) Selecionada(s)?";
const char* const kSucesso = "E-mail(s) enviado(s) com sucesso!";
const char* const kFalha = "ATENÇÃO: Erro ao enviar o Fechamento de Frete de Vendas.";

struct FixedClock {
    FixedClock() {
        rtl::SetClock([] { return kHoje + 0.625; });
    }
    ~FixedClock() { rtl::ResetClock(); }
};

// The system's temporary folder and the working folder of the test's own,
// so that what a send leaves behind can be seen.
struct Folders {
    // The base folder is worked out before TMPDIR is changed, so it lies in the real temporary
    // folder, with "tmp" and "work" side by side inside it.
    Folders() {
        // The process id keeps test processes that run at the same time out of each other's
        // folders. The removal after it clears what an earlier run with the same id may have left.
        base = fs::temp_directory_path() / ("vorla-email-test-" + std::to_string(getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "tmp");
        fs::create_directories(base / "work");
        const char* tmp = std::getenv("TMPDIR");
        // Copied into a string at once, because the pointer from getenv may no longer hold after
        // the setenv below.
        oldTmp = tmp ? tmp : "";
        hadTmp = tmp != nullptr;
        setenv("TMPDIR", (base / "tmp").c_str(), 1);
        oldCwd = fs::current_path();
        fs::current_path(base / "work");
    }
    // Undoes the constructor in the order that matters: the process leaves the working folder
    // first, then TMPDIR is put back, and the tree is removed last.
    ~Folders() {
        fs::current_path(oldCwd);
        // An unset TMPDIR and an empty one are different states, which oldTmp alone cannot tell
        // apart; hadTmp decides between restoring and unsetting.
        if (hadTmp) setenv("TMPDIR", oldTmp.c_str(), 1);
        else unsetenv("TMPDIR");
        // With an error code the removal reports a failure instead of throwing, which must not
        // happen in a destructor.
        std::error_code ec;
        fs::remove_all(base, ec);
    }
    // What sends left in the temporary folder (the test's database lives there too).
    std::vector<std::string> LeftInTmp() const {
        // The rfind with position 0 tests for a prefix: it matches just the names that begin with
        // "vorla-fechamento-". Full paths are returned, and an empty result means that every send
        // cleared up after itself.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(base / "tmp"))
            if (e.path().filename().string().rfind("vorla-fechamento-", 0) == 0) names.push_back(e.path().string());
        return names;
    }
    fs::path base, oldCwd;
    std::string oldTmp;
    bool hadTmp = false;
};

// Finds a visible top-level window of the given type, or null when there is none. Hidden windows
// are passed over, so a form that exists but has not been shown yet does not count.
template <class T>
T* Showing() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = dynamic_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
}

// The fixture behind the screen tests. A test prepares data by SQL, opens the list with OpenList,
// ticks rows, scripts the expected dialogs and then calls SendFromList, whose callback works on
// the modal e-mail form. The results are read back through Cell, Count, Keys and QueuedPdf.
// Dialogs have to be scripted before the click that raises them, because that click does not
// return until they are answered.
class ClosingEmail : public ::testing::Test {
public:
    void SetUp() override {
        // The application's database object shares the test server's handle, so what the screens
        // write can be read back by the SQL helpers below.
        database.Attach(server.Handle());
        frame::CriaPesquisasGlobais();
        // An exception that reaches the application's handler is collected here rather than shown,
        // so a test can check its text. The handler captures the fixture and is therefore taken
        // off again in TearDown.
        ui::App().SetOnException([this](const std::exception& e) { errors.push_back(e.what()); });
    }
    void TearDown() override {
        // The list form goes first, while the global lookups and the exception handler it was
        // opened with are still there.
        list.reset();
        frame::LiberaPesquisasGlobais();
        ui::App().SetOnException(nullptr);
    }

    // The list of the closed rows of the last three weeks (of one carrier).
    TF_FechamentoFreteVendas& OpenList(const std::string& carrier = "0", bool pendentes = false) {
        // May be called several times in one test: each call builds a new form and lets the former
        // one go. The global is set after that, so it ends up pointing at the new form whatever
        // the old one's destruction did to it.
        list = std::make_unique<TF_FechamentoFreteVendas>();
        freight::F_FechamentoFreteVendas = list.get();
        list->Show();
        // The pending rows are listed on request, while the other state box is ticked for each
        // search. Both are set outright, so the form's own defaults do not matter.
        list->CheckBox1->SetChecked(pendentes);
        list->CheckBox3->SetChecked(true);
        // The period runs from 26/11/2026 to 17/12/2026. All the filters have to be set before the
        // click on b_Novo, which runs the search with them.
        list->AdrockDateTimeEdit1->SetDate(kHoje - 21);
        list->AdrockDateTimeEdit2->SetDate(kHoje);
        list->edtTransportadora->SetText(carrier);
        list->b_Novo->Click();
        return *list;
    }

    // The row of the list: "R<romaneio>" or "V<trip>".
    int ListRow(const std::string& key) {
        // The first letter chooses the field and the rest is the number: "R520" looks for 520 in
        // SEQUENCIAL_ROMANEIO, "V2" for 2 in ID_VIAGEM_TRANSPORTADORA. Any first letter other than
        // R is taken as a trip.
        db::Query& q = *list->Q_Romaneio;
        const std::string field = key[0] == 'R' ? "SEQUENCIAL_ROMANEIO" : "ID_VIAGEM_TRANSPORTADORA";
        for (int row = 0; row < q.RecordCount(); ++row)
            if (q.FieldByName(field).ValueAt(row).AsString() == key.substr(1)) return row;
        // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with
        // -1, which is no row of the list.
        ADD_FAILURE() << "row " << key << " not listed";
        return -1;
    }

    // Ticks a row's "Enviar" box as a click on it does.
    void Tick(const std::string& key) {
        const int row = ListRow(key);
        ui::Grid* g = list->grdRomaneio;
        // The column is looked up by its field name, so the grid's columns can be reordered
        // without breaking the tests. The loop has no end of its own and needs a SELECIONADO
        // column in the grid.
        int col = 0;
        while (g->Column(col).FieldName != "SELECIONADO") ++col;
        // The check state goes through the grid's model, the way a click in the view delivers it,
        // so the form's own handling of a tick is part of the test.
        g->model()->setData(g->model()->index(row, col), Qt::Checked, Qt::CheckStateRole);
    }

    // Presses the list's e-mail button; `inForm` runs on the e-mail form once
    // it shows, which is closed afterwards. Returns whether it showed.
    bool SendFromList(const std::function<void(TF_FechamentoFreteVendasEnviarEmail&)>& inForm) {
        // The click on the button blocks while the e-mail form is modal, so the work on the form
        // has to be started from a timer that fires inside that modal loop. The result stays false
        // when the list refuses the send or the form fails to open.
        bool shown = false;
        // The form is announced before the click that opens it, with a test that recognises it by
        // its type.
        const int ticket = testsupport::ExpectedWindows::Await(
            [](QWidget* w) { return dynamic_cast<TF_FechamentoFreteVendasEnviarEmail*>(w) != nullptr; });
        QTimer poll;  // runs inside the form's modal loop; goes when the button returns
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* f = Showing<TF_FechamentoFreteVendasEnviarEmail>()) {
                // Stopped before the callback runs: dialogs and processEvents inside it turn the
                // event loop again, and a timer still running would find the visible form and
                // enter the callback a second time.
                poll.stop();
                shown = true;
                testsupport::ExpectedWindows::Taken(ticket, f);
                inForm(*f);
                // Closing the form ends its modal loop, which lets the Click below return. A
                // callback therefore must not close the form itself.
                f->Close();
            }
        });
        // Started before the click, since nothing after the click runs until the form is gone. The
        // form is looked for every 10 ms.
        poll.start(10);
        list->B_EnviarFechamento->Click();
        // Reached whether or not the form appeared, so that the expectation does not outlive this
        // call.
        testsupport::ExpectedWindows::Dropped(ticket);
        return shown;
    }

    // Finds the grid row of a carrier by its number. Tests must not rely on fixed row numbers,
    // because the rows are sorted by the carrier's name.
    static int GridRow(TF_FechamentoFreteVendasEnviarEmail& f, int carrier) {
        db::Query& q = *f.Qr_Transportadora;
        for (int row = 0; row < q.RecordCount(); ++row)
            if (q.FieldByName("SEQUENCIAL_TRANSPORTADORA").ValueAt(row).AsFloat() == carrier) return row;
        ADD_FAILURE() << "carrier " << carrier << " not in the e-mail grid";
        return -1;
    }
    // The carriers in the order the grid shows them, so a comparison checks the sorting as well as
    // the content.
    static std::vector<std::string> GridCarriers(TF_FechamentoFreteVendasEnviarEmail& f) {
        std::vector<std::string> carriers;
        db::Query& q = *f.Qr_Transportadora;
        for (int row = 0; row < q.RecordCount(); ++row)
            carriers.push_back(q.FieldByName("SEQUENCIAL_TRANSPORTADORA").ValueAt(row).AsString());
        return carriers;
    }
    static void Untick(TF_FechamentoFreteVendasEnviarEmail& f, int carrier) {
        ui::Grid* g = f.Grid_Transportadora;
        // Column 3 of this grid is the tick box and column 2, used in TypeEmail, is the address.
        // Here the columns are addressed by position, so both numbers have to follow any change to
        // the grid's layout.
        g->model()->setData(g->model()->index(GridRow(f, carrier), 3), Qt::Unchecked, Qt::CheckStateRole);
    }
    // Types an address into the carrier's "E-mail" cell and presses Enter.
    static void TypeEmail(TF_FechamentoFreteVendasEnviarEmail& f, int carrier, const std::string& text) {
        ui::Grid* g = f.Grid_Transportadora;
        const QModelIndex cell = g->model()->index(GridRow(f, carrier), 2);
        // The cell is made current before it is edited, as it would be for a user who clicks into
        // it.
        g->setCurrentIndex(cell);
        g->edit(cell);
        // The viewport can still hold a hidden editor of an earlier cell, so the visible one is
        // taken.
        QLineEdit* editor = nullptr;
        for (auto* e : g->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        // ASSERT leaves just this function, which is why it returns void. The calling test
        // continues and is marked as failed.
        ASSERT_NE(editor, nullptr);
        // With the old address selected, the first key replaces it; otherwise the typed text would
        // be added to it.
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromStdString(text));
        // Return commits the text to the grid. The question about storing the address is raised by
        // this commit, so its answer must be scripted before TypeEmail is called.
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor closes and goes.
        QApplication::processEvents();
        // Qt may leave deferred deletions pending after processEvents, so they are delivered here
        // explicitly. Otherwise the old editor would still be a child of the viewport at the next
        // call.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // One value of a query as text, whatever its column type, so tests can compare numbers, texts
    // and blobs with plain strings.
    std::string Cell(const std::string& sql) { return ValueText(server.Scalar(sql)); }
    long long Count(const std::string& fromWhere) { return server.Count(fromWhere); }
    long long Queued() { return Count("FROM VORLA.NOTIFICACAO"); }
    // Counts what the list's button has left in the key table. The romaneios of a send stand under
    // key 90 and its trips under key 91; all three keys have to be empty once the button returns.
    long long KeysLeft() { return Count("FROM VORLA.CLAUSULA_IN WHERE CHAVE IN (80, 90, 91)"); }
    // Sorted by number, so the result can be compared with a fixed list whatever order the keys
    // were inserted in.
    std::vector<std::string> Keys(int key) {
        std::vector<std::string> values;
        auto cmd = server.Session().Prepare(
            "SELECT NUMERO FROM VORLA.CLAUSULA_IN WHERE CHAVE = " + std::to_string(key) + " ORDER BY NUMERO");
        cmd->Execute();
        while (cmd->Fetch()) {
            db::SqlValue v;
            cmd->ReadColumn(0, v);
            values.push_back(ValueText(v));
        }
        return values;
    }

    // The queued attachment of a carrier written to a file, for the tools.
    std::string QueuedPdf(int carrier) {
        // The notification is found by CHAVE, which holds the carrier's number as text. A test
        // should have one attachment queued for the carrier when it calls this, as the query does
        // not choose between several.
        const db::SqlValue blob = server.Scalar(
            "SELECT A.ANEXO FROM VORLA.NOTIFICACAO_ANEXO A JOIN VORLA.NOTIFICACAO N ON N.ID_NOTIFICACAO = A.ID_NOTIFICACAO "
            "WHERE N.CHAVE = '" +
            std::to_string(carrier) + "'");
        // Written beside the "tmp" and "work" folders and not into them, so the checks on what a
        // send leaves there are not disturbed.
        const std::string path = (folders.base / ("queued-" + std::to_string(carrier) + ".pdf")).string();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is handed to the PDF tools. Binary mode keeps the bytes as they
        // were queued.
        std::ofstream(path, std::ios::binary) << ValueText(blob);
        return path;
    }

    // One approved expense entry under the header of a load list or trip.
    void Entry(const std::string& header, int type, double value, const char* situacao = "A") {
        // The entry is built by a SELECT on the expense header, so the header must exist first; a
        // condition that matches no header inserts nothing and raises no error. Quantity is 1,
        // which makes the unit value and the total the same. The text in `header` goes into the
        // SQL as it stands.
        server.Exec(
            "INSERT INTO VORLA_FRO.ITEM_LANCAMENTO_DESPESA (SEQUENCIAL_ITEM_LANCAMENTO, SEQUENCIAL_CONTROLE, "
            "SEQUENCIAL_TIPO_DESPESA, QUANTIDADE, VALOR_UNITARIO, VALOR_DESPESA, SITUACAO_APROVACAO) "
            "SELECT VORLA_FRO.SQ_ITEM_LANCAMENTO_DESPESA.NEXTVAL, L.SEQUENCIAL_CONTROLE, " +
            std::to_string(type) + ", 1, " + std::to_string(value) + ", " + std::to_string(value) + ", '" + situacao +
            "' FROM VORLA_FRO.LANCAMENTO_DESPESA L WHERE " + header);
    }

    // The order of the members matters. They are built from top to bottom, so the clock and TMPDIR
    // are set before the server makes its data and files, and they are destroyed from bottom to
    // top, so the database is gone before its folder is removed.
    FixedClock clock;
    Folders folders;
    testsupport::ServerDatabase server;
    db::Database database{"Data_Base"};
    testsupport::ScriptedDialogs dialogs;
    testsupport::ExpectedWindows windows;
    // Owned here but released in TearDown, ahead of the other members.
    std::unique_ptr<TF_FechamentoFreteVendas> list;
    // The texts of the exceptions caught by the handler set in SetUp, in the order they came.
    std::vector<std::string> errors;
};

using Strings = std::vector<std::string>;

// ---------------------------------------------------------------- the list's button

TEST_F(ClosingEmail, ButtonIsEnabledWhenTheSearchFindsRows) {
    // The first search finds demo rows, so the button and its menu entry are both enabled. The
    // second search on the same form has to switch them off again.
    OpenList();
    EXPECT_TRUE(list->B_EnviarFechamento->Enabled());
    EXPECT_TRUE(list->EnviarFechamento1->Enabled());
    // From 07/11/2026 to 17/11/2026, a period before any closing in the demo data, so the search
    // comes back empty.
    list->AdrockDateTimeEdit1->SetDate(kHoje - 40);
    list->AdrockDateTimeEdit2->SetDate(kHoje - 30);
    list->b_Novo->Click();
    EXPECT_FALSE(list->B_EnviarFechamento->Enabled());
    EXPECT_FALSE(list->EnviarFechamento1->Enabled());
}

// Each case ticks rows of both states and looks at what reaches the e-mail form: the carriers in
// its grid, the numbers under keys 90 and 91, and whether sending is possible. The form opens even
// when every ticked row was pending, with an empty grid and the send button disabled.
TEST_F(ClosingEmail, ButtonListsTheClosedTickedRowsAndLeavesThePendingOnesOut) {
    struct Case {
        const char* what;
        Strings ticked;
        bool pendingWarning;
        Strings carriers, romaneios, trips;
    };
    // The 0 among the romaneios of the first case comes with the trip: that case sends one and has
    // it, while the second sends a romaneio alone and does not. In the third case the pending trip
    // V1 adds neither a 0 nor a trip number.
    const Case cases[] = {
        {"closed romaneios and a trip", {"R514", "R520", "V2"}, false, {"102", "101"}, {"0", "514", "520"}, {"2"}},
        {"a pending row among them", {"R513", "R520"}, true, {"101"}, {"520"}, {}},
        {"only pending rows", {"R513", "V1"}, true, {}, {}, {}},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, so no tick is carried over from the case before.
        OpenList("0", true);
        for (const auto& key : c.ticked) Tick(key);
        // The list itself gives this warning, before the e-mail form opens, so it has to be
        // scripted ahead of SendFromList.
        if (c.pendingWarning)
            dialogs.ExpectMessage(
                "Atenção! Os Romaneios selecionados que estão na situação \"Pendente\" não serão "
                "enviados.",
                ui::mtWarning, ui::mrOk);
        // Filled inside the callback and compared after it, because the form and the keys no
        // longer exist once the button has returned.
        Strings carriers, romaneios, trips;
        // Starts as true, so the cases without carriers prove that the button was really read as
        // disabled.
        bool sendEnabled = true;
        ASSERT_TRUE(SendFromList([&](TF_FechamentoFreteVendasEnviarEmail& f) {
            carriers = GridCarriers(f);
            // The keys can be seen just while the form is open; the check further down expects
            // them to be gone.
            romaneios = Keys(90);
            trips = Keys(91);
            sendEnabled = f.Spd_EnviarEmail->Enabled();
            EXPECT_EQ(f.V_CODIGO_EMPRESA, 1.0);
        })) << c.what;
        EXPECT_EQ(carriers, c.carriers) << c.what;  // by name: Translog before Transportes
        EXPECT_EQ(romaneios, c.romaneios) << c.what;
        EXPECT_EQ(trips, c.trips) << c.what;
        // Sending is possible exactly when the grid has at least one carrier.
        EXPECT_EQ(sendEnabled, !c.carriers.empty()) << c.what;
        EXPECT_EQ(KeysLeft(), 0) << c.what;
    }
}

// Two ways for the button to end without a send: a refusal because nothing is ticked, and an
// exception while the e-mail form opens. In both the keys have to be removed, since a leftover
// number would be taken into the next send.
TEST_F(ClosingEmail, NoTickedRowIsRefusedAndKeysAreClearedAlsoAfterAnError) {
    OpenList();
    // Keys some earlier use left behind go in any case.
    server.Exec("INSERT INTO VORLA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (91, 7)");
    dialogs.ExpectMessage(
        "Atenção! É necessário informar o(s) Romaneio(s) que deseja enviar o Fechamento de Frete de "
        "Vendas.",
        ui::mtError, ui::mrOk);
    // The empty callback would not be reached here; false says that the refusal came before the
    // form.
    EXPECT_FALSE(SendFromList([](TF_FechamentoFreteVendasEnviarEmail&) {}));
    EXPECT_EQ(KeysLeft(), 0);

    // The e-mail form fails to open its sender list: the keys go all the same.
    Tick("R520");
    // Renaming the table makes the form's own query fail, which is a real database error raised in
    // the middle of opening.
    server.Exec("ALTER TABLE VORLA.PROCESSO_NOTIFICACAO RENAME TO PROCESSO_SUMIDO");
    EXPECT_FALSE(SendFromList([](TF_FechamentoFreteVendasEnviarEmail&) {}));
    // An ASSERT, because the next line reads errors[0] and needs it to exist.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("PROCESSO_NOTIFICACAO"), std::string::npos) << errors[0];
    EXPECT_EQ(KeysLeft(), 0);
    // The failed form must not stay behind in its global pointer, where other code would take it
    // for an open one.
    EXPECT_EQ(freight::F_FechamentoFreteVendasEnviarEmail, nullptr);
}

// ---------------------------------------------------------------- refusals of the send

struct Refusal {
    // Shown as the parameter's text through PrintTo below.
    const char* name;
    std::function<void(ClosingEmail&)> before;  // on the data, before the list opens
    // Runs on the open e-mail form just before the send button is pressed, for changes that would
    // have kept the form from opening with its carriers.
    std::function<void(ClosingEmail&, TF_FechamentoFreteVendasEnviarEmail&)> inForm;
    const char* message;
    ui::MsgDlgType type;
};

// For the cases where the demo data already leads to the refusal.
void Nothing(ClosingEmail&) {}
// Carrier 103 has no address and is ticked along with the rest. While it is ticked, the send stops
// at the missing address and does not reach the later checks.
void UntickTheCarrierWithoutAddress(ClosingEmail&, TF_FechamentoFreteVendasEnviarEmail& f) {
    ClosingEmail::Untick(f, 103);
}

// In the order the send checks them: each case passes the checks before it.
const Refusal kRefusals[] = {
    {"NoSender",
     [](ClosingEmail& t) {
         // Both sources of a sender have to go: the process's default, and the 'LO' address of the
         // user's entity that would stand in for it.
         t.server.Exec("UPDATE VORLA.PROCESSO_NOTIFICACAO SET REMETENTE_DEFAULT = NULL");
         t.server.Exec("DELETE FROM VORLA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 1 AND TIPO_MAIL = 'LO'");
     },
     UntickTheCarrierWithoutAddress,
     "ATENÇÃO! Não foi possível gerar E-mail porque o Remetente não foi configurado!\r Por favor, verifique a "
     "configuração do Processo de Notificação ou aba E-mail do Cadastro de Entidade do usuário conectado!",
     ui::mtError},
    {"TickedCarrierWithoutAddress", Nothing, [](ClosingEmail&, TF_FechamentoFreteVendasEnviarEmail&) {},
     "Atenção! A Transportadora Rodoviário Araguaia Transportes de Cargas Frigorificadas e Perecíveis S.A. não "
     "possuí E-mail informado.",
     ui::mtError},
    {"NoneTicked", Nothing, [](ClosingEmail&, TF_FechamentoFreteVendasEnviarEmail& f) { f.b_DesmarcarTodos->Click(); },
     "Atenção! É necessário informar a(s) Transportadora(s) que deseja enviar o Fechamento de Frete de Vendas.",
     ui::mtError},
    {"NoClosingForThem", Nothing,
     [](ClosingEmail& t, TF_FechamentoFreteVendasEnviarEmail& f) {
         ClosingEmail::Untick(f, 103);
         // Deleted while the form is open, so 101 and 102 are still ticked in the grid but the
         // closing query no longer finds anything for them. Deleted earlier, they would not be in
         // the grid at all.
         t.server.Exec("DELETE FROM VORLA_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA IN (101, 102)");
     },
     "Atenção! Não existe Fechamento de Frete de Vendas para a(s) Transportadora(s) selecionada(s).", ui::mtError},
    {"AutoTextBlank",
     [](ClosingEmail& t) { t.server.Exec("UPDATE VORLA_VEN.PARAMETROS SET ID_AUTO_TEXTO_LOGISTICA = NULL"); },
     UntickTheCarrierWithoutAddress,
     "ATENÇÃO! Não foi informado o Auto Texto! Por favor, verifique os Parâmetros Comerciais, abas Frete / "
     "Fechamento Frete de Venda!.",
     ui::mtError},
    {"ProcessMissing",
     [](ClosingEmail& t) { t.server.Exec("UPDATE VORLA.AUTO_TEXTO SET ID_PROCESSO_NOTIFICACAO = 9"); },
     UntickTheCarrierWithoutAddress,
     "ATENÇÃO! Não foi encontrado o cadastro de Processo de Notificação. Por favor verifique.", ui::mtError},
    {"OtherCause",  // the user is no employee with an entity
     [](ClosingEmail& t) {
         // The auto text and its process are still in place, so the earlier checks pass and the
         // send ends in its general refusal.
         t.server.Exec("UPDATE VORLA_RH.FUNCIONARIO SET ID_ENTIDADE = NULL WHERE USERNAME = 'DEMO'");
     },
     UntickTheCarrierWithoutAddress,
     "ATENÇÃO: Não foi possível enviar o arquivo de Fechamento de Frete por E-mail porque o Auto Texto não foi "
     "configurado! Por favor, verifique os Parâmetros Comerciais, abas Frete / Fechamento Frete de Venda.",
     ui::mtWarning},
    {"AutoTextIdNotAboveZero",
     [](ClosingEmail& t) {
         // An auto text with the id 0 is really there, with the existing process 5, so this case
         // differs from the blank parameter: the record is found, and it is the id itself that is
         // refused.
         t.server.Exec(
             "INSERT INTO VORLA.AUTO_TEXTO (ID_AUTO_TEXTO, ID_PROCESSO_NOTIFICACAO, ASSUNTO, MENSAGEM) "
             "VALUES (0, 5, 'Assunto', 'Mensagem')");
         t.server.Exec("UPDATE VORLA_VEN.PARAMETROS SET ID_AUTO_TEXTO_LOGISTICA = 0");
     },
     UntickTheCarrierWithoutAddress,
     "ATENÇÃO! Não foi informado Auto Texto Auto Texto! Por favor, verifique os Parâmetros Comerciais, abas Frete / "
     "Fechamento Frete de Venda.",
     ui::mtError},
};

// GoogleTest finds this function by the argument's type and prints the case by its name, instead
// of the raw bytes of a struct it does not know.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

// Joins the fixture to the table of refusals, so each case runs on a database and folders of its
// own and its changes cannot reach the next one.
class SendRefusal : public ClosingEmail, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SendRefusal, IsToldAndWritesNothing) {
    const Refusal& c = GetParam();
    // Before the list is opened, so that the list and the e-mail form read the changed data.
    c.before(*this);
    OpenList();
    // Ticks every row, which brings 101, 102 and the addressless 103 into the e-mail form.
    list->b_SelecionarTodos->Click();
    dialogs.ExpectMessage(c.message, c.type, ui::mrOk);
    ASSERT_TRUE(SendFromList([&](TF_FechamentoFreteVendasEnviarEmail& f) {
        c.inForm(*this, f);
        f.Spd_EnviarEmail->Click();
    }));
    // A refusal must come before anything is written: no row in the queue, no file name under key
    // 10 and no folder of a send.
    EXPECT_EQ(Queued(), 0);
    EXPECT_EQ(Count("FROM VORLA.CLAUSULA_IN WHERE CHAVE = 10"), 0);
    EXPECT_TRUE(folders.LeftInTmp().empty());
}

INSTANTIATE_TEST_SUITE_P(InOrder, SendRefusal, ::testing::ValuesIn(kRefusals), testsupport::PrintedName());

// ---------------------------------------------------------------- the queue and the report

// The lines of a text that hold a part.
std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
    // Cuts the text at each line feed and keeps the lines that contain the part. For "a\nb" the
    // lines are [0,1) and [2,3), and start then becomes 4, past the size of 3, which ends the
    // loop. A last line without a line feed is therefore included, and an empty text gives no
    // lines.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        if (line.find(part) != std::string::npos) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// One send followed from end to end: the form's sender, the folder used while printing, the queued
// row with its filled-in message, and the amounts in the attached PDF.
TEST_F(ClosingEmail, SendQueuesTheCarriersEmailWithItsReport) {
    // The toll of 520 stays out of its daily invoice; a discount above the
    // trip's freight gives a negative one.
    Entry("SEQUENCIAL_ROMANEIO = 520", 25, 92.6);
    // Trip 2 has a freight of 980,00, so a discount of 1.500,00 takes it to -520,00, which the
    // report prints in brackets as (520,00).
    Entry("ID_VIAGEM_TRANSPORTADORA = 2", 13, 1500);
    OpenList("101");
    list->b_SelecionarTodos->Click();
    // The answers are used in this order: first Yes to the question, then OK to the message of
    // success.
    dialogs.ExpectMessage(kConfirma, ui::mtConfirmation, ui::mrYes, ui::mbYesNo)
        .ExpectMessage(kSucesso, ui::mtInformation, ui::mrOk);
    Strings files, carriers;
    // Where the report is written while the send runs: a folder of its own
    // under the temporary folder, that only its user may enter.
    fs::path sendFolder;
    // Starts as none, so the permission check below fails if the hook was never called.
    fs::perms sendFolderPerms = fs::perms::none;
    ASSERT_TRUE(SendFromList([&](TF_FechamentoFreteVendasEnviarEmail& f) {
        EXPECT_EQ(f.cmbRemetente->Text(), "logistica@vorla.com.br");
        // The form's own handler is kept and called from the replacement, because the report still
        // needs what it does. The hook is the one moment when the folder exists and can be looked
        // at.
        const auto beforePrint = f.ppReportFechamentoFrete->BeforePrint;
        f.ppReportFechamentoFrete->BeforePrint = [&] {
            sendFolder = fs::path(f.ppReportFechamentoFrete->TextFileName).parent_path();
            sendFolderPerms = fs::status(sendFolder).permissions();
            beforePrint();
        };
        f.Spd_EnviarEmail->Click();
        // Read while the form is still open: key 10 holds the name of the file sent and key 1 the
        // carrier's number.
        files = Strings{Cell("SELECT CARACTER FROM VORLA.CLAUSULA_IN WHERE CHAVE = 10")};
        carriers = Keys(1);
    }));
    EXPECT_EQ(files, Strings{"FECHAMENTO_FRETE_101.PDF"});
    EXPECT_EQ(carriers, Strings{"101"});
    // The send's folder lies directly in the redirected temporary folder, not in a deeper one and
    // not in the working folder.
    EXPECT_EQ(sendFolder.parent_path(), folders.base / "tmp");
    // The mask drops bits such as setuid and sticky, so just the read, write and execute rights
    // are compared: all for the owner, none for group and others.
    EXPECT_EQ(sendFolderPerms & fs::perms::all, fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(sendFolder)) << "the send's folder goes with it";

    // An ASSERT, since the queries below have no condition and need the queue to hold exactly one
    // row.
    ASSERT_EQ(Queued(), 1);
    const std::string row = "FROM VORLA.NOTIFICACAO WHERE ";
    const std::pair<const char*, const char*> columns[] = {
        {"ID_PROCESSO_NOTIFICACAO", "5"},
        {"TIPO", "E"},
        {"USUARIO_CRIACAO", "DEMO"},
        {"REMETENTE", "logistica@vorla.com.br"},
        {"DESTINATARIO", "fretes@rapidopantanal.com.br"},
        {"ASSUNTO", "Fechamento de frete Transportes Rápido Pantanal Ltda - Frigorífico Vorla S.A."},
        {"TABELA", "VORLA_VEN.TRANSPORTADORA"},
        {"CHAVE", "101"},
        {"CODIGO_EMPRESA", "1"},
        {"ENVIADO", "0"},
    };
    // Each column is read by itself, so a failure names the column that is wrong.
    for (const auto& [column, value] : columns)
        EXPECT_EQ(Cell(std::string("SELECT ") + column + " FROM VORLA.NOTIFICACAO"), value) << column;
    // The per-document tags tell of the whole report: the date of its first
    // row (520, of 09/12), its one plate, the load list and the trip.
    EXPECT_EQ(
        Cell("SELECT MENSAGEM FROM VORLA.NOTIFICACAO"),
        "Prezados,\n\nsegue em anexo (FECHAMENTO_FRETE_101.PDF) o fechamento de frete da viagem de 09/12/2026, "
        "placa QBA1C23, romaneio 520, viagem 2.\n\nAtenciosamente,\nFrigorífico Vorla S.A.\nRodovia BR-163, km 12 - "
        "Fone: (65) 3333-1000");
    EXPECT_EQ(Cell("SELECT NOME_ARQUIVO FROM VORLA.NOTIFICACAO_ANEXO"), "FECHAMENTO_FRETE_101.PDF");

    const std::string pdf = QueuedPdf(101);
    EXPECT_EQ(testsupport::PdfPageCount(pdf), 1);
    const std::string text = testsupport::PdfToText(pdf);
    for (const char* part : {"Relatório de Fretes", "Transportadora :", "101 - Transportes Rápido Pantanal Ltda",
                             "CNPJ :", "12.345.678/0001-90", "Cidade :", "Cuiabá - MT",
                             "C/C Fornecedor :", "341 / 1234-0 / 56789-0", "TOTAL PLACA", "ASS: GERENTE DE TRANSPORTE",
                             "ASS: MOTORISTA", "Total Geral:", "Usuário: DEMO", "Vlr. Fechado"})
        EXPECT_TRUE(Has(text, part)) << part << "\n" << text;
    // The destination city stands on the line of romaneio 520 alone, which makes it a handle for
    // that line.
    const auto romaneio = LinesWith(text, "Campo Grande - MS");
    ASSERT_EQ(romaneio.size(), 1u) << text;
    EXPECT_TRUE(Has(romaneio[0], "92,60")) << romaneio[0];     // toll
    EXPECT_TRUE(Has(romaneio[0], "5.190,00")) << romaneio[0];  // 4.960,00 + 350,00 - 120,00, without the toll
    // The date of the trip, which here picks out the trip's line.
    const auto viagem = LinesWith(text, "16/12/2026");
    ASSERT_EQ(viagem.size(), 1u) << text;
    EXPECT_TRUE(Has(viagem[0], "(520,00)")) << viagem[0];
    // The blank after the word and the capitals matter: they match the plate's and the carrier's
    // totals but not "Total Geral:".
    const auto total = LinesWith(text, "TOTAL ");
    ASSERT_EQ(total.size(), 2u) << text;  // the plate's and the carrier's
    // The carrier's total adds up both lines: freight 4.960,00 + 980,00 = 5.940,00, toll 92,60,
    // and invoice 5.190,00 - 520,00 = 4.670,00.
    EXPECT_TRUE(Has(total[1], "5.940,00") && Has(total[1], "92,60") && Has(total[1], "4.670,00")) << total[1];
    EXPECT_TRUE(Has(text, "$5.940,00")) << text;

    EXPECT_EQ(KeysLeft(), 0);
    EXPECT_TRUE(folders.LeftInTmp().empty());
}

TEST_F(ClosingEmail, TheCarriersNamesShowWholeAsLongAsTheyAre) {
    // 102 and 103 have names as long as real carriers' have.
    OpenList();
    list->b_SelecionarTodos->Click();
    std::vector<std::string> cortados;
    ASSERT_TRUE(SendFromList([&](TF_FechamentoFreteVendasEnviarEmail& f) {
        // The order by name, which here is the reverse of the order by number.
        EXPECT_EQ(GridCarriers(f), (Strings{"103", "102", "101"}));
        // Lets the grid finish its layout and painting before the cells are measured; before that,
        // the column widths are not yet those the user sees.
        QApplication::processEvents();
        cortados = freighttest::TextosCortados(*f.Grid_Transportadora);
    }));
    EXPECT_EQ(cortados, std::vector<std::string>{});
}

// Works on a data set in memory, without the fixture, so the row order and the gaps can be chosen
// freely.
TEST(DocumentosDoRelatorio, TheLoadListsByNumberThenTheTripsThePlatesInTheReportsOrder) {
    // Rows in the report's order: by plate, then by date.
    db::MemDataSet relatorio;
    for (const char* campo : {"DATA_ROMANEIO", "RAZAO_SOCIAL_TRANSPORTADORA", "PLACA_VEICULO"})
        relatorio.AddFieldDef(campo, db::FieldType::String);
    for (const char* campo : {"SEQUENCIAL_ROMANEIO", "ID_VIAGEM_TRANSPORTADORA"})
        relatorio.AddFieldDef(campo, db::FieldType::Float);
    relatorio.Open();
    // A 0 in one of the last two members leaves that field unset below, as in the report's data,
    // where a row belongs to a load list or to a trip.
    const struct {
        const char* data;
        const char* placa;
        int romaneio, viagem;  // 0: none
    } linhas[] = {{"09/12/2026", "QBA1C23", 520, 0},
                  {"16/12/2026", "QBA1C23", 0, 12},
                  {"16/12/2026", "QBA1C23", 0, 2},
                  {"17/12/2026", "QBF5G67", 510, 0}};
    for (const auto& l : linhas) {
        relatorio.Append();
        relatorio.FieldByName("DATA_ROMANEIO").AsString = l.data;
        relatorio.FieldByName("RAZAO_SOCIAL_TRANSPORTADORA").AsString = "Transportes Rápido Pantanal Ltda";
        relatorio.FieldByName("PLACA_VEICULO").AsString = l.placa;
        if (l.romaneio) relatorio.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat = l.romaneio;
        if (l.viagem) relatorio.FieldByName("ID_VIAGEM_TRANSPORTADORA").AsFloat = l.viagem;
        relatorio.Post();
    }
    const freight::DocumentosDoRelatorio d = freight::Documentos(relatorio);
    // Numbers are sorted by value: 510 comes before 520 although its row is the last, and trip 2
    // comes before trip 12, which a sort by text would turn round.
    EXPECT_EQ(d.numeros, "510, 520, viagem 2, viagem 12");
    // QBA1C23 stands on three rows but is named once, and the plates keep the order of the rows.
    EXPECT_EQ(d.placas, "QBA1C23, QBF5G67");
    // The date of the first row, not a range over all of them.
    EXPECT_EQ(d.data, "09/12/2026");
    EXPECT_EQ(d.transportadora, "Transportes Rápido Pantanal Ltda");
}

// Checks the report's geometry on the objects alone, without data or printing. The titles and the
// detail line must share the same left edges, or the figures would not stand under their headings.
TEST(RelatorioDeFretes, ColumnsStandWhereTheyAreGivenAndNeverTouch) {
    report::Report r;
    freight::MontaRelatorioFechamentoFrete(r);
    // The left edges of the 14 columns in millimetres. A column that is added or moved has to be
    // changed here as well as in both bands.
    const double lefts[] = {0, 20.6, 42.6, 57.9, 70.6, 84.9, 102.4, 135.2, 158.8, 178.1, 197.9, 215.7, 241.3, 264.1};
    // The column titles of the carrier's header, and the detail line.
    const report::Band* titulos = &r.Groups().front()->Header;
    // The cast gives both elements the same pointer type, which the braced list of the loop needs.
    for (const report::Band* band : {titulos, static_cast<const report::Band*>(&r.Detail)}) {
        std::vector<const report::Item*> colunas;
        // The header band also holds the carrier's data, so its column titles are picked by their
        // height of 18.8; the detail line consists of columns alone and is taken whole.
        for (const auto& item : band->Items)
            if (band == &r.Detail || item->Top == 18.8) colunas.push_back(item.get());
        // An ASSERT, because the loop below indexes `lefts` by the number of items found.
        ASSERT_EQ(colunas.size(), std::size(lefts));
        for (std::size_t i = 0; i < colunas.size(); ++i) {
            EXPECT_DOUBLE_EQ(colunas[i]->Left, lefts[i]) << i;
            // At least 2 mm between a column's box and the next one's.
            if (i + 1 < colunas.size()) {
                // For the first column this means a width of at most 18.6, since it starts at 0
                // and the next one at 20.6.
                EXPECT_LE(colunas[i]->Left + colunas[i]->Width + 2, lefts[i + 1]) << i;
            }
        }
    }
}

// A second load list is added for carrier 102 with another plate, to show that both end in one
// e-mail and one PDF, each plate with its own total.
TEST_F(ClosingEmail, TwoClosedRomaneiosOfACarrierGoInOneReportGroupedByPlate) {
    // With the clock at 17/12/2026 the load list is of 14/12/2026 and was closed on 15/12/2026.
    // That date comes back in the message, as that of the report's first row.
    server.Exec(
        "INSERT INTO VORLA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, CODIGO_VEICULO, PLACA_VEICULO, "
        "DATA_SAIDA, CODIGO_MODALIDADE_FRETE, SEQUENCIAL_TRANSPORTADORA, VALOR_FRETE, DATA_FECHAMENTO_FRETE) "
        "VALUES (590, 1, TRUNC(SYSDATE) - 3, 31, 'QBA1C23', TRUNC(SYSDATE) - 3, 0, 102, 900, TRUNC(SYSDATE) - 2)");
    // The header has to exist before Entry is called, because the entry is selected from it.
    server.Exec(
        "INSERT INTO VORLA_FRO.LANCAMENTO_DESPESA (SEQUENCIAL_CONTROLE, DATA_VIAGEM, SEQUENCIAL_ROMANEIO) "
        "VALUES (VORLA_FRO.SQ_LANCAMENTO_DESPESA.NEXTVAL, TRUNC(SYSDATE) - 3, 590)");
    Entry("SEQUENCIAL_ROMANEIO = 590", 5, 900);
    OpenList("102");
    Tick("R514");
    Tick("R590");
    dialogs.ExpectMessage(kConfirma, ui::mtConfirmation, ui::mrYes)
        .ExpectMessage(kSucesso, ui::mtInformation, ui::mrOk);
    Strings carriers;
    ASSERT_TRUE(SendFromList([&](TF_FechamentoFreteVendasEnviarEmail& f) {
        carriers = GridCarriers(f);
        f.Spd_EnviarEmail->Click();
    }));
    // One row for the carrier, although two of its load lists were ticked.
    EXPECT_EQ(carriers, Strings{"102"});
    EXPECT_EQ(Queued(), 1);
    const std::string text = testsupport::PdfToText(QueuedPdf(102));
    // Both plates begin with "QB", so this finds one line for each plate. QBA1C23 comes first by
    // plate, although its romaneio 590 has the higher number.
    const auto plates = LinesWith(text, "QB");
    ASSERT_EQ(plates.size(), 2u) << text;
    EXPECT_TRUE(Has(plates[0], "QBA1C23") && Has(plates[0], "590")) << plates[0];
    EXPECT_TRUE(Has(plates[1], "QBC2D34") && Has(plates[1], "514")) << plates[1];
    EXPECT_EQ(LinesWith(text, "TOTAL PLACA").size(), 2u) << text;
    EXPECT_TRUE(Has(text, "1.550,00")) << text;
    // Its e-mail names both plates, in the report's order, and both load lists by number.
    EXPECT_TRUE(Has(Cell("SELECT MENSAGEM FROM VORLA.NOTIFICACAO"),
                    "da viagem de 14/12/2026, placa QBA1C23, QBC2D34, romaneio 514, 590."))
        << Cell("SELECT MENSAGEM FROM VORLA.NOTIFICACAO");
}

// What is ticked and what is approved decide together. An unticked trip stays out even with an
// approved entry, and a ticked load list without approved entries gives its carrier no e-mail.
TEST_F(ClosingEmail, OnlyTickedClosedTripsAndApprovedEntriesAreReported) {
    // A second closed trip of carrier 101, left unticked.
    server.Exec(
        "INSERT INTO VORLA_VEN.VIAGEM_TRANSPORTADORA (ID_VIAGEM_TRANSPORTADORA, CODIGO_EMPRESA, DATA, "
        "SEQUENCIAL_TRANSPORTADORA, CODIGO_VEICULO, PLACA_VEICULO, VALOR_FRETE, DATA_FECHAMENTO_FRETE) "
        "VALUES (4, 1, TRUNC(SYSDATE) - 2, 101, 35, 'QBF5G67', 1234.5, TRUNC(SYSDATE))");
    server.Exec(
        "INSERT INTO VORLA_FRO.LANCAMENTO_DESPESA (SEQUENCIAL_CONTROLE, DATA_VIAGEM, ID_VIAGEM_TRANSPORTADORA) "
        "VALUES (VORLA_FRO.SQ_LANCAMENTO_DESPESA.NEXTVAL, TRUNC(SYSDATE) - 2, 4)");
    // The entry is approved, so when the trip is missing from the report, the missing tick is the
    // only reason for it.
    Entry("ID_VIAGEM_TRANSPORTADORA = 4", 5, 1234.5);
    // 521 of carrier 102, closed, has only a seen and a rejected entry (its
    // approved imported toll taken away).
    server.Exec(
        "UPDATE VORLA_VEN.ROMANEIO SET DATA_FECHAMENTO_FRETE = TRUNC(SYSDATE) - 5 WHERE SEQUENCIAL_ROMANEIO = 521");
    server.Exec(
        "DELETE FROM VORLA_FRO.ITEM_LANCAMENTO_DESPESA WHERE ORIGEM = 'A' AND SEQUENCIAL_TIPO_DESPESA = 25 "
        "AND SEQUENCIAL_CONTROLE IN (SELECT SEQUENCIAL_CONTROLE FROM VORLA_FRO.LANCAMENTO_DESPESA "
        "WHERE SEQUENCIAL_ROMANEIO = 521)");
    // Opened after the changes, so that the newly closed trip 4 and load list 521 are in the list.
    OpenList();
    Tick("R520");
    Tick("V2");
    Tick("R521");
    dialogs.ExpectMessage(kConfirma, ui::mtConfirmation, ui::mrYes)
        .ExpectMessage(kSucesso, ui::mtInformation, ui::mrOk);
    ASSERT_TRUE(SendFromList([&](TF_FechamentoFreteVendasEnviarEmail& f) {
        // Carrier 102 is still offered in the grid; that it has nothing to report shows just when
        // the send runs.
        EXPECT_EQ(GridCarriers(f), (Strings{"102", "101"}));
        f.Spd_EnviarEmail->Click();
    }));
    // Carrier 102 had nothing approved: no e-mail of its own.
    EXPECT_EQ(Queued(), 1);
    EXPECT_EQ(Cell("SELECT CHAVE FROM VORLA.NOTIFICACAO"), "101");
    const std::string text = testsupport::PdfToText(QueuedPdf(101));
    EXPECT_TRUE(Has(text, "980,00")) << text;    // the ticked trip
    EXPECT_FALSE(Has(text, "QBF5G67")) << text;  // the unticked one
    EXPECT_FALSE(Has(text, "1.234,50")) << text;

    // Only the carrier without approved entries: no file, no e-mail, and the
    // send did not succeed.
    OpenList("102");
    Tick("R521");
    dialogs.ExpectMessage(kConfirma, ui::mtConfirmation, ui::mrYes).ExpectMessage(kFalha, ui::mtError, ui::mrOk);
    ASSERT_TRUE(SendFromList([](TF_FechamentoFreteVendasEnviarEmail& f) { f.Spd_EnviarEmail->Click(); }));
    // Still the one e-mail of the first send: the second has added nothing.
    EXPECT_EQ(Queued(), 1);
    // The first send had put a file name under key 10, so the zero also shows that the second
    // started from an empty list of files.
    EXPECT_EQ(Count("FROM VORLA.CLAUSULA_IN WHERE CHAVE = 10"), 0);
}

// The limit is tested at its edge by calling the notification directly with files of 34768 and
// 34769 bytes. The file that is too large costs the e-mail its attachment, not its place in the
// queue.
TEST_F(ClosingEmail, AttachmentsUpToTheLimitAreAttachedLargerOnesAreLeftOutWithAWarning) {
    OpenList("101");
    list->b_SelecionarTodos->Click();
    dialogs.ExpectMessage(kConfirma, ui::mtConfirmation, ui::mrYes)
        .ExpectMessage(kSucesso, ui::mtInformation, ui::mrOk)
        .ExpectMessage(
            "ATENÇÃO: O Arquivo anexado deverá ter no máximo 34 Kb. O Arquivo da Transportadora "
            "101-Transportes Rápido Pantanal Ltda não será anexado.",
            ui::mtWarning, ui::mrOk);
    std::vector<bool> results;
    ASSERT_TRUE(SendFromList([&](TF_FechamentoFreteVendasEnviarEmail& f) {
        f.Spd_EnviarEmail->Click();
        // The carrier's notification again, with files of the limit and one byte more.
        f.Qr_TransportadoraSelecionadas->First();
        for (std::size_t size : {34768u, 34769u}) {
            const std::string path = (folders.base / ("ANEXO_" + std::to_string(size) + ".PDF")).string();
            // The content does not matter here, just the exact number of bytes.
            std::ofstream(path, std::ios::binary) << std::string(size, 'x');
            auto entidade = std::make_shared<frame::TEntidade>();
            entidade->idEntidade = 101.0;
            // The result tells whether the file was attached: true for the first size, false for
            // the second, although both are queued.
            results.push_back(f.NotificarTransportadora(entidade, path));
        }
    }));
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    // One e-mail from the send itself and two from the direct calls. The attachments number two:
    // the report and the file of 34768 bytes.
    EXPECT_EQ(Queued(), 3);  // the larger one is queued without its file
    EXPECT_EQ(Count("FROM VORLA.NOTIFICACAO_ANEXO"), 2);
    EXPECT_EQ(Cell("SELECT LENGTH(ANEXO) FROM VORLA.NOTIFICACAO_ANEXO WHERE NOME_ARQUIVO = 'ANEXO_34768.PDF'"),
              "34768");
    EXPECT_EQ(Count("FROM VORLA.NOTIFICACAO_ANEXO WHERE NOME_ARQUIVO = 'ANEXO_34769.PDF'"), 0);
}

// The temporary folder fills up as the report is written: no e-mail is
// queued with a broken report, and the send says so.
TEST_F(ClosingEmail, AFullTemporaryFolderQueuesNoBrokenReport) {
    OpenList("101");
    list->b_SelecionarTodos->Click();
    dialogs.ExpectMessage(kConfirma, ui::mtConfirmation, ui::mrYes)
        .ExpectMessage(
            "ATENÇÃO: Não foi possível anexar o arquivo no E-mail da Transportadora, desta forma o E-mail "
            "não será enviado. Por favor, informe o setor responsável.",
            ui::mtError, ui::mrOk);
    ASSERT_TRUE(SendFromList([&](TF_FechamentoFreteVendasEnviarEmail& f) {
        // Declared outside the hook, so the limit outlasts the hook and is in force while the
        // report is written. It ends with the callback, before the checks below.
        std::unique_ptr<testsupport::FileSizeLimit> fullDisk;
        const auto beforePrint = f.ppReportFechamentoFrete->BeforePrint;
        f.ppReportFechamentoFrete->BeforePrint = [&] {
            // The form's own preparation runs before the limit is set, so it is the writing of the
            // report that fails and nothing ahead of it.
            beforePrint();
            fullDisk = std::make_unique<testsupport::FileSizeLimit>(4096);
        };
        f.Spd_EnviarEmail->Click();
    }));
    // Neither an e-mail without its report nor one with the first 4096 bytes of it may be queued,
    // and the send's folder has to go even after the failure.
    EXPECT_EQ(Queued(), 0);
    EXPECT_EQ(Count("FROM VORLA.NOTIFICACAO_ANEXO"), 0);
    EXPECT_TRUE(folders.LeftInTmp().empty());
}

// ---------------------------------------------------------------- addresses

TEST_F(ClosingEmail, RecipientAddressesAreCheckedPieceByPiece) {
    // Carrier 103 has no address of its own: the one typed in the grid (and
    // not stored) is where its e-mail goes.
    struct Case {
        const char* typed;
        const char* refused;  // the piece refused, or null when queued
    };
    const Case cases[] = {
        {"a@x.com;b@y.com", nullptr},
        {"a@x.com; b@y.com", " b@y.com"},
        {"a@x.com;", nullptr},
    };
    // The queue is kept from case to case, so the expected count runs along: 1, still 1 after the
    // refusal, then 2.
    long long queued = 0;
    for (const Case& c : cases) {
        OpenList("103");
        list->b_SelecionarTodos->Click();
        dialogs
            .ExpectMessage(std::string("Deseja autalizar o E-mail \"") + c.typed + "\" no Cadastro de Entidade?",
                           ui::mtInformation, ui::mrNo, ui::mbYesNo)
            .ExpectMessage(kConfirma, ui::mtConfirmation, ui::mrYes);
        // A refused piece brings two messages, first the warning that names it and then the
        // general failure of the send.
        if (c.refused)
            dialogs.ExpectMessage(std::string("Atenção! O E-mail \"") + c.refused +
                                      "\" para o envio do Fechamento de Frete de Vendas é inválido.",
                                  ui::mtWarning, ui::mrOk);
        dialogs.ExpectMessage(c.refused ? kFalha : kSucesso, c.refused ? ui::mtError : ui::mtInformation, ui::mrOk);
        ASSERT_TRUE(SendFromList([&](TF_FechamentoFreteVendasEnviarEmail& f) {
            TypeEmail(f, 103, c.typed);
            f.Spd_EnviarEmail->Click();
        })) << c.typed;
        if (!c.refused) ++queued;
        EXPECT_EQ(Queued(), queued) << c.typed;
        if (!c.refused) {
            // The newest row is the one of this case. The recipient is stored as typed, semicolons
            // included, and not split into several e-mails.
            EXPECT_EQ(Cell("SELECT DESTINATARIO FROM VORLA.NOTIFICACAO WHERE ID_NOTIFICACAO = "
                           "(SELECT MAX(ID_NOTIFICACAO) FROM VORLA.NOTIFICACAO)"),
                      c.typed);
        }
        // The question was answered with No, so the address was used for this send without being
        // stored for the carrier.
        EXPECT_EQ(Count("FROM VORLA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = 103"), 0) << c.typed;
    }
}

TEST_F(ClosingEmail, ACorrectedAddressIsStoredOnlyWhenConfirmedAndValid) {
    // Gives carrier 101 a second 'LO' address, so the first case can show that both rows are
    // overwritten: it expects the new address twice.
    server.Exec(
        "INSERT INTO VORLA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) "
        "VALUES (VORLA_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, 101, 'LO', 'diretoria@rapidopantanal.com.br')");
    struct Case {
        const char* what;
        int carrier;
        const char* typed;
        int answer;         // to the question; 0: no question
        const char* error;  // told after Yes
        Strings stored;     // the carrier entity's 'LO' addresses afterwards
    };
    // The cases run one after another on the same open form, so their order counts. After
    // "outro@..." stands in the grid, typing the original address asks nothing: the comparison is
    // with the address as it was read, not with the text now in the cell.
    const Case cases[] = {
        {"yes replaces every address",
         101,
         "novo@rapidopantanal.com.br",
         ui::mrYes,
         nullptr,
         {"novo@rapidopantanal.com.br", "novo@rapidopantanal.com.br"}},
        {"yes adds one to an entity without",
         103,
         "fretes@araguaia.com.br",
         ui::mrYes,
         nullptr,
         {"fretes@araguaia.com.br"}},
        {"an invalid one is refused",
         102,
         "financeiro translog",
         ui::mrYes,
         "Atenção! Este E-mail \"financeiro translog\" é inválido.",
         {"financeiro@translogcerrado.com.br"}},
        {"no keeps it in the grid only",
         102,
         "outro@translogcerrado.com.br",
         ui::mrNo,
         nullptr,
         {"financeiro@translogcerrado.com.br"}},
        {"the address as read asks nothing",
         102,
         "financeiro@translogcerrado.com.br",
         0,
         nullptr,
         {"financeiro@translogcerrado.com.br"}},
        {"a blank one asks nothing", 102, "   ", 0, nullptr, {"financeiro@translogcerrado.com.br"}},
    };
    OpenList();
    list->b_SelecionarTodos->Click();
    ASSERT_TRUE(SendFromList([&](TF_FechamentoFreteVendasEnviarEmail& f) {
        for (const Case& c : cases) {
            // Adds the case's name to any failure inside the loop, including those from the
            // helpers.
            SCOPED_TRACE(c.what);
            if (c.answer)
                dialogs.ExpectMessage(
                    std::string("Deseja autalizar o E-mail \"") + c.typed + "\" no Cadastro de Entidade?",
                    ui::mtInformation, c.answer, ui::mbYesNo);
            if (c.error) dialogs.ExpectMessage(c.error, ui::mtError, ui::mrOk);
            TypeEmail(f, c.carrier, c.typed);
            // All the scripted messages must have been shown by now, which ties the question and
            // the error to this address and not to a later one.
            EXPECT_TRUE(dialogs.Done());
            Strings stored;
            // Read within the loop, as later cases change or rely on the same carrier's rows. The
            // order by id makes the list comparable.
            auto cmd = server.Session().Prepare(
                "SELECT EMAIL FROM VORLA_VEN.ENTIDADE_EMAIL WHERE TIPO_MAIL = 'LO' AND ID_ENTIDADE = " +
                std::to_string(c.carrier) + " ORDER BY ID_ENTIDADE_EMAIL");
            cmd->Execute();
            while (cmd->Fetch()) {
                db::SqlValue v;
                cmd->ReadColumn(0, v);
                stored.push_back(ValueText(v));
            }
            EXPECT_EQ(stored, c.stored);
            // The grid shows what was typed in any case.
            EXPECT_EQ(f.Qr_Transportadora->FieldByName("EMAIL").ValueAt(GridRow(f, c.carrier)).AsString(), c.typed);
        }
    }));
    // The question has a caption of its own.
    EXPECT_EQ(dialogs.Shown().front(),
              "information [.:: Confirmação ::.]: Deseja autalizar o E-mail \"novo@rapidopantanal.com.br\" no "
              "Cadastro de Entidade?");
}

// ---------------------------------------------------------------- how a send ends

TEST_F(ClosingEmail, AnsweringNoWritesNoRowAndNoFile) {
    // The question comes before any work, so No must leave the queue, the list of files, the
    // temporary folder and the working folder all untouched.
    OpenList("101");
    list->b_SelecionarTodos->Click();
    dialogs.ExpectMessage(kConfirma, ui::mtConfirmation, ui::mrNo);
    ASSERT_TRUE(SendFromList([](TF_FechamentoFreteVendasEnviarEmail& f) { f.Spd_EnviarEmail->Click(); }));
    EXPECT_EQ(Queued(), 0);
    EXPECT_EQ(Count("FROM VORLA.CLAUSULA_IN WHERE CHAVE = 10"), 0);
    EXPECT_TRUE(folders.LeftInTmp().empty());
    // No report may be written to the working folder either, not even for a moment that leaves an
    // empty file behind.
    EXPECT_TRUE(fs::is_empty(folders.base / "work"));
}

TEST_F(ClosingEmail, AUsersFileOfTheReportsNameInTheWorkingFolderSurvives) {
    {
        // The block closes the stream, so the text is on disk before the send starts.
        std::ofstream mine(folders.base / "work" / "FECHAMENTO_FRETE_101.PDF");
        mine << "minha planilha";
    }
    OpenList("101");
    list->b_SelecionarTodos->Click();
    dialogs.ExpectMessage(kConfirma, ui::mtConfirmation, ui::mrYes)
        .ExpectMessage(kSucesso, ui::mtInformation, ui::mrOk);
    ASSERT_TRUE(SendFromList([](TF_FechamentoFreteVendasEnviarEmail& f) { f.Spd_EnviarEmail->Click(); }));
    // The file has the very name the report is given, so a send that wrote or cleaned up in the
    // working folder would have changed or deleted it.
    std::ifstream mine(folders.base / "work" / "FECHAMENTO_FRETE_101.PDF");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(mine), {}), "minha planilha");
    // A PDF begins with these four characters, so the attachment is the report and not the user's
    // text file of the same name.
    EXPECT_EQ(Cell("SELECT SUBSTR(ANEXO, 1, 4) FROM VORLA.NOTIFICACAO_ANEXO"), "%PDF");
    EXPECT_TRUE(folders.LeftInTmp().empty());
}

TEST_F(ClosingEmail, OneFailingCarrierMakesTheSendAFailureWhateverCameAfterIt) {
    // Carrier 102 comes first by name and its address is refused; 101 after it is queued.
    server.Exec(
        "UPDATE VORLA_VEN.ENTIDADE_EMAIL SET EMAIL = 'financeiro@@translogcerrado.com.br' WHERE ID_ENTIDADE = 102");
    // R514 belongs to carrier 102 and R520 to carrier 101, so the send meets the bad address
    // first.
    OpenList();
    Tick("R514");
    Tick("R520");
    dialogs.ExpectMessage(kConfirma, ui::mtConfirmation, ui::mrYes)
        .ExpectMessage(
            "Atenção! O E-mail \"financeiro@@translogcerrado.com.br\" para o envio do Fechamento de Frete "
            "de Vendas é inválido.",
            ui::mtWarning, ui::mrOk)
        .ExpectMessage(kFalha, ui::mtError, ui::mrOk);
    ASSERT_TRUE(SendFromList([](TF_FechamentoFreteVendasEnviarEmail& f) { f.Spd_EnviarEmail->Click(); }));
    // The failure of 102 did not stop the loop over the carriers: 101 was queued, and the last
    // message still reports the send as failed.
    EXPECT_EQ(Queued(), 1);
    EXPECT_EQ(Cell("SELECT CHAVE FROM VORLA.NOTIFICACAO"), "101");
}

TEST_F(ClosingEmail, TheSenderIsTheProcessDefaultElseTheUsersOwnAddressOrTheOneChosen) {
    struct Case {
        const char* what;
        bool processDefault;
        int chosen;  // the row the user picks in the sender box; -1: none
        const char* sender;
    };
    // The last case clears the process's default and nothing puts it back, so a case that needs
    // the default has to stand before it.
    const Case cases[] = {
        {"the process's default comes first", true, -1, "logistica@vorla.com.br"},
        {"the user's own address chosen", true, 1, "logistica.ana@vorla.com.br"},
        {"without a default, the user's own", false, -1, "logistica.ana@vorla.com.br"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.processDefault) server.Exec("UPDATE VORLA.PROCESSO_NOTIFICACAO SET REMETENTE_DEFAULT = NULL");
        OpenList("101");
        list->b_SelecionarTodos->Click();
        dialogs.ExpectMessage(kConfirma, ui::mtConfirmation, ui::mrYes)
            .ExpectMessage(kSucesso, ui::mtInformation, ui::mrOk);
        ASSERT_TRUE(SendFromList([&](TF_FechamentoFreteVendasEnviarEmail& f) {
            if (c.chosen >= 0) {
                f.cmbRemetente->setCurrentIndex(c.chosen);
                // Qt emits activated for a choice made by the user and not for setCurrentIndex, so
                // the signal is sent by hand to reach the form's handler.
                emit f.cmbRemetente->activated(c.chosen);
            }
            EXPECT_EQ(f.cmbRemetente->Text(), c.sender);
            f.Spd_EnviarEmail->Click();
        }));
        // The queue grows with each case, so the newest row is read, and its sender must be the
        // one the box showed.
        EXPECT_EQ(Cell("SELECT REMETENTE FROM VORLA.NOTIFICACAO WHERE ID_NOTIFICACAO = "
                       "(SELECT MAX(ID_NOTIFICACAO) FROM VORLA.NOTIFICACAO)"),
                  c.sender);
    }
}

}  // namespace
