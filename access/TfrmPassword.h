#pragma once

#include "access/AccessWindow.h"

#include <memory>

class QKeyEvent;
class QLabel;
class QLineEdit;

namespace Ui {
class TfrmPassword;
}

// The login window, the program's main window: asks for the password and, when it matches the stored
// one, hands over to the start hub. It also leads to the change-password window and ends the program.
class TfrmPassword : public AccessWindow {
    Q_OBJECT

public:
    explicit TfrmPassword(QWidget* parent = nullptr);
    ~TfrmPassword() override;

    // The change-password window empties these when it hands back.
    QLineEdit* txtPassword() const;
    QLabel* lblMemory() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void txtPasswordChange();
    void txtPasswordKeyDown(QKeyEvent* event);
    void txtPasswordKeyUp();
    void cmdOKClick();
    void cmdEsciClick();
    void btnCambiaPasswordClick();

    bool passwordTyped() const;

    std::unique_ptr<Ui::TfrmPassword> ui;
};
