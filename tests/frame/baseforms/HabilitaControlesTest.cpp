// HabilitaControles over one control of each kind, inside nested containers.
#include <gtest/gtest.h>

#include <QVBoxLayout>

#include <functional>

#include "frame/baseforms/BaseForms5.h"
#include "frame/baseforms/HabilitaControles.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

namespace {

// Runs HabilitaControles over a form and checks which of three effects switching off has on each
// control: read-only text, a disabled widget or no change. The first test takes a table of
// controls through switching off and on again. The second compares background colours, because an
// edit box made read-only stays enabled and doesn't get the disabled colours by that alone. In
// both tests the call with true must undo the call with false on the same form.
enum class Expect { ReadOnly, Disabled, Untouched };

// Only the two Qt text editors are asked; any other widget counts as not read-only. The
// QPlainTextEdit branch catches a multi-line editor that was made read-only where its row expects
// it disabled.
bool IsReadOnly(QWidget* w) {
    if (auto* e = dynamic_cast<QLineEdit*>(w)) return e->isReadOnly();
    if (auto* m = dynamic_cast<QPlainTextEdit*>(w)) return m->isReadOnly();
    return false;
}

TEST(HabilitaControles, EachKindOfControlAsItsRowSays) {
    frame::TF_Single_Form5 f;
    // A group box holding a panel: both are only descended into.
    auto* group = new ui::GroupBox(f.Client, "GroupBox1", "Dados");
    auto* panel = new ui::Panel(group, "Panel1");
    auto* layout = new QVBoxLayout(panel);
    struct Row {
        QWidget* control;
        Expect expect;
    };
    // Controls that look alike can have different rows: Edit becomes read-only but MaskEdit is
    // disabled, DateEdit is disabled but TimeEdit is untouched, Grid is disabled but DBGrid is
    // untouched. A change in how the kinds are told apart has to keep these pairs separate.
    const std::vector<Row> rows = {
        {new ui::Edit(panel, "edtTransportadora"), Expect::ReadOnly},
        {new ui::MaskEdit(panel, "AdrockDateTimeEdit1", "99/99/9999"), Expect::Disabled},
        {new ui::Memo(panel, "Memo1"), Expect::Disabled},
        {new ui::Button(panel, "b_OK", "&OK"), Expect::Disabled},
        {new ui::SpeedButton(panel, "b_Transportadora"), Expect::Disabled},
        {new ui::RadioGroup(panel, "RadioGroup1"), Expect::Disabled},
        {new ui::CheckBox(panel, "CheckBox1", "Pendentes"), Expect::Disabled},
        {new ui::DateEdit(panel, "DateEdit1"), Expect::Disabled},
        {new ui::Grid(panel, "grdRomaneio"), Expect::Disabled},
        {new ui::DBEdit(panel, "DBEdit1"), Expect::ReadOnly},
        {new ui::DBMemo(panel, "DBMemo1"), Expect::Disabled},
        {new ui::DBCheckBox(panel, "DBCheckBox1"), Expect::Disabled},
        {new ui::DBRadioGroup(panel, "DBRadioGroup1"), Expect::Disabled},
        {new ui::DBDateEdit(panel, "DBDateEdit3"), Expect::Disabled},
        {new ui::DBLookupComboBox(panel, "DBLookupComboBox2"), Expect::Disabled},
        {new ui::DBText(panel, "DBText2"), Expect::Untouched},
        {new ui::DBTimeEdit(panel, "AdrockDBDateTimeEdit4"), Expect::Untouched},
        {new ui::TimeEdit(panel, "TimeEdit1"), Expect::Untouched},  // other editors
        {new ui::DBGrid(panel, "DBGrid1"), Expect::Untouched},      // plain data grid
        {new ui::Label(panel, "lbl_Transportadora", "< Todas >"), Expect::Untouched},
        {new ui::RadioButton(panel, "RadioMaiuscula"), Expect::Untouched},
    };
    for (const auto& r : rows) layout->addWidget(r.control);

    frame::HabilitaControles(&f, false);
    for (const auto& r : rows) {
        const std::string name = r.control->objectName().toStdString();
        // In Qt a widget inside a disabled parent reports itself disabled too, so the read-only
        // and untouched rows also need the panel and the group box to stay enabled.
        EXPECT_EQ(r.control->isEnabled(), r.expect != Expect::Disabled) << name;
        // Both states are compared for each row, so a control that is disabled and read-only at
        // once fails.
        EXPECT_EQ(IsReadOnly(r.control), r.expect == Expect::ReadOnly) << name;
    }
    EXPECT_TRUE(group->isEnabled());
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_FALSE(f.B_Sair->isEnabled());  // the tool bar is a container like any other

    frame::HabilitaControles(&f, true);
    for (const auto& r : rows) {
        EXPECT_TRUE(r.control->isEnabled()) << r.control->objectName().toStdString();
        EXPECT_FALSE(IsReadOnly(r.control)) << r.control->objectName().toStdString();
    }
}

TEST(HabilitaControles, AReadOnlyEditBoxLooksLikeTheDisabledEditorsBesideIt) {
    frame::TF_Single_Form5 f;
    auto* layout = new QVBoxLayout(f.Client);
    auto* codigo = new ui::DBEdit(f.Client, "DBEdit1");
    auto* filtro = new ui::Edit(f.Client, "edtTransportadora");
    auto* memo = new ui::DBMemo(f.Client, "DBMemo1");
    for (QWidget* w : std::initializer_list<QWidget*>{codigo, filtro, memo}) layout->addWidget(w);
    // Read before the first call, while the box is still editable; the last loop expects exactly
    // this colour back.
    const QColor editavel = codigo->palette().color(QPalette::Active, QPalette::Base);

    frame::HabilitaControles(&f, false);
    // The memo is really disabled, so its Disabled colour group is the one painted. The edit boxes
    // stay enabled, which is why theirs is read from the Active group.
    const QColor cinza = memo->palette().color(QPalette::Disabled, QPalette::Base);
    // If both colours were equal, the comparisons below would hold without any recolouring.
    ASSERT_NE(cinza, editavel);
    for (ui::Edit* e : {static_cast<ui::Edit*>(codigo), filtro}) {
        EXPECT_TRUE(e->isEnabled());  // its text can still be selected and copied
        EXPECT_EQ(e->palette().color(QPalette::Active, QPalette::Base), cinza) << e->objectName().toStdString();
    }

    frame::HabilitaControles(&f, true);
    for (ui::Edit* e : {static_cast<ui::Edit*>(codigo), filtro})
        EXPECT_EQ(e->palette().color(QPalette::Active, QPalette::Base), editavel) << e->objectName().toStdString();
}

}  // namespace
