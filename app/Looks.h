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
