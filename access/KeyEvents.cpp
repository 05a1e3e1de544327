/*
 * Relays a control's key presses and releases as signals, through an event filter parented to the
 * control so that it goes with it.
 */
#include "access/KeyEvents.h"

#include <QKeyEvent>
#include <QWidget>

KeyEvents* KeyEvents::watch(QWidget* control)
{
    return new KeyEvents(control);
}

KeyEvents::KeyEvents(QWidget* control) : QObject(control)
{
    control->installEventFilter(this);
}

bool KeyEvents::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        Q_EMIT keyDown(static_cast<QKeyEvent*>(event));
    else if (event->type() == QEvent::KeyRelease)
        Q_EMIT keyUp(static_cast<QKeyEvent*>(event));
    // The base filter returns false, so the control still handles the key.
    return QObject::eventFilter(watched, event);
}

bool isReturn(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}
