#pragma once

#include <QByteArray>
#include <QString>

// Reads a byte fixture written by hand. The text is a list of tokens separated by white space:
//   HH        one byte in hexadecimal
//   HH*N      N copies of that byte (N in decimal)
//   "text"    the ASCII bytes of text (printable ASCII only); "text"*N repeats them N times
//   # ...     a comment up to the end of the line
// Returns an empty array and warns when the file is missing or a token is malformed.
QByteArray readByteFixture(const QString& path);
