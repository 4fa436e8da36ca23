// Controls and grids bound to a data source over a memory dataset, driven
// as a user would: typing, ticking, choosing, scrolling.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTime>
#include <QVBoxLayout>

#include <functional>
#include <optional>

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/MemDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "support/ScriptedServices.h"
#include "support/WindowWait.h"

namespace {

// A memory dataset with three records and a data source over it, left on the first record. Record
// 1001 has every field filled, 1002 differs from it in each shown field, and 1003 has no return
// date and no freight, for the blank cases.
struct Romaneios {
    Romaneios() {
        ds.AddFieldDef("SEQUENCIAL_ROMANEIO", db::FieldType::Float);
        ds.AddFieldDef("OBSERVACOES", db::FieldType::String, 200);
        ds.AddFieldDef("SITUACAO", db::FieldType::String, 1);
        ds.AddFieldDef("DATA_RETORNO", db::FieldType::DateTime);
        ds.AddFieldDef("VALOR_FRETE", db::FieldType::Float);
        ds.AddFieldDef("SELECIONADO", db::FieldType::Float);
        ds.Open();
        Add(1001, "primeiro", "S", 46000, 100.5);
        Add(1002, "segundo", "N", 46001, 20);
        Add(1003, "", "N", 0, 0);
        ds.FieldByName("DATA_RETORNO").SetAsString("");  // the last one without a return date
        ds.FieldByName("VALOR_FRETE").Clear();
        ds.Post();
        ds.First();
        // With this format 100.5 is shown as 100,50, while a cleared field still shows as empty
        // text.
        ds.FieldByName("VALOR_FRETE").DisplayFormat = "#,0.00";
    }
    void Add(double seq, const char* obs, const char* sit, double date, double valor) {
        ds.Append();
        ds.FieldByName("SEQUENCIAL_ROMANEIO").SetAsFloat(seq);
        ds.FieldByName("OBSERVACOES").SetAsString(obs);
        ds.FieldByName("SITUACAO").SetAsString(sit);
        // A date of 0 means that the field is not set at all.
        if (date > 0) ds.FieldByName("DATA_RETORNO").SetAsDateTime(date);
        ds.FieldByName("VALOR_FRETE").SetAsFloat(valor);
        ds.FieldByName("SELECIONADO").SetAsFloat(0);
        // Record 1003 is left unposted so that the constructor can still blank two of its fields
        // before it posts the record itself.
        if (seq < 1003) ds.Post();
    }
    std::string Text(const char* field) { return ds.FieldByName(field).GetAsString(); }

    // The dataset is declared before the source that points to it, so it is built first and
    // destroyed last.
    db::MemDataSet ds;
    db::DataSource src{&ds};
};

// Collects the messages of exceptions that reach the application's handler, so a test can tell an
// error reported there from one thrown to its own code.
struct Handler {
    Handler() {
        ui::App().SetOnException([this](const std::exception& e) { errors.push_back(e.what()); });
    }
    // The installed function captures this object, so it has to be removed before the object goes
    // away.
    ~Handler() { ui::App().SetOnException(nullptr); }
    std::vector<std::string> errors;
};

// A form with one control of each bound kind. OBSERVACOES and SITUACAO are each bound to two
// controls, so a test can write through one and watch the other follow. Edit1 is bound to nothing
// and gives the focus somewhere to go.
struct DataForm : ui::Form {
    DataForm() {
        auto* l = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, DBEdit2, DBMemo1, DBCheckBox1, DBRadioGroup1,
                                                          DBDateEdit1, DBText1, Edit1})
            l->addWidget(w);
        // Captions and field values pair up by position, so S selects item 0 and N selects item 1.
        DBRadioGroup1->SetItems({"Sim", "Não"}, {"S", "N"});
    }
    void Bind(db::DataSource* s) {
        DBEdit1->SetDataSource(s);
        DBEdit1->SetDataField("OBSERVACOES");
        DBEdit2->SetDataSource(s);
        DBEdit2->SetDataField("SEQUENCIAL_ROMANEIO");
        DBMemo1->SetDataSource(s);
        DBMemo1->SetDataField("OBSERVACOES");
        DBCheckBox1->SetDataSource(s);
        DBCheckBox1->SetDataField("SITUACAO");
        DBRadioGroup1->SetDataSource(s);
        DBRadioGroup1->SetDataField("SITUACAO");
        DBDateEdit1->SetDataSource(s);
        DBDateEdit1->SetDataField("DATA_RETORNO");
        DBText1->SetDataSource(s);
        DBText1->SetDataField("VALOR_FRETE");
    }
    // The member initialisers run before the constructor body, so the controls exist when the
    // layout takes them. As children of the form they are deleted by Qt together with it.
    ui::DBEdit* DBEdit1 = new ui::DBEdit(this, "DBEdit1");
    ui::DBEdit* DBEdit2 = new ui::DBEdit(this, "DBEdit2");
    ui::DBMemo* DBMemo1 = new ui::DBMemo(this, "DBMemo1");
    ui::DBCheckBox* DBCheckBox1 = new ui::DBCheckBox(this, "DBCheckBox1", "Aprovado");
    ui::DBRadioGroup* DBRadioGroup1 = new ui::DBRadioGroup(this, "DBRadioGroup1");
    ui::DBDateEdit* DBDateEdit1 = new ui::DBDateEdit(this, "DBDateEdit1");
    ui::DBText* DBText1 = new ui::DBText(this, "DBText1");
    ui::Edit* Edit1 = new ui::Edit(this, "Edit1");
};

TEST(DataControls, ShowTheCurrentRecordAndFollowScrolling) {
    Romaneios r;
    DataForm f;
    f.Bind(&r.src);
    EXPECT_EQ(f.DBEdit1->Text(), "primeiro");
    EXPECT_EQ(f.DBMemo1->Text(), "primeiro");
    EXPECT_TRUE(f.DBCheckBox1->Checked());
    EXPECT_EQ(f.DBRadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(f.DBDateEdit1->Date(), std::optional<double>(46000));
    EXPECT_EQ(f.DBText1->Caption(), "100,50");
    // Nothing is called on the controls here. Moving the dataset has to reach them through the
    // data source.
    r.ds.Next();
    EXPECT_EQ(f.DBEdit1->Text(), "segundo");
    EXPECT_FALSE(f.DBCheckBox1->Checked());
    EXPECT_EQ(f.DBRadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(f.DBText1->Caption(), "20,00");
    // The last record has neither date nor freight, so both controls must go blank and not keep
    // what the second record showed.
    r.ds.Last();
    EXPECT_EQ(f.DBDateEdit1->Date(), std::nullopt);
    EXPECT_EQ(f.DBText1->Caption(), "");
}

TEST(DataControls, ATimeWithoutValueShowsBlankAsADateDoes) {
    db::MemDataSet ds;
    ds.AddFieldDef("HORA_RETORNO", db::FieldType::DateTime);
    ds.Open();
    // 14:30 of a day, no time at all, and midnight of a day.
    for (std::optional<double> hora :
         {std::optional<double>(46000.0 + 14.5 / 24), std::optional<double>(), std::optional<double>(46001.0)}) {
        ds.Append();
        if (hora) ds.FieldByName("HORA_RETORNO").SetAsDateTime(*hora);
        ds.Post();
    }
    db::DataSource src(&ds);
    // The control has no parent and lives on the stack. Being declared after the dataset and the
    // source, it is destroyed before them.
    ui::DBTimeEdit hora(nullptr, "AdrockDBDateTimeEdit4");
    hora.SetDataSource(&src);
    hora.SetDataField("HORA_RETORNO");
    struct Case {
        const char* texto;
        std::optional<double> tempo;
    };
    const Case cases[] = {{"14:30", 14.5 / 24}, {"", std::nullopt}, {"00:00", 0.0}};
    ds.First();
    for (const auto& c : cases) {
        // Trimming lets a blank made of spaces count as empty.
        EXPECT_EQ(hora.text().trimmed().toStdString(), c.texto);
        // Midnight is 0.0, the same number an unset time might give, so the test first compares
        // whether there is a value at all.
        ASSERT_EQ(hora.Time().has_value(), c.tempo.has_value()) << c.texto;
        if (c.tempo) {
            // Time gives the fraction of the day without the day itself: 46000 + 14.5/24 reads
            // back as 14.5/24.
            EXPECT_NEAR(*hora.Time(), *c.tempo, 1e-9) << c.texto;
        }
        ds.Next();
    }
    // A time typed goes to the field, on the field's day; midnight too.
    ds.First();
    ds.Edit();
    hora.setTime(QTime(9, 15));
    // 9:15 is 9.25 hours. The day 46000 must stay in the field and only its fraction may change.
    EXPECT_NEAR(ds.FieldByName("HORA_RETORNO").GetAsDateTime(), 46000 + 9.25 / 24, 1e-9);
    // A whole number has no time fraction, so this sets midnight and does not clear the control.
    hora.SetTime(46000.0);
    EXPECT_EQ(hora.text().toStdString(), "00:00");
    EXPECT_NEAR(ds.FieldByName("HORA_RETORNO").GetAsDateTime(), 46000, 1e-9);
}

TEST(DataControls, WhatTheUserEntersGoesToTheField) {
    testsupport::ScriptedDialogs dialogs;
    Handler handler;
    Romaneios r;
    DataForm f;
    f.Bind(&r.src);
    f.Show();
    // Qt moves the keyboard focus only within an active window, and the edits below hand over
    // their text when they lose the focus, so the test stops here if the window does not become
    // active.
    ASSERT_TRUE(testsupport::WaitUntilActive(&f));

    // Typing edits the record; the text reaches the field when the focus leaves.
    f.DBEdit1->SetFocus();
    // Selecting the text first makes the typed keys replace the old content, where they would
    // otherwise be inserted into it.
    f.DBEdit1->selectAll();
    QTest::keyClicks(f.DBEdit1, "alterado");
    EXPECT_EQ(r.ds.State(), db::DataSetState::Edit);
    // The first key already puts the dataset into editing, but the field keeps its old value until
    // the control loses the focus.
    EXPECT_EQ(r.Text("OBSERVACOES"), "primeiro");
    f.Edit1->SetFocus();
    EXPECT_EQ(r.Text("OBSERVACOES"), "alterado");
    EXPECT_EQ(f.DBMemo1->Text(), "alterado");  // the other control of the field follows

    // A text the field does not take goes to the handler and keeps the focus.
    f.DBEdit2->SetFocus();
    f.DBEdit2->selectAll();
    QTest::keyClicks(f.DBEdit2, "abc");
    f.Edit1->SetFocus();
    EXPECT_EQ(handler.errors.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), f.DBEdit2);
    EXPECT_EQ(r.ds.FieldByName("SEQUENCIAL_ROMANEIO").GetAsFloat(), 1001);

    // Ticking, choosing a radio item and a date write at once.
    f.DBEdit2->selectAll();
    QTest::keyClicks(f.DBEdit2, "1001");
    f.Edit1->SetFocus();
    f.DBCheckBox1->click();  // as the user clicks it
    // The click turns S into N, and the radio group follows because it shows the same field.
    EXPECT_EQ(r.Text("SITUACAO"), "N");
    EXPECT_EQ(f.DBRadioGroup1->ItemIndex(), 1);
    f.DBRadioGroup1->Button(0)->click();
    EXPECT_EQ(r.Text("SITUACAO"), "S");
    EXPECT_TRUE(f.DBCheckBox1->Checked());
    f.DBDateEdit1->SetDate(46100);
    EXPECT_EQ(r.ds.FieldByName("DATA_RETORNO").GetAsDateTime(), 46100);
    r.ds.Post();
    EXPECT_EQ(r.Text("OBSERVACOES"), "alterado");
    // The count is still the one refusal from above, so none of the later writes reported an
    // error.
    EXPECT_EQ(handler.errors.size(), 1u);
}

TEST(DataControls, APostTakesWhatIsTypedInTheFocusedControl) {
    testsupport::ScriptedDialogs dialogs;
    Handler handler;
    Romaneios r;
    DataForm f;
    f.Bind(&r.src);
    f.Show();
    ASSERT_TRUE(testsupport::WaitUntilActive(&f));

    // Typed, still focused, and posted from code (a tool-bar button takes no focus).
    f.DBMemo1->SetFocus();
    f.DBMemo1->selectAll();
    QTest::keyClicks(f.DBMemo1, "ainda digitando");
    r.ds.Post();
    EXPECT_EQ(r.Text("OBSERVACOES"), "ainda digitando");
    // DBEdit1 shows the same field, so it must pick up the text that the post took from the memo.
    EXPECT_EQ(f.DBEdit1->Text(), "ainda digitando");

    // A text the field refuses fails the post, the record stays in editing
    // and the text waits in the control for the next try.
    f.DBEdit2->SetFocus();
    f.DBEdit2->selectAll();
    QTest::keyClicks(f.DBEdit2, "abc");
    // The failure is thrown to the code that called Post and does not go to the application's
    // handler, which is why the list of errors is still empty at the end.
    EXPECT_ANY_THROW(r.ds.Post());
    EXPECT_EQ(r.ds.State(), db::DataSetState::Edit);
    EXPECT_EQ(f.DBEdit2->Text(), "abc");
    f.DBEdit2->selectAll();
    QTest::keyClicks(f.DBEdit2, "1010");
    r.ds.Post();
    EXPECT_EQ(r.ds.FieldByName("SEQUENCIAL_ROMANEIO").GetAsFloat(), 1010);
    EXPECT_TRUE(handler.errors.empty());
}

TEST(DataControls, AReadOnlyFieldRefusesWhatTheUserEnters) {
    testsupport::ScriptedDialogs dialogs;
    Handler handler;
    Romaneios r;
    // The columns themselves are made read-only, not the controls, so the refusal has to come from
    // the field each control is bound to.
    for (const char* name : {"OBSERVACOES", "SITUACAO", "DATA_RETORNO"}) r.ds.FieldByName(name).ReadOnly = true;
    DataForm f;
    f.Bind(&r.src);
    f.Show();
    ASSERT_TRUE(testsupport::WaitUntilActive(&f));

    // Each as the user does it; the record stays in browsing, the field as
    // it was, and the control shows the field again.
    struct Case {
        const char* what;
        // The user's action and the reading of the control are kept as functions so that one loop
        // can check five kinds of control. The second one turns what is shown back into the text
        // of the field, for example a ticked box into S.
        std::function<void()> enter;
        std::function<std::string()> shown;
        const char* field;
        const char* value;
    };
    const Case cases[] = {
        {"typing into an edit",
         [&] {
             f.DBEdit1->SetFocus();
             f.DBEdit1->selectAll();
             QTest::keyClicks(f.DBEdit1, "alterado");
             // Leaving the control is the moment at which an accepted text would be written, so
             // the focus has to move for the case to mean anything.
             f.Edit1->SetFocus();
         },
         [&] { return f.DBEdit1->Text(); }, "OBSERVACOES", "primeiro"},
        {"typing into a memo",
         [&] {
             f.DBMemo1->SetFocus();
             QTest::keyClicks(f.DBMemo1, "mais");
             f.Edit1->SetFocus();
         },
         [&] { return f.DBMemo1->Text(); }, "OBSERVACOES", "primeiro"},
        {"ticking a check box", [&] { f.DBCheckBox1->click(); },
         [&] { return std::string(f.DBCheckBox1->Checked() ? "S" : "N"); }, "SITUACAO", "S"},
        {"choosing a radio item", [&] { f.DBRadioGroup1->Button(1)->click(); },
         [&] { return std::string(f.DBRadioGroup1->ItemIndex() == 0 ? "S" : "N"); }, "SITUACAO", "S"},
        {"choosing a date", [&] { f.DBDateEdit1->SetDate(46100); },
         [&] { return std::to_string(static_cast<int>(f.DBDateEdit1->Date().value_or(0))); }, "DATA_RETORNO", "46000"},
    };
    for (const auto& c : cases) {
        // The cases share one form and one record. Each has to leave both as they were, or the
        // next one would start from a changed value.
        c.enter();
        EXPECT_EQ(r.ds.State(), db::DataSetState::Browse) << c.what;
        // The date is compared as its whole day number, 46000, because the text of the field would
        // depend on the date format.
        const std::string value = std::string(c.field) == "DATA_RETORNO"
                                      ? std::to_string(static_cast<int>(r.ds.FieldByName(c.field).GetAsDateTime()))
                                      : r.Text(c.field);
        EXPECT_EQ(value, c.value) << c.what;
        EXPECT_EQ(c.shown(), c.value) << c.what;
    }
    // Refusing is silent: the entry is dropped and the control goes back to the field's value
    // without an error being reported.
    EXPECT_TRUE(handler.errors.empty());
}

// An edit box whose showing of the field can be made to fail.
struct FailingEdit : ui::DBEdit {
    using ui::DBEdit::DBEdit;
    // Off at first, so that binding and showing work as usual and the test picks the one refresh
    // that fails.
    bool fail = false;

protected:
    // Throws before the base class touches the control, so the exception leaves from the middle of
    // a refresh.
    void Load(db::Field* field) override {
        if (fail) throw rtl::Exception("display failed");
        ui::DBEdit::Load(field);
    }
};

TEST(DataControls, ARefreshThatFailsLeavesTheControlListeningToTheUser) {
    testsupport::ScriptedDialogs dialogs;
    Handler handler;
    Romaneios r;
    DataForm f;
    auto* obs = new FailingEdit(&f, "DBEdit3");
    f.layout()->addWidget(obs);
    obs->SetDataSource(&r.src);
    obs->SetDataField("OBSERVACOES");
    f.Show();
    ASSERT_TRUE(testsupport::WaitUntilActive(&f));

    obs->fail = true;
    // The exception travels through the dataset's move to the caller. The flag is cleared straight
    // after, so later refreshes work again.
    EXPECT_ANY_THROW(r.ds.Next());
    obs->fail = false;

    obs->SetFocus();
    obs->selectAll();
    // A control that ignores its own changes while it loads must end that state even when loading
    // throws. If it did not, these keys would be taken for its own and the dataset would stay in
    // browsing.
    QTest::keyClicks(obs, "depois da falha");
    EXPECT_EQ(r.ds.State(), db::DataSetState::Edit);
    f.Edit1->SetFocus();
    EXPECT_EQ(r.Text("OBSERVACOES"), "depois da falha");
    EXPECT_TRUE(handler.errors.empty());
}

TEST(DataControls, ARadioGroupGivenAnotherListShowsOnlyThatList) {
    Romaneios r;
    ui::Form f;
    auto* situacao = new ui::DBRadioGroup(&f, "DBRadioGroup1");
    situacao->SetDataSource(&r.src);
    situacao->SetDataField("SITUACAO");
    // The lists go from three items to two and back to three, so both shrinking and growing are
    // covered. The record stays on S throughout, which sits at position 0, then 1, then 2.
    const struct {
        std::vector<std::string> items, values;
        int shown;  // the item the first record's "S" shows
    } lists[] = {
        {{"Sim", "Não", "Talvez"}, {"S", "N", "T"}, 0},
        {{"Não", "Sim"}, {"N", "S"}, 1},
        {{"Aberto", "Fechado", "Sim"}, {"A", "F", "S"}, 2},
    };
    for (const auto& l : lists) {
        situacao->SetItems(l.items, l.values);
        ASSERT_EQ(situacao->Count(), static_cast<int>(l.items.size()));
        // The index equal to Count is one past the end. After the list has shrunk, a button kept
        // from the longer one must not be reachable through it.
        EXPECT_THROW(situacao->Button(situacao->Count()), std::out_of_range);
        int visible = 0;
        // The search also finds buttons that are kept but hidden. isVisibleTo asks whether a
        // button would show if its group did, which works here although the form is never shown.
        for (auto* b : situacao->findChildren<QRadioButton*>()) visible += b->isVisibleTo(situacao) ? 1 : 0;
        EXPECT_EQ(visible, situacao->Count());
        EXPECT_EQ(situacao->ItemIndex(), l.shown);
        for (int i = 0; i < situacao->Count(); ++i)
            EXPECT_EQ(situacao->Button(i)->text().toStdString(), l.items[static_cast<size_t>(i)]);
    }
    // In the last list item 1 stands for F, so the click must write that value and not one left
    // from an earlier list.
    situacao->Button(1)->click();  // the user's choice writes that item's value
    EXPECT_EQ(r.Text("SITUACAO"), "F");
}

TEST(DataControls, LookupComboShowsTheListAndMovesIt) {
    db::MemDataSet empresas;
    empresas.AddFieldDef("CODIGO_EMPRESA", db::FieldType::Float);
    empresas.AddFieldDef("RAZAO_SOCIAL", db::FieldType::String, 80);
    empresas.Open();
    // The names begin with a blank, and the checks below expect it to be kept in the list and in
    // the shown text.
    for (auto [code, name] : {std::pair{1, " 01 - Frigorífico Alfa"}, {2, " 02 - Beta Carnes"}, {3, " 03 - Gama"}}) {
        empresas.Append();
        empresas.FieldByName("CODIGO_EMPRESA").SetAsFloat(code);
        empresas.FieldByName("RAZAO_SOCIAL").SetAsString(name);
        empresas.Post();
    }
    empresas.First();
    db::DataSource ds(&empresas);
    ui::Form f;
    auto* box = new ui::DBLookupComboBox(&f, "DBLookupComboBox2");
    // Both field names are set before the list source, so they are known when the source is
    // attached and the box fills its rows.
    box->KeyField = "CODIGO_EMPRESA";
    box->ListField = "RAZAO_SOCIAL";
    box->SetListSource(&ds);
    int closeUps = 0;
    box->OnCloseUp = [&] { ++closeUps; };
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(1).toStdString(), " 02 - Beta Carnes");

    // Setting the key does more than show the name: it also moves the list's dataset to the
    // matching record.
    box->SetKeyValue(rtl::Variant(2));
    EXPECT_EQ(box->Text(), " 02 - Beta Carnes");
    EXPECT_EQ(empresas.RecNo(), 2);
    box->SetKeyValue(rtl::Variant(9));  // not permitted: nothing shown, the list stays
    EXPECT_EQ(box->Text(), "");
    EXPECT_TRUE(box->KeyValue().IsNull());
    EXPECT_EQ(empresas.RecNo(), 2);

    // Qt sends this signal when a user picks an item. The count of one shows that the pick ran
    // OnCloseUp and that the two SetKeyValue calls above did not.
    emit box->activated(2);  // the user picks the third row
    EXPECT_EQ(empresas.RecNo(), 3);
    EXPECT_EQ(closeUps, 1);
}

// Finds the middle of the check box inside a grid cell by asking the style where it draws the
// indicator. The option has to describe a centred check box as the grid shows it, or the click
// would land beside it. The rectangle is in viewport coordinates, so clicks go to the viewport and
// not to the grid.
QPoint CheckPoint(ui::GridBase* g, int row, int col) {
    QStyleOptionViewItem opt;
    opt.rect = g->visualRect(g->model()->index(row, col));
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    opt.displayAlignment = Qt::AlignCenter;
    return g->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, g).center();
}

TEST(DataGrid, CheckBoxColumnPostsToTheDatasetAndTheFooterSumsIt) {
    testsupport::ScriptedDialogs dialogs;
    Romaneios r;
    int posts = 0;
    r.ds.AfterPost = [&](db::DataSet&) { ++posts; };
    ui::Form f;
    auto* l = new QVBoxLayout(&f);
    auto* grid = new ui::Grid(&f, "grdRomaneio");
    l->addWidget(grid);
    // The clicks below aim at cell rectangles, so the window needs room for three rows and three
    // columns.
    f.resize(600, 300);
    grid->AddColumn({.Name = "r",
                     .Caption = "Romaneio",
                     .FieldName = "SEQUENCIAL_ROMANEIO",
                     .ReadOnly = true,
                     .Footer = ui::SummaryKind::Count,
                     .FooterFormat = "Total:,0"});
    grid->AddColumn({.Name = "v",
                     .Caption = "Valor Frete",
                     .FieldName = "VALOR_FRETE",
                     .ReadOnly = true,
                     .Footer = ui::SummaryKind::Sum,
                     .FooterFormat = "#,0.00"});
    grid->AddColumn({.Name = "e", .Caption = "Enviar", .FieldName = "SELECIONADO", .CheckBox = true});
    grid->SetDataSource(&r.src);
    f.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, testsupport::kWindowTimeoutMs));
    EXPECT_EQ(grid->FooterText(0), "Total:3");
    // 100.5 and 20 make 120,50. The third record has no freight and adds nothing, although the
    // count beside it includes that record.
    EXPECT_EQ(grid->FooterText(1), "120,50");
    EXPECT_EQ(grid->CellText(0, 1), "100,50");

    // One click on row 1 does the whole job: it moves the dataset from the first record to the
    // second, edits it, sets the field to 1 and posts.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CheckPoint(grid, 1, 2));
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(r.ds.State(), db::DataSetState::Browse);
    EXPECT_EQ(r.ds.RecNo(), 2);
    EXPECT_EQ(r.ds.FieldByName("SELECIONADO").GetAsFloat(), 1);

    // A refused post is cancelled: the box stays clear.
    dialogs.ExpectMessage("Atenção! Veículo não localizado. Verifique!", ui::mtWarning, ui::mrOk);
    // The hook shows its message and then throws EAbort to stop the post. The grid has to cancel
    // the edit by itself, or the record would stay in editing with the box ticked.
    r.ds.BeforePost = [](db::DataSet&) {
        ui::MessageDlg("Atenção! Veículo não localizado. Verifique!", ui::mtWarning, {ui::mbOK});
        throw rtl::EAbort();
    };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CheckPoint(grid, 2, 2));
    EXPECT_EQ(r.ds.State(), db::DataSetState::Browse);
    EXPECT_EQ(r.ds.FieldByName("SELECIONADO").GetAsFloat(), 0);
    EXPECT_FALSE(grid->CellChecked(2, 2));
    // The hook is removed because the post at the end of the test has to succeed.
    r.ds.BeforePost = nullptr;

    // The grid neither inserts nor deletes.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Insert);
    QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
    // Two steps down run past the last row, where a grid that inserts would open a new record. The
    // count must still be three.
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(r.ds.RecordCount(), 3);
    EXPECT_EQ(r.ds.State(), db::DataSetState::Browse);

    // Changes of the dataset reach the footer.
    r.ds.First();
    r.ds.Edit();
    r.ds.FieldByName("VALOR_FRETE").SetAsFloat(1000);
    r.ds.Post();
    // 1000 and 20 make 1.020,00, with the dot grouping thousands and the comma before the
    // decimals.
    EXPECT_EQ(grid->FooterText(1), "1.020,00");
}

TEST(DataGrid, CellsOfReadOnlyFieldsTakeNoEditing) {
    testsupport::ScriptedDialogs dialogs;
    Handler handler;
    Romaneios r;
    int edits = 0;
    // Counts each entry into editing. The state alone would not show an edit that was begun and
    // then cancelled, as it is back in browsing by then.
    r.ds.AfterEdit = [&](db::DataSet&) { ++edits; };
    r.ds.FieldByName("OBSERVACOES").ReadOnly = true;
    r.ds.FieldByName("SELECIONADO").ReadOnly = true;
    ui::Form f;
    auto* l = new QVBoxLayout(&f);
    auto* grid = new ui::Grid(&f, "grdRomaneio");
    l->addWidget(grid);
    f.resize(600, 300);
    // Neither column is read-only itself: the field decides.
    grid->AddColumn({.Name = "o", .Caption = "Observações", .FieldName = "OBSERVACOES", .Width = 200});
    grid->AddColumn({.Name = "e", .Caption = "Enviar", .FieldName = "SELECIONADO", .CheckBox = true});
    grid->SetDataSource(&r.src);
    f.Show();
    ASSERT_TRUE(testsupport::WaitUntilActive(&f));

    const struct {
        const char* what;
        std::function<void()> user;
    } cases[] = {
        {"typing into a text cell",
         [&] {
             // A double click would open the cell's editor if the grid allowed one.
             QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                                grid->visualRect(grid->model()->index(1, 0)).center());
             // The keys go to whatever holds the focus: an editor if one opened, otherwise the
             // widget that kept it. In both cases the text must not reach the field.
             QTest::keyClicks(QApplication::focusWidget(), "novo texto");
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         }},
        {"ticking a check-box cell",
         [&] { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CheckPoint(grid, 1, 1)); }},
    };
    for (const auto& c : cases) {
        c.user();
        EXPECT_EQ(edits, 0) << c.what;
        EXPECT_EQ(r.ds.State(), db::DataSetState::Browse) << c.what;
        EXPECT_TRUE(handler.errors.empty()) << c.what;
        // ValueAt takes a row counted from 0, so this reads the second record wherever the dataset
        // stands after the clicks.
        EXPECT_EQ(r.ds.FieldByName("OBSERVACOES").ValueAt(1).AsString(), "segundo") << c.what;
        EXPECT_FALSE(grid->CellChecked(1, 1)) << c.what;
    }
}

}  // namespace
