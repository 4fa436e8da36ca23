/*
 * Lets unmodified F3 and Esc trigger a dialog's menu items, and closes a query from a destructor.
 */
#include "frame/lookup/PesquisaComum.h"

#include <QKeyEvent>

#include "platform/db/Query.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keys.h"

namespace frame {

bool TeclaDoMenuDaPesquisa(QKeyEvent* event, ui::MenuItem* Pesquisar1, ui::MenuItem* Cancela1) {
    if (event->modifiers() != Qt::NoModifier) return false;
    const int key = ui::VirtualKeyOf(event);
    if (key == ui::VK_F3 && Pesquisar1->Enabled()) {
        Pesquisar1->trigger();
        return true;
    }
    if (key == ui::VK_ESCAPE) {
        Cancela1->trigger();
        return true;
    }
    return false;
}

FechaAoSair::~FechaAoSair() {
    // An exception that left the destructor would end the program, so a failed Close is swallowed
    // here.
    try {
        q_.Close();
    } catch (...) {}
}

}  // namespace frame
