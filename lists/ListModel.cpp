#include "lists/ListModel.h"

void ListModel::setLines(ListLines lines)
{
    lines.sort();
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

void ListModel::clear()
{
    setLines(ListLines());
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
