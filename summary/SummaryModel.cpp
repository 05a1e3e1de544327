/*
 * Serves a summary's lines to a list view one row at a time, building each row's text only when
 * the view asks; setLines and clear replace the whole set inside a model reset.
 */
#include "summary/SummaryModel.h"

#include "summary/Riepilogo.h"

SummaryModel::SummaryModel(QObject* parent) : QAbstractListModel(parent), m_lines(riepilogoLayout()) {}

void SummaryModel::setLines(SummaryLines lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

void SummaryModel::clear()
{
    setLines(SummaryLines(riepilogoLayout()));
}

int SummaryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant SummaryModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
        return {};
    return m_lines.line(index.row());
}
