/*
 * Each function here makes one control of the list windows with its parent, gives it its object
 * name and its area, then sets its font, colours or style sheet. `place` does the naming and the
 * placing shared by them all, and each function returns the new control for the caller to wire up.
 * Each control is parented to the widget passed in, so that widget's lifetime governs it.
 */
#include "lists/ListLooks.h"

#include "app/Looks.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSvgWidget>

namespace ListLooks {

namespace {

// The fonts of these controls differ only in size and boldness, so all of them come from here.
QFont verdana(int pointSize, bool bold)
{
    QFont font(QStringLiteral("Verdana"), pointSize);
    font.setBold(bold);
    return font;
}

// Returns the control it is given, so a control can be made, named and placed in one expression.
template <typename Control> Control* place(Control* control, const QString& name, const QRect& area)
{
    control->setObjectName(name);
    control->setGeometry(area);
    return control;
}

} // namespace

QFrame* gradientShape(QWidget* parent, const QString& name, const QRect& area)
{
    QFrame* shape = place(new QFrame(parent), name, area);
    // The selector names this one frame, so the border and the gradient are not passed on to the
    // controls laid over it.
    shape->setStyleSheet(QStringLiteral("#%1 { border: 1px solid #7FA7CF; border-radius: 8px; "
                                        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                        "stop:0 #E8F1FA, stop:1 #B9D3EC); }")
                             .arg(name));
    return shape;
}

QFrame* whiteShape(QWidget* parent, const QString& name, const QRect& area)
{
    QFrame* shape = place(new QFrame(parent), name, area);
    shape->setStyleSheet(
        QStringLiteral("#%1 { border: 1px solid #7FA7CF; border-radius: 6px; background: #FFFFFF; }").arg(name));
    return shape;
}

QSvgWidget* picture(QWidget* parent, const QString& name, const QString& resource, const QRect& area)
{
    QSvgWidget* image = place(new QSvgWidget(parent), name, area);
    showPicture(image, resource);
    // The picture sits over other controls, so clicks go through it to whatever lies beneath.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    return image;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QRect& area)
{
    QPushButton* command = place(new QPushButton(caption, parent), name, area);
    command->setFont(verdana(11, true));
    command->setCursor(Qt::PointingHandCursor);
    // Enter presses the focused button only (WindowConventions); no button stands by as the default.
    command->setAutoDefault(false);
    // Hover and focus draw the same thicker border, so a button reached with Tab looks the same as
    // one under the mouse.
    command->setStyleSheet(
        QStringLiteral("QPushButton { color: #1E3A5F; border: 1px solid #4682B4; border-radius: 7px; "
                       "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #BFD8F0); }"
                       "QPushButton:hover { border: 2px solid #1E5AA8; }"
                       "QPushButton:focus { border: 2px solid #1E5AA8; }"
                       "QPushButton:pressed { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #BFD8F0, "
                       "stop:1 #FFFFFF); }"));
    return command;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& area, int pointSize,
              const QColor& colour, bool bold)
{
    QLabel* caption = place(new QLabel(text, parent), name, area);
    caption->setFont(verdana(pointSize, bold));
    // The colour goes through the palette, since labels get no style sheet here.
    QPalette colours = caption->palette();
    colours.setColor(QPalette::WindowText, colour);
    caption->setPalette(colours);
    return caption;
}

QLineEdit* editBox(QWidget* parent, const QString& name, const QRect& area)
{
    QLineEdit* box = place(new QLineEdit(parent), name, area);
    box->setFont(verdana(12, true));
    return box;
}

} // namespace ListLooks
