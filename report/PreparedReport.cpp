#include "report/PreparedReport.h"

QString PreparedObject::text() const
{
    const auto* memo = std::get_if<PreparedMemo>(&content);
    return memo ? memo->lines.join(QLatin1Char('\n')) : QString();
}
