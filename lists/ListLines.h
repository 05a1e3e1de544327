#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <memory>
#include <vector>

// The lines of a list and the record position of the card behind each. A list may hold every card of a
// year, a million lines: they are kept in the archive's code page, one byte a character, in large blocks,
// so that filling, sorting and showing them costs little more than reading the archive.
class ListLines {
public:
    ListLines();
    ~ListLines();
    ListLines(ListLines&&) noexcept;
    ListLines& operator=(ListLines&&) noexcept;

    qsizetype size() const { return static_cast<qsizetype>(m_rows.size()); }
    QString line(qsizetype row) const;
    // The line's characters in the archive's code page.
    QByteArrayView bytes(qsizetype row) const { return {lineAt(row).text, lineAt(row).length}; }
    qint64 position(qsizetype row) const;
    QStringList lines() const;

    // Room for count lines, taken from the system as they are added.
    void reserve(qsizetype count);
    // Adds a line of text made of characters the archive can hold.
    void append(QStringView line, qint64 position);
    // Adds a line of length characters, which write(char* out) puts at out in the archive's code page.
    template <typename Write> void append(qsizetype length, qint64 position, const Write& write)
    {
        write(appendBytes(length, position));
        addSortKey(m_rows.size() - 1);
    }

    // Puts the lines in the order of the lists: by their text, the letters A to Z without regard to case
    // and every other character by its code; equal lines keep their order.
    void sort();

private:
    // Each line is kept as its card's position, then its characters; a row points at the characters.
    struct Row {
        const char* text;
        qsizetype length;
    };
    struct SortKey;
    struct LaterChunks;

    // Lines added after sorting follow the sorted ones.
    const Row& lineAt(qsizetype row) const
    {
        return m_rows[row < static_cast<qsizetype>(m_order.size()) ? m_order[row] : row];
    }
    char* appendBytes(qsizetype length, qint64 position);
    char* space(qsizetype length);
    // The first characters of a line as sort numbers: made as the line is added, while its characters are
    // at hand, so that sorting need not read the lines again.
    void addSortKey(size_t row);

    std::vector<std::unique_ptr<char[]>> m_blocks;
    qsizetype m_free = 0;
    char* m_next = nullptr;
    // The lines as added.
    std::vector<Row> m_rows;
    // Once sorted: the rows in the lists' order.
    std::vector<quint32> m_order;
    // Until sorted: the first characters of each line as sort numbers.
    std::vector<SortKey> m_keys;
    std::vector<LaterChunks> m_laterChunks;
};
