/*
 * Runs the change-password window. Edits and key releases in its three boxes keep OK enabled, and
 * Return moves the focus from box to box. OK checks the old password against the store, then the
 * confirmation, then whether the new text fits the store, and only then writes it. A failed check
 * shows a message and clears only the boxes it concerns, while a store that cannot be read or
 * written leaves every box as typed. Each way of closing goes through FormClose, which brings back
 * the login window with an empty box.
 */
#include "access/TfrmCambiaPassword.h"
#include "ui_TfrmCambiaPassword.h"

#include "access/KeyEvents.h"
#include "access/PasswordStore.h"
#include "access/TfrmPassword.h"
#include "app/FocusHighlight.h"
#include "app/Looks.h"
#include "app/Seam.h"
#include "app/WindowChain.h"
#include "archive/Text.h"

TfrmCambiaPassword::TfrmCambiaPassword(QWidget* parent)
    : AccessWindow(parent), ui(std::make_unique<Ui::TfrmCambiaPassword>())
{
    ui->setupUi(this);
    showPicture(ui->imgLogo, QStringLiteral(":/access/artwork/cambia.svg"));
    for (QLineEdit* box : {ui->txtPasswordOld, ui->txtPasswordNew, ui->txtConferma})
        FocusHighlight::attach(box);
    // Comes after setupUi and the picture, because finishLook fixes the size from the laid-out
    // controls.
    finishLook(ui->shpTitolo, ui->shpSfondo);

    connect(ui->txtPasswordOld, &QLineEdit::textChanged, this, &TfrmCambiaPassword::txtPasswordOldChange);
    connect(ui->txtPasswordNew, &QLineEdit::textChanged, this, &TfrmCambiaPassword::txtPasswordNewChange);
    connect(ui->txtConferma, &QLineEdit::textChanged, this, &TfrmCambiaPassword::txtConfermaChange);
    // Each watcher is a child of its box, so nothing here has to delete it.
    const KeyEvents* oldKeys = KeyEvents::watch(ui->txtPasswordOld);
    connect(oldKeys, &KeyEvents::keyDown, this, &TfrmCambiaPassword::txtPasswordOldKeyDown);
    connect(oldKeys, &KeyEvents::keyUp, this, &TfrmCambiaPassword::txtPasswordOldKeyUp);
    const KeyEvents* newKeys = KeyEvents::watch(ui->txtPasswordNew);
    connect(newKeys, &KeyEvents::keyDown, this, &TfrmCambiaPassword::txtPasswordNewKeyDown);
    connect(newKeys, &KeyEvents::keyUp, this, &TfrmCambiaPassword::txtPasswordNewKeyUp);
    const KeyEvents* confirmationKeys = KeyEvents::watch(ui->txtConferma);
    connect(confirmationKeys, &KeyEvents::keyDown, this, &TfrmCambiaPassword::txtConfermaKeyDown);
    connect(confirmationKeys, &KeyEvents::keyUp, this, &TfrmCambiaPassword::txtConfermaKeyUp);
    connect(ui->cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(ui->cmdEsci, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdEsciClick);
}

TfrmCambiaPassword::~TfrmCambiaPassword() = default;

void TfrmCambiaPassword::showEvent(QShowEvent* event)
{
    AccessWindow::showEvent(event);
    // FormShow runs on every show, so a window reopened from the login starts empty.
    FormShow();
}

void TfrmCambiaPassword::FormShow()
{
    // Clearing a box that held text emits textChanged, so enableOK disables OK again.
    ui->txtPasswordOld->clear();
    ui->txtPasswordNew->clear();
    ui->txtConferma->clear();
    // The label holds a password text and is emptied so that the previous one does not linger.
    ui->lblMemory->clear();
    ui->txtPasswordOld->setFocus();
}

void TfrmCambiaPassword::txtPasswordOldChange()
{
    enableOK();
}

void TfrmCambiaPassword::txtPasswordNewChange()
{
    enableOK();
}

void TfrmCambiaPassword::txtConfermaChange()
{
    enableOK();
}

void TfrmCambiaPassword::txtPasswordOldKeyDown(QKeyEvent* event)
{
    if (isReturn(event))
        ui->txtPasswordNew->setFocus();
}

void TfrmCambiaPassword::txtPasswordNewKeyDown(QKeyEvent* event)
{
    if (isReturn(event))
        ui->txtConferma->setFocus();
}

// Return goes round the three boxes and never saves: only OK does.
void TfrmCambiaPassword::txtConfermaKeyDown(QKeyEvent* event)
{
    if (isReturn(event))
        ui->txtPasswordOld->setFocus();
}

// Keeps the button current while the user types, whatever the key did.
void TfrmCambiaPassword::txtPasswordOldKeyUp()
{
    enableOK();
}

void TfrmCambiaPassword::txtPasswordNewKeyUp()
{
    enableOK();
}

void TfrmCambiaPassword::txtConfermaKeyUp()
{
    enableOK();
}

void TfrmCambiaPassword::cmdOKClick()
{
    const QString folder = seam().programFolder();
    // Read before any check: without a stored password nothing can be compared, so the change
    // stops here.
    const std::optional<QString> stored = PasswordStore::ReadStoredPassword(folder);
    if (!stored) {
        reportFailedChange();
        return;
    }
    ui->lblMemory->setText(*stored);
    // The stored text comes back trimmed, and the typed old password is prepared the same way; for
    // example, stored "ABC" matches typed " abc ".
    if (ui->lblMemory->text() != PasswordStore::preparePassword(ui->txtPasswordOld->text())) {
        seam().message(Seam::MessageKind::Plain, QStringLiteral("Attenzione: vecchia password errata."));
        ui->txtPasswordOld->clear();
        ui->txtPasswordOld->setFocus();
        return;
    }
    // Here the two boxes are only trimmed, not put in capitals, so "abc" against "ABC" is refused
    // even though both would be stored as "ABC".
    if (trimText(ui->txtPasswordNew->text()) != trimText(ui->txtConferma->text())) {
        seam().message(Seam::MessageKind::Plain,
                       QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                                      "E' necessario reinserire entrambi i valori."));
        ui->txtPasswordNew->clear();
        ui->txtConferma->clear();
        ui->txtPasswordNew->setFocus();
        return;
    }
    // From here on, the label holds the prepared new password, which is the text that gets checked
    // and written.
    ui->lblMemory->setText(PasswordStore::preparePassword(ui->txtPasswordNew->text()));
    if (!PasswordStore::fitsStore(ui->lblMemory->text())) {
        // Such a password would be stored through the low 8 bits of its characters and never match again.
        seam().message(Seam::MessageKind::Plain,
                       QStringLiteral("Attenzione: la nuova password contiene caratteri non ammessi. "
                                      "Utilizzare solo lettere, cifre e simboli comuni."));
        ui->txtPasswordNew->clear();
        ui->txtConferma->clear();
        ui->txtPasswordNew->setFocus();
        return;
    }
    // When the write fails, the store keeps the old password, so the user can still log in with
    // it.
    if (!PasswordStore::WriteStoredPassword(folder, ui->lblMemory->text())) {
        reportFailedChange();
        return;
    }
    seam().message(Seam::MessageKind::Plain, QStringLiteral("Modifica della password completata con successo."));
    // close goes through closeEvent and FormClose, which brings the login window back.
    close();
}

void TfrmCambiaPassword::cmdEsciClick()
{
    close();
}

void TfrmCambiaPassword::FormClose()
{
    // The login window that the chain keeps for Place::Password.
    TfrmPassword* login = chain().window<TfrmPassword>(Place::Password);
    // The login's box and label are emptied so that neither keeps the text from before the change.
    login->txtPassword()->clear();
    login->lblMemory()->clear();
    login->show();
    login->txtPassword()->setFocus();
}

void TfrmCambiaPassword::enableOK()
{
    // Each box must hold more than blanks; a box of spaces alone keeps OK disabled.
    const bool allTyped = !trimText(ui->txtPasswordOld->text()).isEmpty() &&
                          !trimText(ui->txtPasswordNew->text()).isEmpty() &&
                          !trimText(ui->txtConferma->text()).isEmpty();
    ui->cmdOK->setEnabled(allTyped);
}

// The store could not be read or written: nothing has changed, and the boxes keep what was typed.
void TfrmCambiaPassword::reportFailedChange()
{
    seam().message(Seam::MessageKind::Plain,
                   QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica della "
                                  "password. Si consiglia di reinstallare il software."));
}
