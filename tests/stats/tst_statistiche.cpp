#include "app/DailyBackups.h"
#include "app/WindowChain.h"
#include "archive/AccessErrorText.h"
#include "archive/Visita.h"
#include "chart/ChartView.h"
#include "stats/TfrmStatistiche.h"
#include "tests/support/ScriptedSeam.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

// The statistics window as the operator uses it: a year typed and counted, the chart switched and printed,
// the help topic, and the way back to the start hub.
class TestStatistiche : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void startsOnTheYearPanel();
    void yearBoxTakesDigitsOnly();
    void pastedOrDroppedYearHoldsDigitsOnly_data();
    void pastedOrDroppedYearHoldsDigitsOnly();
    void refusesAYearNotOfFourDigits_data();
    void refusesAYearNotOfFourDigits();
    void countsTheYearByEntryMonth();
    void aYearWithoutArchiveCountsNothing_data();
    void aYearWithoutArchiveCountsNothing();
    void countingAgainGivesTheSameTotals();
    void countingStartsTheDaysCopy();
    void theKindSurvivesClosing();
    void unreadableArchiveStaysOnTheYearPanel();
    void statusTexts_data();
    void statusTexts();
    void printing_data();
    void printing();
    void printsLandscapeWhateverWasChosen();
    void aFailedPrintIsReported();
    void helpShowsTheTopic_data();
    void helpShowsTheTopic();
    void exitShowsTheStartHub_data();
    void exitShowsTheStartHub();

private:
    // A missing control stops the whole run with qFatal, so callers never receive a null pointer.
    // The default type lets visibility checks find any widget.
    template <typename Control = QWidget> Control* find(const char* name) const
    {
        auto* found = m_window->findChild<Control*>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QLineEdit* yearBox() const { return find<QLineEdit>("txtAnno"); }
    ChartView* chart() const { return find<ChartView>("ChartStats"); }
    // The program folder is joined to the year without a separator, as the backup path below also
    // is, so it is relied on to end in one.
    QString path(const QString& year) const { return m_seam->programFolder() + year + QStringLiteral(".vis"); }
    void writeArchive(const QString& year, const QStringList& entryDates) const;
    void count(const QString& year);
    QStringList monthLabels() const;
    QList<double> chartValues() const;
    // The year panel and the chart panel are expected to be shown one at a time. Each check
    // requires one visible and the other hidden.
    bool onChartPanel() const { return find("panContainer")->isVisible() && !find("panAvvio")->isVisible(); }
    bool onYearPanel() const { return find("panAvvio")->isVisible() && !find("panContainer")->isVisible(); }

    // Members are held by pointer so each test gets new ones in init, while the chain is kept and
    // given new places there.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ScriptedSeam> m_seam;
    WindowChain m_chain;
    std::unique_ptr<QWidget> m_avvio;
    std::unique_ptr<TfrmStatistiche> m_window;
};

namespace {

// The exact warning the seam must record for a year that is not four digits.
const QString kFourDigits = QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");
// The months in calendar order. Each is also the suffix of its total's label name ("mem" + month)
// and the label expected on its chart point.
const QStringList kMonthNames = {QStringLiteral("Gennaio"), QStringLiteral("Febbraio"), QStringLiteral("Marzo"),
                                 QStringLiteral("Aprile"),  QStringLiteral("Maggio"),   QStringLiteral("Giugno"),
                                 QStringLiteral("Luglio"),  QStringLiteral("Agosto"),   QStringLiteral("Settembre"),
                                 QStringLiteral("Ottobre"), QStringLiteral("Novembre"), QStringLiteral("Dicembre")};

// The pages' sizes in points, as the PDF gives them.
QList<QSizeF> pdfPageSizes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression mediaBox(
        QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
    QList<QSizeF> sizes;
    for (auto match = mediaBox.globalMatch(QString::fromLatin1(file.readAll())); match.hasNext();) {
        const QRegularExpressionMatch page = match.next();
        sizes.append(QSizeF(page.captured(1).toDouble(), page.captured(2).toDouble()));
    }
    return sizes;
}

} // namespace

void TestStatistiche::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    // The fixed time makes the daily backup's name predictable. The folder passed as program
    // folder is created just below.
    m_seam = std::make_unique<ScriptedSeam>(m_folder->filePath(QStringLiteral("programma")),
                                            QDateTime(QDate(2024, 6, 14), QTime(9, 0)));
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("programma")));
    // The seam and the chain are installed before the windows are built, so the window finds them
    // from its construction on.
    installSeam(m_seam.get());
    installChain(&m_chain);
    m_avvio = std::make_unique<QWidget>();
    m_window = std::make_unique<TfrmStatistiche>();
    m_chain.setPlace(Place::Avvio, m_avvio.get());
    m_chain.setPlace(Place::Statistiche, m_window.get());
    m_window->show();
    // The window must be exposed and active, or the focus checks in the tests could not pass.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->activateWindow();
}

void TestStatistiche::cleanup()
{
    // The window is destroyed before the hub it returns to.
    m_window.reset();
    m_avvio.reset();
}

void TestStatistiche::writeArchive(const QString& year, const QStringList& entryDates) const
{
    QByteArray bytes;
    for (const QString& date : entryDates) {
        // Each entry date makes one card. Its record of kRecordSize bytes is appended, so the file
        // is the records back to back. An empty list writes an empty file.
        TVisita card;
        card.setCampo(Campo::DataEnt, date);
        card.setCampo(Campo::Targa, QStringLiteral("AB123CD"));
        // The exit plays no part: a date in another month and year.
        card.setCampo(Campo::DataUsc, QStringLiteral("02/02/2022"));
        bytes.append(card.bytes(), kRecordSize);
    }
    QFile file(path(year));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The whole buffer must be written, or the counts checked later would be of a shorter archive.
    QCOMPARE(file.write(bytes), bytes.size());
}

void TestStatistiche::count(const QString& year)
{
    // Clearing and then typing key by key sends the year through the same filter an operator's
    // typing meets.
    yearBox()->clear();
    QTest::keyClicks(yearBox(), year);
    find<QPushButton>("btnApri")->click();
}

QStringList TestStatistiche::monthLabels() const
{
    QStringList texts;
    for (const QString& month : kMonthNames)
        texts.append(m_window->findChild<QLabel*>(QStringLiteral("mem") + month)->text());
    return texts;
}

QList<double> TestStatistiche::chartValues() const
{
    QList<double> values;
    for (const ChartPoint& point : chart()->chart().series.points())
        values.append(point.value);
    return values;
}

void TestStatistiche::startsOnTheYearPanel()
{
    // Opening the window needs no archive. The year box starts on the seam's current year with
    // room for four digits, and no file is created until a count is made.
    QCOMPARE(m_window->windowTitle(), QStringLiteral(" Portivex - Statistiche transiti veicoli"));
    QCOMPARE(yearBox()->text(), QStringLiteral("2024"));
    QCOMPARE(yearBox()->maxLength(), 4);
    QTRY_VERIFY(yearBox()->hasFocus());
    QVERIFY(onYearPanel());
    QCOMPARE(find<QLabel>("lblApri")->text(), QStringLiteral("Indicare l'anno solare e premere Apri."));
    QVERIFY(!find("lblFile")->isVisible());
    QVERIFY(chart()->chart().series.points().isEmpty());
    QVERIFY(QDir(m_seam->programFolder()).entryList(QDir::Files).isEmpty());
}

void TestStatistiche::yearBoxTakesDigitsOnly()
{
    yearBox()->clear();
    // Letters, blanks and signs are dropped as they are typed, so only 2, 0, 1 and 9 remain.
    QTest::keyClicks(yearBox(), QStringLiteral("2a 0-1x9"));
    QCOMPARE(yearBox()->text(), QStringLiteral("2019"));
    // Return moves the focus to btnApri without opening anything.
    QTest::keyClick(yearBox(), Qt::Key_Return);
    QVERIFY(find("btnApri")->hasFocus());
    QVERIFY(onYearPanel());
}

void TestStatistiche::pastedOrDroppedYearHoldsDigitsOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("held");
    QTest::newRow("four digits") << QStringLiteral("2023") << QStringLiteral("2023");
    // Pasted or dropped text is refused whole when any character is not an ASCII digit. Blanks and
    // non-Latin digits are refused, as well as paths.
    QTest::newRow("a path") << QStringLiteral("../x") << QString();
    QTest::newRow("a path from the root") << QStringLiteral("/tmp") << QString();
    QTest::newRow("blanks") << QStringLiteral(" 2023") << QString();
    QTest::newRow("other digits") << QStringLiteral("٢٠٢٣") << QString();
    // Accepted digits are cut to the box's four characters: "202345" keeps "2023".
    QTest::newRow("too long") << QStringLiteral("202345") << QStringLiteral("2023");
}

void TestStatistiche::pastedOrDroppedYearHoldsDigitsOnly()
{
    QFETCH(QString, text);
    QFETCH(QString, held);
    yearBox()->clear();
    QApplication::clipboard()->setText(text);
    yearBox()->paste();
    QCOMPARE(yearBox()->text(), held);

    yearBox()->clear();
    QMimeData data;
    data.setText(text);
    // The drag must be entered before the drop, or the line edit would not take the drop.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(yearBox(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(yearBox(), &drop);
    QCOMPARE(yearBox()->text(), held);
}

void TestStatistiche::refusesAYearNotOfFourDigits_data()
{
    QTest::addColumn<QString>("year");
    QTest::newRow("three digits") << QStringLiteral("202");
    QTest::newRow("empty") << QString();
    // Texts that typing, pasting and dropping never leave, set all the same: no path is built from them.
    QTest::newRow("a letter") << QStringLiteral("20a4");
    QTest::newRow("a path") << QStringLiteral("../x");
    QTest::newRow("blanks") << QStringLiteral(" 24 ");
}

void TestStatistiche::refusesAYearNotOfFourDigits()
{
    QFETCH(QString, year);
    // setText bypasses the typing, pasting and dropping filters, so btnApri's own check is what is
    // tested.
    yearBox()->setText(year);
    find<QPushButton>("btnApri")->click();
    // The only message is the four-digit warning; nothing else is shown before or after it.
    QCOMPARE(m_seam->shown, (QList<ScriptedSeam::Shown>{{ScriptedSeam::Shown::Warning, kFourDigits}}));
    QVERIFY(yearBox()->hasFocus());
    QVERIFY(onYearPanel());
    // lblFile keeps its design text because no archive path was set.
    QCOMPARE(find<QLabel>("lblFile")->text(), QStringLiteral("FilePath"));
    QVERIFY(QDir(m_seam->programFolder()).entryList(QDir::Files).isEmpty());
    // Nothing was created in the program folder or beside it, so no file was made from a refused
    // year.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("programma")});
}

void TestStatistiche::countsTheYearByEntryMonth()
{
    // Only five of these eight dates count: both 05/03/2024 in March, and one each in January,
    // July and December. The 2023 date, the unpadded date and the empty date count nowhere.
    writeArchive(QStringLiteral("2024"),
                 {QStringLiteral("05/03/2024"), QStringLiteral("15/12/2023"), QStringLiteral("5/3/2024"),
                  QStringLiteral("01/01/2024"), QStringLiteral("05/03/2024"), QStringLiteral("31/12/2024"),
                  QStringLiteral("30/07/2024"), QString()});
    count(QStringLiteral("2024"));

    QVERIFY(m_seam->shown.isEmpty());
    QVERIFY(onChartPanel());
    QCOMPARE(find<QLabel>("lblFile")->text(), path(QStringLiteral("2024")));
    QCOMPARE(find<QLabel>("lblTitolo")->text(),
             QStringLiteral("Rappresentazione grafica dei transiti registrati nell'anno 2024"));
    const QStringList expected = {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("0"),
                                  QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
                                  QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1")};
    QCOMPARE(monthLabels(), expected);

    // Twelve points in month order, with the months' names and colours.
    const QList<ChartPoint>& points = chart()->chart().series.points();
    QCOMPARE(points.size(), 12);
    QCOMPARE(chartValues(), (QList<double>{1, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    // One ARGB colour per month, in calendar order, as the chart's points carry them.
    const QRgb colours[] = {0xFFFF0000, 0xFF0000FF, 0xFFFFE4C4, 0xFFFF00FF, 0xFFC0DCC0, 0xFFFFFF00,
                            0xFF00FF00, 0xFFC0C0C0, 0xFFF0FBFF, 0xFF87CEEB, 0xFF800000, 0xFF008000};
    for (int month = 0; month < 12; ++month) {
        QCOMPARE(points[month].label, kMonthNames[month]);
        QCOMPARE(points[month].colour.rgba(), colours[month]);
    }
    QCOMPARE(chart()->chart().series.kind(), ChartKind::Bar);
    QVERIFY(chart()->isVisible());
    QCOMPARE(chart()->chart().title.text, QStringLiteral("Statistiche mensili ingressi e uscite veicoli"));
    QCOMPARE(chart()->chart().legendTitle, QStringLiteral("Numero transiti veicoli:"));
}

// Counting a year is opening its archive: the first time on a day, the archive's daily copy is made.
void TestStatistiche::countingStartsTheDaysCopy()
{
    // The backup service is installed only for this test. After the copies are waited for, it is
    // removed again, so other tests make none.
    DailyBackups backups;
    installDailyBackups(&backups);
    writeArchive(QStringLiteral("2023"), {QStringLiteral("05/03/2023"), QStringLiteral("06/03/2023")});
    count(QStringLiteral("2023"));
    backups.waitForCopies();
    installDailyBackups(nullptr);

    // The copy lies in the Backup subfolder, named after the year and the seam's date. Its bytes
    // must equal the archive's.
    QFile copy(m_seam->programFolder() + QStringLiteral("Backup/2023_2024-06-14.vis"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QFile archive(path(QStringLiteral("2023")));
    QVERIFY(archive.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), archive.readAll());
}

void TestStatistiche::aYearWithoutArchiveCountsNothing_data()
{
    QTest::addColumn<QString>("year");
    QTest::newRow("2023") << QStringLiteral("2023");
    // "0000" is four digits and so is accepted like any year.
    QTest::newRow("0000") << QStringLiteral("0000");
}

void TestStatistiche::aYearWithoutArchiveCountsNothing()
{
    QFETCH(QString, year);
    count(year);
    // A year without an archive is not an error. Counting creates its empty file and shows twelve
    // zero totals.
    QVERIFY(m_seam->shown.isEmpty());
    QVERIFY(onChartPanel());
    QVERIFY(QFile::exists(path(year)));
    QCOMPARE(QFile(path(year)).size(), 0);
    QCOMPARE(monthLabels(), QStringList(12, QStringLiteral("0")));
    QCOMPARE(chartValues(), QList<double>(12, 0));
}

void TestStatistiche::countingAgainGivesTheSameTotals()
{
    writeArchive(QStringLiteral("2024"),
                 {QStringLiteral("05/03/2024"), QStringLiteral("06/03/2024"), QStringLiteral("10/11/2024")});
    count(QStringLiteral("2024"));
    const QStringList first = monthLabels();
    // Closing and showing the window again must not add the same archive's totals twice. Counting
    // again gives March 2 and November 1 once more.
    m_window->close();
    m_window->show();
    count(QStringLiteral("2024"));
    QCOMPARE(monthLabels(), first);
    QCOMPARE(chartValues(), (QList<double>{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
}

void TestStatistiche::theKindSurvivesClosing()
{
    writeArchive(QStringLiteral("2024"), {QStringLiteral("05/03/2024")});
    count(QStringLiteral("2024"));
    const QList<double> values = chartValues();
    // Switching to a pie changes only how the same points are drawn, not their values or labels.
    find<QPushButton>("btnTorta")->click();
    QCOMPARE(chart()->chart().series.kind(), ChartKind::Pie);
    QCOMPARE(chartValues(), values);
    QCOMPARE(chart()->chart().series.points()[2].label, QStringLiteral("Marzo"));

    // Reopened, the window starts over with no points, and its next count is drawn as a pie.
    find<QPushButton>("btnEsci")->click();
    m_window->show();
    QVERIFY(onYearPanel());
    QVERIFY(chart()->chart().series.points().isEmpty());
    count(QStringLiteral("2024"));
    QCOMPARE(chart()->chart().series.kind(), ChartKind::Pie);
    QCOMPARE(chartValues(), values);

    find<QPushButton>("btnBarre")->click();
    QCOMPARE(chart()->chart().series.kind(), ChartKind::Bar);
    QCOMPARE(chartValues(), values);
}

void TestStatistiche::unreadableArchiveStaysOnTheYearPanel()
{
    // A folder named like the archive cannot be opened as a file. This gives the access error and
    // keeps the window on the year panel.
    QVERIFY(QDir(m_seam->programFolder()).mkdir(QStringLiteral("2024.vis")));
    count(QStringLiteral("2024"));
    QCOMPARE(m_seam->shown, (QList<ScriptedSeam::Shown>{{ScriptedSeam::Shown::Error, archiveAccessErrorText()}}));
    QVERIFY(onYearPanel());
    // The failed open leaves the folder in place rather than replacing it with a file.
    QVERIFY(QFileInfo(path(QStringLiteral("2024"))).isDir());
}

void TestStatistiche::statusTexts_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::newRow("btnBarre") << QStringLiteral("btnBarre")
                              << QStringLiteral("Visualizza le statistiche degli ingressi e uscite veicoli sotto "
                                                "forma di grafico a barre tridimensionali.");
    QTest::newRow("btnTorta") << QStringLiteral("btnTorta")
                              << QStringLiteral("Visualizza le statistiche degli ingressi e uscite veicoli sotto "
                                                "forma di grafico a torta tridimensionale.");
    QTest::newRow("btnStampa") << QStringLiteral("btnStampa") << QStringLiteral("Stampa il grafico corrente.");
    QTest::newRow("btnEsci") << QStringLiteral("btnEsci") << QStringLiteral("Esci da questo ambiente di lavoro.");
    QTest::newRow("cmdGuida") << QStringLiteral("cmdGuida")
                              << QStringLiteral("Visualizza la pagina della guida sensibile al contesto.");
    // Background controls and the window itself clear the hint, so each expects an empty text.
    for (const char* background : {"frmStatistiche", "panContainer", "shpSezione01", "shpInfo", "ChartStats"})
        QTest::newRow(background) << QString::fromLatin1(background) << QString();
}

void TestStatistiche::statusTexts()
{
    QFETCH(QString, control);
    // The hints are read on the chart panel, which a count shows even for a year without an
    // archive.
    count(QStringLiteral("2024"));
    auto* panInfo = find<QLabel>("panInfo");
    QCOMPARE(panInfo->text(), QStringLiteral("Grafico statistico dei transiti mensili."));
    // From a button's hint to the control's own text, so that an empty text is seen to come from it.
    QTest::mouseMove(find("btnStampa"));
    // The form is the window itself, not a child found by its name.
    QWidget* target =
        control == QLatin1String("frmStatistiche") ? m_window.get() : m_window->findChild<QWidget*>(control);
    QVERIFY(target);
    // The move is sent straight to the target, so only that control's handling sets the hint.
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), target->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QTEST(panInfo->text(), "text");
}

void TestStatistiche::printing_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<std::optional<QString>>("answer");
    // When this is false, the print dialog is cancelled.
    QTest::addColumn<bool>("printed");     // the print dialog's answer
    QTest::addColumn<int>("presetCopies"); // in the print dialog; 0 when it is not shown
    // The number of ChartView::printed signals expected, one for each copy printed.
    QTest::addColumn<int>("jobs");
    QTest::addColumn<QString>("warning");
    // An empty optional stands for the copies input being cancelled.
    const std::optional<QString> cancelled;
    QTest::newRow("one copy") << true << std::optional(QStringLiteral("1")) << true << 1 << 1 << QString();
    QTest::newRow("three copies") << true << std::optional(QStringLiteral("3")) << true << 3 << 3 << QString();
    // Copies that are not a plain number, with blanks, empty or in words, fall back to one copy.
    QTest::newRow("2 after a blank") << true << std::optional(QStringLiteral(" 2")) << true << 1 << 1 << QString();
    QTest::newRow("2 before a blank") << true << std::optional(QStringLiteral("2 ")) << true << 1 << 1 << QString();
    QTest::newRow("empty") << true << std::optional(QString()) << true << 1 << 1 << QString();
    QTest::newRow("blanks only") << true << std::optional(QStringLiteral("  ")) << true << 1 << 1 << QString();
    QTest::newRow("letters") << true << std::optional(QStringLiteral("tre")) << true << 1 << 1 << QString();
    // Leading zeros are read as the number they pad: "002" gives 2.
    QTest::newRow("leading zeros") << true << std::optional(QStringLiteral("002")) << true << 2 << 2 << QString();
    // A number too large for a copy count is refused with a warning, and the print dialog is never
    // shown.
    QTest::newRow("too large a number") << true << std::optional(QStringLiteral("99999999999")) << true << 0 << 0
                                        << QStringLiteral("Attenzione: il numero di copie indicato è troppo grande.");
    QTest::newRow("print dialog cancelled")
        << true << std::optional(QStringLiteral("3")) << false << 3 << 0 << QString();
    QTest::newRow("copies cancelled") << true << cancelled << true << 0 << 0 << QString();
    // When printing is not confirmed, neither the copies input nor the print dialog appears.
    QTest::newRow("not confirmed") << false << std::optional(QStringLiteral("3")) << true << 0 << 0 << QString();
}

void TestStatistiche::printing()
{
    QFETCH(bool, confirmed);
    QFETCH(std::optional<QString>, answer);
    QFETCH(bool, printed);
    QFETCH(int, presetCopies);
    QFETCH(int, jobs);
    QFETCH(QString, warning);
    count(QStringLiteral("2024"));
    const QString pdf = m_folder->filePath(QStringLiteral("grafico.pdf"));
    m_seam->confirmAnswers.enqueue(confirmed);
    m_seam->inputAnswers.enqueue(answer);
    // The copy count preset in the dialog is stored here; it stays 0 when the dialog never runs.
    int preset = 0;
    m_seam->printAnswers.enqueue([&](QPrinter& printer) {
        preset = printer.copyCount();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return printed;
    });
    QSignalSpy printJobs(chart(), &ChartView::printed);

    find<QPushButton>("btnStampa")->click();

    QList<ScriptedSeam::Shown> shown{
        {ScriptedSeam::Shown::Confirmation, QStringLiteral("Si vuole stampare il presente grafico statistico?")}};
    if (confirmed)
        shown.append({ScriptedSeam::Shown::Input, QStringLiteral("Numero copie da stampare|Copie:|1")});
    if (!warning.isEmpty())
        shown.append({ScriptedSeam::Shown::Warning, warning});
    QCOMPARE(m_seam->shown, shown);
    // The print dialog is shown exactly when a copy count reached it.
    QCOMPARE(m_seam->printDialogs, presetCopies > 0 ? 1 : 0);
    QCOMPARE(preset, presetCopies);
    QCOMPARE(printJobs.size(), jobs);
    // A PDF is written only when at least one copy was printed.
    QCOMPARE(QFile::exists(pdf), jobs > 0);
}

void TestStatistiche::printsLandscapeWhateverWasChosen()
{
    count(QStringLiteral("2024"));
    const QString pdf = m_folder->filePath(QStringLiteral("grafico.pdf"));
    // No confirmation answer is queued, and the test expects the print to go ahead all the same.
    m_seam->inputAnswers.enqueue(QStringLiteral("2"));
    m_seam->printAnswers.enqueue([&](QPrinter& printer) {
        printer.setPageOrientation(QPageLayout::Portrait);
        // The dialog lowers the two copies asked for to one, and one job is expected, so the
        // dialog's choice is the one printed.
        printer.setCopyCount(1); // fewer copies chosen in the dialog
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    QSignalSpy printJobs(chart(), &ChartView::printed);
    find<QPushButton>("btnStampa")->click();
    QCOMPARE(printJobs.size(), 1);
    const QList<QSizeF> pages = pdfPageSizes(pdf);
    QCOMPARE(pages.size(), 1);
    // The page is landscape even though the dialog chose portrait.
    QVERIFY(pages[0].width() > pages[0].height());
}

void TestStatistiche::aFailedPrintIsReported()
{
    count(QStringLiteral("2024"));
    m_seam->inputAnswers.enqueue(QStringLiteral("3"));
    // The subfolder does not exist, so printing to this PDF fails.
    m_seam->printToPdf(m_folder->filePath(QStringLiteral("manca/grafico.pdf")));
    QSignalSpy printJobs(chart(), &ChartView::printed);
    find<QPushButton>("btnStampa")->click();
    QCOMPARE(m_seam->shown.last(), (ScriptedSeam::Shown{ScriptedSeam::Shown::Error,
                                                        QStringLiteral("Attenzione: non è stato possibile stampare "
                                                                       "il grafico.")}));
    // Exactly three messages are recorded: the confirmation, the copies input and the error.
    QCOMPARE(m_seam->shown.size(), 3);
    QCOMPARE(printJobs.size(), 0);
    // After the failure the window stays on the chart panel.
    QVERIFY(onChartPanel());
}

void TestStatistiche::helpShowsTheTopic_data()
{
    QTest::addColumn<QString>("image");
    QTest::newRow("imgGuida on the year panel") << QStringLiteral("imgGuida");
    QTest::newRow("cmdGuida on the chart panel") << QStringLiteral("cmdGuida");
}

void TestStatistiche::helpShowsTheTopic()
{
    QFETCH(QString, image);
    if (image == QLatin1String("cmdGuida"))
        count(QStringLiteral("2024"));
    QString title;
    QString text;
    // The zero-time timer fires inside the help dialog's modal loop. It reads the dialog's texts
    // and closes it, so the click below returns.
    QTimer::singleShot(0, this, [&] {
        QWidget* help = QApplication::activeModalWidget();
        QVERIFY(help);
        title = help->findChild<QLabel*>(QStringLiteral("lblTitolo"))->text();
        text = help->findChild<QPlainTextEdit*>(QStringLiteral("txtGuida"))->toPlainText();
        help->close();
    });
    QTest::mouseClick(m_window->findChild<QWidget*>(image), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Grafici statistici dei transiti dei veicoli"));
    // The help text's paragraphs are separated by blank lines.
    const QStringList paragraphs = text.split(QStringLiteral("\n\n"));
    QCOMPARE(paragraphs.size(), 4);
    QVERIFY(paragraphs[1].contains(QStringLiteral("Apri")));
    QVERIFY(paragraphs[3].contains(QStringLiteral("Stampa grafico")));
    // Closing the help leaves the statistics window open.
    QVERIFY(m_window->isVisible());
}

void TestStatistiche::exitShowsTheStartHub_data()
{
    QTest::addColumn<QString>("exit");
    QTest::newRow("imgEsci on the year panel") << QStringLiteral("imgEsci");
    QTest::newRow("btnEsci on the chart panel") << QStringLiteral("btnEsci");
    QTest::newRow("close box") << QString();
}

void TestStatistiche::exitShowsTheStartHub()
{
    QFETCH(QString, exit);
    // The chart panel's exit button is reached only after a count.
    if (exit == QLatin1String("btnEsci")) {
        count(QStringLiteral("2024"));
        find<QPushButton>("btnEsci")->click();
    } else if (exit == QLatin1String("imgEsci")) {
        QTest::mouseClick(find("imgEsci"), Qt::LeftButton);
    } else {
        // Closing the window stands for the window's close box.
        m_window->close();
    }
    // Every way out hides the window and shows the start hub through the chain.
    QVERIFY(m_avvio->isVisible());
    QVERIFY(!m_window->isVisible());
}

QTEST_MAIN(TestStatistiche)
#include "tst_statistiche.moc"
