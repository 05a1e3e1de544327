/*
 * Tests the year menu, which opens the register, the statistics or the help. It uses its own setup
 * instead of the register fixture: a temporary folder, a scripted seam with the clock at 14 June
 * 2024, and a chain whose start hub and statistics places are plain widgets beside a real
 * register. Each test starts with the menu shown, exposed and active. The tests cover the year
 * box, which accepts only ASCII digits however they arrive and only four of them. They also cover
 * passing the year to the register's file and title, and the ways back to the start hub.
 */
#include "app/WindowChain.h"
#include "register/TfrmMenuRegistro.h"
#include "register/TfrmRegistro.h"
#include "tests/support/ScriptedSeam.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

class TestMenuRegistro : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void showsTheCurrentYearWithFocus();
    void enterMovesToApri();
    void yearBoxTakesDigitsOnly();
    void yearBoxTakesDigitsOnlyHoweverTheyComeIn_data();
    void yearBoxTakesDigitsOnlyHoweverTheyComeIn();
    void refusesAYearNotOfFourCharacters_data();
    void refusesAYearNotOfFourCharacters();
    void apriHandsTheYearToTheRegister();
    void statisticsApriIgnoresTheYear();
    void closingReturnsToTheStartHub();
    void exitStillWorksAfterTheStatistics();
    void helpShowsTheRegisterTopicAndTheStatistics();

private:
    QLineEdit* yearBox() const { return m_menu->findChild<QLineEdit*>(QStringLiteral("txtAnnoFatture")); }
    void click(const char* button) { m_menu->findChild<QPushButton*>(QLatin1String(button))->click(); }

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ScriptedSeam> m_seam;
    WindowChain m_chain;
    std::unique_ptr<QWidget> m_avvio, m_statistiche;
    std::unique_ptr<TfrmRegistro> m_registro;
    std::unique_ptr<TfrmMenuRegistro> m_menu;
};

void TestMenuRegistro::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_seam = std::make_unique<ScriptedSeam>(m_folder->path(), QDateTime(QDate(2024, 6, 14), QTime(9, 0)));
    installSeam(m_seam.get());
    installChain(&m_chain);
    m_avvio = std::make_unique<QWidget>();
    m_registro = std::make_unique<TfrmRegistro>();
    m_statistiche = std::make_unique<QWidget>();
    m_menu = std::make_unique<TfrmMenuRegistro>();
    m_chain.setPlace(Place::Avvio, m_avvio.get());
    m_chain.setPlace(Place::Registro, m_registro.get());
    m_chain.setPlace(Place::Statistiche, m_statistiche.get());
    m_chain.setPlace(Place::MenuRegistro, m_menu.get());
    m_menu->show();
    // Waiting for exposure before activating lets the year box take the focus, which
    // showsTheCurrentYearWithFocus polls for.
    QVERIFY(QTest::qWaitForWindowExposed(m_menu.get()));
    m_menu->activateWindow();
}

void TestMenuRegistro::cleanup()
{
    m_menu.reset();
    m_avvio.reset();
    m_registro.reset();
    m_statistiche.reset();
}

void TestMenuRegistro::showsTheCurrentYearWithFocus()
{
    // The default year comes from the seam's clock, not from the machine's date.
    QCOMPARE(yearBox()->text(), QStringLiteral("2024"));
    QCOMPARE(yearBox()->maxLength(), 4);
    QTRY_VERIFY(yearBox()->hasFocus());
    // Selected, so a year typed replaces it.
    QCOMPARE(yearBox()->selectedText(), QStringLiteral("2024"));
    QTest::keyClicks(yearBox(), QStringLiteral("2031"));
    QCOMPARE(yearBox()->text(), QStringLiteral("2031"));
    // When the menu is opened from the start hub, lblMemory holds avvio.
    QCOMPARE(m_menu->findChild<QLabel*>(QStringLiteral("lblMemory"))->text(), QStringLiteral("avvio"));
}

void TestMenuRegistro::enterMovesToApri()
{
    // Return moves the focus to Apri instead of opening the register, so the menu stays shown.
    QTest::keyClick(yearBox(), Qt::Key_Return);
    QVERIFY(m_menu->findChild<QPushButton*>(QStringLiteral("btnApriFatture"))->hasFocus());
    QVERIFY(m_menu->isVisible());
}

void TestMenuRegistro::yearBoxTakesDigitsOnly()
{
    yearBox()->clear();
    // The letters, blank and minus are dropped as they are typed, leaving 2019. Backspace removes
    // the 9, then Left and Delete remove the 1, leaving 20.
    QTest::keyClicks(yearBox(), QStringLiteral("2a 0-1x9"));
    QCOMPARE(yearBox()->text(), QStringLiteral("2019"));
    QTest::keyClick(yearBox(), Qt::Key_Backspace);
    QTest::keyClick(yearBox(), Qt::Key_Left);
    QTest::keyClick(yearBox(), Qt::Key_Delete);
    QCOMPARE(yearBox()->text(), QStringLiteral("20"));
    // Tab still leaves the box: the keyboard alone must get out of it.
    QTest::keyClick(yearBox(), Qt::Key_Tab);
    QVERIFY(m_menu->findChild<QPushButton*>(QStringLiteral("btnApriFatture"))->hasFocus());
}

void TestMenuRegistro::yearBoxTakesDigitsOnlyHoweverTheyComeIn_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("taken");
    // Each way of entering text gets four rows. Only the all-ASCII year is accepted. Any other
    // text leaves the box empty instead of being partly filtered, so 20a4 gives nothing, not 204.
    for (const char* way : {"paste", "drop", "input method"}) {
        QTest::addRow("%s a path", way) << QString::fromLatin1(way) << QStringLiteral("../x") << QString();
        QTest::addRow("%s digits and a letter", way) << QString::fromLatin1(way) << QStringLiteral("20a4") << QString();
        // Digits outside ASCII are refused as well.
        QTest::addRow("%s other digits", way) << QString::fromLatin1(way) << QStringLiteral("٢٠٢٤") << QString();
        QTest::addRow("%s a year", way) << QString::fromLatin1(way) << QStringLiteral("2031") << QStringLiteral("2031");
    }
}

void TestMenuRegistro::yearBoxTakesDigitsOnlyHoweverTheyComeIn()
{
    QFETCH(QString, way);
    QFETCH(QString, text);
    QFETCH(QString, taken);
    yearBox()->clear();
    if (way == QLatin1String("paste")) {
        QGuiApplication::clipboard()->setText(text);
        yearBox()->paste();
    } else if (way == QLatin1String("drop")) {
        QMimeData dragged;
        dragged.setText(text);
        // A drag enter is sent before the drop, as a real drag would deliver them.
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(yearBox(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(yearBox(), &drop);
    } else {
        // A committed input-method string arrives without key events, so this is a separate path
        // from typing.
        QInputMethodEvent composed;
        composed.setCommitString(text);
        QCoreApplication::sendEvent(yearBox(), &composed);
    }
    QCOMPARE(yearBox()->text(), taken);

    click("btnApriFatture");
    // A box left empty by refused text does not open the register. An accepted year opens the
    // register on that year's file in the program folder.
    QCOMPARE(m_registro->isVisible(), !taken.isEmpty());
    if (!taken.isEmpty())
        QCOMPARE(m_registro->lblFile()->text(), m_seam->programFolder() + taken + QStringLiteral(".vis"));
}

void TestMenuRegistro::refusesAYearNotOfFourCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("three digits") << QStringLiteral("202");
    // An empty box is refused the same way as a three-digit year.
    QTest::newRow("empty") << QString();
}

void TestMenuRegistro::refusesAYearNotOfFourCharacters()
{
    QFETCH(QString, typed);
    yearBox()->clear();
    QTest::keyClicks(yearBox(), typed);
    click("btnApriFatture");
    // Exactly one warning appears, the focus goes back to the year box, and the menu stays in
    // place.
    QCOMPARE(m_seam->shown, (QList<ScriptedSeam::Shown>{
                                {ScriptedSeam::Shown::Warning,
                                 QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.")}}));
    QVERIFY(yearBox()->hasFocus());
    QVERIFY(m_menu->isVisible());
    QVERIFY(!m_registro->isVisible());
}

void TestMenuRegistro::apriHandsTheYearToTheRegister()
{
    yearBox()->clear();
    QTest::keyClicks(yearBox(), QStringLiteral("2023"));
    click("btnApriFatture");
    QCOMPARE(m_registro->lblFile()->text(), m_seam->programFolder() + QStringLiteral("2023.vis"));
    QCOMPARE(m_registro->windowTitle(), QStringLiteral(" Portivex - Ingresso e Uscite Veicoli anno 2023"));
    QVERIFY(m_registro->isVisible());
    QVERIFY(!m_menu->isVisible());
    // Opening a year with no archive does not create the file and shows no message.
    QVERIFY(!QFile::exists(m_registro->lblFile()->text()));
    QVERIFY(m_seam->shown.isEmpty());
}

void TestMenuRegistro::statisticsApriIgnoresTheYear()
{
    // With the box empty, which Apri would refuse, the statistics still open without a warning.
    yearBox()->clear();
    click("btnApriRiepStats");
    QVERIFY(m_statistiche->isVisible());
    QVERIFY(!m_menu->isVisible());
    QVERIFY(m_seam->shown.isEmpty());
}

void TestMenuRegistro::closingReturnsToTheStartHub()
{
    m_menu->close();
    QVERIFY(m_avvio->isVisible());
    QVERIFY(!m_menu->isVisible());

    // Shown again, it starts over: the memory says "avvio" even after a button set it.
    m_menu->show();
    QCOMPARE(m_menu->findChild<QLabel*>(QStringLiteral("lblMemory"))->text(), QStringLiteral("avvio"));
}

void TestMenuRegistro::exitStillWorksAfterTheStatistics()
{
    click("btnApriRiepStats");
    QVERIFY(m_statistiche->isVisible());

    // The start hub opens the menu again: its exit and its close box lead back to the hub.
    m_statistiche->hide();
    m_menu->show();
    QTest::mouseClick(m_menu->findChild<QWidget*>(QStringLiteral("imgEsci")), Qt::LeftButton);
    QVERIFY(m_avvio->isVisible());
    QVERIFY(!m_menu->isVisible());
    QVERIFY(!m_statistiche->isVisible());

    // The close box is checked too. The hub is hidden first so that its reappearance can be seen.
    m_avvio->hide();
    m_menu->show();
    m_menu->close();
    QVERIFY(m_avvio->isVisible());
    QVERIFY(!m_menu->isVisible());
}

void TestMenuRegistro::helpShowsTheRegisterTopicAndTheStatistics()
{
    QString title;
    QString text;
    // The help dialog is modal, so the click blocks in its event loop. The zero-delay timer runs
    // inside that loop, reads the dialog and closes it, which lets the click return.
    QTimer::singleShot(0, this, [&] {
        QWidget* help = QApplication::activeModalWidget();
        QVERIFY(help);
        title = help->findChild<QLabel*>(QStringLiteral("lblTitolo"))->text();
        text = help->findChild<QPlainTextEdit*>(QStringLiteral("txtGuida"))->toPlainText();
        help->close();
    });
    QTest::mouseClick(m_menu->findChild<QWidget*>(QStringLiteral("imgGuida")), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("App Ingressi e Uscite Veicoli"));
    // Blank lines split the help text into seven paragraphs, and one of them mentions Stampa
    // grafico from the statistics.
    QCOMPARE(text.split(QStringLiteral("\n\n")).size(), 7);
    QVERIFY(text.contains(QStringLiteral("Stampa grafico")));
}

QTEST_MAIN(TestMenuRegistro)
#include "tst_menuregistro.moc"
