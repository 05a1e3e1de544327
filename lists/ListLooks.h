#pragma once

#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSvgWidget;
class QWidget;

// The controls of the list windows, each made in one place so that every window looks the same.
namespace ListLooks {

// The size of every list window and of each of its panels.
inline constexpr QSize kWindowSize{960, 644};

// A pale gradient rectangle behind a row of controls or a list.
QFrame* gradientShape(QWidget* parent, const QString& name, const QRect& area);
// A white rectangle with a thin border behind a picture.
QFrame* whiteShape(QWidget* parent, const QString& name, const QRect& area);
QSvgWidget* picture(QWidget* parent, const QString& name, const QString& resource, const QRect& area);
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, const QRect& area);
// A label in Verdana of the given size, in the given colour.
QLabel* label(QWidget* parent, const QString& name, const QString& text, const QRect& area, int pointSize,
              const QColor& colour, bool bold = false);
// An edit box in Verdana 12 bold.
QLineEdit* editBox(QWidget* parent, const QString& name, const QRect& area);

} // namespace ListLooks
