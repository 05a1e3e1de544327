#pragma once

// Plain references for the fuzz targets: each written from the file formats and rules on its own, in the
// most direct way, without the program's code, so that a fuzz target can compare the two.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace Reference {

// Windows-1252, byte by byte from its table; the five bytes it leaves undefined are the control
// characters of the same number.
QString decode1252(QByteArrayView bytes);
// Whether the character has a byte of its own in Windows-1252.
bool in1252(char16_t character);
// Without the characters of code 32 or lower at both ends.
QString trim(const QString& text);

// A field of a 1366-byte record: its length byte, capped at the capacity, then that many characters.
QString field(const char* record, int index);
int fieldCapacity(int index);

// The value of a key in an INI file's text: lines end at LF (a CR before it is not part of the line),
// the first section of the name, names without regard to ASCII case, blanks (space, tab, CR, LF, VT, FF)
// around names and values dropped, matching quotes around the value dropped.
std::optional<QString> iniValue(const QByteArray& ini, const QByteArray& section, const QByteArray& key);

// The password store's unscrambling.
std::optional<QString> cryptDecode(const QString& scrambled);

// Whether text is a real date: d/m[/y] with optional blanks, an optional final "/", numbers of at most
// four significant digits, one- or two-digit years in the hundred years from currentYear - 50.
bool dataValida(const QString& text, int currentYear);

} // namespace Reference
