#pragma once

#include <QString>

// The words drawn in one of the program's SVG pictures, in the order they are drawn, joined by blanks:
// what a screen reader says of a picture that shows instructions. Empty for a picture without words.
QString pictureText(const QString& resource);
