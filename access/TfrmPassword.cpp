/*
 * Runs the login window. Edits and key releases in its one box keep OK enabled while the box holds
 * more than blanks, and Return in the box acts as OK. OK compares the prepared typed text with the
 * stored password: a match moves on to Place::Avvio, and a mismatch clears the box. The
 * change-password button hands over to Place::CambiaPassword, whose closing shows this window
 * again.
 */
#include "access/TfrmPassword.h"
#include "ui_TfrmPassword.h"

#include "access/KeyEvents.h"
#include "access/PasswordStore.h"
#include "app/FocusHighlight.h"
#include "app/Looks.h"
#include "app/Seam.h"
#include "app/WindowChain.h"
#include "archive/Text.h"

#include <QCoreApplication>

TfrmPassword::TfrmPassword(QWidget* parent) : AccessWindow(parent), ui(std::make_unique<Ui::TfrmPassword>())
{
    ui->setupUi(this);
    showPicture(ui->imgLogo, QStringLiteral(":/access/artwork/login.svg"));
    FocusHighlight::attach(ui->txtPassword);
    ui->txtPassword->setAccessibleName(QStringLiteral("Password"));
    finishLook(ui->shpTitolo, ui->shpSfondo);

    connect(ui->txtPassword, &QLineEdit::textChanged, this, &TfrmPassword::txtPasswordChange);
    const KeyEvents* keys = KeyEvents::watch(ui->txtPassword);
    connect(keys, &KeyEvents::keyDown, this, &TfrmPassword::txtPasswordKeyDown);
    connect(keys, &KeyEvents::keyUp, this, &TfrmPassword::txtPasswordKeyUp);
    connect(ui->cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(ui->cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(ui->btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
}

TfrmPassword::~TfrmPassword() = default;

// The change-password window uses these two accessors to clear the login's box and label when it
// closes.
QLineEdit* TfrmPassword::txtPassword() const
{
    return ui->txtPassword;
}

QLabel* TfrmPassword::lblMemory() const
{
    return ui->lblMemory;
}

void TfrmPassword::showEvent(QShowEvent* event)
{
    AccessWindow::showEvent(event);
    FormShow();
}

void TfrmPassword::FormShow()
{
    // Runs on every show, including the return from the change-password window.
    ui->txtPassword->setFocus();
}

void TfrmPassword::txtPasswordChange()
{
    ui->cmdOK->setEnabled(passwordTyped());
}

void TfrmPassword::txtPasswordKeyDown(QKeyEvent* event)
{
    // Return on a box of blanks does nothing, by the same test that keeps OK disabled.
    if (isReturn(event) && passwordTyped())
        cmdOKClick();
}

// Keeps the button current while the user types, whatever the key did.
void TfrmPassword::txtPasswordKeyUp()
{
    txtPasswordChange();
}

void TfrmPassword::cmdOKClick()
{
    const std::optional<QString> stored = PasswordStore::ReadStoredPassword(seam().programFolder());
    if (!stored) {
        // A store that is missing or damaged matches nothing; only the installation can bring it back.
        seam().message(Seam::MessageKind::Plain,
                       QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura "
                                      "della password. Si consiglia di reinstallare il software."));
        return;
    }
    ui->lblMemory->setText(*stored);
    // The stored text is trimmed and the typed one is prepared, so stored "ROSSO" matches typed
    // "rosso ".
    if (ui->lblMemory->text() == PasswordStore::preparePassword(ui->txtPassword->text())) {
        chain().moveTo(this, Place::Avvio);
        return;
    }
    seam().message(Seam::MessageKind::Plain, QStringLiteral("Attenzione: password errata."));
    // Clearing the box emits textChanged, which disables OK until something is typed again.
    ui->txtPassword->clear();
    ui->txtPassword->setFocus();
}

void TfrmPassword::cmdEsciClick()
{
    close();
    // close hides the window, and quit then ends the application's event loop.
    QCoreApplication::quit();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    chain().moveTo(this, Place::CambiaPassword);
}

bool TfrmPassword::passwordTyped() const
{
    return !trimText(ui->txtPassword->text()).isEmpty();
}
