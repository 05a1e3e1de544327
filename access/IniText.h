#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// The text of an INI file read and changed with the Windows profile rules: section and key names match
// without regard to case, blanks around a name or a value are not part of it, a value in matching quotes
// loses them, and the first section and the first key of a name win. Setting a value rewrites only the
// key's line (or adds what is missing); every other byte stays as it was, line endings included.
// The file is 8-bit text in the system code page. Finding a key reads the text once, line by line, and
// keeps nothing per line, however many lines the file has.
class IniText {
public:
    explicit IniText(QByteArray bytes = {});

    // None when the section or the key is missing.
    std::optional<QString> value(QStringView section, QStringView key) const;
    void setValue(QStringView section, QStringView key, QStringView value);

    const QByteArray& bytes() const { return m_bytes; }

private:
    // One line: where it starts, where its text ends, and where its line ending ends.
    struct Line {
        qsizetype start;
        qsizetype textEnd;
        qsizetype end;
    };
    // Where a key is, or where it belongs.
    struct Place {
        std::optional<Line> section;
        std::optional<Line> key;
        // The section's last line that is not blank: a new key goes after it.
        std::optional<Line> lastFilled;
    };

    // The line that starts at start (< the size of the text).
    Line lineAt(qsizetype start) const;
    // False for a last line without LF, also when it ends in a lone CR: what follows it needs a line ending.
    bool endsWithNewline(const Line& line) const;
    QByteArrayView textOf(const Line& line) const;
    Place find(QStringView section, QStringView key) const;
    QByteArray lineEnding() const;

    QByteArray m_bytes;
};
