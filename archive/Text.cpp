/*
 * Trims by code, not by QChar::isSpace: a tab or newline at either end goes, while a no-break
 * space (160) stays.
 */
#include "archive/Text.h"

QString trimText(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.sliced(begin, end - begin).toString();
}
