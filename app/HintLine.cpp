#include "app/HintLine.h"

#include <QEvent>
#include <QMouseEvent>

HintLine::HintLine(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("panInfo"));
}

void HintLine::addHint(QWidget* control, const QString& hint)
{
    m_hints.insert(control, hint);
    // What the mouse shows the eye, a screen reader says.
    if (!hint.isEmpty() && control->accessibleDescription().isEmpty())
        control->setAccessibleDescription(hint);
    control->setMouseTracking(true);
    control->installEventFilter(this);
}

void HintLine::clearOver(QWidget* background)
{
    addHint(background, QString());
}

bool HintLine::hasHintedChildAt(QWidget* watched, const QPoint& position) const
{
    for (QWidget* child = watched->childAt(position); child && child != watched; child = child->parentWidget()) {
        if (m_hints.contains(child))
            return true;
    }
    return false;
}

bool HintLine::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove) {
        const auto hint = m_hints.constFind(watched);
        // A move that a control leaves unhandled travels on to its parents; the innermost hinted
        // control under the mouse has the last word, not the background behind it.
        if (hint != m_hints.constEnd() &&
            !hasHintedChildAt(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event)->position().toPoint()))
            setText(*hint);
    }
    return QLabel::eventFilter(watched, event);
}
