/*
 * Turns text into hexadecimal pairs and back by mixing each byte with a running 16-bit key. Encode
 * and Decode must walk the characters in the same order, both starting from kStartKey.
 */
#include "access/Crypt.h"

#include <QList>

namespace Crypt {

namespace {

// The key advances from the scrambled byte, not the plain one, so Decode can advance it from the
// byte it has just read.
std::uint16_t nextKey(std::uint16_t key, std::uint8_t scrambled)
{
    // Modulo 2^16, in unsigned arithmetic.
    return static_cast<std::uint16_t>((std::uint32_t{scrambled} + key) * kMultiplier + kAddend);
}

std::uint8_t highByte(std::uint16_t key)
{
    return static_cast<std::uint8_t>(key >> 8);
}

int hexDigit(QChar digit)
{
    const char16_t code = digit.unicode();
    if (code >= u'0' && code <= u'9')
        return code - u'0';
    if (code >= u'A' && code <= u'F')
        return code - u'A' + 10;
    if (code >= u'a' && code <= u'f')
        return code - u'a' + 10;
    return -1;
}

} // namespace

QString Encode(QStringView plain)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    QString scrambled;
    scrambled.reserve(plain.size() * 2);
    std::uint16_t key = kStartKey;
    for (const QChar character : plain) {
        // The mask drops the high byte of any character above U+00FF, so that character cannot
        // come back as it was.
        const auto c = static_cast<std::uint8_t>((character.unicode() & 0xFF) ^ highByte(key));
        scrambled.append(QLatin1Char(kDigits[c >> 4]));
        scrambled.append(QLatin1Char(kDigits[c & 0x0F]));
        key = nextKey(key, c);
    }
    return scrambled;
}

std::optional<QString> Decode(QStringView scrambled)
{
    // Every pair is read before anything is unscrambled, so a bad pair anywhere yields nothing.
    const qsizetype count = scrambled.size() / 2;
    QList<std::uint8_t> bytes;
    bytes.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const int high = hexDigit(scrambled[2 * i]);
        const int low = hexDigit(scrambled[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // For example, the pair "A7" gives 10 * 16 + 7 = 167.
        bytes.append(static_cast<std::uint8_t>(high * 16 + low));
    }
    QString plain;
    plain.reserve(count);
    std::uint16_t key = kStartKey;
    for (const std::uint8_t c : bytes) {
        // Each decoded character lies between U+0000 and U+00FF.
        plain.append(QChar(char16_t(c ^ highByte(key))));
        key = nextKey(key, c);
    }
    return plain;
}

} // namespace Crypt
