#pragma once

#include <QString>
#include <QStringList>

// Lines of text handed out one at a time: a list of a million lines is printed and searched where it is
// kept, never copied into a list of strings first.
class LineSource {
public:
    virtual ~LineSource() = default;
    virtual qsizetype lineCount() const = 0;
    virtual QString line(qsizetype index) const = 0;
};

// Every line, as strings: for short lists only.
inline QStringList allLines(const LineSource& lines)
{
    QStringList all;
    all.reserve(lines.lineCount());
    for (qsizetype index = 0; index < lines.lineCount(); ++index)
        all.append(lines.line(index));
    return all;
}

// Lines kept as strings: a memo's own text, or a short list.
class TextLines final : public LineSource {
public:
    TextLines() = default;
    explicit TextLines(QStringList lines) : m_lines(std::move(lines)) {}

    qsizetype lineCount() const override { return m_lines.size(); }
    QString line(qsizetype index) const override { return m_lines[index]; }
    const QStringList& lines() const { return m_lines; }
    void append(const QString& line) { m_lines.append(line); }

private:
    QStringList m_lines;
};
