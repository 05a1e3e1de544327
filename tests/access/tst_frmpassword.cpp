/*
 * Tests the login window: how it looks at start, when its OK button is enabled, how a typed
 * password is judged against different store contents, and where Return, Esci and Cambia password
 * lead. init gives each test a fresh fixture with the initial store and the login shown and
 * active, and cleanup drops it. judgesPassword sorts every case into one of three outcomes and
 * checks the messages, window visibility, box text and focus that each one leaves.
 */
#include "AccessWindows.h"
#include "tests/support/WindowSystem.h"

#include "access/PasswordStore.h"

#include <QFile>
#include <QTest>

namespace {
// Stored in the test table as an int column and cast back to the enum in judgesPassword.
enum Outcome { IntoHub, WrongPassword, ReadError };
}

// The login window: what it looks like at start, when OK is possible, how a typed password is judged
// against the store, and where each of its buttons leads.
class TestFrmPassword : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startsLockedAndWaiting();
    void refusesWindowManagerClose();
    void enablesOKOnlyForText_data();
    void enablesOKOnlyForText();
    void judgesPassword_data();
    void judgesPassword();
    void returnPressesOK();
    void returnInBlankBoxDoesNothing();
    void esciClosesLogin();
    void cambiaPasswordHandsOver();

private:
    // Both helpers look controls up by object name; a missing name ends the run through qFatal.
    QLineEdit* txtPassword() const { return AccessWindows::control<QLineEdit>(m_windows->login.get(), "txtPassword"); }
    QPushButton* cmdOK() const { return AccessWindows::control<QPushButton>(m_windows->login.get(), "cmdOK"); }

    std::unique_ptr<AccessWindows> m_windows;
};

void TestFrmPassword::init()
{
    m_windows = std::make_unique<AccessWindows>();
    m_windows->start();
}

void TestFrmPassword::cleanup()
{
    m_windows.reset();
}

void TestFrmPassword::startsLockedAndWaiting()
{
    TfrmPassword* login = m_windows->login.get();
    QCOMPARE(login->objectName(), QStringLiteral("frmPassword"));
    QCOMPARE(login->windowTitle(), QStringLiteral(" Portivex - Autenticazione"));
    QVERIFY(!(login->windowFlags() & Qt::WindowCloseButtonHint));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(login->minimumSize(), login->maximumSize());
    QCOMPARE(txtPassword()->echoMode(), QLineEdit::Password);
    QCOMPARE(txtPassword()->font().pointSize(), 14);
    QVERIFY(txtPassword()->font().bold());
    QVERIFY(!cmdOK()->isEnabled());
    QCOMPARE(login->focusWidget(), txtPassword());
    auto* highlight = AccessWindows::control<QWidget>(login, "effPassword");
    QVERIFY(highlight->isVisible());
    // The highlight is the box's rectangle grown by 4 pixels on each side: a box at (10,10) of
    // size 100x20 gives (6,6) of size 108x28.
    QCOMPARE(highlight->geometry(), txtPassword()->geometry().adjusted(-4, -4, 4, 4));
    QVERIFY(!AccessWindows::control<QLabel>(login, "lblMemory")->isVisible());
    QVERIFY(!m_windows->hub->isVisible());
    QVERIFY(!m_windows->change->isVisible());
}

void TestFrmPassword::refusesWindowManagerClose()
{
    QVERIFY(!windowSystemCloses(m_windows->login.get()));
    QVERIFY(m_windows->login->isVisible());
}

void TestFrmPassword::enablesOKOnlyForText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    // OK needs at least one character that is not a blank; blanks around it do not matter.
    QTest::newRow("one letter") << QStringLiteral("a") << true;
    QTest::newRow("blanks around a letter") << QStringLiteral("  a  ") << true;
    QTest::newRow("blanks only") << QStringLiteral("   ") << false;
}

void TestFrmPassword::enablesOKOnlyForText()
{
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    AccessWindows::type(txtPassword(), typed);
    QCOMPARE(cmdOK()->isEnabled(), enabled);
    // Erasing key by key leaves the button disabled again once the box is blank.
    for (qsizetype i = 0; i < typed.size(); ++i)
        QTest::keyClick(txtPassword(), Qt::Key_Backspace);
    QVERIFY(!cmdOK()->isEnabled());
}

void TestFrmPassword::judgesPassword_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("outcome");
    const QByteArray initial = StoreFolder::kInitialStore;
    // "Città" as set in the change window: prepared as "CITTà".
    const QByteArray accented = StoreFolder::storeWithValue("D29F67F2FB");
    // The typed password matches whatever its letter case, and blanks around it are trimmed; inner
    // blanks are kept and make it wrong.
    QTest::newRow("right") << initial << QStringLiteral("cancellopronto") << int(IntoHub);
    QTest::newRow("capitals") << initial << QStringLiteral("CANCELLOPRONTO") << int(IntoHub);
    QTest::newRow("mixed case") << initial << QStringLiteral("CancelloPronto") << int(IntoHub);
    QTest::newRow("blanks around") << initial << QStringLiteral("  cancellopronto  ") << int(IntoHub);
    QTest::newRow("inner blank") << initial << QStringLiteral("cancello pronto") << int(WrongPassword);
    QTest::newRow("wrong") << initial << QStringLiteral("portone") << int(WrongPassword);
    // The accented letter is not folded: the store holds "CITTà", so "città" matches and "CITTÀ"
    // does not.
    QTest::newRow("accented letter in its case") << accented << QStringLiteral("città") << int(IntoHub);
    QTest::newRow("accented letter in other case") << accented << QStringLiteral("CITTÀ") << int(WrongPassword);
    QTest::newRow("lowercase digits in store") << StoreFolder::storeWithValue("d297f71be38f4115ebaf3151d8ce")
                                               << QStringLiteral("cancellopronto") << int(IntoHub);
    // A null array means the store file is removed rather than written.
    QTest::newRow("no store") << QByteArray() << QStringLiteral("cancellopronto") << int(ReadError);
    QTest::newRow("no section") << QByteArray("[Altro]\r\nValore=D297F71BE38F4115EBAF3151D8CE\r\n")
                                << QStringLiteral("cancellopronto") << int(ReadError);
    QTest::newRow("no key") << QByteArray("[Accesso]\r\n") << QStringLiteral("cancellopronto") << int(ReadError);
    // An empty value counts as a read error, not as a wrong password, even though an empty string
    // decodes without error.
    QTest::newRow("empty value") << StoreFolder::storeWithValue("") << QStringLiteral("x") << int(ReadError);
    QTest::newRow("pair G1") << StoreFolder::storeWithValue("G1") << QStringLiteral("cancellopronto") << int(ReadError);
}

void TestFrmPassword::judgesPassword()
{
    QFETCH(QByteArray, store);
    QFETCH(QString, typed);
    QFETCH(int, outcome);
    // isNull tells the "no store" row apart: storeWithValue("") is not null and is written as a
    // file.
    if (store.isNull())
        QVERIFY(QFile::remove(m_windows->folder.storePath()));
    else
        m_windows->folder.writeStore(store);
    TfrmPassword* login = m_windows->login.get();

    AccessWindows::type(txtPassword(), typed);
    AccessWindows::click(cmdOK());

    switch (Outcome(outcome)) {
    case IntoHub: // into the start hub; the box keeps its text, the memory the stored password
        QCOMPARE(m_windows->seam.shown, Messages{});
        QVERIFY(m_windows->hub->isVisible());
        QVERIFY(!login->isVisible());
        QCOMPARE(txtPassword()->text(), typed);
        // The memory label holds the typed text as preparePassword turns it, not the raw text.
        QCOMPARE(AccessWindows::control<QLabel>(login, "lblMemory")->text(), PasswordStore::preparePassword(typed));
        break;
    case WrongPassword: // told, and asked again with an empty box
        QCOMPARE(m_windows->seam.shown, Messages{Message::plain(Message::kWrongPassword)});
        QVERIFY(login->isVisible());
        QVERIFY(!m_windows->hub->isVisible());
        QCOMPARE(txtPassword()->text(), QString());
        QVERIFY(!cmdOK()->isEnabled());
        QCOMPARE(login->focusWidget(), txtPassword());
        break;
    case ReadError: // told to reinstall; nothing moves
        QCOMPARE(m_windows->seam.shown, Messages{Message::plain(Message::kReadError)});
        QVERIFY(login->isVisible());
        QVERIFY(!m_windows->hub->isVisible());
        QCOMPARE(txtPassword()->text(), typed);
        // On a read error the box keeps its text, so OK stays enabled and the user can try again.
        QVERIFY(cmdOK()->isEnabled());
        break;
    }
}

void TestFrmPassword::returnPressesOK()
{
    AccessWindows::type(txtPassword(), QStringLiteral("portone"));
    // Return acts as OK. The wrong password empties the box, so the next text is typed alone, and
    // Enter also acts as OK.
    QTest::keyClick(txtPassword(), Qt::Key_Return);
    QCOMPARE(m_windows->seam.shown, Messages{Message::plain(Message::kWrongPassword)});

    AccessWindows::type(txtPassword(), QStringLiteral("cancellopronto"));
    QTest::keyClick(txtPassword(), Qt::Key_Enter);
    QVERIFY(m_windows->hub->isVisible());
    QVERIFY(!m_windows->login->isVisible());
}

void TestFrmPassword::returnInBlankBoxDoesNothing()
{
    AccessWindows::type(txtPassword(), QStringLiteral("  "));
    // With only blanks OK is disabled, so Return shows nothing, and the blanks stay in the box
    // untrimmed.
    QTest::keyClick(txtPassword(), Qt::Key_Return);
    QCOMPARE(m_windows->seam.shown, Messages{});
    QVERIFY(m_windows->login->isVisible());
    QCOMPARE(m_windows->login->focusWidget(), txtPassword());
    QCOMPARE(txtPassword()->text(), QStringLiteral("  "));
}

void TestFrmPassword::esciClosesLogin()
{
    // Esci hides the login without showing the hub or any message.
    AccessWindows::click(AccessWindows::control<QPushButton>(m_windows->login.get(), "cmdEsci"));
    QVERIFY(!m_windows->login->isVisible());
    QVERIFY(!m_windows->hub->isVisible());
    QCOMPARE(m_windows->seam.shown, Messages{});
}

void TestFrmPassword::cambiaPasswordHandsOver()
{
    AccessWindows::type(txtPassword(), QStringLiteral("qualcosa"));
    // The text left in the login box has no effect on the handover.
    m_windows->openChange();
    QVERIFY(m_windows->change->isVisible());
    QVERIFY(!m_windows->login->isVisible());
    QVERIFY(!m_windows->hub->isVisible());
    QCOMPARE(m_windows->seam.shown, Messages{});
}

QTEST_MAIN(TestFrmPassword)
#include "tst_frmpassword.moc"
