/*
 * Gives each rule declared in Reference.h a direct, self-contained implementation that the fuzz
 * targets compare with the program. The rules are decoding and testing Windows-1252, trimming,
 * reading fixed-capacity record fields, looking up INI values, unscrambling hexadecimal text, and
 * checking dates. Small helpers in the anonymous namespace serve one rule each: INI blanks and
 * names, hex digits, and reading and checking dates. No function keeps state between calls.
 */
#include "Reference.h"

#include <array>

namespace Reference {

namespace {

// 0x80 to 0x9F in Windows-1252.
constexpr std::array<char16_t, 32> kHigh = {u'\u20AC', u'\u0081', u'\u201A', u'\u0192', u'\u201E', u'\u2026', u'\u2020',
                                            u'\u2021', u'\u02C6', u'\u2030', u'\u0160', u'\u2039', u'\u0152', u'\u008D',
                                            u'\u017D', u'\u008F', u'\u0090', u'\u2018', u'\u2019', u'\u201C', u'\u201D',
                                            u'\u2022', u'\u2013', u'\u2014', u'\u02DC', u'\u2122', u'\u0161', u'\u203A',
                                            u'\u0153', u'\u009D', u'\u017E', u'\u0178'};

// Sixteen fields. The capacities add up to 1350, and with one length byte per field the record is
// 1366 bytes.
constexpr std::array<int, 16> kCapacities = {10, 5, 50, 50, 30, 50, 250, 250, 50, 120, 120, 50, 250, 10, 5, 50};

bool isIniBlank(char c)
{
    // Only these six bytes count as blanks, so other control bytes stay part of an INI name or
    // value.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

QByteArray iniTrim(QByteArray text)
{
    while (!text.isEmpty() && isIniBlank(text.front()))
        text.remove(0, 1);
    while (!text.isEmpty() && isIniBlank(text.back()))
        text.chop(1);
    return text;
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Only A to Z are folded, so bytes from 0x80 upward must match exactly.
bool sameAsciiName(const QByteArray& one, const QByteArray& other)
{
    if (one.size() != other.size())
        return false;
    for (qsizetype i = 0; i < one.size(); ++i) {
        if (lowerAscii(one[i]) != lowerAscii(other[i]))
            return false;
    }
    return true;
}

// Returns -1 for anything that is not a hexadecimal digit, which cryptDecode treats as a failed
// decode.
int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    return -1;
}

// A date's text read character by character.
struct DateReader {
    // Holds a reference, so a reader must not outlive its text. dataValida moves at past each '/'
    // itself.
    const QString& text;
    qsizetype at = 0;

    bool atEnd() const { return at == text.size(); }
    bool next(QChar c) const { return !atEnd() && text[at] == c; }
    bool nextDigit() const { return !atEnd() && text[at] >= u'0' && text[at] <= u'9'; }
    void skipBlanks()
    {
        while (next(u' '))
            ++at;
    }
    // A run of digits: its value and how many digits were written; none when too many are significant.
    std::optional<std::pair<int, int>> number()
    {
        int written = 0;
        int significant = 0;
        int value = 0;
        while (nextDigit()) {
            const int digit = text[at++].unicode() - u'0';
            ++written;
            if (significant > 0 || digit != 0)
                ++significant;
            if (significant > 4)
                return std::nullopt;
            value = value * 10 + digit;
        }
        if (written == 0)
            return std::nullopt;
        return std::pair{value, written};
    }
};

bool leapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysIn(int month, int year)
{
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Callers must pass a month from 1 to 12, because days is indexed by month - 1.
    return month == 2 && leapYear(year) ? 29 : days[month - 1];
}

} // namespace

QString decode1252(QByteArrayView bytes)
{
    QString text;
    for (char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        // Bytes below 0x80 and from 0xA0 up keep their own code point, and only 0x80 to 0x9F go
        // through kHigh.
        text.append(QChar(code >= 0x80 && code <= 0x9F ? kHigh[code - 0x80] : char16_t(code)));
    }
    return text;
}

bool in1252(char16_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return true;
    // A linear search of the 32 table entries, for characters outside the ranges that map to
    // themselves.
    for (char16_t high : kHigh) {
        if (high == character)
            return true;
    }
    return false;
}

QString trim(const QString& text)
{
    QString trimmed = text;
    // Unlike iniTrim, this drops every character of code 32 or lower, any control character
    // included.
    while (!trimmed.isEmpty() && trimmed.back().unicode() <= 32)
        trimmed.chop(1);
    while (!trimmed.isEmpty() && trimmed.front().unicode() <= 32)
        trimmed.remove(0, 1);
    return trimmed;
}

int fieldCapacity(int index)
{
    return kCapacities[index];
}

// The index must be 0 to 15. The offset skips each earlier field's length byte and capacity: field
// 2 starts at (1 + 10) + (1 + 5) = 17.
QString field(const char* record, int index)
{
    int offset = 0;
    for (int i = 0; i < index; ++i)
        offset += 1 + kCapacities[i];
    const int length = std::min<int>(static_cast<unsigned char>(record[offset]), kCapacities[index]);
    return trim(decode1252(QByteArrayView(record + offset + 1, length)));
}

std::optional<QString> iniValue(const QByteArray& ini, const QByteArray& section, const QByteArray& key)
{
    bool inSection = false;
    // Each line is tried in order and the first matching key wins, so a repeated key keeps its
    // first value. Leaving the matching section on a new header ends the search.
    for (QByteArray line : ini.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QByteArray trimmed = iniTrim(line);
        if (trimmed.startsWith('[')) {
            if (inSection)
                return std::nullopt;
            QByteArray name = trimmed.mid(1);
            // A header without ']' takes the rest of the line as its name.
            if (name.contains(']'))
                name = name.left(name.indexOf(']'));
            inSection = sameAsciiName(iniTrim(name), section);
            continue;
        }
        if (!inSection || !line.contains('='))
            continue;
        if (!sameAsciiName(iniTrim(line.left(line.indexOf('='))), key))
            continue;
        QByteArray value = iniTrim(line.mid(line.indexOf('=') + 1));
        // Only one pair of matching quotes is removed. A lone quote, or quotes that differ, stay
        // in the value.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return decode1252(value);
    }
    return std::nullopt;
}

std::optional<QString> cryptDecode(const QString& scrambled)
{
    constexpr quint16 kStart = 0x91E3;
    constexpr quint16 kMultiply = 0x6F4D;
    constexpr quint16 kAdd = 0x3A97;
    QList<int> bytes;
    // Reads the text two digits at a time. A final odd digit is ignored, and any non-hex character
    // in a pair fails the whole decode.
    for (qsizetype i = 0; i + 1 < scrambled.size(); i += 2) {
        const int high = hexDigit(scrambled[i]);
        const int low = hexDigit(scrambled[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.append(high * 16 + low);
    }
    QString plain;
    quint16 key = kStart;
    for (int c : bytes) {
        // Each byte is XORed with the key's high byte, and the key then advances from the
        // scrambled byte, so every output character depends on all the bytes before it.
        plain.append(QChar(char16_t(c ^ (key >> 8))));
        key = quint16((c + key) * kMultiply + kAdd);
    }
    return plain;
}

bool dataValida(const QString& text, int currentYear)
{
    DateReader reader{text};
    reader.skipBlanks();
    const auto day = reader.number();
    reader.skipBlanks();
    if (!day || !reader.next(u'/'))
        return false;
    ++reader.at;
    reader.skipBlanks();
    const auto month = reader.number();
    if (!month)
        return false;
    int year = currentYear;
    reader.skipBlanks();
    // A '/' after the month may be followed by nothing, so "d/m/" also takes currentYear.
    if (reader.next(u'/')) {
        ++reader.at;
        reader.skipBlanks();
        if (reader.nextDigit()) {
            const auto written = reader.number();
            if (!written)
                return false;
            year = written->first;
            // Short years fall in the hundred years from currentYear - 50. With 2024, start is
            // 1974: "30" becomes 1930 + 100 = 2030, and "75" stays 1975. "0024" has four written
            // digits and stays year 24.
            if (written->second <= 2) {
                const int start = currentYear - 50;
                year += start - start % 100;
                if (year < start)
                    year += 100;
            }
            reader.skipBlanks();
            if (reader.next(u'/'))
                ++reader.at;
            reader.skipBlanks();
        }
    }
    if (!reader.atEnd())
        return false;
    // The month range is checked before daysIn is called, and && stops at the first failure, so
    // daysIn never sees a month outside 1 to 12.
    return year >= 1 && year <= 9999 && month->first >= 1 && month->first <= 12 && day->first >= 1 &&
           day->first <= daysIn(month->first, year);
}

} // namespace Reference
