/*
 * Keeps an INI file as raw bytes and answers lookups by scanning those bytes one line at a time.
 * find returns the key's line or, when the key is absent, the section line and its last non-blank
 * line. value reads the key's line, and setValue splices new bytes into the array at the place
 * find reports. Names are decoded from the code page before they are compared, so case is ignored
 * for any character that decoding yields.
 */
#include "access/IniText.h"

#include "archive/CodePage.h"

namespace {

QString decoded(QByteArrayView bytes)
{
    return CodePage::decode(bytes.data(), bytes.size());
}

bool sameName(QByteArrayView name, QStringView wanted)
{
    // The raw name is trimmed before decoding, so blanks around the name or the key are not part
    // of the match.
    return decoded(name.trimmed()).compare(wanted, Qt::CaseInsensitive) == 0;
}

// The name of a section header "[name]", or none when the line is not one.
std::optional<QByteArrayView> sectionName(QByteArrayView text)
{
    text = text.trimmed();
    if (!text.startsWith('['))
        return std::nullopt;
    text = text.sliced(1);
    const qsizetype close = text.indexOf(']');
    // A header without ']' takes the rest of the line as its name; for example, "[Accesso" names
    // Accesso.
    return close < 0 ? text : text.first(close);
}

QByteArrayView withoutQuotes(QByteArrayView value)
{
    // The quotes go only when both ends carry the same quote character: "'x'" gives x, while
    // "'x\"" stays as it is.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

} // namespace

IniText::IniText(QByteArray bytes) : m_bytes(std::move(bytes)) {}

IniText::Line IniText::lineAt(qsizetype start) const
{
    const qsizetype newline = m_bytes.indexOf('\n', start);
    // For "a=1\r\nb" starting at 0, the newline is at 4, so end is 5 and textEnd drops the CR to
    // 3; the last line "b" gives end and textEnd both 6.
    const qsizetype end = newline < 0 ? m_bytes.size() : newline + 1;
    qsizetype textEnd = newline < 0 ? end : newline;
    if (textEnd > start && m_bytes[textEnd - 1] == '\r')
        --textEnd;
    return {start, textEnd, end};
}

bool IniText::endsWithNewline(const Line& line) const
{
    return line.end > line.start && m_bytes[line.end - 1] == '\n';
}

QByteArrayView IniText::textOf(const Line& line) const
{
    return QByteArrayView(m_bytes).sliced(line.start, line.textEnd - line.start);
}

IniText::Place IniText::find(QStringView section, QStringView key) const
{
    Place place;
    for (qsizetype start = 0; start < m_bytes.size();) {
        const Line line = lineAt(start);
        start = line.end;
        const QByteArrayView text = textOf(line);
        if (const auto name = sectionName(text)) {
            // Any header after the wanted section ends the search, so a later section with the
            // same name is never looked at and the first one wins.
            if (place.section)
                break;
            if (sameName(*name, section)) {
                place.section = line;
                place.lastFilled = line;
            }
            continue;
        }
        if (!place.section)
            continue;
        // Blank lines leave lastFilled where it is, so a new key goes in before the blank lines at
        // the end of the section.
        if (!text.trimmed().isEmpty())
            place.lastFilled = line;
        const qsizetype equals = text.indexOf('=');
        // Lines without '=' are skipped, and the break makes the first matching key win.
        if (equals >= 0 && sameName(text.first(equals), key)) {
            place.key = line;
            break;
        }
    }
    return place;
}

std::optional<QString> IniText::value(QStringView section, QStringView key) const
{
    const Place place = find(section, key);
    if (!place.key)
        return std::nullopt;
    const QByteArrayView text = textOf(*place.key);
    // The value starts after the first '=', so "a=b=c" gives "b=c".
    return decoded(withoutQuotes(text.sliced(text.indexOf('=') + 1).trimmed()));
}

void IniText::setValue(QStringView section, QStringView key, QStringView value)
{
    const Place place = find(section, key);
    const QByteArray encodedValue = CodePage::encode(value);
    const QByteArray keyLine = CodePage::encode(key) + '=' + encodedValue;
    const QByteArray ending = lineEnding();
    if (place.key) {
        // The line keeps everything before the value: the key's spelling and the blanks around "=".
        const QByteArrayView text = textOf(*place.key);
        // Only the value between the blanks after '=' and textEnd is replaced, so the CR LF or LF
        // after it stays.
        qsizetype valueStart = text.indexOf('=') + 1;
        while (valueStart < text.size() && (text[valueStart] == ' ' || text[valueStart] == '\t'))
            ++valueStart;
        m_bytes.replace(place.key->start + valueStart, text.size() - valueStart, encodedValue);
    } else if (place.section) {
        const Line after = *place.lastFilled;
        // When the section's last filled line is the file's last line and has no LF, the ending
        // goes before the new key line instead of after it.
        if (!endsWithNewline(after))
            m_bytes.insert(after.end, ending + keyLine);
        else
            m_bytes.insert(after.end, keyLine + ending);
    } else {
        // An empty file gets no leading ending; a file whose last line has no LF gets one before
        // the new section.
        if (!m_bytes.isEmpty() && !m_bytes.endsWith('\n'))
            m_bytes.append(ending);
        m_bytes.append('[' + CodePage::encode(section) + ']' + ending + keyLine + ending);
    }
}

// New lines end like the file's first line; a new file gets the Windows ending.
QByteArray IniText::lineEnding() const
{
    const qsizetype newline = m_bytes.indexOf('\n');
    // Checking newline > 0 keeps the index in range when the file starts with an LF.
    if (newline > 0 && m_bytes[newline - 1] == '\r')
        return QByteArrayLiteral("\r\n");
    if (newline >= 0)
        return QByteArrayLiteral("\n");
    return QByteArrayLiteral("\r\n");
}
