#include "lists/TextFold.h"

#include "archive/CodePage.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    const auto foundAt = [&](qsizetype start) {
        qsizetype i = 1;
        while (i < length && foldAZ(haystack[start + i]) == needle[i])
            ++i;
        return i == length;
    };
    // The bytes that fold onto the first character: itself, and its capital when it is a letter from a to z.
    const char first = needle[0];
    if (first >= 'A' && first <= 'Z')
        return false; // no byte folds onto a capital
    const char capital = first >= 'a' && first <= 'z' ? static_cast<char>(first - ('a' - 'A')) : first;
    qsizetype start = 0;
#if defined(__SSE2__)
    // The places of the first character are found sixteen bytes at a time: a long field mostly holds none.
    const __m128i small = _mm_set1_epi8(first);
    const __m128i big = _mm_set1_epi8(capital);
    for (; start + 16 <= text.size() && start <= lastStart; start += 16) {
        const __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(haystack + start));
        auto places = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(group, small), _mm_cmpeq_epi8(group, big))));
        for (; places != 0; places &= places - 1) {
            const qsizetype at = start + std::countr_zero(places);
            if (at > lastStart)
                return false;
            if (foundAt(at))
                return true;
        }
    }
#endif
    for (; start <= lastStart; ++start) {
        if (foldAZ(haystack[start]) == first && foundAt(start))
            return true;
    }
    return false;
}
