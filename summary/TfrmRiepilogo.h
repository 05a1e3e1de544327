#pragma once

#include "lists/ListModel.h"

#include <QDialog>
#include <QString>

class ClickableImage;
class ListBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The summary window: the accesses of one archive over an interval of days, for every plate or the plates
// holding a text, in archive order, with the interval and their total; a line is found with Trova and the
// whole summary printed. A dialog, made anew for each request by the summary request, which hands it what
// to list and its waiting notice, shown while the summary is built and hidden when this window closes.
class TfrmRiepilogo : public QDialog {
    Q_OBJECT

public:
    struct Request {
        // The yearly archive.
        QString archive;
        // The plate text as typed; blank for every plate.
        QString plate;
        // The interval's two dates, dd/mm/yyyy, valid, the start not after the end.
        QString start;
        QString end;
    };

    TfrmRiepilogo(QWidget* owner, Request request, QWidget* notice);
    ~TfrmRiepilogo() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildPlateBand();
    QWidget* buildFindBand();
    QWidget* buildTotalsBand();

    void FormCreate();
    void FormShow();
    void btnTrovaClick();
    void btnStampaClick();
    void imgGuidaClick();
    void btnEsciClick();
    void FormClose();

    Request m_request;
    QWidget* m_notice;
    ListModel m_model{LineOrder::AsAdded};
    QString m_ultimaRicerca;

    QLabel* titTipologia = nullptr;
    ClickableImage* imgGuida = nullptr;
    QLineEdit* txtTrova = nullptr;
    QPushButton* btnTrova = nullptr;
    ListBox* lstRecords = nullptr;
    QLabel* lblIntervallo = nullptr;
    QLabel* lblTotCosti = nullptr;
    QPushButton* btnStampa = nullptr;
    QPushButton* btnEsci = nullptr;
};
