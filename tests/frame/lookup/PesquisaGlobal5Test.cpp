// The freight screens' lookup dialog, driven through its controls on a
// server database.
#include <QTest>

#include "LookupFixture.h"
#include "frame/lookup/PesquisaGlobal5.h"
#include "platform/rtl/Exceptions.h"
#include "support/ScriptedServices.h"

namespace {

using namespace frame;
using lookuptest::Column;
using lookuptest::LookupTest;
using lookuptest::WhileModal;

// Has no ORDER BY of its own, so the sort order seen in a test comes from the dialog. The tests
// expect it as one unchanged line inside the outer SELECT.
const char* kSql = "select codigo, nome from CLIENTE_TESTE";

class PesquisaGlobal5Test : public LookupTest {
protected:
    // Opens the dialog modally, runs inside while it is shown and gives back what Open returned,
    // which is null if WhileModal had to cancel it. result and field are column numbers counted
    // from 1, for the value returned and the column preselected for searching; op preselects the
    // operator, and 0 leaves none chosen.
    rtl::Variant OpenWith(const std::function<void()>& inside, int result = 2, int field = 1, int op = 1,
                          pgStyle style = pgWordSearch, const std::string& order = "", const std::string& sql = kSql) {
        return WhileModal<rtl::Variant>(dlg, inside, [&] { return dlg.Open(sql, result, field, op, style, order); });
    }
    // Sets the controls as a user would and then presses the search button. The text must be set
    // before the click because the button is enabled only while the box holds text. If exactly one
    // row matches, this also makes the dialog choose it and close.
    void Search(const std::string& column, const std::string& op, ui::RadioButton* mode, const std::string& typed) {
        dlg.ComboBox1->setCurrentText(ui::Q(column));
        dlg.ComboBox2->setCurrentText(ui::Q(op));
        mode->SetChecked(true);
        dlg.Word_Search->SetText(typed);
        dlg.B_Localiza->Click();
    }

    // One dialog serves the whole test, so several OpenWith calls in a test share its state; the
    // cancel test depends on that.
    TF_PesquisaGlobal5 dlg;
    testsupport::ScriptedDialogs dialogs;
};

// Follows the statement's lines through four stages. The two marker comments divide it into
// sections, so a search replaces only the lines under the WHERE marker and a sort only those under
// the ORDER BY marker.
TEST_F(PesquisaGlobal5Test, StatementAfterOpenSearchAndSort) {
    std::vector<std::string> afterOpen, afterSearch, afterSort, afterSecondSearch;
    OpenWith(
        [&] {
            afterOpen = dlg.Linhas().Lines();
            // "mercado" matches rows 5 and 6. With two hits the dialog stays open, which the sort
            // and the second search need.
            Search("NOME", "Contendo", dlg.RadioMaiuscula, "mercado");
            afterSearch = dlg.Linhas().Lines();
            // Sorting by a title click must keep the running search, so the same two rows are
            // still there afterwards.
            dlg.DBGrid1TitleClick(*dlg.DBGrid1->ColumnByName("CODIGO"));
            afterSort = dlg.Linhas().Lines();
            EXPECT_EQ(Column(*dlg.Query, "CODIGO"), (std::vector<std::string>{"5", "6"}));
            Search("CODIGO", ">", dlg.RadioIdentico, "5");
            afterSecondSearch = dlg.Linhas().Lines();
        },
        2, 1, 1, pgWordSearch, "NOME");
    EXPECT_EQ(afterOpen, (std::vector<std::string>{"SELECT * FROM (", kSql, ")", "/* Clausula WHERE */",
                                                   "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    EXPECT_EQ(afterSearch, (std::vector<std::string>{"SELECT * FROM (", kSql, ")", "/* Clausula WHERE */",
                                                     "WHERE UPPER(\"NOME\") LIKE :PESQUISA", "/* Clausula ORDER BY */",
                                                     "ORDER BY \"NOME\""}));
    EXPECT_EQ(afterSort, (std::vector<std::string>{"SELECT * FROM (", kSql, ")", "/* Clausula WHERE */",
                                                   "WHERE UPPER(\"NOME\") LIKE :PESQUISA", "/* Clausula ORDER BY */",
                                                   "ORDER BY \"CODIGO\""}));
    // The new condition replaces the old one instead of being added to it, and the order chosen by
    // the title click survives.
    EXPECT_EQ(afterSecondSearch, (std::vector<std::string>{"SELECT * FROM (", kSql, ")", "/* Clausula WHERE */",
                                                           "WHERE \"CODIGO\" > :PESQUISA", "/* Clausula ORDER BY */",
                                                           "ORDER BY \"CODIGO\""}));
    // The query is closed once Open returns, which is why rows have to be read inside the
    // callback.
    EXPECT_FALSE(dlg.Query->Active());
}

// One search and what it must produce: the condition line, the value bound to the parameter and
// the codes of the rows found.
struct SearchCase {
    const char* column;
    const char* op;
    int mode;  // 0 upper, 1 lower, 2 identical
    const char* typed;
    const char* condition;
    const char* bound;
    std::vector<std::string> found;  // CODIGO of the rows found
};

// The bound value is the typed text, trimmed, changed to the chosen case and given wildcards by
// the operator. For example "  SUL " with Finalizado in lower case becomes "%sul" and finds row 4.
// In identical mode "Frig" finds row 3 but not row 4, whose name starts with a small letter. In
// "MERCADO_%" the underscore matches the space of "Mercado 50%" as well as a real underscore,
// hence rows 5 and 6.
const SearchCase kSearches[] = {
    {"NOME", "Iniciado", 0, "frig", "WHERE UPPER(\"NOME\") LIKE :PESQUISA", "FRIG%", {"3", "4"}},
    {"NOME", "Finalizado", 1, "  SUL ", "WHERE LOWER(\"NOME\") LIKE :PESQUISA", "%sul", {"4"}},
    {"NOME", "Contendo", 2, "Frig", "WHERE \"NOME\" LIKE :PESQUISA", "%Frig%", {"3"}},
    {"NOME", "Contendo", 0, "são joão", "WHERE UPPER(\"NOME\") LIKE :PESQUISA", "%SÃO JOÃO%", {"1"}},
    {"NOME", "Contendo", 0, "d'ávila", "WHERE UPPER(\"NOME\") LIKE :PESQUISA", "%D'ÁVILA%", {"2"}},
    {"NOME", "=", 2, " Casa D'Ávila ", "WHERE \"NOME\" = :PESQUISA", "Casa D'Ávila", {"2"}},
    {"CODIGO", "<", 2, "3", "WHERE \"CODIGO\" < :PESQUISA", "3", {"1", "2"}},
    {"CODIGO", "<=", 2, "3", "WHERE \"CODIGO\" <= :PESQUISA", "3", {"1", "2", "3"}},
    {"CODIGO", ">", 2, "4", "WHERE \"CODIGO\" > :PESQUISA", "4", {"5", "6"}},
    {"CODIGO", ">=", 2, "5", "WHERE \"CODIGO\" >= :PESQUISA", "5", {"5", "6"}},
    {"NOME", "<>", 2, "Mercado 50%", "WHERE \"NOME\" <> :PESQUISA", "Mercado 50%", {"1", "2", "3", "4", "6"}},
    // Percent signs and underscores typed keep their wildcard meaning.
    {"NOME", "Iniciado", 0, "mercado_", "WHERE UPPER(\"NOME\") LIKE :PESQUISA", "MERCADO_%", {"5", "6"}},
    // A typed quote is a value, never text of the statement.
    {"NOME", "=", 2, "x' OR '1'='1", "WHERE \"NOME\" = :PESQUISA", "x' OR '1'='1", {}},
};

TEST_F(PesquisaGlobal5Test, EachOperatorAndCaseModeBindsTheTypedValue) {
    for (const auto& c : kSearches) {
        std::vector<std::string> lines, found;
        std::string bound;
        const rtl::Variant result = OpenWith([&] {
            // The order must match the numbers of SearchCase::mode, which index this array.
            ui::RadioButton* modes[] = {dlg.RadioMaiuscula, dlg.RadioMinuscula, dlg.RadioIdentico};
            Search(c.column, c.op, modes[c.mode], c.typed);
            lines = dlg.Linhas().Lines();
            bound = dlg.Query->ParamByName("PESQUISA").AsString();
            // Even when a single hit has already chosen the row, the query is still open here, so
            // the rows can be listed before the dialog returns.
            found = Column(*dlg.Query, "CODIGO");
        });
        SCOPED_TRACE(std::string(c.op) + " " + c.typed);
        // No order was given, so there are six lines: three for the wrapped statement, the WHERE
        // marker, the condition and the ORDER BY marker. It is an ASSERT because the indexes below
        // would run past a shorter list.
        ASSERT_EQ(lines.size(), 6u);
        EXPECT_EQ(lines[3], "/* Clausula WHERE */");
        EXPECT_EQ(lines[4], c.condition);
        EXPECT_EQ(lines[5], "/* Clausula ORDER BY */");
        EXPECT_EQ(bound, c.bound);
        EXPECT_EQ(found, c.found);
        // One row found is chosen at once: the dialog returns its name.
        if (c.found.size() == 1) {
            EXPECT_EQ(result.AsString().empty(), false);
        } else {
            // With no row or several rows nothing is chosen, and WhileModal cancels the dialog.
            EXPECT_TRUE(result.IsNull());
        }
    }
}

TEST_F(PesquisaGlobal5Test, OneRowFoundClosesTheDialogWithThatRow) {
    // result is 1 here, so the code of the only match, row 2, comes back and not its name.
    const rtl::Variant r = OpenWith([&] { Search("NOME", "Contendo", dlg.RadioMaiuscula, "ávila"); }, 1);
    EXPECT_EQ(r.AsInteger(), 2);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(PesquisaGlobal5Test, RowIdIsHiddenAndLeftOutOfTheColumnList) {
    std::vector<std::string> items;
    std::string selected;
    bool rowidHidden = false;
    // The statement's columns are ROWID, CODIGO and NOME, numbered 1 to 3. Both result and field
    // are 2 and mean CODIGO, although ROWID is hidden.
    const rtl::Variant r = OpenWith(
        [&] {
            for (int i = 0; i < dlg.ComboBox1->count(); ++i) items.push_back(ui::S(dlg.ComboBox1->itemText(i)));
            selected = ui::S(dlg.ComboBox1->currentText());
            rowidHidden = !dlg.DBGrid1->ColumnByName("ROWID")->Visible;
            // The statement sorts by codigo, so the last row is known to be 6. Moving off the
            // first row shows that Enter returns the current row.
            dlg.Query->Last();
            dlg.DBGrid1->setFocus();
            QTest::keyClick(dlg.DBGrid1, Qt::Key_Return);  // Enter in the grid chooses
        },
        2, 2, 1, pgWordSearch, "", "select rowid, codigo, nome from CLIENTE_TESTE order by codigo");
    EXPECT_EQ(items, (std::vector<std::string>{"CODIGO", "NOME"}));
    EXPECT_EQ(selected, "CODIGO");  // the second column stays chosen
    EXPECT_TRUE(rowidHidden);
    EXPECT_EQ(r.AsInteger(), 6);  // column 2 counts ROWID
}

TEST_F(PesquisaGlobal5Test, CancelReturnsNullAndTheNextCallShowsTheSearchTextSelected) {
    // "mer" matches two rows, so none is chosen automatically and the dialog is cancelled with the
    // search text still in the box.
    const rtl::Variant r = OpenWith([&] { Search("NOME", "Iniciado", dlg.RadioMaiuscula, "mer"); });
    EXPECT_TRUE(r.IsNull());
    std::string selectedText;
    bool searchFocused = false;
    bool searchEnabled = false;
    // Types nothing: the text, its selection, the focus and the enabled button must all come from
    // reopening the same dialog.
    OpenWith([&] {
        selectedText = ui::S(dlg.Word_Search->selectedText());
        searchFocused = dlg.Word_Search->hasFocus();
        searchEnabled = dlg.B_Localiza->Enabled();
        QTest::keyClick(dlg.Word_Search, Qt::Key_Escape);
    });
    EXPECT_EQ(selectedText, "mer");
    EXPECT_TRUE(searchFocused);
    EXPECT_TRUE(searchEnabled);
    EXPECT_TRUE(dlg.RadioMaiuscula->Checked());
}

TEST_F(PesquisaGlobal5Test, KeysAndButtons) {
    // The search button follows the text; Enter in the box searches and goes to the grid.
    std::vector<std::string> found;
    // Each flag starts with the opposite of the expected value, so the checks fail if the callback
    // never runs.
    bool enabledEmpty = true, enabledTyped = false, gridFocused = false;
    OpenWith(
        [&] {
            dlg.Word_Search->SetText("");
            enabledEmpty = dlg.B_Localiza->Enabled();
            QTest::keyClicks(dlg.Word_Search, "frig");
            enabledTyped = dlg.B_Localiza->Enabled();
            // "frig" matches two rows, which keeps the dialog open long enough to see the focus
            // move to the grid.
            QTest::keyClick(dlg.Word_Search, Qt::Key_Return);
            found = Column(*dlg.Query, "CODIGO");
            gridFocused = dlg.DBGrid1->hasFocus();
        },
        2, 2);
    EXPECT_FALSE(enabledEmpty);
    EXPECT_TRUE(enabledTyped);
    EXPECT_EQ(found, (std::vector<std::string>{"3", "4"}));
    EXPECT_TRUE(gridFocused);

    // F3 searches from anywhere in the dialog; a double click chooses.
    const rtl::Variant r = OpenWith(
        [&] {
            // Only "Frigorífico Norte" matches, so F3 alone is enough to close the dialog and
            // return the name.
            dlg.Word_Search->SetText("norte");
            QTest::keyClick(dlg.Word_Search, Qt::Key_F3);
        },
        2, 2, 3);
    EXPECT_EQ(r.AsString(), "Frigorífico Norte");
    // Calls the grid's double-click handler directly on the first row, which also shows that
    // choosing works in the style without a search panel.
    const rtl::Variant d = OpenWith([&] { dlg.DBGrid1->OnDblClick(); }, 1, 1, 1, pgSingle);
    EXPECT_EQ(d.AsInteger(), 1);
}

TEST_F(PesquisaGlobal5Test, SingleStyleShowsTheGridOnly) {
    bool panel = true, button = true, menu = true, gridFocused = false;
    OpenWith(
        [&] {
            // Visibility is read while the dialog is shown, since the children of a hidden window
            // count as not visible too.
            panel = dlg.Panel1->isVisible();
            button = dlg.B_Localiza->isVisible();
            menu = dlg.Pesquisar1->Enabled();
            gridFocused = dlg.DBGrid1->hasFocus();
        },
        2, 1, 1, pgSingle);
    EXPECT_FALSE(panel);
    EXPECT_FALSE(button);
    EXPECT_FALSE(menu);
    EXPECT_TRUE(gridFocused);
    EXPECT_EQ(dlg.Tag, 0);
}

TEST_F(PesquisaGlobal5Test, NamesThatAreNotColumnsAreRefused) {
    // An order name outside the statement's columns, even one that tries to
    // leave its quotes, never reaches a search.
    EXPECT_THROW(dlg.Open(kSql, 2, 1, 1, pgWordSearch, "NOPE"), rtl::EDatabaseError);
    // Pasted between quotes into the ORDER BY, this name would close the first quote and sort by
    // two columns. Open is called without WhileModal because it must raise before any dialog is
    // shown.
    EXPECT_THROW(dlg.Open(kSql, 2, 1, 1, pgWordSearch, "NOME\" desc, \"CODIGO"), rtl::EDatabaseError);
    EXPECT_FALSE(dlg.Query->Active());
    EXPECT_FALSE(dlg.isVisible());
    // The order name is matched ignoring case.
    const rtl::Variant r = OpenWith([&] { dlg.B_OK->Click(); }, 1, 1, 1, pgWordSearch, "nome");
    // Sorted by name, the first row is "Açougue São João", whose code is 1.
    EXPECT_EQ(r.AsInteger(), 1);

    bool refused = false;
    OpenWith([&] {
        // Puts a name in the column list that is no column of the statement, to show that the
        // search checks the name again and does not rely on the list.
        dlg.ComboBox1->addItem("NOME\") LIKE '%' OR (\"X");
        dlg.ComboBox1->setCurrentIndex(dlg.ComboBox1->count() - 1);
        try {
            // Calling the handler directly, instead of through a click, lets the exception reach
            // this try block without passing through Qt's event handling.
            dlg.B_LocalizaClick();
        } catch (const rtl::EDatabaseError&) {
            refused = true;
        }
    });
    EXPECT_TRUE(refused);
}

TEST_F(PesquisaGlobal5Test, ResultBeyondTheColumnsRaises) {
    // The statement has two columns, so result 3 names none. The error comes out of Open instead
    // of a null result, which would look like a cancel.
    EXPECT_THROW(OpenWith([&] { dlg.B_OK->Click(); }, 3), rtl::EDatabaseError);
}

TEST_F(PesquisaGlobal5Test, NoOperatorChosenAsksForOne) {
    dialogs.ExpectMessage("Selecione o operador da pesquisa.", ui::mtWarning, ui::mrOk);
    bool queryOpen = false;
    OpenWith(
        [&] {
            // Some text is needed or the search button would be disabled and the question for the
            // operator never asked.
            dlg.Word_Search->SetText("x");
            dlg.B_Localiza->click();
            queryOpen = dlg.Query->Active();
        },
        2, 1, 0);
    EXPECT_TRUE(queryOpen);  // the rows stay as they were
    EXPECT_TRUE(dialogs.Done());
}

}  // namespace
