/*
 * Backs the export grid with the loaded cards and a separate map of typed cells keyed by row and
 * column. A shown cell takes its typed text if there is any, otherwise the card's bytes decoded
 * from the archive's code page. The export reads the same cells through cellBytes, which trims
 * typed text and encodes it the archive's way. setCards resets the model and drops every edit.
 * Rows past the last card read as empty, which is how the ten blank rows of an empty grid are
 * served.
 */
#include "output/ExportGridModel.h"

#include "archive/CodePage.h"
#include "archive/Text.h"

#include <array>

namespace {

// A column's header and whether typing into it is refused, indexed by the Column enum, so the
// entries follow its order.
struct ColumnLooks {
    const char* header;
    bool readOnly;
};

constexpr std::array<ColumnLooks, ExportGridModel::kColumns> kColumnLooks = {{
    {"N.", true},
    {"Data ingresso", true},
    {"Ora ingresso", false},
    {"Operatore entrata", true},
    {"Marca e modello veicolo", true},
    {"Targa", false},
    {"Conduttore", true},
    {"Altre persone a bordo", true},
    {"Merce trasportata", true},
    {"Foglio di marcia", false},
    {"Tessere", false},
    {"Luogo destinazione", false},
    {"Tel. cellulare", true},
    {"Note", false},
    {"Data uscita", false},
    {"Ora uscita", true},
    {"Operatore uscita", true},
}};

// Field columns start right after the number column, so colDataEnt gives the first Campo and
// colOraEnt the second; only valid for field columns.
Campo campoOf(int column)
{
    return static_cast<Campo>(column - ExportGridModel::colDataEnt);
}

} // namespace

void ExportGridModel::setCards(CardFieldStore cards)
{
    beginResetModel();
    m_cards = std::move(cards);
    m_edits.clear();
    endResetModel();
}

bool ExportGridModel::hasEdits(int row) const
{
    // Keys are row * kColumns + column, so a row's edits lie in [editKey(row, 0), editKey(row + 1,
    // 0)): with 17 columns, row 2 spans keys 34 to 50.
    const auto first = m_edits.lowerBound(editKey(row, 0));
    return first != m_edits.cend() && first.key() < editKey(row + 1, 0);
}

QByteArrayView ExportGridModel::loadedFields(int row) const
{
    // The check is needed because the empty grid's ten rows have no card behind them.
    return row < m_cards.size() ? m_cards.fields(row) : QByteArrayView();
}

std::array<quint8, kCampiCount> ExportGridModel::loadedLengths(int row) const
{
    return row < m_cards.size() ? m_cards.lengths(row) : std::array<quint8, kCampiCount>{};
}

QByteArrayView ExportGridModel::cellBytes(int row, int column, QByteArray& scratch) const
{
    const auto edit = m_edits.constFind(editKey(row, column));
    if (edit != m_edits.cend()) {
        // The returned view points into scratch, so the caller must keep scratch alive while using
        // it.
        scratch = CodePage::encode(trimText(*edit));
        return scratch;
    }
    return row < m_cards.size() ? m_cards.field(row, campoOf(column)) : QByteArrayView();
}

QString ExportGridModel::cellText(int row, int column) const
{
    // The 1-based position appears only for real cards, so blank rows show no number.
    if (column == colNum)
        return row < m_cards.size() ? QString::number(row + 1) : QString();
    const auto edit = m_edits.constFind(editKey(row, column));
    if (edit != m_edits.cend())
        return *edit;
    if (row >= m_cards.size())
        return QString();
    const QByteArrayView bytes = m_cards.field(row, campoOf(column));
    return CodePage::decode(bytes.data(), bytes.size());
}

int ExportGridModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_cards.size() == 0 ? kEmptyRows : static_cast<int>(m_cards.size());
}

int ExportGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant ExportGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return cellText(index.row(), index.column());
}

QVariant ExportGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumns)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf8(kColumnLooks[static_cast<size_t>(section)].header);
}

Qt::ItemFlags ExportGridModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Validity is checked first, since an invalid index has column -1 and must not reach the
    // table.
    if (!index.isValid() || kColumnLooks[static_cast<size_t>(index.column())].readOnly)
        return flags;
    return flags | Qt::ItemIsEditable;
}

bool ExportGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Going through flags() refuses typing into the read-only columns and into invalid indexes.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // Typing into the same cell again replaces its earlier edit.
    m_edits.insert(editKey(index.row(), index.column()), value.toString());
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}
