#pragma once

#include "archive/Visita.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <array>
#include <span>

class ListLines;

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

// The list line of a card, in the given layout.
QString RigaElenco(LineLayout layout, const TVisita& record);

// Builds the lines of a layout straight from the records' bytes, in the archive's code page.
class LineBuilder {
public:
    explicit LineBuilder(LineLayout layout);

    // Adds the line of a record (its 1366 bytes) to lines.
    void append(const char* record, qint64 position, ListLines& lines);
    QString line(const TVisita& record);

private:
    // Takes the record's fields and returns the length of its line.
    qsizetype take(const char* record);
    void write(char* out) const;

    LineLayout m_layout;
    // The line with its labels and every column blank, up to the last column when that shows its field whole.
    QByteArray m_blankLine;
    std::array<qsizetype, 8> m_columnStarts{};
    std::array<QByteArrayView, 8> m_fields;
};
