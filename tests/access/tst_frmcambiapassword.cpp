/*
 * Tests the change-password window through its boxes and buttons, as a user would. init builds a
 * fresh fixture with the initial store, shows the login and opens the change window by its button,
 * and cleanup drops it all, so no state carries from one test to the next. Each test types into
 * the three boxes, clicks OK or Chiudi, and then checks the recorded messages, the box texts, the
 * focus, which windows are visible and the exact bytes of the store.
 */
#include "AccessWindows.h"
#include "tests/support/WindowSystem.h"

#include "tests/support/FileSizeLimit.h"

#include <QFile>
#include <QTest>

// The change-password window: its state when shown, the Return chain, the checks of a change in their
// order, the store's failures, and the way back to the login window.
class TestFrmCambiaPassword : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void showsEmptyAndWaiting();
    void enablesOKWhenAllTyped_data();
    void enablesOKWhenAllTyped();
    void returnGoesRoundWithoutSaving();
    void changesPassword();
    void acceptsCurrentPasswordAgain();
    void refusesChange_data();
    void refusesChange();
    void failsWithStore_data();
    void failsWithStore();
    void keepsOtherLinesOfStore();
    void chiudiBringsLoginBack();

private:
    // Looked up by object name in the change window; a missing name ends the run through qFatal.
    QLineEdit* box(const char* name) const { return AccessWindows::control<QLineEdit>(m_windows->change.get(), name); }
    QPushButton* button(const char* name) const
    {
        return AccessWindows::control<QPushButton>(m_windows->change.get(), name);
    }
    // Types into the old, new and confirmation boxes in that order, adding to whatever they
    // already hold.
    void fill(const QString& old, const QString& fresh, const QString& confirmation) const;
    // The login box is not emptied first, so anything typed there earlier stays in front of the
    // password.
    void logIn(const QString& password) const;

    std::unique_ptr<AccessWindows> m_windows;
};

void TestFrmCambiaPassword::init()
{
    m_windows = std::make_unique<AccessWindows>();
    m_windows->start();
    m_windows->openChange();
}

void TestFrmCambiaPassword::cleanup()
{
    // Resetting destroys the windows and removes the temporary folder with its store.
    m_windows.reset();
}

void TestFrmCambiaPassword::fill(const QString& old, const QString& fresh, const QString& confirmation) const
{
    AccessWindows::type(box("txtPasswordOld"), old);
    AccessWindows::type(box("txtPasswordNew"), fresh);
    AccessWindows::type(box("txtConferma"), confirmation);
}

void TestFrmCambiaPassword::logIn(const QString& password) const
{
    TfrmPassword* login = m_windows->login.get();
    AccessWindows::type(AccessWindows::control<QLineEdit>(login, "txtPassword"), password);
    AccessWindows::click(AccessWindows::control<QPushButton>(login, "cmdOK"));
}

void TestFrmCambiaPassword::showsEmptyAndWaiting()
{
    // A first visit leaves texts in the boxes and the stored password in the memory label.
    fill(QStringLiteral("sbagliata"), QStringLiteral("nuova"), QStringLiteral("nuova"));
    // The wrong old password adds a message to seam.shown, which this test does not check.
    AccessWindows::click(button("cmdOK"));
    AccessWindows::click(button("cmdEsci"));
    // The second visit must look exactly like the first, with nothing left over from the refused
    // change.
    m_windows->openChange();

    TfrmCambiaPassword* change = m_windows->change.get();
    QCOMPARE(change->objectName(), QStringLiteral("frmCambiaPassword"));
    QCOMPARE(change->windowTitle(), QStringLiteral(" Cambia password"));
    QVERIFY(!(change->windowFlags() & Qt::WindowCloseButtonHint));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(change->minimumSize(), change->maximumSize());
    for (const char* name : {"txtPasswordOld", "txtPasswordNew", "txtConferma"}) {
        QCOMPARE(box(name)->text(), QString());
        QCOMPARE(box(name)->echoMode(), QLineEdit::Password);
    }
    auto* memory = AccessWindows::control<QLabel>(change, "lblMemory");
    QCOMPARE(memory->text(), QString());
    QVERIFY(!memory->isVisible());
    QVERIFY(!button("cmdOK")->isEnabled());
    QCOMPARE(change->focusWidget(), box("txtPasswordOld"));
    // Of the three eff widgets, only effPasswordOld is visible, together with the focus in
    // txtPasswordOld.
    QVERIFY(AccessWindows::control<QWidget>(change, "effPasswordOld")->isVisible());
    QVERIFY(!AccessWindows::control<QWidget>(change, "effPasswordNew")->isVisible());
    QVERIFY(!AccessWindows::control<QWidget>(change, "effConferma")->isVisible());
    QCOMPARE(AccessWindows::control<QPushButton>(change, "cmdEsci")->text(), QStringLiteral("Chiudi"));

    // The window system's close request must be refused, leaving the change window shown and the
    // login still hidden.
    QVERIFY(!windowSystemCloses(change));
    QVERIFY(change->isVisible());
    QVERIFY(!m_windows->login->isVisible());
}

void TestFrmCambiaPassword::enablesOKWhenAllTyped_data()
{
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<bool>("enabled");
    const QString a = QStringLiteral("a");
    // OK is enabled only while all three boxes hold text that is not blank once trimmed: " a "
    // counts, "   " does not.
    QTest::newRow("all three") << a << a << a << true;
    QTest::newRow("blanks around") << QStringLiteral(" a ") << a << QStringLiteral("a  ") << true;
    QTest::newRow("old missing") << QString() << a << a << false;
    QTest::newRow("new only blanks") << a << QStringLiteral("   ") << a << false;
    QTest::newRow("confirmation missing") << a << a << QString() << false;
}

void TestFrmCambiaPassword::enablesOKWhenAllTyped()
{
    QFETCH(QString, old);
    QFETCH(QString, fresh);
    QFETCH(QString, confirmation);
    QFETCH(bool, enabled);
    fill(old, fresh, confirmation);
    QCOMPARE(button("cmdOK")->isEnabled(), enabled);
}

void TestFrmCambiaPassword::returnGoesRoundWithoutSaving()
{
    // All three texts would make a valid change, yet Return only moves the focus forward, and from
    // the confirmation back to the old box; nothing is shown and nothing is saved.
    fill(QStringLiteral("cancellopronto"), QStringLiteral("portone"), QStringLiteral("portone"));
    TfrmCambiaPassword* change = m_windows->change.get();
    box("txtPasswordOld")->setFocus();
    QTest::keyClick(box("txtPasswordOld"), Qt::Key_Return);
    QCOMPARE(change->focusWidget(), box("txtPasswordNew"));
    QTest::keyClick(box("txtPasswordNew"), Qt::Key_Return);
    QCOMPARE(change->focusWidget(), box("txtConferma"));
    QTest::keyClick(box("txtConferma"), Qt::Key_Return);
    QCOMPARE(change->focusWidget(), box("txtPasswordOld"));

    QCOMPARE(m_windows->seam.shown, Messages{});
    QVERIFY(change->isVisible());
    QCOMPARE(m_windows->folder.storeBytes(), StoreFolder::kInitialStore);
}

void TestFrmCambiaPassword::changesPassword()
{
    // New password and confirmation are compared without the blanks around them.
    fill(QStringLiteral("CancelloPronto"), QStringLiteral(" Portone"), QStringLiteral("Portone  "));
    // The old password matches whatever its letter case. The stored value has 14 hex digits, two
    // for each character of the trimmed seven-letter "Portone".
    AccessWindows::click(button("cmdOK"));

    QCOMPARE(m_windows->seam.shown, Messages{Message::plain(Message::kChanged)});
    QCOMPARE(m_windows->folder.storeBytes(), StoreFolder::storeWithValue("C13E05795E7BFE"));
    TfrmPassword* login = m_windows->login.get();
    // After success the change window hides and the login comes back with an empty box that has
    // the focus.
    QVERIFY(!m_windows->change->isVisible());
    QVERIFY(login->isVisible());
    QCOMPARE(login->txtPassword()->text(), QString());
    QCOMPARE(login->focusWidget(), login->txtPassword());

    m_windows->seam.shown.clear();
    // The old password is refused now, and the refusal empties the login box, so "portone" typed
    // next stands alone and is accepted despite its case.
    logIn(QStringLiteral("cancellopronto"));
    QCOMPARE(m_windows->seam.shown, Messages{Message::plain(Message::kWrongPassword)});
    logIn(QStringLiteral("portone"));
    QVERIFY(m_windows->hub->isVisible());
    QVERIFY(!login->isVisible());
}

void TestFrmCambiaPassword::acceptsCurrentPasswordAgain()
{
    QFile::remove(m_windows->folder.storePath());
    // The same value is written in lowercase digits; setting the same password again writes it
    // back in uppercase, so the file must equal kInitialStore byte for byte.
    m_windows->folder.writeStore(StoreFolder::storeWithValue("d297f71be38f4115ebaf3151d8ce"));
    fill(QStringLiteral("cancellopronto"), QStringLiteral("cancellopronto"), QStringLiteral("cancellopronto"));
    AccessWindows::click(button("cmdOK"));
    QCOMPARE(m_windows->seam.shown, Messages{Message::plain(Message::kChanged)});
    QCOMPARE(m_windows->folder.storeBytes(), StoreFolder::kInitialStore);
}

void TestFrmCambiaPassword::refusesChange_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("focused");
    // Each row gives the three typed texts, the expected message, the three texts left afterwards
    // and the name of the box that ends up with the focus.
    const QString current = QStringLiteral("cancellopronto");
    // A wrong old password empties only the old box and puts the focus there; the new texts are
    // kept.
    QTest::newRow("wrong old password") << QStringList{QStringLiteral("portone"), QStringLiteral("nuova"),
                                                       QStringLiteral("nuova")}
                                        << Message::kWrongOldPassword
                                        << QStringList{QString(), QStringLiteral("nuova"), QStringLiteral("nuova")}
                                        << QStringLiteral("txtPasswordOld");
    // A confirmation that does not match empties both new boxes and keeps the old password, with
    // the focus on the new box.
    QTest::newRow("wrong confirmation") << QStringList{current, QStringLiteral("nuova"), QStringLiteral("nuove")}
                                        << Message::kNotConfirmed << QStringList{current, QString(), QString()}
                                        << QStringLiteral("txtPasswordNew");
    // New password and confirmation are compared with letter case, unlike the old password.
    QTest::newRow("confirmation in other case")
        << QStringList{current, QStringLiteral("nuova"), QStringLiteral("NUOVA")} << Message::kNotConfirmed
        << QStringList{current, QString(), QString()} << QStringLiteral("txtPasswordNew");
    // The euro sign is above U+00FF, so it is refused before anything is written.
    QTest::newRow("character above U+00FF")
        << QStringList{current, QStringLiteral("cassa€"), QStringLiteral("cassa€")} << Message::kNotAllowed
        << QStringList{current, QString(), QString()} << QStringLiteral("txtPasswordNew");
}

void TestFrmCambiaPassword::refusesChange()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    QFETCH(QStringList, left);
    QFETCH(QString, focused);
    fill(typed[0], typed[1], typed[2]);
    // A refusal shows exactly one message, and OK is disabled because at least one box was
    // emptied; the window stays and the store is not touched.
    AccessWindows::click(button("cmdOK"));

    QCOMPARE(m_windows->seam.shown, Messages{Message::plain(message)});
    const QStringList texts{box("txtPasswordOld")->text(), box("txtPasswordNew")->text(), box("txtConferma")->text()};
    QCOMPARE(texts, left);
    QCOMPARE(m_windows->change->focusWidget()->objectName(), focused);
    QVERIFY(!button("cmdOK")->isEnabled());
    QVERIFY(m_windows->change->isVisible());
    QCOMPARE(m_windows->folder.storeBytes(), StoreFolder::kInitialStore);
}

void TestFrmCambiaPassword::failsWithStore_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("no store") << QStringLiteral("no store");
    QTest::newRow("pair G1") << QStringLiteral("pair G1");
    QTest::newRow("disk full") << QStringLiteral("disk full");
    QTest::newRow("read-only store") << QStringLiteral("read-only store");
}

void TestFrmCambiaPassword::failsWithStore()
{
    QFETCH(QString, fault);
    // Root ignores the read-only permission, so that row cannot fail the write and is skipped.
    if (fault == QLatin1String("read-only store") && !permissionsBind())
        QSKIP("file permissions do not stop root");
    StoreFolder& folder = m_windows->folder;
    if (fault == QLatin1String("no store"))
        QVERIFY(QFile::remove(folder.storePath()));
    else if (fault == QLatin1String("pair G1"))
        folder.writeStore(StoreFolder::storeWithValue("G1"));
    else if (fault == QLatin1String("read-only store"))
        QVERIFY(QFile::setPermissions(folder.storePath(), QFileDevice::ReadOwner));
    // Read after the fault is set up: for "no store" this is an empty array, and the file must
    // still be missing afterwards.
    const QByteArray before = folder.storeBytes();
    const QStringList typed{QStringLiteral("cancellopronto"), QStringLiteral("portone"), QStringLiteral("portone")};
    fill(typed[0], typed[1], typed[2]);
    {
        // The size limit exists only inside this block, for the "disk full" row, and is lifted
        // before the store is read back.
        std::optional<FileSizeLimit> full;
        if (fault == QLatin1String("disk full"))
            full.emplace(4);
        AccessWindows::click(button("cmdOK"));
    }

    // Every fault gives the same kChangeError message. All three texts are kept, the window stays,
    // the store bytes are as before, and the folder holds no other entry.
    QCOMPARE(m_windows->seam.shown, Messages{Message::plain(Message::kChangeError)});
    const QStringList texts{box("txtPasswordOld")->text(), box("txtPasswordNew")->text(), box("txtConferma")->text()};
    QCOMPARE(texts, typed);
    QVERIFY(m_windows->change->isVisible());
    QVERIFY(!m_windows->login->isVisible());
    QCOMPARE(folder.storeBytes(), before);
    QCOMPARE(folder.strayFiles(), QStringList());
}

void TestFrmCambiaPassword::keepsOtherLinesOfStore()
{
    // Reads a file from the test data folder; a missing file gives an empty array, which makes the
    // final comparison fail.
    const auto fixture = [](const char* name) {
        QFile file(QStringLiteral(PORTIVEX_TEST_DATA "/") + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    m_windows->folder.writeStore(fixture("store_before.ini"));
    fill(QStringLiteral("cancellopronto"), QStringLiteral("portone"), QStringLiteral("portone"));
    AccessWindows::click(button("cmdOK"));
    QCOMPARE(m_windows->seam.shown, Messages{Message::plain(Message::kChanged)});
    // The before and after files must differ only in the value; every other line must survive the
    // change byte for byte.
    QCOMPARE(m_windows->folder.storeBytes(), fixture("store_after.ini"));
}

void TestFrmCambiaPassword::chiudiBringsLoginBack()
{
    // Leave the login with text in its box and the stored password in its memory label.
    AccessWindows::click(button("cmdEsci"));
    TfrmPassword* login = m_windows->login.get();
    // The wrong password empties the box and fills lblMemory with the prepared stored password, so
    // "ancora" is then typed into an empty box.
    logIn(QStringLiteral("sbagliata"));
    AccessWindows::type(login->txtPassword(), QStringLiteral("ancora"));
    QCOMPARE(login->lblMemory()->text(), QStringLiteral("CANCELLOPRONTO"));
    m_windows->openChange();
    fill(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"));

    // Chiudi must empty both the login box and its memory label and put the focus in the box. The
    // only message recorded is the earlier kWrongPassword, and the store is not touched.
    AccessWindows::click(button("cmdEsci"));
    QVERIFY(!m_windows->change->isVisible());
    QVERIFY(login->isVisible());
    QCOMPARE(login->txtPassword()->text(), QString());
    QCOMPARE(login->lblMemory()->text(), QString());
    QCOMPARE(login->focusWidget(), login->txtPassword());
    QCOMPARE(m_windows->seam.shown, Messages{Message::plain(Message::kWrongPassword)});
    QCOMPARE(m_windows->folder.storeBytes(), StoreFolder::kInitialStore);
}

QTEST_MAIN(TestFrmCambiaPassword)
#include "tst_frmcambiapassword.moc"
