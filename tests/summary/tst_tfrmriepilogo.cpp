/*
 * Tests the summary window over a small archive of visit cards written into a temporary program
 * folder. init installs a scripted seam rooted at that folder, builds a request widget holding a
 * hidden waiting notice, and writes four cards. open() shows the notice and builds the window with
 * the archive path, a plate filter and a date range, then waits for it to become active. Each test
 * then reads the window's labels, the list lines from the list view's model, and the messages the
 * seam recorded. cleanup takes everything down in the reverse order it was built.
 */
#include "tests/lists/ListFixture.h"
#include "tests/report/PdfPages.h"
#include "tests/support/ScriptedSeam.h"

#include "app/ClickableImage.h"
#include "app/DailyBackups.h"
#include "archive/YearArchive.h"
#include "summary/TfrmRiepilogo.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

using Kind = ScriptedSeam::Shown::Kind;

// The summary window over a small archive, opened as the summary request opens it, with the request's
// waiting notice.
class TestTfrmRiepilogo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void showsTheSummary_data();
    void showsTheSummary();
    void aSummaryStartsTheDaysCopy();
    void aDamagedEntryDateIsPassedOver();
    void emptyOrMissingArchiveShowsNothing_data();
    void emptyOrMissingArchiveShowsNothing();
    void anUnreadableArchiveIsReported();
    void trovaGoesFromLineToLine();
    void trovaOnAnEmptySummary();
    void printing_data();
    void printing();
    void helpShowsTheSummaryTopic();
    void closingHidesTheNotice_data();
    void closingHidesTheNotice();

private:
    // The year's archive file inside the seam's program folder; it depends on m_seam, so it is
    // only valid between init and cleanup.
    QString path() const { return archivePath(m_seam->programFolder(), QStringLiteral("2024")); }
    // The default range takes in the first three fixture cards and leaves out the fourth, so every
    // test without its own range expects at most three lines.
    std::unique_ptr<TfrmRiepilogo> open(const QString& plate, const QString& start = QStringLiteral("01/03/2024"),
                                        const QString& end = QStringLiteral("31/03/2024"));
    QStringList shownLines() const;
    // Reads the text of the summary's label with that object name.
    QString text(const char* name) const { return control<QLabel>(m_summary.get(), QLatin1String(name))->text(); }
    // Sends a real left click to the named button, so the button's clicked handling runs as it
    // does in use.
    void click(const char* name) const
    {
        QTest::mouseClick(control<QPushButton>(m_summary.get(), QLatin1String(name)), Qt::LeftButton);
    }

    // Held in optionals so that init can build a fresh folder and seam for each test function and
    // cleanup can drop them in a chosen order.
    std::optional<QTemporaryDir> m_folder;
    std::optional<ScriptedSeam> m_seam;
    // The notice is a child of this widget and is deleted with it, so m_notice holds a raw pointer
    // that is valid only while m_request lives.
    std::unique_ptr<QWidget> m_request;
    QLabel* m_notice = nullptr;
    std::unique_ptr<TfrmRiepilogo> m_summary;
};

namespace {

// The exit date is always the entry date and the times are fixed, so each card's line differs from
// the others only in vehicle, plate, date and driver.
TVisita entry(const QString& veicolo, const QString& targa, const QString& dataEnt, const QString& conduttore)
{
    return card({{Campo::Veicolo, veicolo},
                 {Campo::Targa, targa},
                 {Campo::DataEnt, dataEnt},
                 {Campo::OraEnt, QStringLiteral("08:30")},
                 {Campo::DataUsc, dataEnt},
                 {Campo::OraUsc, QStringLiteral("17:05")},
                 {Campo::Conduttore, conduttore}});
}

// The plates cover the filter cases. With the filter "ab", the first card matches in upper case
// and the third matches inside "xab99". The fourth also contains AB, but its date falls outside
// the default range.
QList<TVisita> fixtureCards()
{
    return {
        entry(QStringLiteral("Fiat Panda"), QStringLiteral("AB123CD"), QStringLiteral("01/03/2024"),
              QStringLiteral("Mario Rossi")),
        entry(QStringLiteral("Iveco Daily"), QStringLiteral("ZZ999ZZ"), QStringLiteral("10/03/2024"),
              QStringLiteral("Anna Neri")),
        entry(QStringLiteral("Fiat 500"), QStringLiteral("xab99"), QStringLiteral("31/03/2024"),
              QStringLiteral("Sara Gialli")),
        entry(QStringLiteral("Renault Kangoo"), QStringLiteral("AB123 CD"), QStringLiteral("01/04/2024"),
              QStringLiteral("Mario Verdi")),
    };
}

} // namespace

void TestTfrmRiepilogo::init()
{
    // A new temporary folder for each test function, so no archive or backup is carried over from
    // the previous one.
    m_folder.emplace();
    m_seam.emplace(m_folder->path() + QLatin1Char('/'));
    installSeam(&*m_seam);
    m_request = std::make_unique<QWidget>();
    m_notice = new QLabel(QStringLiteral("Caricamento riepilogo in corso. Attendere..."), m_request.get());
    m_notice->hide();
    m_request->show();
    // Runs after the seam is built, because path() reads the program folder from the seam.
    QVERIFY(writeFile(path(), bytesOf(fixtureCards())));
}

void TestTfrmRiepilogo::cleanup()
{
    // The summary was built with the request as its first argument, so it goes first. The seam is
    // uninstalled before it is destroyed, and the folder is removed last.
    m_summary.reset();
    m_request.reset();
    installSeam(nullptr);
    m_seam.reset();
    m_folder.reset();
}

std::unique_ptr<TfrmRiepilogo> TestTfrmRiepilogo::open(const QString& plate, const QString& start, const QString& end)
{
    // The notice is shown before the summary is built, as the request does. The closing tests then
    // check whether the window hides it again.
    m_notice->show();
    auto summary =
        std::make_unique<TfrmRiepilogo>(m_request.get(), TfrmRiepilogo::Request{path(), plate, start, end}, m_notice);
    summary->show();
    summary->activateWindow();
    // Only warns, so the checks still run where the window system does not hand over focus.
    if (!QTest::qWaitForWindowActive(summary.get()))
        qWarning("the summary window did not become active");
    return summary;
}

// One string per model row, taken from column 0.
QStringList TestTfrmRiepilogo::shownLines() const
{
    const QAbstractItemModel* model = control<QListView>(m_summary.get(), QStringLiteral("lstRecords"))->model();
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row)
        lines.append(model->index(row, 0).data().toString());
    return lines;
}

void TestTfrmRiepilogo::showsTheSummary_data()
{
    QTest::addColumn<QString>("plate");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("drivers");
    // An empty plate means no filter: the three cards inside the range appear, and the label reads
    // the all-plates caption.
    QTest::newRow("every plate") << QString() << QStringLiteral("Tutte le targhe")
                                 << QStringList{QStringLiteral("Mario Rossi"), QStringLiteral("Anna Neri"),
                                                QStringLiteral("Sara Gialli")};
    // The label shows the filter as typed. The match ignores case and may fall inside a plate,
    // which gives the first and third cards in file order.
    QTest::newRow("ab") << QStringLiteral("ab") << QStringLiteral("ab")
                        << QStringList{QStringLiteral("Mario Rossi"), QStringLiteral("Sara Gialli")};
}

void TestTfrmRiepilogo::showsTheSummary()
{
    QFETCH(QString, plate);
    QFETCH(QString, label);
    QFETCH(QStringList, drivers);
    m_summary = open(plate);

    QCOMPARE(m_summary->windowTitle(), QStringLiteral(" Portivex - Riepilogo Accessi"));
    QCOMPARE(text("titTipologia"), label);
    // The total label counts the lines shown, here 3 or 2.
    QCOMPARE(text("lblTotCosti"), QString::number(drivers.size()));
    QCOMPARE(text("lblIntervallo"), QStringLiteral("Dal   01/03/2024   al   31/03/2024"));
    const QStringList lines = shownLines();
    QCOMPARE(lines.size(), drivers.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QVERIFY2(lines[i].endsWith(QStringLiteral("  Conduttore: ") + drivers[i]), qPrintable(lines[i]));
    // The exact layout of the first line, with its fields padded to fixed widths. The monospace
    // font checked below keeps those columns aligned from line to line.
    QCOMPARE(lines.first(), QStringLiteral("Fiat Panda                    Targa: AB123CD       Entrata: 01/03/2024  "
                                           "Ora: 08:30  Uscita: 01/03/2024  Ora: 17:05  Conduttore: Mario Rossi"));
    auto* list = control<QListView>(m_summary.get(), QStringLiteral("lstRecords"));
    QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(list->font().family(), QStringLiteral("Courier New"));
    // The find box has focus as soon as the window opens.
    QCOMPARE(m_summary->focusWidget()->objectName(), QStringLiteral("txtTrova"));
    // The notice stays up while the summary is open; only closing hides it.
    QVERIFY(m_notice->isVisible());
    QCOMPARE(m_seam->shown, QList<ScriptedSeam::Shown>());
}

void TestTfrmRiepilogo::aSummaryStartsTheDaysCopy()
{
    DailyBackups backups;
    // Installed before the summary opens, because opening it is what starts the day's copy.
    // waitForCopies blocks until that copy has finished, and only then is the hook removed.
    installDailyBackups(&backups);
    m_summary = open(QString());
    backups.waitForCopies();
    installDailyBackups(nullptr);

    // The copy is named after the year and the day of the seam's clock, and it holds the archive
    // byte for byte.
    QCOMPARE(readFile(m_folder->filePath(QStringLiteral("Backup/2024_2024-03-05.vis"))), readFile(path()));
    QCOMPARE(m_seam->shown, QList<ScriptedSeam::Shown>());
}

void TestTfrmRiepilogo::aDamagedEntryDateIsPassedOver()
{
    QList<TVisita> cards = fixtureCards();
    // Two cards are inserted between the fixture's own: one has no entry date, the other has a
    // letter in place of a digit. Neither can be read as a date, so both are skipped, and the
    // total stays 3 with the original order kept.
    cards.insert(1, entry(QStringLiteral("Volvo FH16"), QStringLiteral("AB000"), QString(), QStringLiteral("Nessuno")));
    cards.insert(2, entry(QStringLiteral("Scania R450"), QStringLiteral("AB001"), QStringLiteral("3l/03/2024"),
                          QStringLiteral("Nessuno")));
    QVERIFY(writeFile(path(), bytesOf(cards)));
    m_summary = open(QString());

    QCOMPARE(text("lblTotCosti"), QStringLiteral("3"));
    QCOMPARE(shownLines().size(), 3);
    QVERIFY(shownLines().last().endsWith(QStringLiteral("Sara Gialli")));
    QCOMPARE(m_seam->shown, QList<ScriptedSeam::Shown>());
}

void TestTfrmRiepilogo::emptyOrMissingArchiveShowsNothing_data()
{
    QTest::addColumn<bool>("missing");
    QTest::addColumn<QString>("plate");
    QTest::newRow("empty archive, every plate") << false << QString();
    QTest::newRow("missing archive, a plate") << true << QStringLiteral("AB");
}

void TestTfrmRiepilogo::emptyOrMissingArchiveShowsNothing()
{
    QFETCH(bool, missing);
    QFETCH(QString, plate);
    // Either branch leaves the year with no cards. The later checks show that a missing archive is
    // created empty, and that the label reads "- - -" even with no plate filter.
    QVERIFY(missing ? QFile::remove(path()) : writeFile(path(), QByteArray()));
    m_summary = open(plate);

    QCOMPARE(text("lblTotCosti"), QStringLiteral("0"));
    QCOMPARE(text("titTipologia"), QStringLiteral("- - -"));
    QCOMPARE(shownLines(), QStringList());
    QCOMPARE(QFileInfo(path()).size(), 0);
    QVERIFY(QFileInfo::exists(path()));
    QCOMPARE(m_seam->shown, QList<ScriptedSeam::Shown>());
}

void TestTfrmRiepilogo::anUnreadableArchiveIsReported()
{
    QVERIFY(QFile::remove(path()));
    // A directory with the archive's name cannot be opened as a file, which takes the unreadable
    // path. The window reports it once, shows zero, and still opens.
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("2024.vis")));
    m_summary = open(QString());

    QCOMPARE(m_seam->shown,
             (QList<ScriptedSeam::Shown>{
                 {Kind::Plain, QStringLiteral("Attenzione: il file di archivio non risulta accessibile.")}}));
    QCOMPARE(text("lblTotCosti"), QStringLiteral("0"));
    QVERIFY(m_summary->isVisible());
}

void TestTfrmRiepilogo::trovaGoesFromLineToLine()
{
    m_summary = open(QString());
    auto* txtTrova = control<QLineEdit>(m_summary.get(), QStringLiteral("txtTrova"));
    auto* list = control<QListView>(m_summary.get(), QStringLiteral("lstRecords"));
    const auto selected = [list] {
        const QModelIndexList rows = list->selectionModel()->selectedIndexes();
        return rows.isEmpty() ? -1 : rows.first().row();
    };
    // Return in the find box does not search. Only the button does.
    QTest::keyClicks(txtTrova, QStringLiteral("FIAT"));
    QTest::keyClick(txtTrova, Qt::Key_Return);
    QCOMPARE(selected(), -1); // Enter in the find box does not find

    // The search ignores case, starts after the current selection and wraps around. "FIAT" matches
    // rows 0 and 2, so the third click goes back to row 0.
    click("btnTrova");
    QCOMPARE(selected(), 0);
    click("btnTrova");
    QCOMPARE(selected(), 2);
    click("btnTrova");
    QCOMPARE(selected(), 0);
    // The search runs over the whole line text, labels included, so "targa: zz" finds row 1
    // through its plate field.
    txtTrova->setText(QStringLiteral("targa: zz"));
    click("btnTrova");
    QCOMPARE(selected(), 1);
    QCOMPARE(m_seam->shown, QList<ScriptedSeam::Shown>());
}

void TestTfrmRiepilogo::trovaOnAnEmptySummary()
{
    // The plate "QQ" matches no card, so the list is empty before the search.
    m_summary = open(QStringLiteral("QQ"));
    control<QLineEdit>(m_summary.get(), QStringLiteral("txtTrova"))->setText(QStringLiteral("fiat"));
    click("btnTrova");
    QCOMPARE(m_seam->shown,
             (QList<ScriptedSeam::Shown>{
                 {Kind::Plain, QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.")}}));
}

void TestTfrmRiepilogo::printing_data()
{
    QTest::addColumn<QString>("plate");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QList<ScriptedSeam::Shown>>("shown");
    QTest::addColumn<int>("printDialogs");
    const QString question = QStringLiteral("Si vuole stampare il presente riepilogo?");
    // With nothing to print, the window warns and never asks, so no print dialog opens and the
    // queued answer is left unused.
    QTest::newRow("nothing to print")
        << QStringLiteral("QQ") << true
        << QList<ScriptedSeam::Shown>{{Kind::Warning, QStringLiteral("Operazione di stampa non applicabile: il "
                                                                     "riepilogo non contiene nessuna voce.")}}
        << 0;
    // Answering No ends the print after the question, before any print dialog opens.
    QTest::newRow("answered No") << QString() << false << QList<ScriptedSeam::Shown>{{Kind::Confirmation, question}}
                                 << 0;
    // Answering Yes with the "ab" filter prints the two matching lines through a single print
    // dialog.
    QTest::newRow("answered Yes") << QStringLiteral("ab") << true
                                  << QList<ScriptedSeam::Shown>{{Kind::Confirmation, question}} << 1;
}

void TestTfrmRiepilogo::printing()
{
    QFETCH(QString, plate);
    QFETCH(bool, answer);
    QFETCH(QList<ScriptedSeam::Shown>, shown);
    QFETCH(int, printDialogs);
    m_summary = open(plate);
    const QString pdf = m_folder->filePath(QStringLiteral("riepilogo.pdf"));
    // Queues a print-dialog answer that sends the output to a PDF file, and the confirm answer for
    // the row. Both have to be queued before the click that reads them.
    m_seam->printToPdf(pdf);
    m_seam->confirmAnswers.enqueue(answer);

    click("btnStampa");

    QCOMPARE(m_seam->shown, shown);
    QCOMPARE(m_seam->printDialogs, printDialogs);
    QVERIFY(m_summary->isVisible());
    if (printDialogs == 0)
        return;
    QCOMPARE(pdfPageCount(pdf), 1);
    const QString printed = pdfText(pdf);
    // The page count does not need text extraction, so only the text checks below are skipped when
    // no text can be read.
    if (printed.isEmpty())
        QSKIP("pdftotext is not installed: the printed text cannot be read");
    // Extraction can change the spacing, so both sides are simplified before they are compared.
    // Each line is searched for from where the previous one was found, which checks that the list
    // lines, the rule, the range and the total appear in that order.
    const QString flat = printed.simplified();
    QVERIFY2(flat.contains(QStringLiteral("Accessi veicolo con targa: ab")), qPrintable(printed));
    qsizetype at = 0;
    for (const QString& line :
         shownLines() + QStringList{QStringLiteral("- - - - - - - - - - - - - - - -"),
                                    QStringLiteral("INTERVALLO SELEZIONATO: Dal 01/03/2024 al 31/03/2024"),
                                    QStringLiteral("TOTALE ACCESSI: 2")}) {
        at = flat.indexOf(line.simplified(), at);
        QVERIFY2(at >= 0, qPrintable(line));
    }
}

void TestTfrmRiepilogo::helpShowsTheSummaryTopic()
{
    m_summary = open(QString());
    bool shown = false;
    // The help window is modal, so the click below does not return until it closes. This zero
    // timer fires inside the modal loop, checks the window, and closes it so the click can return.
    QTimer::singleShot(0, this, [&] {
        QWidget* help = QApplication::activeModalWidget();
        QVERIFY(help);
        shown = true;
        QCOMPARE(help->objectName(), QStringLiteral("frmGuida"));
        QCOMPARE(help->parentWidget(), m_summary.get());
        QCOMPARE(help->findChild<QLabel*>(QStringLiteral("lblTitolo"))->text(),
                 QStringLiteral("App Riepilogo Accessi"));
        QCOMPARE(
            help->findChild<QPlainTextEdit*>(QStringLiteral("txtGuida"))->toPlainText().count(QStringLiteral("\n\n")),
            3);
        help->close();
    });
    QTest::mouseClick(control<ClickableImage>(m_summary.get(), QStringLiteral("imgGuida")), Qt::LeftButton);
    // Proves that the timer ran, meaning the click opened a modal window.
    QVERIFY(shown);
}

void TestTfrmRiepilogo::closingHidesTheNotice_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Esci") << false;
    QTest::newRow("Escape") << true;
}

void TestTfrmRiepilogo::closingHidesTheNotice()
{
    QFETCH(bool, byEscape);
    m_summary = open(QString());
    QVERIFY(m_notice->isVisible());
    // Both the Escape key and the Esci button hide the window and the request's notice, and
    // closing empties the list.
    if (byEscape)
        QTest::keyClick(m_summary.get(), Qt::Key_Escape);
    else
        click("btnEsci");
    QVERIFY(!m_summary->isVisible());
    QVERIFY(!m_notice->isVisible());
    QCOMPARE(shownLines(), QStringList());
}

QTEST_MAIN(TestTfrmRiepilogo)
#include "tst_tfrmriepilogo.moc"
