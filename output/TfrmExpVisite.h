#pragma once

#include "output/ExportGridModel.h"

#include <QDialog>
#include <QString>

class ClickableImage;
class HintLine;
class QTableView;

// The spreadsheet export: every card of the register's yearly archive in a grid numbered by record position,
// written on request to the export file in the program folder, which the user may then open. Typing into the
// grid's editable columns changes the file, never the archive. A fixed-size dialog, centred on the screen,
// created afresh for every opening, so each opening reads the archive anew.
class TfrmExpVisite : public QDialog {
    Q_OBJECT

public:
    // archive is the yearly archive the register works on (its lblFile).
    TfrmExpVisite(QWidget* owner, const QString& archive);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWindow();
    void addHints();
    void FormShow();
    void cmdEsportaClick();
    void cmdGuidaClick();
    void cmdEsciClick();

    QString m_archive;
    ExportGridModel m_model;
    ClickableImage* cmdEsporta = nullptr;
    ClickableImage* cmdGuida = nullptr;
    ClickableImage* cmdEsci = nullptr;
    QTableView* grdRecords = nullptr;
    QWidget* shpSfondo = nullptr;
    QWidget* shpInfo = nullptr;
    HintLine* panInfo = nullptr;
};
