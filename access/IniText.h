#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The text of an INI file read and changed with the Windows profile rules: section and key names match
// without regard to case, blanks around a name or a value are not part of it, a value in matching quotes
// loses them, and the first section and the first key of a name win. Setting a value rewrites only the
// key's line (or adds what is missing); every other byte stays as it was, line endings included.
// The file is 8-bit text in the system code page.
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

    QList<Line> lines() const;
    QByteArrayView textOf(const Line& line) const;
    Place find(QStringView section, QStringView key) const;
    QByteArray lineEnding() const;

    QByteArray m_bytes;
};
