/*
 * Draws an SVG picture, optionally on a rounded gradient face and beside a bold caption, and turns
 * left-button presses, keys and shortcuts into signals. The mouse path tracks a press flag that is
 * set on press and cleared on release. Keys, shortcuts and screen readers go through click(), the
 * one place where the command and enabled state are checked.
 */
#include "app/ClickableImage.h"

#include "app/Looks.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QSvgRenderer>

ClickableImage::ClickableImage(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    // Reached with Tab; a click leaves the focus where it was, in the box being filled, as a tool button does.
    setFocusPolicy(Qt::TabFocus);
}

void ClickableImage::setPicture(const QString& resource)
{
    // Replacing the picture deletes the previous renderer at once instead of keeping it as a child
    // until the widget goes.
    delete m_picture;
    m_picture = new QSvgRenderer(resource, this);
    m_resource = resource;
    update();
}

void ClickableImage::setCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void ClickableImage::setFramed(bool framed)
{
    m_framed = framed;
    update();
}

void ClickableImage::setDecorative()
{
    m_command = false;
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
}

void ClickableImage::setShortcut(const QKeySequence& keys)
{
    m_shortcut = keys;
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, &ClickableImage::click);
}

void ClickableImage::click()
{
    // Keys, shortcuts and screen readers arrive here, while mouseReleaseEvent emits clicked
    // without this check.
    if (m_command && isEnabled())
        Q_EMIT clicked();
}

QSize ClickableImage::sizeHint() const
{
    return m_caption.isEmpty() ? QSize(32, 32) : QSize(120, 40);
}

void ClickableImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 1-pixel inset keeps the 1-pixel frame pen inside the widget.
    QRectF area = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (m_framed) {
        QLinearGradient face(area.topLeft(), area.bottomLeft());
        face.setColorAt(0, m_pressed ? Palette::kPaleBlue : Palette::kWhite);
        face.setColorAt(1, m_pressed ? Palette::kWhite : Palette::kPaleBlue);
        painter.setPen(QPen(Palette::kSteelBlue, 1));
        painter.setBrush(face);
        painter.drawRoundedRect(area, 6, 6);
        area.adjust(4, 4, -4, -4);
    }
    QRectF pictureArea = area;
    if (!m_caption.isEmpty()) {
        const qreal side = area.height();
        // With a caption, the picture takes a square as tall as the area at its left, and the text
        // takes the rest, starting 6 pixels further on. For a framed 120 by 40 widget the area is
        // 110 by 30 and the square 30 by 30. The text then starts 36 pixels into the area, and the
        // font is round(30 × 0.42) = 13 pixels. Without a picture the square is 0 wide and the
        // text is centred.
        pictureArea = QRectF(area.left(), area.top(), m_picture ? side : 0, side);
        QFont font = painter.font();
        font.setFamily(QStringLiteral("Arial"));
        font.setBold(true);
        font.setPixelSize(qMax(10, qRound(area.height() * 0.42)));
        painter.setFont(font);
        painter.setPen(Palette::kBlue);
        const QRectF textArea(pictureArea.right() + (m_picture ? 6 : 0), area.top(),
                              area.right() - pictureArea.right() - (m_picture ? 6 : 0), area.height());
        painter.drawText(textArea, Qt::AlignVCenter | (m_picture ? Qt::AlignLeft : Qt::AlignHCenter), m_caption);
    }
    // An unreadable resource gives an invalid renderer, so only the face and the caption are
    // drawn.
    if (m_picture && m_picture->isValid()) {
        QSizeF size = m_picture->defaultSize();
        size.scale(pictureArea.size(), Qt::KeepAspectRatio);
        // The picture is scaled to fit its area without distortion and centred in it.
        const QRectF target(pictureArea.center() - QPointF(size.width() / 2, size.height() / 2), size);
        m_picture->render(&painter, target);
    }
    if (hasFocus())
        paintFocus(painter);
}

// A white band under a dashed blue line: seen on the light panels and on the blue bands alike.
void ClickableImage::paintFocus(QPainter& painter) const
{
    const QRectF ring = QRectF(rect()).adjusted(2, 2, -2, -2);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Palette::kWhite, 3));
    painter.drawRoundedRect(ring, 5, 5);
    painter.setPen(QPen(Palette::kBlue.darker(150), 2, Qt::DashLine));
    painter.drawRoundedRect(ring, 5, 5);
}

void ClickableImage::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    update();
    Q_EMIT mouseDown();
}

void ClickableImage::mouseReleaseEvent(QMouseEvent* event)
{
    // A release counts only after a left press on this widget. When released outside it, mouseUp
    // still fires but clicked does not.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    update();
    Q_EMIT mouseUp();
    if (rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void ClickableImage::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT mouseMoved();
    QWidget::mouseMoveEvent(event);
}

void ClickableImage::keyPressEvent(QKeyEvent* event)
{
    const bool press = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    // The keypad flag is masked so that keypad Enter counts. With any other modifier, or on a
    // decorative picture, the key goes to the base class.
    if (m_command && press && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ClickableImage::focusInEvent(QFocusEvent* event)
{
    // Repaints so that the focus ring drawn in paintEvent appears or goes.
    update();
    QWidget::focusInEvent(event);
}

void ClickableImage::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}
