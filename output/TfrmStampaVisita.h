#pragma once

#include "report/Report.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmStampaVisita;
}

// Prints the card on screen in the owner's sixteen edit boxes (txtDataEnt, txtTarga, ...) as the visit
// document: Stampa prints and closes, Annulla closes. The owner is the register window.
class TfrmStampaVisita : public QDialog {
    Q_OBJECT

public:
    explicit TfrmStampaVisita(QWidget* owner);
    ~TfrmStampaVisita() override;

private:
    void FormCreate();
    void btnStampaClick();
    void btnAnnullaClick();

    std::unique_ptr<Ui::TfrmStampaVisita> ui;
    Report m_repDocumento;
};
