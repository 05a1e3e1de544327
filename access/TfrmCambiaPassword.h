#pragma once

#include "access/AccessWindow.h"

#include <memory>

class QKeyEvent;

namespace Ui {
class TfrmCambiaPassword;
}

// Replaces the stored password once the current one has been typed and the new one confirmed. Opened
// from the login window, which comes back whenever this window closes.
class TfrmCambiaPassword : public AccessWindow {
    Q_OBJECT

public:
    explicit TfrmCambiaPassword(QWidget* parent = nullptr);
    ~TfrmCambiaPassword() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void txtPasswordOldChange();
    void txtPasswordNewChange();
    void txtConfermaChange();
    void txtPasswordOldKeyDown(QKeyEvent* event);
    void txtPasswordNewKeyDown(QKeyEvent* event);
    void txtConfermaKeyDown(QKeyEvent* event);
    void txtPasswordOldKeyUp();
    void txtPasswordNewKeyUp();
    void txtConfermaKeyUp();
    void cmdOKClick();
    void cmdEsciClick();
    void FormClose() override;

    // What every box's change and key-up handlers do: OK only while all three boxes hold more than blanks.
    void enableOK();
    void reportFailedChange();

    std::unique_ptr<Ui::TfrmCambiaPassword> ui;
};
