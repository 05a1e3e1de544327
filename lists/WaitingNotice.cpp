#include "lists/WaitingNotice.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

WaitingNotice::WaitingNotice(QWidget* notice)
{
    notice->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qApp->installEventFilter(this);
    // Paints the notice and hands it to the screen now; input is kept waiting in the meantime.
    notice->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

WaitingNotice::~WaitingNotice()
{
    // What the person typed or clicked during the task reaches the filter now, and goes no further.
    QCoreApplication::processEvents();
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

bool WaitingNotice::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
