/*
 * Reads and writes the store file in a temporary folder, builds store text around a given value
 * and lists any other entries in the folder. permissionsBind tells tests whether a read-only file
 * really stops this process.
 */
#include "StoreFolder.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

const QByteArray StoreFolder::kInitialStore = storeWithValue("D297F71BE38F4115EBAF3151D8CE");

QByteArray StoreFolder::storeWithValue(const QByteArray& value)
{
    // For example, storeWithValue("G1") gives "[Accesso]\r\nValore=G1\r\n", with CRLF endings
    // after both lines.
    return "[Accesso]\r\nValore=" + value + "\r\n";
}

void StoreFolder::writeStore(const QByteArray& bytes) const
{
    QFile file(storePath());
    // WriteOnly truncates any existing file, and a short write is as fatal as a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test store");
}

QByteArray StoreFolder::storeBytes() const
{
    QFile file(storePath());
    // A missing or unreadable store reads as an empty array, so "no store" compares equal before
    // and after.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList StoreFolder::strayFiles() const
{
    QStringList entries = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    entries.removeAll(QStringLiteral("unins000.dll"));
    return entries;
}

bool permissionsBind()
{
    // An effective user id of 0 is root.
    return geteuid() != 0;
}
