/*
 * A single application-wide event filter applies the window conventions. install adds one filter
 * object as a child of the application and then sets up accessibility. eventFilter then sees the
 * show, key and close events of every object and swallows the ones the conventions forbid.
 */
#include "app/WindowConventions.h"

#include "app/Accessibility.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace {

bool isEnter(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

QWidget* windowReceiving(QObject* watched)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && widget->isWindow() ? widget : nullptr;
}

} // namespace

void WindowConventions::install()
{
    QCoreApplication* application = QCoreApplication::instance();
    // The filter's presence as a direct child of the application marks it as installed, which is
    // what makes a second call do nothing.
    if (!application || application->findChild<WindowConventions*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    application->installEventFilter(new WindowConventions(application));
    installAccessibility();
}

bool WindowConventions::hasNoCloseBox(const QWidget* window)
{
    const Qt::WindowFlags flags = window->windowFlags();
    return flags.testFlag(Qt::CustomizeWindowHint) && !flags.testFlag(Qt::WindowCloseButtonHint) &&
           window->windowType() != Qt::Popup;
}

bool WindowConventions::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        // Returning true swallows the event, and only spontaneous shows of top-level windows are
        // dropped.
        return event->spontaneous() && windowReceiving(watched);
    case QEvent::KeyPress: {
        const auto* key = static_cast<const QKeyEvent*>(event);
        auto* button = qobject_cast<QPushButton*>(watched);
        if (button && isEnter(key) && button->isEnabled()) {
            button->click();
            return true;
        }
        // Escape reaches the window itself only when no control of it wanted the key.
        const QWidget* window = windowReceiving(watched);
        // The key event reaches the window only after its focused control passed it on; swallowing
        // Escape there keeps a closeless dialog from being rejected.
        return key->key() == Qt::Key_Escape && window && hasNoCloseBox(window);
    }
    case QEvent::Close: {
        const QWidget* window = windowReceiving(watched);
        // Only close requests from the window system are refused: close() called by the program is
        // not spontaneous, so it goes through.
        if (event->spontaneous() && window && hasNoCloseBox(window)) {
            event->ignore();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}
