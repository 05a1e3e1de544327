#include "lists/RigaElenco.h"

#include "archive/CodePage.h"
#include "archive/Text.h"
#include "lists/ListLines.h"

#include <algorithm>
#include <cstring>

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

} // namespace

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

QString RigaElenco(LineLayout layout, const TVisita& record)
{
    return LineBuilder(layout).line(record);
}

LineBuilder::LineBuilder(LineLayout layout) : m_layout(layout)
{
    Q_ASSERT(layout.size() <= m_fields.size());
    for (size_t i = 0; i < m_layout.size(); ++i) {
        const LineColumn& column = m_layout[i];
        Q_ASSERT(column.width != kWholeField || i + 1 == m_layout.size());
        m_blankLine.append(column.label);
        m_columnStarts[i] = m_blankLine.size();
        if (column.width != kWholeField)
            m_blankLine.append(column.width, ' ');
    }
}

void LineBuilder::append(const char* record, qint64 position, ListLines& lines)
{
    lines.append(take(record), position, [this](char* out) { write(out); });
}

QString LineBuilder::line(const TVisita& record)
{
    QByteArray line(take(record.bytes()), Qt::Uninitialized);
    write(line.data());
    return CodePage::decode(line.constData(), line.size());
}

qsizetype LineBuilder::take(const char* record)
{
    for (size_t i = 0; i < m_layout.size(); ++i)
        m_fields[i] = fieldBytes(record, m_layout[i].campo);
    const bool endsWhole = !m_layout.empty() && m_layout.back().width == kWholeField;
    return m_blankLine.size() + (endsWhole ? m_fields[m_layout.size() - 1].size() : 0);
}

// The labels and the blanks in one copy, then each field into its column: a few copies a line, not three a
// column.
void LineBuilder::write(char* out) const
{
    std::memcpy(out, m_blankLine.constData(), m_blankLine.size());
    for (size_t i = 0; i < m_layout.size(); ++i) {
        const int width = m_layout[i].width;
        const qsizetype size =
            width == kWholeField ? m_fields[i].size() : std::min<qsizetype>(m_fields[i].size(), width);
        std::memcpy(out + m_columnStarts[i], m_fields[i].data(), size);
    }
}
