#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QString>

// The number of pages of a PDF file: its page objects, "/Type /Page" (not "/Pages"); -1 when unreadable.
inline int pdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    int pages = 0;
    for (auto match = pageObject.globalMatch(QString::fromLatin1(file.readAll())); match.hasNext(); match.next())
        ++pages;
    return pages;
}
