/*
 * The model sorts a list's lines, when asked to, before the view ever sees them, and then hands
 * them to the view one display string a row.
 */
#include "lists/ListModel.h"

ListModel::ListModel(LineOrder order, QObject* parent) : QAbstractListModel(parent), m_order(order) {}

void ListModel::setLines(ListLines lines)
{
    // The sort runs before the reset begins, so the view is never shown unsorted lines and is
    // reset only once.
    if (m_order == LineOrder::Sorted)
        lines.sort();
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

void ListModel::clear()
{
    setLines(ListLines());
}

QModelIndex ListModel::index(int row, int column, const QModelIndex& parent) const
{
    // A flat list: only column 0 of the top level, within the number of lines.
    if (column != 0 || parent.isValid() || row < 0 || row >= m_lines.size())
        return {};
    return createIndex(row, 0);
}

int ListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return m_lines.line(index.row());
}
