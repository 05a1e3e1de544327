#pragma once

#include <QCloseEvent>
#include <QCoreApplication>
#include <QSpontaneKeyEvent>
#include <QWidget>

// Asks a window to close as the window system does (its close box, Alt+F4), and tells whether the
// window agreed.
inline bool windowSystemCloses(QWidget* window)
{
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    // notify() rather than sendEvent(), which would take the window system's mark off the event.
    QCoreApplication::instance()->notify(window, &close);
    return close.isAccepted();
}
