#pragma once

#include <QObject>

// What every window of the program does alike, installed once on the application so that a window gets it
// by being a window, whoever wrote it:
// - a show that comes from the window system (a window restored from the task bar) does not reach the
//   window, so its show handler runs only when the program shows it;
// - Enter on a focused push button presses it, as Space does;
// - a window without a close box is closed by its own buttons only: Escape and the window system's close
//   request do nothing there;
// - screen readers see the windows, the command pictures and the pictures as in Accessibility.h.
class WindowConventions : public QObject {
    Q_OBJECT

public:
    // On the running application; a second call changes nothing.
    static void install();

    // Whether a window was made without a close box (its flags ask for a title bar alone).
    static bool hasNoCloseBox(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
