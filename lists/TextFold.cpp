#include "lists/TextFold.h"

#include "archive/CodePage.h"

QString foldedAZ(QStringView text)
{
    QString folded = text.toString();
    for (QChar& c : folded) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return folded;
}

std::optional<QByteArray> foldedCodePage(QStringView text)
{
    QByteArray bytes = CodePage::encode(text);
    if (CodePage::decode(bytes.constData(), bytes.size()) != text)
        return std::nullopt;
    for (char& c : bytes)
        c = foldAZ(c);
    return bytes;
}

bool containsFolded(QByteArrayView text, QByteArrayView folded)
{
    const qsizetype length = folded.size();
    if (length == 0 || length > text.size())
        return false;
    const char* const haystack = text.data();
    const char* const needle = folded.data();
    const qsizetype lastStart = text.size() - length;
    for (qsizetype start = 0; start <= lastStart; ++start) {
        if (foldAZ(haystack[start]) != needle[0])
            continue;
        qsizetype i = 1;
        while (i < length && foldAZ(haystack[start + i]) == needle[i])
            ++i;
        if (i == length)
            return true;
    }
    return false;
}
