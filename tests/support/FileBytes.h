#pragma once

#include "archive/Visita.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Files as bytes, for fixtures that write an archive or compare what landed on disk.

// The cards one after another, as an archive holds them.
QByteArray bytesOf(const QList<TVisita>& cards);
bool writeFile(const QString& path, const QByteArray& bytes);
// Empty when the file cannot be read.
QByteArray readFile(const QString& path);
