/*
 * Turns a hand-written fixture into bytes in one pass. A single cursor skips white space and
 * comments, reads a quoted string or a two-digit hex byte, then an optional repetition, and
 * appends the result. readByteFixture opens the file, runs the parser and reports the cursor where
 * it stopped.
 */
#include "ByteFixture.h"

#include <QDebug>
#include <QFile>

namespace {

class FixtureParser {
public:
    explicit FixtureParser(const QByteArray& text) : m_text(text) {}

    bool parse(QByteArray& bytes)
    {
        while (skipSpaceAndComments()) {
            QByteArray unit;
            // A token needs no white space after the one before it, so "4142" reads as two bytes.
            if (m_text[m_at] == '"' ? !quoted(unit) : !hexByte(unit))
                return false;
            int copies = 1;
            if (!repetition(copies))
                return false;
            // For "41*3" the unit "A" is appended three times, giving "AAA"; an empty quoted
            // string adds nothing.
            bytes.append(unit.repeated(copies));
        }
        return true;
    }

    qsizetype position() const { return m_at; }

private:
    bool skipSpaceAndComments()
    {
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            if (c == '#') {
                while (m_at < m_text.size() && m_text[m_at] != '\n')
                    ++m_at;
            } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
                ++m_at;
            } else {
                return true;
            }
        }
        return false;
    }

    bool quoted(QByteArray& unit)
    {
        ++m_at;
        while (m_at < m_text.size() && m_text[m_at] != '"') {
            const char c = m_text[m_at++];
            // Bytes of 0x80 and above fail whether char is signed, and so below 0x20, or unsigned,
            // and so above 0x7E.
            if (c < 0x20 || c > 0x7E)
                return false;
            unit.append(c);
        }
        if (m_at == m_text.size())
            return false;
        ++m_at;
        return true;
    }

    bool hexByte(QByteArray& unit)
    {
        bool ok = false;
        const int value = m_text.mid(m_at, 2).toInt(&ok, 16);
        // The size check rejects a lone last digit, which toInt would accept. On failure the
        // cursor stays at the token's start for position().
        if (!ok || m_text.mid(m_at, 2).size() != 2)
            return false;
        m_at += 2;
        unit.append(static_cast<char>(value));
        return true;
    }

    bool repetition(int& copies)
    {
        if (m_at >= m_text.size() || m_text[m_at] != '*')
            return true;
        const qsizetype start = ++m_at;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
            ++m_at;
        bool ok = false;
        copies = m_text.mid(start, m_at - start).toInt(&ok);
        // A '*' with no digits, a count of zero, or a count too large for int fails.
        return ok && copies > 0;
    }

    QByteArray m_text;
    qsizetype m_at = 0;
};

} // namespace

QByteArray readByteFixture(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "cannot read the fixture" << path;
        return {};
    }
    FixtureParser parser(file.readAll());
    QByteArray bytes;
    if (!parser.parse(bytes)) {
        qWarning() << "malformed fixture" << path << "at character" << parser.position();
        return {};
    }
    return bytes;
}
