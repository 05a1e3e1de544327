/*
 * Collects the lines one prepared memo prints on its page from the shared line source, and joins
 * them into newline-separated text.
 */
#include "report/PreparedReport.h"

QStringList PreparedMemo::lines() const
{
    QStringList printed;
    printed.reserve(count);
    for (qsizetype index = 0; index < count; ++index)
        printed.append(line(index));
    return printed;
}

QString PreparedObject::text() const
{
    const auto* memo = std::get_if<PreparedMemo>(&content);
    return memo ? memo->lines().join(QLatin1Char('\n')) : QString();
}
