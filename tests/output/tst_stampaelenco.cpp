/*
 * Drives the list printing calls against a scripted seam. Each test gets a fresh temporary folder
 * and seam, queues a PDF target or none, and calls StampaElenco or printListReport. It then checks
 * how many print dialogs the seam counted, what landed in the folder and which messages the seam
 * recorded.
 */
#include "output/StampaElenco.h"
#include "tests/report/PdfPages.h"
#include "tests/support/ScriptedSeam.h"

#include "report/LineSource.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Builds count numbered lines. The number is right-aligned in four places and the minute is i
// modulo 60, padded to two digits, so i = 61 gives "  61  05/03/2024  08:01  AB61CD".
QStringList listLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(
            QStringLiteral("%1  05/03/2024  08:%2  AB%3CD").arg(i, 4).arg(i % 60, 2, 10, QLatin1Char('0')).arg(i));
    return lines;
}

} // namespace

class TestStampaElenco : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // emplace destroys the previous test's folder before making a new one, so each test starts
        // from an empty folder. The seam is built after the folder because it takes the folder's
        // path.
        m_folder.emplace();
        m_seam.emplace(m_folder->path());
        installSeam(&*m_seam);
    }

    void printsTheListOnAsManyPagesAsItNeeds_data()
    {
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("pages");
        // Even an empty list is expected to give one page.
        QTest::newRow("no lines") << 0 << 1;
        QTest::newRow("a few hundred lines") << 400 << 8;
    }

    void printsTheListOnAsManyPagesAsItNeeds()
    {
        QFETCH(int, lineCount);
        QFETCH(int, pages);
        const QString pdf = m_folder->filePath(QStringLiteral("elenco.pdf"));
        m_seam->printToPdf(pdf);
        StampaElenco(QStringLiteral("Veicoli non ancora usciti"), listLines(lineCount));
        QCOMPARE(m_seam->printDialogs, 1);
        QCOMPARE(pdfPageCount(pdf), pages);
        QVERIFY(m_seam->shown.isEmpty());
    }

    void cancelledPrintDialogPrintsNothing()
    {
        // No PDF target is queued here, and the test expects the dialog to be counted once while
        // the folder stays empty.
        StampaElenco(QStringLiteral("Veicoli non ancora usciti"), listLines(3));
        QCOMPARE(m_seam->printDialogs, 1);
        QVERIFY(QDir(m_folder->path()).isEmpty());
        QVERIFY(m_seam->shown.isEmpty());
    }

    // A preparation that takes long shows its progress, which can be cancelled: then nothing is printed,
    // not even the print dialog shown, and the wait cursor is gone.
    void cancelledPreparationPrintsNothing()
    {
        QTimer cancel;
        connect(&cancel, &QTimer::timeout, [] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* progress = qobject_cast<QProgressDialog*>(window); progress && progress->isVisible())
                    progress->cancel();
            }
        });
        // A zero interval fires on every turn of the event loop, including the one the progress
        // dialog runs, so the first visible progress dialog is cancelled at once.
        cancel.start(0);
        m_seam->printToPdf(m_folder->filePath(QStringLiteral("elenco.pdf")));
        // With a zero duration, the test expects the progress dialog to appear before any print
        // dialog.
        printListReport(QStringLiteral("Veicoli non ancora usciti"), TextLines(listLines(400)),
                        std::chrono::milliseconds(0));
        QCOMPARE(m_seam->printDialogs, 0);
        QVERIFY(QDir(m_folder->path()).isEmpty());
        QVERIFY(m_seam->shown.isEmpty());
        QVERIFY(!QApplication::overrideCursor());
    }

    void failureToPrintIsReported()
    {
        m_seam->printToPdf(m_folder->filePath(QStringLiteral("manca/elenco.pdf")));
        // ignoreMessage both silences and requires Qt's warning. The missing folder "manca" makes
        // QPainter::begin fail, and the test fails if that warning is not emitted.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        StampaElenco(QStringLiteral("Veicoli non ancora usciti"), listLines(3));
        QCOMPARE(m_seam->shown, (QList<ScriptedSeam::Shown>{
                                    {ScriptedSeam::Shown::Error,
                                     QStringLiteral("Attenzione: non è stato possibile stampare l'elenco.")}}));
    }

private:
    std::optional<QTemporaryDir> m_folder;
    std::optional<ScriptedSeam> m_seam;
};

QTEST_MAIN(TestStampaElenco)
#include "tst_stampaelenco.moc"
