#pragma once

#include "lists/RigaElenco.h"
#include "report/LineSource.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <memory>
#include <utility>
#include <vector>

// The lines of a list, in one layout, and the record position of the card behind each. A list may hold
// every card of a year, a million lines: each line keeps only its card's position and the texts of its
// columns, in the archive's code page, in large blocks. The labels and the blanks that fill the columns
// are the same on every line; they are added when a line is shown, searched or printed.
// The order of a list's lines: the lists' order (sort() puts them in it), or the order they were added in,
// for a list in archive order that is never sorted and keeps nothing for sorting.
enum class LineOrder { Sorted, AsAdded };

class ListLines final : public LineSource {
public:
    // Room for the longest line of any layout.
    using LineBuffer = std::array<char, 1024>;

    explicit ListLines(LineLayout layout = {}, LineOrder order = LineOrder::Sorted);
    ~ListLines() override;
    ListLines(ListLines&&) noexcept;
    ListLines& operator=(ListLines&&) noexcept;

    LineLayout layout() const { return m_shape.layout(); }
    qsizetype size() const { return static_cast<qsizetype>(m_rows.size()); }
    qsizetype lineCount() const override { return size(); }
    QString line(qsizetype row) const override;
    // The line's characters in the archive's code page, written into buffer.
    QByteArrayView bytes(qsizetype row, LineBuffer& buffer) const;
    qint64 position(qsizetype row) const;

    // Room for count lines, taken from the system as they are added.
    void reserve(qsizetype count);
    // Adds the line of a record (its 1366 bytes) at the given record position.
    void append(const char* record, qint64 position);

    // Puts the lines in the order of the lists: by their text, the letters A to Z without regard to case
    // and every other character by its code; equal lines keep the order in which they were added. Lines
    // added after sorting follow the sorted ones until the next sort.
    void sort();

private:
    struct SortKeys;
    struct Prefixes;
    struct Tied;

    const char* lineAt(qsizetype row) const;
    LineFields fieldsAt(const char* line) const;
    char* space(qsizetype length);
    // The distinct prefixes of the lines, and which one each line has.
    Prefixes distinctPrefixes();
    bool samePrefix(const char* line, const char* other) const;
    std::pair<std::vector<quint32>, size_t> placesOf(const Prefixes& distinct) const;
    // room: for lines being counted out, kept from one call to the next.
    bool orderByFirstTwo(Tied* lines, size_t count, std::vector<Tied>& room) const;
    void sortTied(Tied* lines, size_t count, qsizetype restFrom, std::vector<Tied>& room) const;
    void sortAsText();

    LineShape m_shape;
    // Whether each column's short texts may be copied in one fixed move of a few bytes more than they hold.
    std::array<bool, kMostColumns> m_shortCopies{};
    std::vector<std::unique_ptr<char[]>> m_blocks;
    qsizetype m_used = 0; // in the last block
    // Where each line is kept: its block in the high bits, its place in the block in the low ones. Lines are
    // written one after another, so the order of these is the order in which the lines were added.
    std::vector<quint32> m_rows;
    // Made as the lines are added, while their characters are at hand; let go once sorted.
    std::unique_ptr<SortKeys> m_keys;
};
