#pragma once
// The white tool-bar band the base forms put at their top (a thin strip, the
// tool bar and a bevel) and the client area below it that derived forms fill.
#include "platform/ui/Controls.h"

namespace frame {

struct BarraSuperior {
    ui::Panel* Panel_ToolBar;
    ui::Panel* Panel_TopToolBar;
    ui::ToolBar* ToolBar1;
    ui::Bevel* Bevel_Panel;
    QWidget* Client;
};

// Builds the band and the client area on form, laid out top to bottom.
BarraSuperior MontaBarraSuperior(QWidget* form);

// The same, with the parts kept in the form's members of the same names.
template <class Form>
void MontaBarraSuperior(Form& form) {
    const BarraSuperior b = MontaBarraSuperior(static_cast<QWidget*>(&form));
    form.Panel_ToolBar = b.Panel_ToolBar;
    form.Panel_TopToolBar = b.Panel_TopToolBar;
    form.ToolBar1 = b.ToolBar1;
    form.Bevel_Panel = b.Bevel_Panel;
    form.Client = b.Client;
}

}  // namespace frame
