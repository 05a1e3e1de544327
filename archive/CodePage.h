#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

// The archive's 8-bit code page, Windows-1252: the one every archive written on an Italian system uses.
namespace CodePage {

// Decodes bytes into target, which has room for size code units.
void decodeTo(const char* bytes, qsizetype size, char16_t* target);
// Decodes bytes into out, reusing its storage when it can.
void decodeInto(const char* bytes, qsizetype size, QString& out);
QString decode(const char* bytes, qsizetype size);

// Encodes text; a character the code page lacks becomes '?'.
QByteArray encode(QStringView text);
// Whether every character of text is one of the code page's, so that encoding it loses nothing.
bool canEncode(QStringView text);

} // namespace CodePage
