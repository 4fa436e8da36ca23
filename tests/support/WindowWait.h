#pragma once
// Waiting for a window before keys and focus are sent to it.
class QWidget;

namespace testsupport {

// How long a test waits for a window to show or to take the focus: a window
// comes at once, but a busy machine may starve the test for seconds.
constexpr int kWindowTimeoutMs = 30000;

// Waits until the widget's window is the application's active window, the
// one whose controls receive focus and keys. QTest::qWaitForWindowActive
// does not do for a dialog: it counts a dialog as active while the window
// the dialog belongs to is, before the dialog's own activation has arrived,
// and until then setFocus moves no focus and no exit handler runs.
[[nodiscard]] bool WaitUntilActive(QWidget* widget, int timeoutMs = kWindowTimeoutMs);

}  // namespace testsupport
