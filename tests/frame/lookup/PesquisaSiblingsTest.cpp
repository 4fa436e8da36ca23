// Where the other lookup dialogs differ from the freight screens' one, and
// the module-wide instances.
#include <QTest>

#include "LookupFixture.h"
#include "frame/Biblioteca.h"
#include "frame/DataModuleLibrary.h"
#include "frame/lookup/PesquisaGlobal.h"
#include "frame/lookup/PesquisaGlobal2.h"
#include "frame/lookup/PesquisaGlobal5.h"
#include "frame/lookup/PesquisaGlobalXE.h"
#include "frame/lookup/PesquisasGlobais.h"
#include "platform/rtl/Exceptions.h"
#include "support/ScriptedServices.h"

namespace {

using namespace frame;
using lookuptest::Column;
using lookuptest::LookupTest;
using lookuptest::WhileModal;

// Selecting rowid first makes it position 1, CODIGO 2 and NOME 3. The first number given to Open
// counts that way in the tests below: 3 returns the name and 2 returns the code, whether or not
// the dialog shows ROWID.
const char* kRowidSql = "select rowid, codigo, nome from CLIENTE_TESTE order by codigo";

// Keeps the display order, so comparing with the result checks the sequence of entries as well as
// their presence.
std::vector<std::string> Items(const ComboBox* box) {
    std::vector<std::string> out;
    for (int i = 0; i < box->count(); ++i) out.push_back(ui::S(box->itemText(i)));
    return out;
}

// Return is pressed twice on purpose: in the search box it runs the search and leaves the dialog
// open even with a single match, and in the grid it takes the current row and ends Open.
TEST_F(LookupTest, Global2ListsRowIdKeepsTheDialogOpenOnOneRowAndPutsContendoFirst) {
    TF_PesquisaGlobal2 dlg;
    testsupport::ScriptedDialogs dialogs;
    EXPECT_EQ(Items(dlg.ComboBox2),
              (std::vector<std::string>{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
    EXPECT_EQ(dlg.size(), QSize(705, 440));
    EXPECT_TRUE(dlg.KeyPreview);

    std::vector<std::string> columns, found;
    bool rowidShown = false, enabledEmpty = false, stillOpen = false, boxFocused = false;
    // The first callback drives the dialog while the second is inside Open, whose return value
    // ends up in r. State that exists only while the dialog is showing is copied into locals there
    // and compared after it has closed.
    const rtl::Variant r = WhileModal<rtl::Variant>(
        dlg,
        [&] {
            boxFocused = dlg.Word_Search->hasFocus();
            columns = Items(dlg.ComboBox1);
            rowidShown = dlg.DBGrid1->ColumnByName("ROWID")->Visible;
            dlg.Word_Search->SetText("");
            enabledEmpty = dlg.B_Pesquisa->Enabled();
            // Typed in lower case to match "Casa D'Ávila": the column is wrapped in UPPER, so the
            // row is found only if the typed value is raised to upper case too, accent included.
            dlg.Word_Search->SetText("ávila");
            QTest::keyClick(dlg.Word_Search, Qt::Key_Return);
            found = Column(*dlg.Query, "CODIGO");
            // Has to be sampled before the Return in the grid, because that key closes the dialog
            // and sets its result.
            stillOpen = dlg.isVisible() && dlg.ModalResult() == ui::mrNone;
            dlg.DBGrid1->setFocus();
            QTest::keyClick(dlg.DBGrid1, Qt::Key_Return);
        },
        [&] { return dlg.Open(kRowidSql, 3, 3, 1, pgWordSearch); });
    EXPECT_TRUE(boxFocused);
    EXPECT_EQ(columns, (std::vector<std::string>{"ROWID", "CODIGO", "NOME"}));
    EXPECT_TRUE(rowidShown);
    EXPECT_TRUE(enabledEmpty);
    EXPECT_EQ(found, std::vector<std::string>{"2"});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(r.AsString(), "Casa D'Ávila");
    // Index 4 is the line after the WHERE marker: 0 opens the outer select, 1 is the caller's
    // statement, 2 closes the parenthesis and 3 is the marker.
    EXPECT_EQ(dlg.Linhas().Lines()[4], "WHERE UPPER(\"NOME\") LIKE :PESQUISA");
}

TEST_F(LookupTest, GlobalXEReadsThroughAConnectionTheModuleDoesNotHave) {
    TF_PesquisaGlobalXE dlg;
    // No database with the dialog's connection name exists yet, so Open fails with a database
    // error before the window is shown. This check must therefore stay above the declaration of
    // `other`.
    EXPECT_THROW(dlg.Open("select codigo from CLIENTE_TESTE", 1, 1, 1, pgWordSearch, ""), rtl::EDatabaseError);
    EXPECT_FALSE(dlg.isVisible());

    // Given such a connection it works as the freight screens' dialog.
    db::Database other(TF_PesquisaGlobalXE::NomeConexao);
    // Sharing the fixture server's handle lets the dialog's own connection name reach the same
    // CLIENTE_TESTE rows. The object has to exist while Open runs.
    other.Attach(server.Handle());
    std::vector<std::string> columns;
    bool rowidHidden = false;
    const rtl::Variant r = WhileModal<rtl::Variant>(
        dlg,
        [&] {
            columns = Items(dlg.ComboBox1);
            // ROWID is still a column of the grid, merely invisible, and it is left out of the
            // column box as well. Positions passed to Open go on counting it, which is why 2 gives
            // CODIGO.
            rowidHidden = !dlg.DBGrid1->ColumnByName("ROWID")->Visible;
            dlg.Word_Search->SetText("sul");
            // This click both searches and ends the dialog, since "sul" matches a single row; the
            // callback needs no step to choose it.
            dlg.B_Localiza->Click();
        },
        [&] { return dlg.Open(kRowidSql, 2, 3, 2, pgWordSearch, "CODIGO"); });
    EXPECT_EQ(columns, (std::vector<std::string>{"CODIGO", "NOME"}));
    EXPECT_TRUE(rowidHidden);
    EXPECT_EQ(r.AsInteger(), 4);  // one row found: chosen at once
}

class PesquisaGlobalTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        // Here the caller writes the whole condition. The dialog supplies just the value of
        // :WordSearch, so the statement must contain that parameter and raise the column to upper
        // case to match the upper-case pattern.
        dlg.Query->SQL.Text("select codigo, nome from CLIENTE_TESTE where upper(nome) like :WordSearch");
        // Counted from 1, so 2 makes Open return nome; GetResults uses the same numbering.
        dlg.ResultField = 2;
        dlg.WordSearch = true;
    }
    TF_PesquisaGlobal dlg;
    testsupport::ScriptedDialogs dialogs;
};

TEST_F(PesquisaGlobalTest, SearchModesBindTheWordSearchParameter) {
    struct Case {
        ui::RadioButton* mode;
        const char* typed;
        const char* bound;
        std::vector<std::string> found;
    };
    // The typed text is trimmed and raised to upper case, then the mode decides where the wildcard
    // goes. For example " frigor " becomes "%FRIGOR%" when searching the content, while "mercado"
    // as a beginning becomes "MERCADO%".
    const Case cases[] = {
        {dlg.RB_Conteudo, " frigor ", "%FRIGOR%", {"3", "4"}},
        {dlg.RB_Iniciado, "mercado", "MERCADO%", {"5", "6"}},
        {dlg.RB_Finalizado, "d'ávila", "%D'ÁVILA", {"2"}},
    };
    std::vector<std::string> all;
    bool panel = false, menu = false;
    WhileModal<rtl::Variant>(
        dlg,
        [&] {
            all = Column(*dlg.Query, "CODIGO");
            panel = dlg.Panel1->isVisible();
            menu = dlg.Pesquisar1->Enabled();
            // The three searches share one opening, so each must replace the value bound by the
            // one before. Checking the parameter as well as the rows tells a wrong pattern from
            // wrong data.
            for (const auto& c : cases) {
                c.mode->SetChecked(true);
                dlg.Word_Search->SetText(c.typed);
                dlg.B_Pesquisa->Click();
                EXPECT_EQ(dlg.Query->ParamByName("WordSearch").AsString(), c.bound);
                EXPECT_EQ(Column(*dlg.Query, "CODIGO"), c.found) << c.typed;
            }
        },
        [&] { return dlg.Open(); });
    EXPECT_EQ(all.size(), 6u);  // shown with an empty search: every row
    EXPECT_TRUE(panel);
    EXPECT_TRUE(menu);

    // Without word search the panel is hidden and F3 does nothing.
    dlg.WordSearch = false;
    // The replacement has no :WordSearch, so it can be listed without a search value.
    dlg.Query->SQL.Text("select codigo, nome from CLIENTE_TESTE");
    WhileModal<rtl::Variant>(
        dlg,
        [&] {
            panel = dlg.Panel1->isVisible();
            menu = dlg.Pesquisar1->Enabled();
        },
        [&] { return dlg.Open(); });
    EXPECT_FALSE(panel);
    EXPECT_FALSE(menu);
}

TEST_F(PesquisaGlobalTest, ChosenRowGivesEveryColumnAndCancelGivesNull) {
    const rtl::Variant r = WhileModal<rtl::Variant>(
        dlg,
        [&] {
            // Moving off the first row makes the test tell the current row from a default one: the
            // last row has code 6.
            dlg.Query->Last();
            dlg.DBGrid1->OnDblClick();
        },
        [&] { return dlg.Open(); });
    EXPECT_EQ(r.AsString(), "Mercado_Central");
    EXPECT_EQ(dlg.GetResults(1).AsInteger(), 6);
    EXPECT_EQ(dlg.GetResults(2).AsString(), "Mercado_Central");
    // The statement selects two columns; a position beyond them raises an error instead of giving
    // null, so null keeps its meaning of no row chosen.
    EXPECT_THROW(dlg.GetResults(3), rtl::EDatabaseError);

    // The driver does nothing, so the dialog ends without a choice.
    EXPECT_TRUE(WhileModal<rtl::Variant>(
                    dlg, [] {}, [&] { return dlg.Open(); })
                    .IsNull());
    // The earlier opening left 6 here. Null shows that a cancelled opening also discards the row
    // kept from the previous one.
    EXPECT_TRUE(dlg.GetResults(1).IsNull());
}

TEST_F(PesquisaGlobalTest, TitleClicksToggleTheDirection) {
    std::vector<std::string> texts;
    std::vector<std::vector<std::string>> orders;
    WhileModal<rtl::Variant>(
        dlg,
        [&] {
            dlg.Word_Search->SetText("mercado");
            dlg.B_Pesquisa->Click();
            // Three clicks on the same column are the fewest that show the direction going to ASC,
            // then DESC, then back.
            for (int i = 0; i < 3; ++i) {
                dlg.DBGrid1TitleClick(*dlg.DBGrid1->ColumnByName("CODIGO"));
                texts.push_back(dlg.Query->SQL.Text());
                orders.push_back(Column(*dlg.Query, "CODIGO"));
            }
        },
        [&] { return dlg.Open(); });
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0],
              "select codigo, nome from CLIENTE_TESTE  where upper(nome) like :WordSearch order by \"CODIGO\" ASC /* "
              "ORDER ASC */\r\n");
    // Only the order part is compared from the second click on, because each rewrite can leave
    // another blank before it.
    EXPECT_NE(texts[1].find("order by \"CODIGO\" DESC /* ORDER DESC */"), std::string::npos);
    EXPECT_NE(texts[2].find("order by \"CODIGO\" ASC /* ORDER ASC */"), std::string::npos);
    // The search value stays bound through the sorts.
    EXPECT_EQ(orders, (std::vector<std::vector<std::string>>{{"5", "6"}, {"6", "5"}, {"5", "6"}}));
}

TEST_F(PesquisaGlobalTest, AStatementTheServerRefusesAfterASortIsPutBack) {
    // The one "order by" sits inside the subquery, ahead of the outer condition. Sorting this text
    // by a title gives a statement that the server refuses.
    const std::string sql =
        "select * from (select codigo, nome from CLIENTE_TESTE order by nome) where upper(nome) like :WordSearch";
    dlg.Query->SQL.Text(sql);
    // Queued before the dialog opens; Done at the end confirms that the message was really shown.
    dialogs.ExpectMessage("Erro no filtro!", ui::mtError, ui::mrOk);
    std::string after;
    std::size_t rows = 0;
    WhileModal<rtl::Variant>(
        dlg,
        [&] {
            ui::Guard([&] { dlg.DBGrid1->OnTitleClick(*dlg.DBGrid1->ColumnByName("CODIGO")); });
            after = dlg.Query->SQL.Text();
            rows = Column(*dlg.Query, "CODIGO").size();
        },
        [&] { return dlg.Open(); });
    // Reading the text back from the line list adds the final line break, hence the suffix.
    EXPECT_EQ(after, sql + "\r\n");
    // All six rows are back, so the restored statement was opened again and not just written back.
    EXPECT_EQ(rows, 6u);
    EXPECT_TRUE(dialogs.Done());
}

TEST(PesquisasGlobais, CreatedInOrderAndFreedWithTheirGlobalsClearedFirst) {
    CriaPesquisasGlobais();
    ASSERT_NE(F_PesquisaGlobal, nullptr);
    ASSERT_NE(F_PesquisaGlobal2, nullptr);
    ASSERT_NE(F_PesquisaGlobal5, nullptr);
    ASSERT_NE(F_PesquisaGlobalXE, nullptr);
    TF_PesquisaGlobal5* five = F_PesquisaGlobal5;
    CriaPesquisasGlobais();  // an existing instance is kept
    EXPECT_EQ(F_PesquisaGlobal5, five);

    // What each instance sees of the globals while it is freed.
    std::vector<std::string> seen;
    auto record = [&](const char* who) {
        // The digits stand for the globals in creation order, 1 meaning still set. "G2:0011" thus
        // says that while the second form is destroyed, its own pointer and the first one are
        // already null.
        seen.push_back(std::string(who) + ":" + (F_PesquisaGlobal ? "1" : "0") + (F_PesquisaGlobal2 ? "1" : "0") +
                       (F_PesquisaGlobal5 ? "1" : "0") + (F_PesquisaGlobalXE ? "1" : "0"));
    };
    // Qt emits destroyed from the object's destructor, so the handler sees the globals as they are
    // in the middle of the deletion. The lambdas capture locals by reference, so the forms must be
    // freed before this test returns.
    QObject::connect(F_PesquisaGlobal, &QObject::destroyed, [&] { record("G"); });
    QObject::connect(F_PesquisaGlobal2, &QObject::destroyed, [&] { record("G2"); });
    QObject::connect(F_PesquisaGlobal5, &QObject::destroyed, [&] { record("G5"); });
    QObject::connect(F_PesquisaGlobalXE, &QObject::destroyed, [&] { record("XE"); });
    LiberaPesquisasGlobais();
    EXPECT_EQ(seen, (std::vector<std::string>{"G:0111", "G2:0011", "G5:0001", "XE:0000"}));
    ui::App().FreeForms();  // nothing left for the application to free twice
}

TEST(PesquisasGlobais, TheModuleStartUpCreatesThemBeforeTheDataModuleAndLibExitFreesThem) {
    frame::InicializaBiblioteca();
    EXPECT_NE(F_PesquisaGlobal, nullptr);
    EXPECT_NE(F_PesquisaGlobalXE, nullptr);
    EXPECT_NE(DataModule_Library, nullptr);
    frame::FinalizaBiblioteca();
    // Creation keeps an existing instance, so a pointer left set after the release would stop a
    // later start-up from making a new form.
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_PesquisaGlobalXE, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
}

}  // namespace
