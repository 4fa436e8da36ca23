/*
 * Translates Qt key events into virtual-key numbers and typed characters and offers them to
 * handlers. Key-down goes first; key-press follows unless the key was swallowed. Handlers change
 * local copies, not the event.
 */
#include "platform/ui/Keys.h"

#include <QKeyEvent>

#include "platform/ui/Application.h"

namespace ui {

int VirtualKeyOf(const QKeyEvent* e) {
    const int k = e->key();
    // Both ranges are consecutive, so the offset carries over: F3 gives 112 + 2 = 114.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return VK_F1 + (k - Qt::Key_F1);
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9)) return k;
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    // Qt reports Shift+Tab as Backtab.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
    }
}

char KeyCharOf(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return '\r';
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    default: break;
    }
    // Tested after the switch, so Ctrl+Enter still gives '\r' while Ctrl+A gives 0.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
    const QString t = e->text();
    if (t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() < 127) return static_cast<char>(t[0].unicode());
    return 0;
}

bool DispatchKey(QKeyEvent* e, const KeyDownHandler& onKeyDown, const KeyPressHandler& onKeyPress) {
    int key = VirtualKeyOf(e);
    // Codeless keys skip the handler, so a 0 afterwards is the handler's doing.
    if (onKeyDown && key) {
        Guard([&] { onKeyDown(key, e->modifiers()); });
        if (key == 0) return true;
    }
    // Read from the event, so a different nonzero key set above changes nothing here.
    char ch = KeyCharOf(e);
    if (onKeyPress && ch) {
        Guard([&] { onKeyPress(ch); });
        if (ch == 0) return true;
    }
    return false;
}

}  // namespace ui
