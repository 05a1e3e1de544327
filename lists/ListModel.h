#pragma once

#include "lists/ArchiveLines.h"
#include "lists/ListLines.h"

#include <QAbstractListModel>

// The lines of a list window, in the lists' order (or as added), each remembering its card.
class ListModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit ListModel(LineOrder order = LineOrder::Sorted, QObject* parent = nullptr);

    // Replaces every line with these, sorted unless the model keeps them as added.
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
    LineOrder m_order;
    ListLines m_lines;
};
