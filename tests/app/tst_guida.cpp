/*
 * Drives the help window through its static showTopic entry point, with a ScriptedSeam installed
 * on a temporary program folder. withHelpWindow queues a zero-delay timer that finds the modal
 * help window, runs a check on it and closes it, which lets the modal call return. The tests check
 * the title and text shown for each topic, the quoted guide path handed to the seam's opener from
 * both the link and its icon, and the link colour while a press is held. The last test looks for
 * the page of shortcut keys among guideTopics.
 */
#include "app/Guide.h"
#include "app/HelpTopic.h"
#include "app/LinkLabel.h"
#include "app/TfrmGuida.h"
#include "tests/support/ScriptedSeam.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

class TestGuida : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void eachOpeningShowsItsOwnTopic();
    void pdfLinkOpensTheGuideInTheProgramFolder_data();
    void pdfLinkOpensTheGuideInTheProgramFolder();
    void linkTurnsOrangeWhileHeld();
    void guideHasAPageOfTheRegisterKeys();

private:
    // Opens the topic and runs check on the help window while it is shown.
    void withHelpWindow(const HelpTopic& topic, const std::function<void(QWidget*)>& check);
};

void TestGuida::withHelpWindow(const HelpTopic& topic, const std::function<void(QWidget*)>& check)
{
    bool checked = false;
    // The zero-delay timer fires only once the modal loop inside showTopic is running, so
    // activeModalWidget is then the help window, and closing it ends that loop. If no modal widget
    // is active, the check never runs and checked stays false, which fails the QVERIFY after
    // showTopic returns.
    QTimer::singleShot(0, this, [&] {
        QWidget* help = QApplication::activeModalWidget();
        if (help) {
            check(help);
            checked = true;
            help->close();
        }
    });
    // A local owner parents the help window, and it is destroyed when this call ends.
    QWidget owner;
    TfrmGuida::showTopic(&owner, topic);
    QVERIFY(checked);
}

void TestGuida::eachOpeningShowsItsOwnTopic()
{
    QTemporaryDir folder;
    ScriptedSeam seam(folder.path());
    installSeam(&seam);
    // Two topics are opened in turn so that the second opening must show its own title and text,
    // not the first one's. The expected text joins paragraphs with one empty line, so "Uno." and
    // "Due." read as "Uno.\n\nDue.".
    const HelpTopic first{QStringLiteral("Primo argomento"), {QStringLiteral("Uno."), QStringLiteral("Due.")}};
    const HelpTopic second{QStringLiteral("Secondo argomento"), {QStringLiteral("Tre.")}};
    withHelpWindow(first, [](QWidget* help) {
        QCOMPARE(help->windowTitle(), QStringLiteral(" Guida all'utilizzo del software"));
        QCOMPARE(help->findChild<QLabel*>(QStringLiteral("lblTitolo"))->text(), QStringLiteral("Primo argomento"));
        QCOMPARE(help->findChild<QPlainTextEdit*>(QStringLiteral("txtGuida"))->toPlainText(),
                 QStringLiteral("Uno.\n\nDue."));
    });
    withHelpWindow(second, [](QWidget* help) {
        QCOMPARE(help->findChild<QLabel*>(QStringLiteral("lblTitolo"))->text(), QStringLiteral("Secondo argomento"));
        QCOMPARE(help->findChild<QPlainTextEdit*>(QStringLiteral("txtGuida"))->toPlainText(), QStringLiteral("Tre."));
    });
}

void TestGuida::pdfLinkOpensTheGuideInTheProgramFolder_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("link text") << QStringLiteral("lnkWeb");
    QTest::newRow("icon") << QStringLiteral("imgPDF");
}

void TestGuida::pdfLinkOpensTheGuideInTheProgramFolder()
{
    QFETCH(QString, control);
    QTemporaryDir base;
    // The folder name has a blank and ends with a slash, so the expected target is that folder
    // followed directly by Guida.pdf, wrapped in double quotes as a single argument.
    const QString folder = base.path() + QStringLiteral("/Programmi portineria/");
    QVERIFY(QDir().mkpath(folder));
    ScriptedSeam seam(folder);
    installSeam(&seam);
    // An empty topic is enough here. The help window must still be visible after the click, so
    // opening the guide does not close it.
    withHelpWindow({}, [&](QWidget* help) {
        QTest::mouseClick(help->findChild<QWidget*>(control), Qt::LeftButton);
        QVERIFY(help->isVisible());
    });
    // No guide in the folder: nothing is said, the path simply goes to the opener.
    QCOMPARE(seam.opened, QStringList{QLatin1Char('"') + folder + QStringLiteral("Guida.pdf\"")});
    QVERIFY(seam.shown.isEmpty());
}

void TestGuida::linkTurnsOrangeWhileHeld()
{
    QTemporaryDir folder;
    ScriptedSeam seam(folder.path());
    installSeam(&seam);
    withHelpWindow({}, [](QWidget* help) {
        auto* link = help->findChild<LinkLabel*>(QStringLiteral("lnkWeb"));
        QWidget* icon = help->findChild<QWidget*>(QStringLiteral("imgPDF"));
        // The link must show the idle colour before the press and the pressed colour while its
        // icon is held. After a release at (-5,-5), outside the icon, it must show the idle colour
        // again, and seam.opened stays empty because that release opens nothing.
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor::fromRgba(0xFF00008B));
        QTest::mousePress(icon, Qt::LeftButton);
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor::fromRgba(0xFFFFA500));
        QTest::mouseRelease(icon, Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor::fromRgba(0xFF00008B));
    });
    QVERIFY(seam.opened.isEmpty());
}

void TestGuida::guideHasAPageOfTheRegisterKeys()
{
    const QList<HelpTopic> topics = guideTopics();
    const auto keys = std::find_if(topics.begin(), topics.end(), [](const HelpTopic& topic) {
        // The page is found only by its exact title.
        return topic.title == QStringLiteral("Tasti rapidi");
    });
    QVERIFY(keys != topics.end());
    // Each line must be a whole paragraph of that page, and QVERIFY2 names the missing line. The
    // order of the lines and any other paragraphs on the page are not checked.
    const QStringList expected{QStringLiteral("Ctrl+S: Salva la scheda."),
                               QStringLiteral("Ctrl+N: Nuova scheda."),
                               QStringLiteral("Ctrl+P: Stampa la scheda."),
                               QStringLiteral("Ctrl+F: Trova schede in archivio."),
                               QStringLiteral("F1: Guida."),
                               QStringLiteral("Ctrl+Home: Prima scheda."),
                               QStringLiteral("PgUp: Scheda precedente."),
                               QStringLiteral("PgDown: Scheda successiva."),
                               QStringLiteral("Ctrl+End: Ultima scheda.")};
    for (const QString& line : expected)
        QVERIFY2(keys->paragraphs.contains(line), qPrintable(line));
}

QTEST_MAIN(TestGuida)
#include "tst_guida.moc"
