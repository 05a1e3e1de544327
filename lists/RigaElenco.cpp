#include "lists/RigaElenco.h"

#include "archive/CodePage.h"
#include "archive/Text.h"
#include "lists/ListLines.h"

#include <algorithm>

namespace {

using namespace Qt::StringLiterals;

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

// Writes trimmed characters as a column of width characters (or whole) and returns the end of what it wrote.
template <typename Char> Char* writeColumn(Char* out, const Char* trimmed, qsizetype size, int width)
{
    if (width == kWholeField)
        return std::copy(trimmed, trimmed + size, out);
    const qsizetype kept = std::min<qsizetype>(size, width);
    out = std::copy(trimmed, trimmed + kept, out);
    return std::fill_n(out, width - kept, Char(' '));
}

} // namespace

QString CampoFisso(QStringView text, int width)
{
    const QString trimmed = trimText(text);
    QString column(width, Qt::Uninitialized);
    writeColumn(reinterpret_cast<char16_t*>(column.data()), reinterpret_cast<const char16_t*>(trimmed.utf16()),
                trimmed.size(), width);
    return column;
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

QString RigaElenco(LineLayout layout, const TVisita& record)
{
    return LineBuilder(layout).line(record);
}

LineBuilder::LineBuilder(LineLayout layout) : m_layout(layout)
{
    Q_ASSERT(layout.size() <= m_fields.size());
}

void LineBuilder::append(const char* record, qint64 position, ListLines& lines)
{
    write(lines.appendBytes(take(record), position));
}

QString LineBuilder::line(const TVisita& record)
{
    QByteArray line(take(record.bytes()), Qt::Uninitialized);
    write(line.data());
    return CodePage::decode(line.constData(), line.size());
}

qsizetype LineBuilder::take(const char* record)
{
    qsizetype length = 0;
    for (size_t i = 0; i < m_layout.size(); ++i) {
        const LineColumn& column = m_layout[i];
        m_fields[i] = fieldBytes(record, column.campo);
        length += column.label.size() + (column.width == kWholeField ? m_fields[i].size() : column.width);
    }
    return length;
}

void LineBuilder::write(char* out) const
{
    for (size_t i = 0; i < m_layout.size(); ++i) {
        const LineColumn& column = m_layout[i];
        out = std::copy(column.label.begin(), column.label.end(), out);
        out = writeColumn(out, m_fields[i].data(), m_fields[i].size(), column.width);
    }
}
