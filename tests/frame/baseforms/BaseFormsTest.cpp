// The base forms through the keyboard: Enter as Tab in both lines of forms
// (a memo, a data grid's column advance with wrap, the list grid), Esc and the
// exit items, the search button, the hidden filter items, and a screenshot.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

#include "SampleForms.h"
#include "platform/db/Field.h"
#include "platform/db/MemDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "support/MemoryGridSource.h"
#include "support/ScriptedServices.h"
#include "support/TestPaths.h"
#include "support/WindowWait.h"

namespace {

using basetests::SampleForm;

// Returns a fresh source by value, so each caller owns its rows. Three columns are the least that
// set "next column" apart from "wrap to the first".
testsupport::MemoryGridSource ThreeColumns() {
    testsupport::MemoryGridSource t;
    t.fields = {"A", "B", "C"};
    t.rows = {{"a1", "b1", "c1"}, {"a2", "b2", "c2"}};
    return t;
}

struct EnterCase {
    const char* start;  // control focused before Enter
    int startColumn;    // for the grids
    const char* focusAfter;
    int columnAfter;  // -1: not a grid
    bool newLine;     // the memo got a line break
};

// Runs the same key presses on the same sample controls over different base forms, so that any
// difference in the results comes from the base. The cases share one form, and each sets up the
// focus, the column and the memo again.
template <class Base>
void RunEnterCases(const std::vector<EnterCase>& cases) {
    testsupport::ScriptedDialogs dialogs;
    // Declared before the form, because the grids keep pointers to these sources: the form is
    // destroyed first.
    auto t1 = ThreeColumns(), t2 = ThreeColumns();
    SampleForm<Base> f;
    f.DBGrid1->SetSource(&t1);
    f.grdLista->SetSource(&t2);
    f.Show();
    // Focus moves only in an active window; without this wait focusWidget could be null or stale.
    ASSERT_TRUE(testsupport::WaitUntilActive(&f));
    for (const auto& c : cases) {
        auto* start = f.template findChild<QWidget*>(c.start);
        ASSERT_TRUE(start) << c.start;
        // Removes a line break left by an earlier case. The cursor then goes to the end, so that
        // Enter gives "x\n" and not "\nx".
        f.Memo1->SetText("x");
        f.Memo1->moveCursor(QTextCursor::End);
        start->setFocus();
        // The cast gives null for edits and memos, so startColumn is ignored for them.
        if (auto* g = dynamic_cast<ui::GridBase*>(start)) g->SetSelectedIndex(c.startColumn);
        QTest::keyClick(start, Qt::Key_Return);
        ASSERT_TRUE(QApplication::focusWidget()) << c.start;
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.focusAfter) << "Enter in " << c.start;
        if (c.columnAfter >= 0) {
            EXPECT_EQ(dynamic_cast<ui::GridBase*>(start)->SelectedIndex(), c.columnAfter) << c.start;
        }
        // Compares two truth values, so the cases with false also fail if Enter slips a line break
        // into the memo while moving the focus.
        EXPECT_EQ(f.Memo1->Text() == "x\n", c.newLine) << c.start;
    }
}

// Enter moves an edit's focus on but stays inside the memo and both grids. DBGrid1 goes from
// column 0 to 1 and from 2, its last, back to 0, while grdLista stays on column 1.
TEST(BaseForms, EnterActsAsTabInTheSingleForm5) {
    RunEnterCases<frame::TF_Single_Form5>({
        // clang-format off
        {"Edit1", 0, "Memo1", -1, false},
        {"Memo1", 0, "Memo1", -1, true},      // a memo takes the Enter
        {"DBGrid1", 0, "DBGrid1", 1, false},  // next column
        {"DBGrid1", 2, "DBGrid1", 0, false},  // from the last back to the first
        {"grdLista", 1, "grdLista", 1, false},  // the list grid handles Enter itself
        // clang-format on
    });
}

// Here the memo and the list grid give up the focus as well: Memo1 passes it to DBGrid1 and
// grdLista to Edit2. DBGrid1 still advances by column and wraps.
TEST(BaseForms, EnterActsAsTabInTheGlobalForm7EvenInMemos) {
    RunEnterCases<frame::TCF_Single_Form7>({
        {"Edit1", 0, "Memo1", -1, false},
        {"Memo1", 0, "DBGrid1", -1, false},
        {"DBGrid1", 0, "DBGrid1", 1, false},
        {"DBGrid1", 2, "DBGrid1", 0, false},
        {"grdLista", 1, "Edit2", -1, false},
    });
}

TEST(BaseForms, EscClosesTheSingleForm5AndSairClosesTheForm7) {
    SampleForm<frame::TF_Single_Form5> f5;
    // ShowModal blocks until the form closes, so the key presses are queued first and run inside
    // its event loop.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(testsupport::WaitUntilActive(&f5));
        f5.Edit1->setFocus();
        QTest::keyClick(f5.Edit1, Qt::Key_Escape);
    });
    EXPECT_EQ(f5.ShowModal(), ui::mrCancel);
    EXPECT_FALSE(f5.isVisible());

    SampleForm<frame::TCF_Single_Form7> f7;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(testsupport::WaitUntilActive(&f7));
        f7.Edit1->setFocus();
        QTest::keyClick(f7.Edit1, Qt::Key_Escape);  // not this form's exit key
        EXPECT_TRUE(f7.isVisible());
        // Ctrl+F4 is the shortcut of the Sair1 item. This way out also ends the modal loop with
        // mrCancel.
        QTest::keyClick(f7.Edit1, Qt::Key_F4, Qt::ControlModifier);
    });
    EXPECT_EQ(f7.ShowModal(), ui::mrCancel);
}

// The form is never shown, so these are the values its construction leaves behind.
TEST(BaseForms, Form7HidesTheFilterItems) {
    frame::TCF_Single_Form7 f;
    EXPECT_FALSE(f.Localizar->Visible());
    EXPECT_FALSE(f.LimparFiltro->Visible());
    EXPECT_TRUE(f.Sair1->Visible());
    EXPECT_EQ(f.Sair1->shortcut(), QKeySequence("Ctrl+F4"));
    EXPECT_EQ(f.Caption(), "<coloque um título aqui>");
    EXPECT_EQ(f.width(), 615);
}

TEST(BaseForms, ConsultForm5SearchButtonHandsThePendingEditToItsField) {
    SampleForm<frame::TF_Consult_Form5> f;
    int exits = 0;
    f.Edit1->OnExit = [&] { ++exits; };
    f.Show();
    ASSERT_TRUE(testsupport::WaitUntilActive(&f));
    f.Edit1->setFocus();
    // The click must take the focus from Edit1, because leaving the control is what hands over the
    // pending text. The handler has to run exactly once, and no control is active afterwards.
    QTest::mouseClick(f.B_Localiza, Qt::LeftButton);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(f.ActiveControl(), nullptr);
    EXPECT_FALSE(f.b_grafico->Visible());
    EXPECT_EQ(f.B_Sair->Hint(), "Fechar a janela");
    EXPECT_EQ(f.B_Localiza->Hint(), "Localiza um registro");
}

TEST(BaseForms, ScreenshotOfASampleConsultForm) {
    auto t = ThreeColumns();
    SampleForm<frame::TF_Consult_Form5> f;
    f.SetCaption("Fechamento de Frete de Vendas");
    f.grdLista->Column(0).Footer = ui::SummaryKind::Count;
    f.grdLista->Column(0).FooterFormat = "Total:,0";
    f.DBGrid1->SetSource(&t);
    // Both grids share one source here, since the picture needs only rows to draw. It is declared
    // before the form and outlives it.
    f.grdLista->SetSource(&t);
    f.Show();
    // Being exposed is enough for a picture; unlike the keyboard tests, this one needs no active
    // window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, testsupport::kWindowTimeoutMs));
    const QString dir = QString::fromStdString(testsupport::binDir()) + "/../artifacts";
    // mkpath also succeeds when the folder already exists, so repeated runs work.
    QDir().mkpath(dir);
    const QString file = dir + "/TF_Consult_Form5.png";
    const QPixmap shot = f.grab();
    ASSERT_TRUE(shot.save(file));
    // Reads the saved file back, which proves that it is a whole image. The sizes agree at a
    // device pixel ratio of 1, since grab scales the picture by that ratio.
    EXPECT_EQ(QImage(file).size(), f.size());
}

}  // namespace

namespace {

TEST(BaseForms, Form7ProviderFlagsForKeysAndFields) {
    db::MemDataSet ds;
    for (const char* f : {"ID_VIAGEM", "CODIGO_EMPRESA", "DATA", "OBSERVACOES"})
        ds.AddFieldDef(f, db::FieldType::Float);
    ds.Open();
    // DATA starts with an extra flag, to show which flags SetFlagKey changes and which it keeps.
    ds.FieldByName("DATA").ProviderFlags = db::pfInUpdate | db::pfInWhere | db::pfHidden;
    ds.FieldByName("OBSERVACOES").Required = true;
    frame::TCF_Single_Form7 f;
    f.SetFlagKey(ds, {"ID_VIAGEM", "CODIGO_EMPRESA"});
    const db::ProviderFlagSet keyFlags = db::pfInUpdate | db::pfInWhere | db::pfInKey;
    EXPECT_EQ(ds.FieldByName("ID_VIAGEM").ProviderFlags, keyFlags);
    EXPECT_EQ(ds.FieldByName("CODIGO_EMPRESA").ProviderFlags, keyFlags);
    // A field that is not a key loses pfInWhere but keeps its other flags, so pfHidden survives.
    EXPECT_EQ(ds.FieldByName("DATA").ProviderFlags, db::pfInUpdate | db::pfHidden);
    EXPECT_EQ(ds.FieldByName("OBSERVACOES").ProviderFlags, db::pfInUpdate);
    // Names compare exactly.
    f.SetFlagKey(ds, {"id_viagem"});
    // "id_viagem" matches no field and raises no error. ID_VIAGEM is thus treated as a field
    // outside the list: it loses pfInWhere, while pfInKey from the first call stays.
    EXPECT_EQ(ds.FieldByName("ID_VIAGEM").ProviderFlags, db::pfInUpdate | db::pfInKey);

    // Unlike SetFlagKey, this replaces the whole flag set of the named fields and also clears
    // Required.
    f.SetFlagField(ds, {"OBSERVACOES"}, db::pfInUpdate | db::pfHidden);
    EXPECT_EQ(ds.FieldByName("OBSERVACOES").ProviderFlags, db::pfInUpdate | db::pfHidden);
    EXPECT_FALSE(ds.FieldByName("OBSERVACOES").Required);
    // The names are handled in order and nothing is rolled back: DATA is already set to 0 when the
    // unknown name raises the error.
    EXPECT_THROW(f.SetFlagField(ds, {"DATA", "NAO_EXISTE"}, 0), rtl::EDatabaseError);
    EXPECT_EQ(ds.FieldByName("DATA").ProviderFlags, 0u);  // the fields before it were set
    ds.Close();
    ds.Open();  // the flags belong to the fields, as their display settings do
    EXPECT_EQ(ds.FieldByName("OBSERVACOES").ProviderFlags, db::pfInUpdate | db::pfHidden);
    // CODIGO_EMPRESA was not named in the second SetFlagKey call either, so it too had lost
    // pfInWhere and kept pfInKey before the reopening.
    EXPECT_EQ(ds.FieldByName("CODIGO_EMPRESA").ProviderFlags, db::pfInUpdate | db::pfInKey);
}

}  // namespace
