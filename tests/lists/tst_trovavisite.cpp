/*
 * Drives the archive search window end to end. Each test writes five known cards to the year
 * archive in a fresh temporary program folder and opens the window over a register window. It then
 * types filters, presses buttons and checks the shown list, labels, focus, the messages
 * ScriptedSeam records and the archive bytes. Expected lines are built with RigaElenco over the
 * trovaVisite layout, so they match the list's own text. init builds the folder, seam and register
 * in that order; cleanup releases them in reverse, uninstalling the seam before destroying it.
 */
#include "tests/lists/ListFixture.h"
#include "tests/report/PdfPages.h"
#include "tests/support/ScriptedSeam.h"

#include "archive/YearArchive.h"
#include "lists/RigaElenco.h"
#include "lists/TfrmTrovaVisite.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>

// The archive search, driven through its window over a small archive, with the register window as its
// owner.
class TestTrovaVisite : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensOnTheFilterPanel();
    void filters_data();
    void filters();
    void enterGoesRoundTheFiltersAndTheFocusIsFramed();
    void waitingNoticeShowsWhenCercaIsPressed();
    void trovaWorksOnTheResults();
    void callUpNeedsTheMemory_data();
    void callUpNeedsTheMemory();
    void failedSearchStaysOnTheFilters();
    void printsTheResultsAsShown();

private:
    // The archive file for "2024" inside the seam's program folder; it needs m_seam, so it is
    // usable only between init and cleanup.
    QString path() const { return archivePath(seam().programFolder(), QStringLiteral("2024")); }
    std::unique_ptr<TfrmTrovaVisite> open();
    void search(TfrmTrovaVisite* dialog, const QList<std::pair<QString, QString>>& filters);

    // Held in optionals so each init makes a new temporary folder and seam and cleanup destroys
    // them, removing the folder with the archive in it.
    std::optional<QTemporaryDir> m_folder;
    std::optional<ScriptedSeam> m_seam;
    // The register window every search window is opened from.
    std::unique_ptr<TfrmRegistro> m_register;
    // The cards as written to the archive; card n is m_cards[n - 1].
    QList<TVisita> m_cards;
};

using Filters = QList<std::pair<QString, QString>>;

namespace {

// Reads column 0 of every row of lstRecords's model, in the order shown.
QStringList shownLines(const QWidget* dialog)
{
    const QAbstractItemModel* model = control<QListView>(dialog, QStringLiteral("lstRecords"))->model();
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row)
        lines.append(model->index(row, 0).data().toString());
    return lines;
}

void click(const QWidget* dialog, const QString& button)
{
    QTest::mouseClick(control<QPushButton>(dialog, button), Qt::LeftButton);
}

} // namespace

void TestTrovaVisite::init()
{
    // The folder comes first because the seam is built on its path. The seam is installed before
    // the register is made, so it is in place for the register and for every window opened from
    // it.
    m_folder.emplace();
    m_seam.emplace(m_folder->path());
    installSeam(&*m_seam);
    m_register = registerOn(path());
    // Card 3 has no exit, card 4 is dated 2023 and has a blank inside its plate, and card 5's date
    // has no leading zeros.
    m_cards = {
        card({{Campo::Veicolo, QStringLiteral("Fiat Panda")},
              {Campo::Targa, QStringLiteral("AB123CD")},
              {Campo::DataEnt, QStringLiteral("05/03/2024")},
              {Campo::OraEnt, QStringLiteral("08:30")},
              {Campo::DataUsc, QStringLiteral("05/03/2024")},
              {Campo::OraUsc, QStringLiteral("17:05")},
              {Campo::Conduttore, QStringLiteral("Mario Rossi")},
              {Campo::Foglio, QStringLiteral("FM-01")},
              {Campo::Persone, QStringLiteral("Luigi Bianchi")},
              {Campo::Merce, QStringLiteral("Bancali")},
              {Campo::Luogo, QStringLiteral("Magazzino nord")},
              {Campo::Note, QStringLiteral("consegna urgente")}}),
        card({{Campo::Veicolo, QStringLiteral("Fiat Panda")},
              {Campo::Targa, QStringLiteral("AB123CE")},
              {Campo::DataEnt, QStringLiteral("01/05/2024")},
              {Campo::DataUsc, QStringLiteral("01/05/2024")},
              {Campo::Conduttore, QStringLiteral("Anna Neri")}}),
        card({{Campo::Veicolo, QStringLiteral("Iveco Daily")},
              {Campo::Targa, QStringLiteral("ZZ999ZZ")},
              {Campo::DataEnt, QStringLiteral("15/05/2024")},
              {Campo::Conduttore, QStringLiteral("Mario Verdi")},
              {Campo::Merce, QStringLiteral("Perché no")},
              {Campo::Luogo, QStringLiteral("Cantiere")}}),
        card({{Campo::Veicolo, QStringLiteral("Citroën Berlingo")},
              {Campo::Targa, QStringLiteral("AB123 CD")},
              {Campo::DataEnt, QStringLiteral("20/12/2023")},
              {Campo::Conduttore, QStringLiteral("Mario Rossi")}}),
        card({{Campo::Veicolo, QStringLiteral("Renault Kangoo")},
              {Campo::Targa, QStringLiteral("XY 12345")},
              {Campo::DataEnt, QStringLiteral("1/5/2024")},
              {Campo::Conduttore, QStringLiteral("Sara Gialli")}}),
    };
    // The archive holds the cards' bytes in this order, which test filters later compares against
    // to show a search changes nothing.
    QVERIFY(writeFile(path(), bytesOf(m_cards)));
}

void TestTrovaVisite::cleanup()
{
    // The register goes first while the seam is still installed. The seam is uninstalled before
    // being destroyed, so no freed seam stays installed.
    m_register.reset();
    installSeam(nullptr);
    m_seam.reset();
    m_folder.reset();
}

std::unique_ptr<TfrmTrovaVisite> TestTrovaVisite::open()
{
    // The window is opened with the register as owner.
    auto dialog = listFor<TfrmTrovaVisite>(*m_register);
    // The memory label defaults to "registro", the value that lets a called-up card be written
    // into the register.
    dialog->lblMemory()->setText(QStringLiteral("registro"));
    dialog->show();
    dialog->activateWindow();
    // A window that fails to activate only warns; the focus checks in later tests then fail
    // instead.
    if (!QTest::qWaitForWindowActive(dialog.get()))
        qWarning("the search window did not become active");
    return dialog;
}

void TestTrovaVisite::search(TfrmTrovaVisite* dialog, const Filters& filters)
{
    for (const auto& [box, text] : filters) {
        auto* filter = control<QLineEdit>(dialog, box);
        // Typed key by key where the test library has keys for the text.
        const bool typeable =
            text.size() <= 100 && std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 128; });
        if (!typeable)
            filter->setText(text);
        else
            QTest::keyClicks(filter, text);
    }
    click(dialog, QStringLiteral("btnCerca"));
}

void TestTrovaVisite::opensOnTheFilterPanel()
{
    const std::unique_ptr<TfrmTrovaVisite> dialog = open();
    QCOMPARE(dialog->windowTitle(), QStringLiteral(" Trova ingressi e uscite veicoli in archivio"));
    QVERIFY(control<QWidget>(dialog.get(), QStringLiteral("panAvvio"))->isVisible());
    QVERIFY(!control<QWidget>(dialog.get(), QStringLiteral("panContainer"))->isVisible());
    QVERIFY(!control<QLabel>(dialog.get(), QStringLiteral("lblAttendere"))->isVisible());
    QCOMPARE(control<QLabel>(dialog.get(), QStringLiteral("lblTrovate"))->text(),
             QStringLiteral("Il presente riepilogo contiene 0 schede"));
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(dialog.get(), QStringLiteral("txtDataEnt")));
    QCOMPARE(control<QLabel>(dialog.get(), QStringLiteral("lblCampo01"))->text(),
             QStringLiteral("Data ingresso (gg/mm/aaaa):"));
    QCOMPARE(control<QLabel>(dialog.get(), QStringLiteral("lblCampo10"))->text(), QStringLiteral("Note:"));
}

void TestTrovaVisite::filters_data()
{
    QTest::addColumn<Filters>("filters");
    QTest::addColumn<QList<int>>("positions"); // in the order shown
    // The number of filters holding more than blanks, as shown in lblConta.
    QTest::addColumn<QString>("filled");

    // Cards: 1 Fiat Panda AB123CD, 2 Fiat Panda AB123CE, 3 Iveco Daily, 4 Citroën Berlingo, 5 Renault Kangoo.
    QTest::newRow("no filter: every card") << Filters{} << QList<int>{4, 1, 2, 3, 5} << QStringLiteral("0");
    // Filters combine: "ab123" folds to match the plates of cards 1, 2 and 4, but only cards 1 and
    // 4 also match the driver.
    QTest::newRow("plate and driver: both must be found")
        << Filters{{QStringLiteral("txtTarga"), QStringLiteral("ab123")},
                   {QStringLiteral("txtConduttore"), QStringLiteral("ROSSI")}}
        << QList<int>{4, 1} << QStringLiteral("2");
    QTest::newRow("plate alone") << Filters{{QStringLiteral("txtTarga"), QStringLiteral("AB123")}}
                                 << QList<int>{4, 1, 2} << QStringLiteral("1");
    // Only card 4's plate has a blank right after "AB123".
    QTest::newRow("trailing blank counts and is matched as typed")
        << Filters{{QStringLiteral("txtTarga"), QStringLiteral("AB123 ")}} << QList<int>{4} << QStringLiteral("1");
    QTest::newRow("blanks only: not counted, restrict nothing")
        << Filters{{QStringLiteral("txtTarga"), QStringLiteral("   ")}} << QList<int>{4, 1, 2, 3, 5}
        << QStringLiteral("0");
    // With no card matching "volvo", a blank note filter neither widens the result nor counts
    // toward lblConta.
    QTest::newRow("blanks only do not stand in for a filter that is not found")
        << Filters{{QStringLiteral("txtVeicolo"), QStringLiteral("volvo")},
                   {QStringLiteral("txtNote"), QStringLiteral(" ")}}
        << QList<int>{} << QStringLiteral("1");
    // Dates are matched as text: "05/2024" is inside "01/05/2024" and "15/05/2024" but not
    // "1/5/2024".
    QTest::newRow("date filter: a month as text") << Filters{{QStringLiteral("txtDataEnt"), QStringLiteral("05/2024")}}
                                                  << QList<int>{2, 3} << QStringLiteral("1");
    QTest::newRow("date filter: text, not dates")
        << Filters{{QStringLiteral("txtDataEnt"), QStringLiteral("1/5/2024")}} << QList<int>{5} << QStringLiteral("1");
    QTest::newRow("date filter: a year") << Filters{{QStringLiteral("txtDataEnt"), QStringLiteral("2024")}}
                                         << QList<int>{1, 2, 3, 5} << QStringLiteral("1");
    // Only card 1 exits on a date containing "05/03"; card 2 exits on 01/05/2024.
    QTest::newRow("exit date") << Filters{{QStringLiteral("txtDataUsc"), QStringLiteral("05/03")}} << QList<int>{1}
                               << QStringLiteral("1");
    QTest::newRow("A to Z folded") << Filters{{QStringLiteral("txtLuogo"), QStringLiteral("MAGAZZINO")}}
                                   << QList<int>{1} << QStringLiteral("1");
    QTest::newRow("accented capital does not find the small letter")
        << Filters{{QStringLiteral("txtMerce"), QStringLiteral("PERCHÉ")}} << QList<int>{} << QStringLiteral("1");
    QTest::newRow("accented letter as stored")
        << Filters{{QStringLiteral("txtMerce"), QStringLiteral("perché")}} << QList<int>{3} << QStringLiteral("1");
    // Every filter matches a field of card 1 alone, so lblConta shows 10.
    QTest::newRow("all ten filters found") << Filters{{QStringLiteral("txtDataEnt"), QStringLiteral("05/03")},
                                                      {QStringLiteral("txtDataUsc"), QStringLiteral("2024")},
                                                      {QStringLiteral("txtVeicolo"), QStringLiteral("panda")},
                                                      {QStringLiteral("txtTarga"), QStringLiteral("cd")},
                                                      {QStringLiteral("txtConduttore"), QStringLiteral("mario")},
                                                      {QStringLiteral("txtFoglio"), QStringLiteral("fm-")},
                                                      {QStringLiteral("txtPersone"), QStringLiteral("luigi")},
                                                      {QStringLiteral("txtMerce"), QStringLiteral("banc")},
                                                      {QStringLiteral("txtLuogo"), QStringLiteral("nord")},
                                                      {QStringLiteral("txtNote"), QStringLiteral("urgente")}}
                                           << QList<int>{1} << QStringLiteral("10");
    // Set directly rather than typed, the filter is longer than any field, so nothing is found,
    // yet it counts as one filter.
    QTest::newRow("ten thousand characters") << Filters{{QStringLiteral("txtNote"), QString(10000, QLatin1Char('x'))}}
                                             << QList<int>{} << QStringLiteral("1");
}

void TestTrovaVisite::filters()
{
    QFETCH(Filters, filters);
    QFETCH(QList<int>, positions);
    QFETCH(QString, filled);
    const std::unique_ptr<TfrmTrovaVisite> dialog = open();

    search(dialog.get(), filters);

    QStringList expected;
    for (const int position : positions)
        expected.append(RigaElenco(LineLayouts::trovaVisite(), m_cards[position - 1]));
    QCOMPARE(shownLines(dialog.get()), expected);
    QCOMPARE(control<QLabel>(dialog.get(), QStringLiteral("lblConta"))->text(), filled);
    QCOMPARE(control<QLabel>(dialog.get(), QStringLiteral("lblTrovate"))->text(),
             QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(positions.size()));
    QVERIFY(!control<QWidget>(dialog.get(), QStringLiteral("panAvvio"))->isVisible());
    QVERIFY(control<QWidget>(dialog.get(), QStringLiteral("panContainer"))->isVisible());
    // A search moves focus to the Trova box for searching within the results.
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(dialog.get(), QStringLiteral("txtTrova")));
    // A successful search shows no message.
    QVERIFY(m_seam->shown.isEmpty());
    QCOMPARE(readFile(path()), bytesOf(m_cards));
}

void TestTrovaVisite::enterGoesRoundTheFiltersAndTheFocusIsFramed()
{
    const std::unique_ptr<TfrmTrovaVisite> dialog = open();
    // DataEnt appears again at the end, so the last Return is checked to lead back to the first
    // box.
    const QStringList chain{QStringLiteral("DataEnt"), QStringLiteral("DataUsc"),    QStringLiteral("Veicolo"),
                            QStringLiteral("Targa"),   QStringLiteral("Conduttore"), QStringLiteral("Foglio"),
                            QStringLiteral("Persone"), QStringLiteral("Merce"),      QStringLiteral("Luogo"),
                            QStringLiteral("Note"),    QStringLiteral("DataEnt")};
    for (qsizetype i = 0; i + 1 < chain.size(); ++i) {
        auto* box = control<QLineEdit>(dialog.get(), QStringLiteral("txt") + chain[i]);
        QCOMPARE(QApplication::focusWidget(), box);
        // Only the focused box's "eff" frame is visible.
        for (const QString& name : chain)
            QCOMPARE(control<QWidget>(dialog.get(), QStringLiteral("eff") + name)->isVisible(), name == chain[i]);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(dialog.get(), QStringLiteral("txtDataEnt")));
    QVERIFY2(control<QWidget>(dialog.get(), QStringLiteral("panAvvio"))->isVisible(), "Enter never searches");
}

void TestTrovaVisite::waitingNoticeShowsWhenCercaIsPressed()
{
    const std::unique_ptr<TfrmTrovaVisite> dialog = open();
    auto* btnCerca = control<QPushButton>(dialog.get(), QStringLiteral("btnCerca"));
    // The notice must be visible while the button is still held; the release then clicks it and
    // runs the search.
    QTest::mousePress(btnCerca, Qt::LeftButton);
    QVERIFY(control<QLabel>(dialog.get(), QStringLiteral("lblAttendere"))->isVisible());
    QCOMPARE(control<QLabel>(dialog.get(), QStringLiteral("lblAttendere"))->text(),
             QStringLiteral("Ricerca schede in corso. Attendere..."));
    QTest::mouseRelease(btnCerca, Qt::LeftButton);
    QCOMPARE(shownLines(dialog.get()).size(), m_cards.size());
}

void TestTrovaVisite::trovaWorksOnTheResults()
{
    const std::unique_ptr<TfrmTrovaVisite> dialog = open();
    search(dialog.get(), {});
    QTest::keyClicks(control<QLineEdit>(dialog.get(), QStringLiteral("txtTrova")), QStringLiteral("mario"));
    auto* list = control<QListView>(dialog.get(), QStringLiteral("lstRecords"));
    QStringList found;
    // Each press selects the next row matching the typed text, in shown order: cards 4, 1 and 3.
    // left(16) compares only the vehicle column.
    for (int i = 0; i < 3; ++i) {
        click(dialog.get(), QStringLiteral("btnTrova"));
        found.append(list->currentIndex().data().toString().left(16));
    }
    QCOMPARE(found, (QStringList{QStringLiteral("Citroën Berlingo"), QStringLiteral("Fiat Panda      "),
                                 QStringLiteral("Iveco Daily     ")}));

    // A second window on the same register, searched for a plate no card holds, leaves an empty
    // list. Pressing Trova on it shows only the plain message.
    const std::unique_ptr<TfrmTrovaVisite> empty = open();
    search(empty.get(), {{QStringLiteral("txtTarga"), QStringLiteral("nessuna")}});
    QCOMPARE(control<QLabel>(empty.get(), QStringLiteral("lblTrovate"))->text(),
             QStringLiteral("Il presente riepilogo contiene 0 schede."));
    click(empty.get(), QStringLiteral("btnTrova"));
    QCOMPARE(m_seam->shown, (QList<ScriptedSeam::Shown>{
                                {ScriptedSeam::Shown::Plain,
                                 QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.")}}));
}

void TestTrovaVisite::callUpNeedsTheMemory_data()
{
    QTest::addColumn<QString>("memory");
    QTest::addColumn<bool>("written");
    QTest::newRow("registro") << QStringLiteral("registro") << true;
    QTest::newRow("registro among blanks") << QStringLiteral(" registro ") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("another word") << QStringLiteral("riepilogo") << false;
}

void TestTrovaVisite::callUpNeedsTheMemory()
{
    QFETCH(QString, memory);
    QFETCH(bool, written);
    const std::unique_ptr<TfrmTrovaVisite> dialog = open();
    dialog->lblMemory()->setText(memory);
    // Only card 3's plate contains "zz999", so it is the single row that the double click calls
    // up.
    search(dialog.get(), {{QStringLiteral("txtTarga"), QStringLiteral("zz999")}});

    auto* list = control<QListView>(dialog.get(), QStringLiteral("lstRecords"));
    // Double-clicks 40 pixels in, at the vertical centre of row 0.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                       QPoint(40, list->visualRect(list->model()->index(0, 0)).center().y()));

    // The window closes whether or not the card was written.
    QVERIFY(!dialog->isVisible());
    // Written, the register boxes hold card 3's fields, each at its Campo's index; otherwise all
    // stay empty.
    QStringList expected(kCampiCount, QString());
    if (written) {
        for (const Campo campo : allCampi())
            expected[static_cast<int>(campo)] = m_cards[2].campo(campo);
    }
    QCOMPARE(boxTexts(*m_register), expected);
    // The position label shows 3, card 3's place in the archive, only when the card was written.
    QCOMPARE(m_register->lblPosizione()->text(), written ? QStringLiteral("3") : QString());
    QVERIFY2(!control<QLineEdit>(dialog.get(), QStringLiteral("txtTarga"))->text().isEmpty(),
             "the search's own boxes are not the register's");
}

void TestTrovaVisite::failedSearchStaysOnTheFilters()
{
    // A directory in place of the archive file makes the read fail.
    QVERIFY(QFile::remove(path()));
    QVERIFY(QDir().mkdir(path()));
    const std::unique_ptr<TfrmTrovaVisite> dialog = open();
    search(dialog.get(), {{QStringLiteral("txtTarga"), QStringLiteral("AB")}});

    QCOMPARE(m_seam->shown, (QList<ScriptedSeam::Shown>{
                                {ScriptedSeam::Shown::Plain,
                                 QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                                "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                                "installazione del programma.")}}));
    // After the failure the filter panel stays shown, with the waiting notice still visible and
    // the filter count at 1.
    QVERIFY(control<QWidget>(dialog.get(), QStringLiteral("panAvvio"))->isVisible());
    QVERIFY(control<QLabel>(dialog.get(), QStringLiteral("lblAttendere"))->isVisible());
    QCOMPARE(control<QLabel>(dialog.get(), QStringLiteral("lblConta"))->text(), QStringLiteral("1"));

    // The operator may try again once the archive can be read.
    QVERIFY(QDir().rmdir(path()));
    QVERIFY(writeFile(path(), bytesOf(m_cards)));
    click(dialog.get(), QStringLiteral("btnCerca"));
    QCOMPARE(shownLines(dialog.get()).size(), 3);
    QVERIFY(control<QWidget>(dialog.get(), QStringLiteral("panContainer"))->isVisible());
}

void TestTrovaVisite::printsTheResultsAsShown()
{
    const std::unique_ptr<TfrmTrovaVisite> dialog = open();
    search(dialog.get(), {{QStringLiteral("txtConduttore"), QStringLiteral("mario")}});
    // The seam sends printing to this PDF file instead of a printer.
    const QString pdf = m_folder->filePath(QStringLiteral("riepilogo.pdf"));
    m_seam->printToPdf(pdf);

    click(dialog.get(), QStringLiteral("btnStampa"));

    QCOMPARE(m_seam->printDialogs, 1);
    // Printing leaves the window open.
    QVERIFY(dialog->isVisible());
    QCOMPARE(pdfPageCount(pdf), 1);
    const QString text = pdfText(pdf);
    // pdfText returns empty text when pdftotext is missing, and only the page count is then
    // checked.
    if (text.isEmpty())
        QSKIP("pdftotext is not installed: the printed text cannot be read");
    QVERIFY2(text.contains(QStringLiteral("Riepilogo ingressi e uscite veicoli")), qPrintable(text));
    // Both sides are simplified because text read back from a PDF may not keep the list's runs of
    // blanks.
    for (const QString& line : shownLines(dialog.get()))
        QVERIFY2(text.simplified().contains(line.simplified()), qPrintable(line));
}

QTEST_MAIN(TestTrovaVisite)
#include "tst_trovavisite.moc"
