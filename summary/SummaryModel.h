#pragma once

#include "summary/SummaryLines.h"

#include <QAbstractListModel>

// The lines of a summary window, in archive order, each line made when the list shows it.
class SummaryModel : public QAbstractListModel {
    Q_OBJECT

public:
    explicit SummaryModel(QObject* parent = nullptr);

    void setLines(SummaryLines lines);
    void clear();
    const SummaryLines& lines() const { return m_lines; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    SummaryLines m_lines;
};
