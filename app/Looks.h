#pragma once

#include <QColor>

class QWidget;

// The colours the windows use.
namespace Palette {
inline const QColor kBlue{0x1E, 0x5A, 0xA8};
inline const QColor kSteelBlue{0x46, 0x82, 0xB4};
inline const QColor kPaleBlue{0xBF, 0xD8, 0xF0};
inline const QColor kWhite{0xFF, 0xFF, 0xFF};
inline const QColor kHighlight{0xFF, 0xFF, 0x00};
} // namespace Palette

// Gives a window (a place or a dialog) a background that runs from one colour at the top to another
// at the bottom. The window needs its objectName.
void setGradientBackground(QWidget* window, const QColor& top, const QColor& bottom);

class ClickableImage;
class QString;
class QSize;
class QSvgWidget;

// A picture from the resources that works as a button, with the hand cursor.
ClickableImage* pictureButton(QWidget* parent, const QString& name, const QString& resource, const QSize& size);
// A picture from the resources that only decorates.
ClickableImage* decorativePicture(QWidget* parent, const QString& name, const QString& resource, const QSize& size);
// Shows an SVG from the resources in a picture widget, which screen readers describe by its words.
void showPicture(QSvgWidget* picture, const QString& resource);
// A panel with rounded corners behind a group of controls.
QWidget* roundedShape(QWidget* parent, const QString& name, const QColor& fill, const QColor& border, int radius);
