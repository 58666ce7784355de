#pragma once
// Offscreen, QTest::qWaitForWindowActive(&dialog) is satisfied while the
// dialog's parent is the active window (a window counts as active while the
// window it stands over is), and then no focus event reaches the dialog's
// boxes: a focus-out commit never runs and a test of it passes without
// exercising it. A test that relies on focus makes the window the
// application's active window with this and asserts that it is:
//     ASSERT_TRUE(testsupport::activate(dialog));
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace testsupport {

// Whether `window` is the window the application gives the keyboard.
inline bool isActive(const QWidget &window) { return QApplication::activeWindow() == &window; }

// Activates `window` and waits until the application has made it its
// active window; false when it has not.
[[nodiscard]] inline bool activate(QWidget &window, int timeoutMs = 2000)
{
    if (!window.isVisible())
        window.show();
    window.raise();
    window.activateWindow();
    return QTest::qWaitFor([&] { return isActive(window); }, timeoutMs);
}

} // namespace testsupport
