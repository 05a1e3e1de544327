#include "archive/CodePage.h"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace CodePage {
namespace {

// Bytes 0x80 to 0x9F; the five the code page leaves undefined map to the control character of the same
// number, as Windows itself does. Every other byte is the Latin-1 character of the same number.
constexpr std::array<char16_t, 32> kHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr std::array<char16_t, 256> makeDecodeTable()
{
    std::array<char16_t, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = static_cast<char16_t>(byte);
    for (int i = 0; i < 32; ++i)
        table[0x80 + i] = kHighControls[i];
    return table;
}

constexpr std::array<char16_t, 256> kDecodeTable = makeDecodeTable();

// Widens the bytes to code units of the same value, which decodes them when all are below 0x80; false when
// one is not. A pass decodes millions of short texts: with SSE2, 16, 8 or 4 bytes go at a time, the last group
// overlapping the one before, so that no loop runs byte by byte and nothing outside [0, size) is touched.
bool widenAscii(const unsigned char* source, qsizetype size, char16_t* target)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    if (size >= 16) {
        __m128i seen = zero;
        auto widenSixteen = [&](qsizetype at) {
            const __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + at));
            seen = _mm_or_si128(seen, group);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + at), _mm_unpacklo_epi8(group, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + at + 8), _mm_unpackhi_epi8(group, zero));
        };
        for (qsizetype at = 0; at + 16 < size; at += 16)
            widenSixteen(at);
        widenSixteen(size - 16);
        return _mm_movemask_epi8(seen) == 0;
    }
    if (size >= 8) {
        __m128i seen = zero;
        auto widenEight = [&](qsizetype at) {
            const __m128i group = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + at));
            seen = _mm_or_si128(seen, group);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + at), _mm_unpacklo_epi8(group, zero));
        };
        for (qsizetype at = 0; at + 8 < size; at += 8)
            widenEight(at);
        widenEight(size - 8);
        return _mm_movemask_epi8(seen) == 0;
    }
    if (size >= 4) {
        auto widenFour = [&](qsizetype at) {
            quint32 four;
            std::memcpy(&four, source + at, 4);
            const __m128i group = _mm_cvtsi32_si128(static_cast<int>(four));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(target + at), _mm_unpacklo_epi8(group, zero));
            return four;
        };
        return ((widenFour(0) | widenFour(size - 4)) & 0x80808080) == 0;
    }
#endif
    unsigned char seen = 0;
    for (qsizetype i = 0; i < size; ++i) {
        target[i] = source[i];
        seen |= source[i];
    }
    return seen < 0x80;
}

char encodeChar(char16_t unicode)
{
    if (unicode < 0x80 || (unicode >= 0xA0 && unicode <= 0xFF))
        return static_cast<char>(unicode);
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == unicode)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

void decodeTo(const char* bytes, qsizetype size, char16_t* target)
{
    const auto* source = reinterpret_cast<const unsigned char*>(bytes);
    if (!widenAscii(source, size, target)) {
        for (qsizetype i = 0; i < size; ++i)
            target[i] = kDecodeTable[source[i]];
    }
}

void decodeInto(const char* bytes, qsizetype size, QString& out)
{
    out.resize(size);
    decodeTo(bytes, size, reinterpret_cast<char16_t*>(out.data()));
}

QString decode(const char* bytes, qsizetype size)
{
    QString text;
    decodeInto(bytes, size, text);
    return text;
}

QByteArray encode(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A character outside the basic plane is one character to the user: it becomes one '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes.append(encodeChar(c.unicode()));
    }
    return bytes;
}

bool canEncode(QStringView text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c == QLatin1Char('?') || encodeChar(c.unicode()) != '?'; });
}

} // namespace CodePage
