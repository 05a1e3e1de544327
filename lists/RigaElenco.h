#pragma once

#include "archive/Visita.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <array>
#include <span>

// A fixed-width column: the text without its leading and trailing blanks and control characters, padded
// with blanks or cut to exactly width characters.
QString CampoFisso(QStringView text, int width);

// One column of a list line: a label, then a card field in a column of its width. The last column of a
// line shows its field whole, neither padded nor cut.
struct LineColumn {
    QLatin1String label;
    Campo campo;
    int width;
};
inline constexpr int kWholeField = -1;

// How a list shows a card on one line.
using LineLayout = std::span<const LineColumn>;

namespace LineLayouts {
LineLayout entratiOggi();
LineLayout uscitiOggi();
LineLayout nonUsciti();
LineLayout trovaVisite();
} // namespace LineLayouts

// The length in characters of the longest line a layout can give: a last column shown whole at its
// field's full capacity.
int longestLineLength(LineLayout layout);

// The list line of a card, in the given layout.
QString RigaElenco(LineLayout layout, const TVisita& record);

inline constexpr size_t kMostColumns = 8;
// The texts of a line's columns, in the layout's order, in the archive's code page.
using LineFields = std::array<QByteArrayView, kMostColumns>;

// The parts of a layout's lines that every line shares, the labels and the blank columns, made once; a line
// is then these with its fields written into their columns.
class LineShape {
public:
    explicit LineShape(LineLayout layout);

    LineLayout layout() const { return m_layout; }
    size_t columnCount() const { return m_layout.size(); }
    // The fields of a record (its 1366 bytes) that the layout shows, trimmed, each at most as long as its
    // column.
    LineFields fieldsOf(const char* record) const;
    // The length of the line of these fields, in characters.
    qsizetype length(const LineFields& fields) const;
    // Writes the line of these fields at out, which has room for length(fields) characters.
    void write(const LineFields& fields, char* out) const;

private:
    LineLayout m_layout;
    // The line with its labels and every column blank, up to the last column when that shows its field whole.
    QByteArray m_blankLine;
    std::array<qsizetype, kMostColumns> m_columnStarts{};
    bool m_endsWhole = false;
};
