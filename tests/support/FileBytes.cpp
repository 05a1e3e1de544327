/*
 * Converts cards to the archive's layout, kRecordSize bytes each, back to back. It also writes and
 * reads whole files, reporting failure as false or an empty array.
 */
#include "tests/support/FileBytes.h"

#include <QFile>

QByteArray bytesOf(const QList<TVisita>& cards)
{
    QByteArray bytes;
    for (const TVisita& record : cards)
        bytes.append(record.bytes(), kRecordSize);
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only if the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
