#pragma once

#include "output/CardFieldStore.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QMap>
#include <QString>

// The export window's grid: the record position, then the sixteen fields of every card of the archive, one
// card a row; ten empty rows when there is no card. The loaded cards stay in the archive's bytes and are
// decoded only when a cell is shown. Seven columns accept typing: what is typed is kept apart, goes into the
// export file and never into the archive.
class ExportGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The grid's columns, in order: the record position, then the fields in the archive's order.
    enum Column {
        colNum,
        colDataEnt,
        colOraEnt,
        colOperatoreEnt,
        colVeicolo,
        colTarga,
        colConduttore,
        colPersone,
        colMerce,
        colFoglio,
        colTessere,
        colLuogo,
        colTelCel,
        colNote,
        colDataUsc,
        colOraUsc,
        colOperatoreEsc,
    };
    static constexpr int kColumns = colOperatoreEsc + 1;
    static constexpr int kEmptyRows = 10;

    using QAbstractTableModel::QAbstractTableModel;

    // Shows these cards, dropping every edit.
    void setCards(CardFieldStore cards);

    // Whether any cell of the row was typed into.
    bool hasEdits(int row) const;
    // The row's sixteen field cells one after another, as loaded, and the length of each: for a row without
    // edits. Empty for a row without a card.
    QByteArrayView loadedFields(int row) const;
    std::array<quint8, kCampiCount> loadedLengths(int row) const;
    // A field cell's text in the archive's code page, trimmed: the loaded bytes, or what was typed encoded
    // the archive's way (into scratch).
    QByteArrayView cellBytes(int row, int column, QByteArray& scratch) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    static qint64 editKey(int row, int column) { return qint64(row) * kColumns + column; }
    QString cellText(int row, int column) const;

    CardFieldStore m_cards;
    QMap<qint64, QString> m_edits; // in row order, so the export finds a row's edits at once
};
