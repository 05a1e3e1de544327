#pragma once

#include "lists/ArchiveLines.h"
#include "lists/ListLines.h"

#include <QAbstractListModel>

// The lines of a list window, in the lists' order, each remembering its card.
class ListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces every line with these, sorted.
    void setLines(ListLines lines);
    void clear();

    const ListLines& lines() const { return m_lines; }
    ListItem item(int row) const { return {m_lines.line(row), m_lines.position(row)}; }

    // Without the base class's checks through the other virtual functions: the view asks for every row's
    // index when it lays out a million lines.
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    ListLines m_lines;
};
