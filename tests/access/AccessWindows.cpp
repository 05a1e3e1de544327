/*
 * Sets up the two access windows for a test: a scripted seam records the messages shown, a window
 * chain holds the login, the change window and a hub widget, and all of it sits over a temporary
 * folder that starts with the initial store. The seam and the chain are installed and the store
 * written before any window is built, and the destructor clears both installs in reverse order.
 * Static helpers type and click as a user would, and the Message namespace holds the exact texts
 * the tests expect.
 */
#include "AccessWindows.h"

#include <QTest>

AccessWindows::AccessWindows()
{
    installSeam(&seam);
    installChain(&chain);
    folder.writeStore(StoreFolder::kInitialStore);
    login = std::make_unique<TfrmPassword>();
    hub = std::make_unique<QWidget>();
    hub->setObjectName(QStringLiteral("frmAvvio"));
    change = std::make_unique<TfrmCambiaPassword>();
    // The chain gets raw pointers while this object keeps ownership, so the windows must outlive
    // every use the chain makes of them.
    chain.setPlace(Place::Password, login.get());
    chain.setPlace(Place::Avvio, hub.get());
    chain.setPlace(Place::CambiaPassword, change.get());
}

AccessWindows::~AccessWindows()
{
    // The destructor body runs before any member is destroyed, so the installs are cleared while
    // the windows, chain and seam still exist.
    installChain(nullptr);
    installSeam(nullptr);
}

void AccessWindows::start()
{
    login->show();
    // qWaitForWindowActive returns false on timeout, and qFatal then ends the whole test run, not
    // just the current test.
    if (!QTest::qWaitForWindowActive(login.get()))
        qFatal("the login window did not become active");
}

void AccessWindows::openChange()
{
    // This assumes start() has already shown the login, since the button is clicked inside it.
    click(control<QPushButton>(login.get(), "btnCambiaPassword"));
    if (!QTest::qWaitForWindowActive(change.get()))
        qFatal("the change-password window did not become active");
}

void AccessWindows::type(QLineEdit* box, const QString& text)
{
    // Text already in the box is kept: characters go in at the cursor, so callers that need a
    // clean box must empty it themselves.
    box->setFocus();
    for (const QChar character : text) {
        // Only ASCII has a key code in the test keyboard; other characters come as typed text.
        if (character.unicode() < 0x80)
            QTest::keyClick(box, char(character.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

void AccessWindows::click(QPushButton* button)
{
    // A disabled button ignores the click, so tests can click OK and then check that nothing
    // happened.
    QTest::mouseClick(button, Qt::LeftButton);
}

namespace Message {

// Tests compare whole lists of these against seam.shown, so order and count of messages both
// matter.
ScriptedSeam::Shown plain(const QString& text)
{
    return {ScriptedSeam::Shown::Plain, text};
}

// Each text must match what a window shows character for character, because comparisons are exact.
const QString kWrongPassword = QStringLiteral("Attenzione: password errata.");
const QString kReadError = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura "
                                          "della password. Si consiglia di reinstallare il software.");
const QString kWrongOldPassword = QStringLiteral("Attenzione: vecchia password errata.");
const QString kNotConfirmed = QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                                             "E' necessario reinserire entrambi i valori.");
const QString kNotAllowed = QStringLiteral("Attenzione: la nuova password contiene caratteri non ammessi. "
                                           "Utilizzare solo lettere, cifre e simboli comuni.");
const QString kChanged = QStringLiteral("Modifica della password completata con successo.");
const QString kChangeError = QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica "
                                            "della password. Si consiglia di reinstallare il software.");

} // namespace Message
