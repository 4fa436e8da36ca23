/*
 * Builds the tool-bar band and the client area of a form and returns pointers to the parts. The
 * widgets are children of the form or of the band, so Qt deletes them with the form and the
 * returned structure owns nothing.
 */
#include "frame/baseforms/BarraSuperior.h"

#include <QVBoxLayout>

namespace frame {

BarraSuperior MontaBarraSuperior(QWidget* form) {
    BarraSuperior b{};
    b.Panel_ToolBar = new ui::Panel(form, "Panel_ToolBar");
    b.Panel_ToolBar->SetColor(Qt::white);
    b.Panel_ToolBar->setFixedHeight(37);
    auto* bar = new QVBoxLayout(b.Panel_ToolBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    b.Panel_TopToolBar = new ui::Panel(b.Panel_ToolBar, "Panel_TopToolBar");
    b.Panel_TopToolBar->SetColor(Qt::white);
    b.Panel_TopToolBar->setFixedHeight(5);
    b.ToolBar1 = new ui::ToolBar(b.Panel_ToolBar, "ToolBar1");
    b.ToolBar1->setFixedHeight(26);
    b.Bevel_Panel = new ui::Bevel(b.Panel_ToolBar, "Bevel_Panel");
    bar->addWidget(b.Panel_TopToolBar);
    bar->addWidget(b.ToolBar1);
    // Of the 37 pixels of the band, the strip takes 5 and the tool bar 26; the stretch takes what
    // the bevel leaves of the other 6, keeping the bevel at the bottom edge.
    bar->addStretch(1);
    bar->addWidget(b.Bevel_Panel);

    b.Client = new QWidget(form);
    b.Client->setObjectName("Client");
    // Becomes the form's own layout, so the form must not have one already.
    auto* main = new QVBoxLayout(form);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    main->addWidget(b.Panel_ToolBar);
    main->addWidget(b.Client, 1);
    return b;
}

}  // namespace frame
