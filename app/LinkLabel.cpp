/*
 * A clickable text label drawn underlined and coloured through its palette. It reports a left
 * press, a left release, and a click when the release lands inside it.
 */
#include "app/LinkLabel.h"

#include <QMouseEvent>

const QColor LinkLabel::kIdle = QColor::fromRgba(0xFF00008B);
const QColor LinkLabel::kPressed = QColor::fromRgba(0xFFFFA500);

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    // The font is copied so the label keeps its inherited family and size and only gains the
    // underline.
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    setPressedLook(false);
}

void LinkLabel::setPressedLook(bool pressed)
{
    QPalette colours = palette();
    // QLabel draws its text in the WindowText role, so changing this role alone recolours the
    // link.
    colours.setColor(QPalette::WindowText, pressed ? kPressed : kIdle);
    setPalette(colours);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT mouseDown();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    Q_EMIT mouseUp();
    // Dragging off the label before releasing sends mouseUp but no click.
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}
