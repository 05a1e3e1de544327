#pragma once

class QLineEdit;
class QString;
class QWidget;

// The year boxes of the windows that open a yearly archive: four characters at most, digits only. Whether a
// year names an archive file is isFourDigitYear (archive/YearArchive.h).

// A key pressed in a year box; true when the box must not see it. Enter moves the focus to next (the
// window's "Apri"); Backspace, Delete, Left and Right edit as usual; Tab and Shift+Tab move on as
// everywhere; any other key whose character is not a digit 0-9 is swallowed, keys without a character
// (Home, Up...) included.
bool yearBoxKeyDown(int key, const QString& character, QWidget* next);

// Sets the box's maximum length to 4 and keeps pasted or dropped text to what typing lets through:
// text holding anything but digits is refused whole.
void limitYearBox(QLineEdit* box);
