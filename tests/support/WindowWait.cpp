#include "support/WindowWait.h"

#include <QtCore/qtestsupport_core.h>

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace testsupport {

bool WaitUntilActive(QWidget* widget, int timeoutMs) {
    QWidget* window = widget->window();
    // Its own window, not the one it belongs to: isActiveWindow() holds for
    // a dialog while its parent is active.
    const auto own = [window] { return QApplication::activeWindow() == window; };
    const auto focused = [window] {
        return window->windowHandle() && QGuiApplication::focusWindow() == window->windowHandle();
    };
    if (!QTest::qWaitFor([&] { return own() || focused(); }, timeoutMs)) return false;
    // The offscreen platform keeps a hidden window as the focus window and so
    // never activates it again when it shows once more, as a desktop would.
    if (!own() && focused()) QApplication::setActiveWindow(window);
    return own();
}

}  // namespace testsupport
