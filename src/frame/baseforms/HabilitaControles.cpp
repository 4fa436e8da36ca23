#include "frame/baseforms/HabilitaControles.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>

#include "platform/ui/Controls.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Grid.h"

namespace frame {

namespace {

enum class Action { None, ReadOnly, Enabled };

// The first row whose class the control is (or descends from) decides.
Action ActionFor(QWidget* w) {
    if (dynamic_cast<ui::Edit*>(w)) return Action::ReadOnly;  // plain and data-aware edit boxes
    if (dynamic_cast<ui::Memo*>(w) || dynamic_cast<ui::MaskEdit*>(w)) return Action::Enabled;  // other text edits
    if (dynamic_cast<ui::Button*>(w)) return Action::Enabled;
    if (dynamic_cast<ui::SpeedButton*>(w)) return Action::Enabled;
    if (dynamic_cast<ui::RadioGroup*>(w)) return Action::Enabled;  // data-aware radio groups too
    if (dynamic_cast<ui::CheckBox*>(w)) return Action::Enabled;    // data-aware check boxes too
    if (dynamic_cast<ui::DateEdit*>(w)) return Action::Enabled;    // data-aware date editors too
    if (dynamic_cast<ui::DBLookupComboBox*>(w)) return Action::Enabled;
    if (dynamic_cast<ui::Grid*>(w)) return Action::Enabled;
    return Action::None;
}

void SetReadOnly(QWidget* w, bool readOnly) {
    auto* e = dynamic_cast<ui::Edit*>(w);
    if (!e) return;
    e->SetReadOnly(readOnly);
    // A read-only edit box looks it, as the disabled editors beside it do;
    // it stays enabled so that its text can still be selected and copied.
    // A disabled one keeps the disabled look whatever its state.
    QPalette p = e->palette();
    const QPalette padrao = QApplication::palette(e);
    for (const QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Inactive})
        p.setColor(grupo, QPalette::Base,
                   readOnly ? padrao.color(QPalette::Disabled, QPalette::Base) : padrao.color(grupo, QPalette::Base));
    p.setColor(QPalette::Disabled, QPalette::Base, padrao.color(QPalette::Disabled, QPalette::Base));
    e->setPalette(p);
}

}  // namespace

void HabilitaControles(QWidget* Container, bool Habilitar) {
    if (!Container) return;
    // The children are taken once, in their order.
    QList<QPointer<QWidget>> children;
    for (QObject* o : Container->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) children.append(w);
    for (const QPointer<QWidget>& child : children) {
        if (!child) continue;
        if (!child->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()) HabilitaControles(child, Habilitar);
        switch (ActionFor(child)) {
        case Action::None: break;
        case Action::ReadOnly: SetReadOnly(child, !Habilitar); break;
        case Action::Enabled: child->setEnabled(Habilitar); break;
        }
    }
}

}  // namespace frame
