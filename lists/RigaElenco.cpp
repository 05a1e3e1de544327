/*
 * Holds the column layouts of the four lists and builds the lines from them. A `LineShape` makes,
 * once per layout, a blank line with the labels and the blanks of the fixed-width columns.
 * `fieldsOf` then picks each column's bytes out of a record, and `write` copies the blank line and
 * lays those bytes over it. `RigaElenco` runs those three steps for one record and decodes the
 * result from the code page.
 */
#include "lists/RigaElenco.h"

#include "archive/CodePage.h"
#include "archive/Text.h"

#include <algorithm>
#include <cstring>

namespace {

using namespace Qt::StringLiterals;

// Each column is a label, the field it shows and its width. `kWholeField` takes the whole field
// and may stand only in the last column.
constexpr LineColumn kEntratiOggi[] = {
    {""_L1, Campo::Veicolo, 30},
    {"  Targa: "_L1, Campo::Targa, 12},
    {"  Ora entrata: "_L1, Campo::OraEnt, 5},
    {"  Uscita: "_L1, Campo::DataUsc, 10},
    {"  Ora: "_L1, Campo::OraUsc, 5},
    {"  Conduttore: "_L1, Campo::Conduttore, kWholeField},
};

constexpr LineColumn kUscitiOggi[] = {
    {""_L1, Campo::Veicolo, 30},
    {"  Targa: "_L1, Campo::Targa, 12},
    {"  Ora uscita: "_L1, Campo::OraUsc, 5},
    {"  Entrata: "_L1, Campo::DataEnt, 10},
    {"  Ora: "_L1, Campo::OraEnt, 5},
    {"  Conduttore: "_L1, Campo::Conduttore, kWholeField},
};

constexpr LineColumn kNonUsciti[] = {
    {""_L1, Campo::Veicolo, 30},
    {"  Targa: "_L1, Campo::Targa, 12},
    {"  Entrata: "_L1, Campo::DataEnt, 10},
    {"  Ora: "_L1, Campo::OraEnt, 5},
    {"  Conduttore: "_L1, Campo::Conduttore, kWholeField},
};

constexpr LineColumn kTrovaVisite[] = {
    {""_L1, Campo::Veicolo, 28},
    {"  Targa: "_L1, Campo::Targa, 12},
    {"  Entrata: "_L1, Campo::DataEnt, 10},
    {"  Ora: "_L1, Campo::OraEnt, 5},
    {"  Uscita: "_L1, Campo::DataUsc, 10},
    {"  Ora: "_L1, Campo::OraUsc, 5},
    {"  Conduttore: "_L1, Campo::Conduttore, kWholeField},
};

} // namespace

// Trims the text, then pads or cuts it to the width: "AB" at width 5 gives "AB   ", "Fiat" at
// width 3 gives "Fia".
QString CampoFisso(QStringView text, int width)
{
    return trimText(text).leftJustified(width, QLatin1Char(' '), true);
}

namespace LineLayouts {
LineLayout entratiOggi()
{
    return kEntratiOggi;
}
LineLayout uscitiOggi()
{
    return kUscitiOggi;
}
LineLayout nonUsciti()
{
    return kNonUsciti;
}
LineLayout trovaVisite()
{
    return kTrovaVisite;
}
} // namespace LineLayouts

// For `kNonUsciti` the labels take 9+11+7+14 = 41 characters and the fixed widths 30+12+10+5 = 57,
// so the longest line is 98 plus the capacity of Conduttore.
int longestLineLength(LineLayout layout)
{
    int length = 0;
    for (const LineColumn& column : layout)
        length +=
            column.label.size() + (column.width == kWholeField ? fieldLayout(column.campo).capacity : column.width);
    return length;
}

QString RigaElenco(LineLayout layout, const TVisita& record)
{
    const LineShape shape(layout);
    const LineFields fields = shape.fieldsOf(record.bytes());
    QByteArray line(shape.length(fields), Qt::Uninitialized);
    shape.write(fields, line.data());
    return CodePage::decode(line.constData(), line.size());
}

LineShape::LineShape(LineLayout layout) : m_layout(layout)
{
    Q_ASSERT(layout.size() <= kMostColumns);
    for (size_t i = 0; i < m_layout.size(); ++i) {
        const LineColumn& column = m_layout[i];
        Q_ASSERT(column.width != kWholeField || i + 1 == m_layout.size());
        m_blankLine.append(column.label);
        // A column starts right after its label. In `kNonUsciti`, Targa starts at 30+9 = 39 and
        // Conduttore at 98.
        m_columnStarts[i] = m_blankLine.size();
        if (column.width != kWholeField)
            m_blankLine.append(column.width, ' ');
    }
    // Only a whole last field makes line lengths differ from one record to the next.
    m_endsWhole = !m_layout.empty() && m_layout.back().width == kWholeField;
}

LineFields LineShape::fieldsOf(const char* record) const
{
    LineFields fields;
    for (size_t i = 0; i < m_layout.size(); ++i) {
        const QByteArrayView field = fieldBytes(record, m_layout[i].campo);
        const int width = m_layout[i].width;
        // A fixed column takes at most its width in bytes and is not padded here, because the
        // blanks come from the blank line.
        fields[i] = width == kWholeField ? field : field.first(std::min<qsizetype>(field.size(), width));
    }
    return fields;
}

qsizetype LineShape::length(const LineFields& fields) const
{
    // For `kNonUsciti` this is 98 plus the bytes of the record's Conduttore.
    return m_blankLine.size() + (m_endsWhole ? fields[m_layout.size() - 1].size() : 0);
}

// The labels and the blanks in one copy, then each field into its column: a few copies a line, not three a
// column.
void LineShape::write(const LineFields& fields, char* out) const
{
    // A field shorter than its column leaves the rest of the column blank. The whole last field is
    // written past the blank line's end, within `length()`.
    std::memcpy(out, m_blankLine.constData(), m_blankLine.size());
    for (size_t i = 0; i < m_layout.size(); ++i)
        std::memcpy(out + m_columnStarts[i], fields[i].data(), fields[i].size());
}
