/*
 * Checks conventions shared by all windows supplied by EveryWindow. Rows are one per window from
 * EveryWindow::addRows, or are built by showing each window in a separate EveryWindow to list its
 * named, visible push buttons or its visible, focusable command pictures. Each test shows its
 * window from a fresh EveryWindow made in init. The key tests detach the control's clicked
 * handlers and count clicked with a QSignalSpy, so only the key handling is measured. Further
 * tests check the exact title, that Escape and the window system's close are ignored without a
 * close box, and that minimising then restoring keeps typed text.
 */
#include "app/ClickableImage.h"
#include "tests/support/EveryWindow.h"
#include "tests/support/WindowSystem.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

// What every window does alike: its caption exactly as designed, the keys of a desktop program, only its
// own buttons closing a window without a close box, the window system's shows leaving it as it is.
class TestWindowConventions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void captionReachesTheWindowSystemExactly_data() { EveryWindow::addRows(); }
    void captionReachesTheWindowSystemExactly();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void keysPressTheFocusedCommandPicture_data();
    void keysPressTheFocusedCommandPicture();
    void withoutCloseBoxOnlyItsButtonsClose_data() { EveryWindow::addRows(); }
    void withoutCloseBoxOnlyItsButtonsClose();
    void restoringAWindowLeavesItAsItWas_data();
    void restoringAWindowLeavesItAsItWas();

private:
    std::unique_ptr<EveryWindow> m_windows;
};

void TestWindowConventions::init()
{
    m_windows = std::make_unique<EveryWindow>();
}

void TestWindowConventions::cleanup()
{
    m_windows.reset();
}

void TestWindowConventions::captionReachesTheWindowSystemExactly()
{
    QFETCH(QString, window);
    const QWidget* shown = m_windows->show(window);
    // The title is read from the QWindow handle, which is what the window system receives.
    QCOMPARE(shown->windowHandle()->title(), EveryWindow::caption(window));
    // A display name of the application would be appended to every title bar by the window system; the
    // program sets none, so the display name is only ever the application's name.
    const QString name = QCoreApplication::applicationName();
    // Setting only the application name must change the display name to the same text, which shows
    // no separate display name has been set. The old name is restored so that later rows are
    // unaffected.
    QCoreApplication::setApplicationName(QStringLiteral("probe"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("probe"));
    QCoreApplication::setApplicationName(name);
}

// Every push button of every window, one row each, pressed from the keyboard.
void TestWindowConventions::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    // This EveryWindow only lists controls, and its windows go when the function ends. Rows carry
    // names, not pointers, and each test finds the button again in its own fresh window.
    EveryWindow windows;
    for (const QString& name : EveryWindow::names()) {
        for (const QPushButton* button : windows.show(name)->findChildren<QPushButton*>()) {
            // An unnamed button could not be found again by findChild, so it is skipped, as is a
            // hidden one. Each remaining button gets two rows, one for Return and one for Enter.
            if (button->objectName().isEmpty() || !button->isVisible())
                continue;
            for (const auto& [keyName, key] : {std::pair{"Return", Qt::Key_Return}, std::pair{"Enter", Qt::Key_Enter}})
                QTest::addRow("%s %s %s", qPrintable(name), qPrintable(button->objectName()), keyName)
                    << name << button->objectName() << int(key);
        }
    }
}

void TestWindowConventions::enterPressesTheFocusedButton()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(int, key);
    auto* pushButton = m_windows->show(window)->findChild<QPushButton*>(button);
    // The button is enabled first because a disabled button would ignore the key. Enter is sent
    // with KeypadModifier because it is the keypad key.
    pushButton->setEnabled(true);
    // What the button does is each window's own test; here only that the key presses it.
    QObject::disconnect(pushButton, &QPushButton::clicked, nullptr, nullptr);
    QSignalSpy pressed(pushButton, &QPushButton::clicked);
    pushButton->setFocus();
    QTest::keyClick(pushButton, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(pressed.count(), 1);
}

void TestWindowConventions::keysPressTheFocusedCommandPicture_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("picture");
    EveryWindow windows;
    for (const QString& name : EveryWindow::names()) {
        for (const ClickableImage* image : windows.show(name)->findChildren<ClickableImage*>()) {
            // Only command pictures that can take focus and are visible get a row.
            if (image->isCommand() && image->focusPolicy() != Qt::NoFocus && image->isVisible())
                QTest::addRow("%s %s", qPrintable(name), qPrintable(image->objectName()))
                    << name << image->objectName();
        }
    }
}

void TestWindowConventions::keysPressTheFocusedCommandPicture()
{
    QFETCH(QString, window);
    QFETCH(QString, picture);
    QWidget* shown = m_windows->show(window);
    auto* image = shown->findChild<ClickableImage*>(picture);
    QObject::disconnect(image, &ClickableImage::clicked, nullptr, nullptr);
    QSignalSpy pressed(image, &ClickableImage::clicked);

    // Reached with Tab from wherever the focus is.
    for (int step = 0; step < 200 && !image->hasFocus(); ++step)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : shown, Qt::Key_Tab);
    QVERIFY(image->hasFocus());
    QTest::keyClick(image, Qt::Key_Return);
    QTest::keyClick(image, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(image, Qt::Key_Space);
    // Return, keypad Enter and Space must each press the picture once, three clicks in all.
    QCOMPARE(pressed.count(), 3);
}

void TestWindowConventions::withoutCloseBoxOnlyItsButtonsClose()
{
    QFETCH(QString, window);
    QWidget* shown = m_windows->show(window);
    // The test runs only on windows with customised flags and no close-button hint; any other
    // window is skipped.
    if (shown->windowFlags().testFlag(Qt::WindowCloseButtonHint) ||
        !shown->windowFlags().testFlag(Qt::CustomizeWindowHint))
        QSKIP("the window has a close box");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(shown->isVisible());
    // windowSystemCloses must report that the window's close request was refused, and the window
    // must still be shown afterwards.
    QVERIFY(!windowSystemCloses(shown));
    QVERIFY(shown->isVisible());
}

void TestWindowConventions::restoringAWindowLeavesItAsItWas_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box");
    // Each row names a line edit of its window, and the text typed there must survive minimising
    // and restoring.
    QTest::newRow("year menu") << QStringLiteral("frmMenuRegistro") << QStringLiteral("txtAnnoFatture");
    QTest::newRow("change password") << QStringLiteral("frmCambiaPassword") << QStringLiteral("txtPasswordNew");
    QTest::newRow("register") << QStringLiteral("frmRegistro") << QStringLiteral("txtTarga");
    QTest::newRow("statistics") << QStringLiteral("frmStatistiche") << QStringLiteral("txtAnno");
    QTest::newRow("summary request") << QStringLiteral("frmMenuRiepilogo") << QStringLiteral("txtAnno");
    QTest::newRow("search") << QStringLiteral("frmTrovaVisite") << QStringLiteral("txtTrova");
    QTest::newRow("day list") << QStringLiteral("frmNonUsciti") << QStringLiteral("txtTrova");
}

void TestWindowConventions::restoringAWindowLeavesItAsItWas()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QWidget* shown = m_windows->show(window);
    auto* edit = shown->findChild<QLineEdit*>(box);
    edit->setText(QStringLiteral("1999"));
    const Qt::WindowStates state = shown->windowState();

    // processEvents after each state change lets that change take effect before the next one. The
    // window is restored to the state it had before, not simply to normal.
    shown->setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    shown->setWindowState(state);
    QCoreApplication::processEvents();

    QVERIFY(shown->isVisible());
    QCOMPARE(edit->text(), QStringLiteral("1999"));
}

QTEST_MAIN(TestWindowConventions)
#include "tst_windowconventions.moc"
