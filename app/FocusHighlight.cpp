/*
 * Puts a hidden coloured frame behind an input box and shows it only while the box has focus. The
 * frame is 4 pixels larger on each side, follows the box's moves and resizes, and is named eff
 * plus the box's name without a txt prefix, so txtTarga gives effTarga.
 */
#include "app/FocusHighlight.h"

#include "app/Looks.h"

#include <QEvent>
#include <QFrame>

namespace {
constexpr int kMargin = 4;
}

QWidget* FocusHighlight::attach(QWidget* box)
{
    // The frame is a sibling of the box, so both geometries are in the same parent's coordinates
    // and stackUnder applies.
    auto* highlight = new QFrame(box->parentWidget());
    QString name = box->objectName();
    if (name.startsWith(QLatin1String("txt")))
        name.remove(0, 3);
    highlight->setObjectName(QStringLiteral("eff") + name);
    highlight->setStyleSheet(QStringLiteral("background-color: %1; border: none;").arg(Palette::kHighlight.name()));
    highlight->setAttribute(Qt::WA_TransparentForMouseEvents);
    highlight->hide();
    new FocusHighlight(box, highlight);
    return highlight;
}

FocusHighlight::FocusHighlight(QWidget* box, QWidget* highlight) : QObject(box), m_box(box), m_highlight(highlight)
{
    box->installEventFilter(this);
    follow();
}

void FocusHighlight::follow()
{
    m_highlight->setGeometry(m_box->geometry().adjusted(-kMargin, -kMargin, kMargin, kMargin));
    m_highlight->stackUnder(m_box);
}

bool FocusHighlight::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        follow();
        m_highlight->show();
        break;
    case QEvent::FocusOut:
        m_highlight->hide();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        follow();
        break;
    default:
        break;
    }
    // No event is ever consumed, so the box behaves as it would without the filter.
    return QObject::eventFilter(watched, event);
}
