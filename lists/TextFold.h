#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

// Text searches in the lists fold the case of the letters A to Z only: accented letters and every other
// character stay as they are, so "AB" finds "ab" but "È" does not find "è". The lists search the cards'
// characters as the archive stores them, in its code page.

constexpr char foldAZ(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The text with A to Z in lower case.
QString foldedAZ(QStringView text);

// The text folded and in the archive's code page; nothing when it holds a character that no card can
// hold, so that it is found nowhere.
std::optional<QByteArray> foldedCodePage(QStringView text);

// True when folded (already folded) occurs anywhere in text once text is folded too. An empty folded text
// occurs nowhere.
bool containsFolded(QByteArrayView text, QByteArrayView folded);
