#pragma once
// Key codes of the forms' key handlers (the desktop's virtual-key numbers:
// Enter 13, Esc 27, F3 114) and the shift state that goes with them.
#include <Qt>

#include <functional>

class QKeyEvent;
class QWidget;

namespace ui {

enum VirtualKey : int {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33,
    VK_NEXT = 34,
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_INSERT = 45,
    VK_DELETE = 46,
    VK_F1 = 112,
    VK_F2,
    VK_F3,
    VK_F4,
    VK_F5,
    VK_F6,
    VK_F7,
    VK_F8,
    VK_F9,
    VK_F10,
    VK_F11,
    VK_F12,
};

using ShiftState = Qt::KeyboardModifiers;
using KeyDownHandler = std::function<void(int& key, ShiftState shift)>;
using KeyPressHandler = std::function<void(char& key)>;

// The virtual-key code of a key event (0 for keys without one).
int VirtualKeyOf(const QKeyEvent* event);
// The character a key press types, for the key-press handlers: Enter gives
// '\r', Esc 27, Backspace 8; printable ASCII itself; anything else 0.
char KeyCharOf(const QKeyEvent* event);

// Runs the key-down and key-press handlers of a control or form through the
// guard. True when a handler swallowed the key (set it to 0).
bool DispatchKey(QKeyEvent* event, const KeyDownHandler& onKeyDown, const KeyPressHandler& onKeyPress);

}  // namespace ui
