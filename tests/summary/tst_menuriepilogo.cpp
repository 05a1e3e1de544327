/*
 * Drives the summary request window through Qt Test the way the operator would. Each test gets a
 * fresh temporary folder with the program folder one level down, a ScriptedSeam that records every
 * message shown and supplies the clock, and a WindowChain that maps the hub and the request to
 * their places. init builds these in order, and cleanup takes them down in reverse. Tests fill the
 * year box and the four date boxes through fill and pick, press Visualizza, and then check the
 * recorded messages, the focus and the files on disk. showSummary reaches the modal summary window
 * with a timer, because the click does not return while that window is open.
 */
#include "tests/lists/ListFixture.h"
#include "tests/support/ScriptedSeam.h"

#include "app/WindowChain.h"
#include "archive/YearArchive.h"
#include "summary/TfrmMenuRiepilogo.h"
#include "summary/TfrmRiepilogo.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

using Kind = ScriptedSeam::Shown::Kind;

namespace {
// Builds a QStringList from UTF-8 literals one by one. Empty literals stay as empty entries, so a
// data row can leave a box blank just by its position.
QStringList texts(std::initializer_list<const char*> list)
{
    QStringList all;
    for (const char* text : list)
        all.append(QString::fromUtf8(text));
    return all;
}
} // namespace

// The summary request, driven as the operator does: its boxes, its checks in their order, and the summary
// window it opens on a small archive.
class TestMenuRiepilogo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void showStartsFromTheCurrentYearAndKeepsThePlate();
    void yearBoxTakesDigitsAndTheLabelsFollowIt();
    void dateBoxesArePickedOrEmptied_data();
    void dateBoxesArePickedOrEmptied();
    void theListOpensFromTheKeyboard();
    void enterMovesAlongAndTheFocusIsFramed();
    void waitingNoticeShowsOnMouseDown();
    void controlsAreNamedForScreenReaders();
    void checks_data();
    void checks();
    void aPastedYearNeverLeavesTheProgramFolder_data();
    void aPastedYearNeverLeavesTheProgramFolder();
    void acceptedRequestOpensTheSummary_data();
    void acceptedRequestOpensTheSummary();
    void closingReturnsToTheHub();

private:
    // Each helper looks up a control on the request window by its object name, so the tests
    // address controls the way the form names them.
    QLineEdit* edit(const char* name) const { return control<QLineEdit>(m_request.get(), QLatin1String(name)); }
    QComboBox* combo(const char* name) const { return control<QComboBox>(m_request.get(), QLatin1String(name)); }
    QLabel* label(const char* name) const { return control<QLabel>(m_request.get(), QLatin1String(name)); }
    QPushButton* button(const char* name) const { return control<QPushButton>(m_request.get(), QLatin1String(name)); }
    // Picks the item of that text from the box's list; an empty text leaves the box empty.
    void pick(const char* box, const QString& text) const;
    // Fills the five boxes in screen order: the year as text, then each date box through pick.
    void fill(const QString& year, const QString& startDay, const QString& startMonth, const QString& endDay,
              const QString& endMonth) const;
    // Presses Visualizza riepilogo; once the summary window is up, runs check on it and closes it.
    bool showSummary(const std::function<void(TfrmRiepilogo*)>& check);
    // Gives an empty string when nothing has focus, so focus checks can compare names without a
    // null test.
    QString focused() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    // Held in optionals so that init and cleanup can build and destroy a fresh copy for each test
    // function.
    std::optional<QTemporaryDir> m_folder;
    std::optional<ScriptedSeam> m_seam;
    std::optional<WindowChain> m_chain;
    std::unique_ptr<QWidget> m_hub;
    std::unique_ptr<TfrmMenuRiepilogo> m_request;
};

void TestMenuRiepilogo::init()
{
    // Gives each test its own empty temporary folder, and every file the window writes is removed
    // when it goes.
    m_folder.emplace();
    // The program folder lies one level down, so that nothing may appear beside it.
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("Portivex")));
    // The seam gets the program folder with a trailing '/', and archive paths are built from that
    // string.
    m_seam.emplace(m_folder->filePath(QStringLiteral("Portivex")) + QLatin1Char('/'));
    // Installed before the window is built, so everything the window does from its first show goes
    // through the seam.
    installSeam(&*m_seam);
    m_chain.emplace();
    installChain(&*m_chain);
    m_hub = std::make_unique<QWidget>();
    m_request = std::make_unique<TfrmMenuRiepilogo>();
    // Mapping Avvio to the hub is what lets closingReturnsToTheHub see the hub come back when the
    // request closes.
    m_chain->setPlace(Place::Avvio, m_hub.get());
    m_chain->setPlace(Place::MenuRiepilogo, m_request.get());
    m_request->show();
    m_request->activateWindow();
    // Key clicks and focus checks only behave as they would for the operator once the window is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(m_request.get()));
}

// Takes things down in reverse order: the windows first, then each global is uninstalled before
// its object is destroyed, so nothing keeps a pointer to a freed object. The folder goes last,
// together with its files.
void TestMenuRiepilogo::cleanup()
{
    m_request.reset();
    m_hub.reset();
    installChain(nullptr);
    m_chain.reset();
    installSeam(nullptr);
    m_seam.reset();
    m_folder.reset();
}

// findText returns -1 for a text not in the list, so an empty or unknown text leaves the box with
// no selection.
void TestMenuRiepilogo::pick(const char* box, const QString& text) const
{
    QComboBox* list = combo(box);
    list->setCurrentIndex(list->findText(text));
    // An empty text also clears the edit line, so no earlier text stays behind in an editable box.
    if (text.isEmpty())
        list->clearEditText();
}

void TestMenuRiepilogo::fill(const QString& year, const QString& startDay, const QString& startMonth,
                             const QString& endDay, const QString& endMonth) const
{
    edit("txtAnno")->setText(year);
    pick("txtGiornoInizio", startDay);
    pick("txtMeseInizio", startMonth);
    pick("txtGiornoFine", endDay);
    pick("txtMeseFine", endMonth);
}

// The click runs the summary's modal loop and does not return while that window is up. A 10 ms
// timer therefore polls activeModalWidget from inside that loop. When it finds a TfrmRiepilogo, it
// stops polling, runs check and clicks the summary's btnEsci, and only then does the outer click
// return. If no summary opens, the function returns false.
bool TestMenuRiepilogo::showSummary(const std::function<void(TfrmRiepilogo*)>& check)
{
    bool shown = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (auto* summary = qobject_cast<TfrmRiepilogo*>(QApplication::activeModalWidget())) {
            poll.stop();
            shown = true;
            check(summary);
            // Closing the summary here is what ends the modal loop. Without it the test would hang
            // inside the click.
            QTest::mouseClick(control<QPushButton>(summary, QStringLiteral("btnEsci")), Qt::LeftButton);
        }
    });
    poll.start(10);
    QTest::mouseClick(button("btnVisualizza"), Qt::LeftButton);
    return shown;
}

void TestMenuRiepilogo::showStartsFromTheCurrentYearAndKeepsThePlate()
{
    // A first show sets the title, puts 2024 in the year box and both year labels, gives focus to
    // the plate box and hides the waiting notice. Each day box holds 31 items, and the month boxes
    // end at Dicembre.
    QCOMPARE(m_request->windowTitle(), QStringLiteral(" Portivex - Riepilogo Accessi"));
    QCOMPARE(edit("txtAnno")->text(), QStringLiteral("2024"));
    QCOMPARE(label("lblAnnoInizio")->text(), QStringLiteral("2024"));
    QCOMPARE(label("lblAnnoFine")->text(), QStringLiteral("2024"));
    QCOMPARE(focused(), QStringLiteral("txtTipologia"));
    QVERIFY(!label("lblAttendere")->isVisible());
    QCOMPARE(combo("txtGiornoInizio")->count(), 31);
    QCOMPARE(combo("txtMeseFine")->itemText(11), QStringLiteral("Dicembre"));

    fill(QStringLiteral("2023"), QStringLiteral("05"), QStringLiteral("Marzo"), QStringLiteral("06"),
         QStringLiteral("Aprile"));
    edit("txtTipologia")->setText(QStringLiteral("AB123"));
    // Moving the clock to 2 January 2025 and showing the window again checks that every show
    // reloads the year from the clock and empties the date boxes. The plate typed earlier stays.
    m_seam->setNow(QDateTime(QDate(2025, 1, 2), QTime(9, 0)));
    m_request->hide();
    m_request->show();

    QCOMPARE(edit("txtAnno")->text(), QStringLiteral("2025"));
    QCOMPARE(label("lblAnnoFine")->text(), QStringLiteral("2025"));
    for (const char* box : {"txtGiornoInizio", "txtMeseInizio", "txtGiornoFine", "txtMeseFine"}) {
        // Both the text and the index are checked, so neither leftover text nor a hidden selection
        // remains.
        QCOMPARE(combo(box)->currentText(), QString());
        QCOMPARE(combo(box)->currentIndex(), -1);
    }
    QCOMPARE(edit("txtTipologia")->text(), QStringLiteral("AB123"));
}

void TestMenuRiepilogo::yearBoxTakesDigitsAndTheLabelsFollowIt()
{
    QLineEdit* year = edit("txtAnno");
    year->setFocus();
    year->selectAll();
    // Letters, the minus sign and the space are dropped, so "2a0-2 3" leaves 2023. Both year
    // labels follow each keystroke.
    QTest::keyClicks(year, QStringLiteral("2a0-2 3"));
    QCOMPARE(year->text(), QStringLiteral("2023"));
    QCOMPARE(label("lblAnnoInizio")->text(), QStringLiteral("2023"));
    QTest::keyClick(year, Qt::Key_Backspace);
    // After Backspace the box holds "202", and the labels show that partial year as it is.
    QCOMPARE(label("lblAnnoFine")->text(), QStringLiteral("202"));
    // "19" typed after "202" gives 2021, not 20219: the box takes four characters and drops the 9.
    QTest::keyClicks(year, QStringLiteral("19"));
    QCOMPARE(year->text(), QStringLiteral("2021"));
    // Return moves focus on to the plate box and leaves the labels on the last year.
    QTest::keyClick(year, Qt::Key_Return);
    QCOMPARE(focused(), QStringLiteral("txtTipologia"));
    QCOMPARE(label("lblAnnoInizio")->text(), QStringLiteral("2021"));
}

void TestMenuRiepilogo::dateBoxesArePickedOrEmptied_data()
{
    // kept is what the box should hold once it loses focus. "07" is a list item and stays. "7" and
    // "32" are not list items and go. " marzo " is kept as written, so matching ignores case and
    // outer blanks. "Marz", only part of a month, goes.
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::newRow("a day from the list") << QByteArray("txtGiornoInizio") << QStringLiteral("07")
                                         << QStringLiteral("07");
    QTest::newRow("a one-digit day") << QByteArray("txtGiornoFine") << QStringLiteral("7") << QString();
    QTest::newRow("a day past the list") << QByteArray("txtGiornoInizio") << QStringLiteral("32") << QString();
    QTest::newRow("a month in any case") << QByteArray("txtMeseInizio") << QStringLiteral(" marzo ")
                                         << QStringLiteral(" marzo ");
    QTest::newRow("part of a month") << QByteArray("txtMeseFine") << QStringLiteral("Marz") << QString();
}

// Text reaches these boxes only by picking (or pasting): keys other than the editing ones are dropped, and a
// text not in the list goes when the box is left.
void TestMenuRiepilogo::dateBoxesArePickedOrEmptied()
{
    QFETCH(QByteArray, box);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QComboBox* date = combo(box.constData());
    date->setFocus();
    // Typing "1a" straight into the box changes nothing: keys other than the editing ones are
    // dropped.
    QTest::keyClicks(date, QStringLiteral("1a"));
    QCOMPARE(date->currentText(), QString());
    // setEditText stands in for a paste, which does not pass through the key filter.
    date->setEditText(text);
    // Moving focus away is what runs the list check on the pasted text.
    edit("txtTipologia")->setFocus();
    QCOMPARE(date->currentText(), kept);

    date->setFocus();
    date->setCurrentIndex(2);
    // Delete, and Backspace below, empty the whole box, not a single character. Indexes 2 and 3
    // are any picked items.
    QTest::keyClick(date, Qt::Key_Delete);
    QCOMPARE(date->currentText(), QString());
    date->setCurrentIndex(3);
    QTest::keyClick(date, Qt::Key_Backspace);
    QCOMPARE(date->currentText(), QString());
}

// Picking from the list needs no mouse: Alt+Down (or F4) opens it, and Enter there picks.
void TestMenuRiepilogo::theListOpensFromTheKeyboard()
{
    QComboBox* month = combo("txtMeseInizio");
    month->setFocus();
    QTest::keyClick(month, Qt::Key_Down, Qt::AltModifier);
    // The popup opens asynchronously, so the test waits for it instead of checking at once.
    QTRY_VERIFY(month->view()->isVisible());
    QTest::keyClick(month->view(), Qt::Key_Down);
    QTest::keyClick(month->view(), Qt::Key_Return);
    QTRY_VERIFY(!month->view()->isVisible());
    QVERIFY(!month->currentText().isEmpty());
    // Whatever the keyboard picked must be an item of the list, not free text.
    QVERIFY(month->findText(month->currentText()) >= 0);
}

void TestMenuRiepilogo::enterMovesAlongAndTheFocusIsFramed()
{
    // The order Return walks through: the year, the plate, the four date boxes, then the button.
    // Each box except the button has a frame named eff plus its own name.
    const QList<QByteArray> chain = {"txtAnno",       "txtTipologia", "txtGiornoInizio", "txtMeseInizio",
                                     "txtGiornoFine", "txtMeseFine",  "btnVisualizza"};
    const QStringList highlights = {QStringLiteral("effAnno"),         QStringLiteral("effTipologia"),
                                    QStringLiteral("effGiornoInizio"), QStringLiteral("effMeseInizio"),
                                    QStringLiteral("effGiornoFine"),   QStringLiteral("effMeseFine")};
    edit("txtAnno")->setFocus();
    // Six steps, from the year to the end month. At each step only the frame of the focused box is
    // visible, and the last Return lands on the button.
    for (qsizetype i = 0; i + 1 < chain.size(); ++i) {
        QCOMPARE(focused(), QString::fromLatin1(chain[i]));
        for (qsizetype h = 0; h < highlights.size(); ++h)
            QCOMPARE(m_request->findChild<QWidget*>(highlights[h])->isVisible(), h == i);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(focused(), QStringLiteral("btnVisualizza"));
    // Enter on the button presses it: the empty boxes are asked for.
    QTest::keyClick(button("btnVisualizza"), Qt::Key_Return);
    // Only the plate is left empty and 2024 fills the year, so the check stops at the empty start
    // day with one warning.
    QTRY_COMPARE(m_seam->shown.size(), 1);
    QCOMPARE(m_seam->shown.first().kind, Kind::Warning);
}

void TestMenuRiepilogo::waitingNoticeShowsOnMouseDown()
{
    // The notice shows on the press itself, before any check runs.
    QTest::mousePress(button("btnVisualizza"), Qt::LeftButton);
    QVERIFY(label("lblAttendere")->isVisible());
    QTest::mouseRelease(button("btnVisualizza"), Qt::LeftButton);
    // On release the check runs: the empty date boxes give exactly one message, and the notice is
    // hidden again.
    QCOMPARE(m_seam->shown.size(), 1);
    QVERIFY(!label("lblAttendere")->isVisible());
}

void TestMenuRiepilogo::controlsAreNamedForScreenReaders()
{
    // The boxes with a visible label carry that label's text, colon included. The date boxes carry
    // a name that spells out their part of the interval.
    const QList<std::pair<const char*, QString>> names = {
        {"txtAnno", QStringLiteral("Anno:")},
        {"txtTipologia", QStringLiteral("Targa veicolo:")},
        {"txtGiornoInizio", QStringLiteral("Giorno di inizio intervallo")},
        {"txtMeseInizio", QStringLiteral("Mese di inizio intervallo")},
        {"txtGiornoFine", QStringLiteral("Giorno di fine intervallo")},
        {"txtMeseFine", QStringLiteral("Mese di fine intervallo")},
        {"btnVisualizza", QStringLiteral("Visualizza riepilogo")},
    };
    for (const auto& [name, spoken] : names) {
        QAccessibleInterface* seen =
            QAccessible::queryAccessibleInterface(control<QWidget>(m_request.get(), QLatin1String(name)));
        // Passes the object name as the failure text, so a missing interface reports which control
        // lacks one.
        QVERIFY2(seen, name);
        QCOMPARE(seen->text(QAccessible::Name), spoken);
    }
}

void TestMenuRiepilogo::checks_data()
{
    QTest::addColumn<QStringList>("boxes"); // year, start day and month, end day and month
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    // Ending added to each "date does not exist" message, after two \n\r pairs.
    const QString dates = QStringLiteral("\n\r\n\rPer poter visualizzare il riepilogo è necessario indicare una "
                                         "data valida.");
    // Builds a presence warning from the part name: "giorno di inizio" gives "Attenzione: indicare
    // il giorno di inizio intervallo selezionandolo dall'elenco a cascata."
    const auto missing = [](const char* what) {
        return QStringLiteral("Attenzione: indicare il ") + QLatin1String(what) +
               QStringLiteral(" intervallo selezionandolo dall'elenco a cascata.");
    };
    const QString year = QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.");
    // With every box empty except a three-digit year, the year warning is the one shown, so the
    // year is checked first.
    QTest::newRow("three-digit year before anything else")
        << texts({"202", "", "", "", ""}) << int(Kind::Warning) << year << QStringLiteral("txtAnno");
    QTest::newRow("no start day") << texts({"2024", "", "Marzo", "05", "Marzo"}) << int(Kind::Warning)
                                  << missing("giorno di inizio") << QStringLiteral("txtGiornoInizio");
    // The start day is filled and everything after it is empty, yet only the start month is named.
    // Presence is checked box by box in screen order.
    QTest::newRow("no start month") << texts({"2024", "01", "", "", ""}) << int(Kind::Warning)
                                    << missing("mese di inizio") << QStringLiteral("txtMeseInizio");
    QTest::newRow("no end day") << texts({"2024", "01", "Marzo", "", "Marzo"}) << int(Kind::Warning)
                                << missing("giorno di fine") << QStringLiteral("txtGiornoFine");
    QTest::newRow("no end month") << texts({"2024", "01", "Marzo", "05", ""}) << int(Kind::Warning)
                                  << missing("mese di fine") << QStringLiteral("txtMeseFine");
    // 2023 is not a leap year, so this start date does not exist. Date faults come as Plain
    // messages, not as Warnings.
    QTest::newRow("29 Febbraio 2023") << texts({"2023", "29", "Febbraio", "01", "Marzo"}) << int(Kind::Plain)
                                      << QStringLiteral(
                                             "Attenzione: la data 29/02/2023 di inizio intervallo non esiste.") +
                                             dates
                                      << QStringLiteral("txtGiornoInizio");
    QTest::newRow("31 Aprile") << texts({"2024", "31", "Aprile", "01", "Maggio"}) << int(Kind::Plain)
                               << QStringLiteral("Attenzione: la data 31/04/2024 di inizio intervallo non esiste.") +
                                      dates
                               << QStringLiteral("txtGiornoInizio");
    // "0000" passes the four-digit check, but the date check rejects year 0 as a date.
    QTest::newRow("the year 0000") << texts({"0000", "01", "Gennaio", "31", "Gennaio"}) << int(Kind::Plain)
                                   << QStringLiteral(
                                          "Attenzione: la data 01/01/0000 di inizio intervallo non esiste.") +
                                          dates
                                   << QStringLiteral("txtGiornoInizio");
    // A fault in the end date moves focus to the end day, not to the start boxes.
    QTest::newRow("31 Giugno at the end")
        << texts({"2024", "01", "Giugno", "31", "Giugno"}) << int(Kind::Plain)
        << QStringLiteral("Attenzione: la data 31/06/2024 di fine intervallo non esiste.") + dates
        << QStringLiteral("txtGiornoFine");
    // 09/03 falls before 10/03. The message names the end date first, and focus goes to the button
    // rather than to a box.
    QTest::newRow("end before start, the end named first")
        << texts({"2024", "10", "Marzo", "09", "Marzo"}) << int(Kind::Plain)
        << QStringLiteral("Attenzione: la data di fine intervallo (09/03/2024) non può essere anteriore a quella di "
                          "inizio intervallo (10/03/2024).\n\r\n\rPer poter visualizzare il riepilogo è necessario "
                          "indicare un intervallo di tempo valido.")
        << QStringLiteral("btnVisualizza");
}

void TestMenuRiepilogo::checks()
{
    QFETCH(QStringList, boxes);
    QFETCH(int, kind);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    fill(boxes[0], boxes[1], boxes[2], boxes[3], boxes[4]);
    // Focus starts in the plate box, so any other focus afterwards comes from the check alone.
    edit("txtTipologia")->setFocus();

    QTest::mouseClick(button("btnVisualizza"), Qt::LeftButton);

    // Exactly one message is shown, with that kind and that text.
    QCOMPARE(m_seam->shown, (QList<ScriptedSeam::Shown>{{Kind(kind), message}}));
    QCOMPARE(focused(), focus);
    QVERIFY(!label("lblAttendere")->isVisible());
    QVERIFY(m_request->findChildren<TfrmRiepilogo*>().isEmpty());
    // A rejected request must not create the archive of that year.
    QVERIFY(!QFileInfo::exists(archivePath(m_seam->programFolder(), boxes[0])));
}

void TestMenuRiepilogo::aPastedYearNeverLeavesTheProgramFolder_data()
{
    QTest::addColumn<QString>("year");
    // Each row would escape or bend the file name: "../x" climbs out of the program folder and
    // "1/" names a folder inside it. The blanks, and " 24 " with its four characters, hold no four
    // digits.
    QTest::newRow("a folder above") << QStringLiteral("../x");
    QTest::newRow("a folder below") << QStringLiteral("1/");
    QTest::newRow("only blanks") << QStringLiteral("    ");
    QTest::newRow("a padded year") << QStringLiteral(" 24 ");
}

// Text can reach the year box without its keys, pasted or dropped: the year names a file, so only four
// digits pass.
void TestMenuRiepilogo::aPastedYearNeverLeavesTheProgramFolder()
{
    QFETCH(QString, year);
    // fill sets the year text directly, bypassing the key filter, just as a paste would.
    fill(year, QStringLiteral("01"), QStringLiteral("Marzo"), QStringLiteral("05"), QStringLiteral("Marzo"));
    QTest::mouseClick(button("btnVisualizza"), Qt::LeftButton);

    QCOMPARE(m_seam->shown,
             (QList<ScriptedSeam::Shown>{
                 {Kind::Warning, QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre.")}}));
    // The temporary folder still holds only the program folder, and the program folder stays
    // empty, so no archive was made anywhere.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("Portivex")});
    QCOMPARE(QDir(m_seam->programFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

void TestMenuRiepilogo::acceptedRequestOpensTheSummary_data()
{
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("plate");
    QTest::addColumn<QString>("interval");
    QTest::addColumn<QStringList>("plates");
    // interval is the summary's label text, and plates lists the plates expected in archive order.
    // In row two, "ab" matches AB123CD and XAB99 in any case, while EF456GH on 28/02 and AB555 on
    // 01/04 fall just outside. In row three, a single blank counts as every plate.
    QTest::newRow("March, every plate") << texts({"2024", "01", "Marzo", "31", "Marzo"}) << QString()
                                        << QStringLiteral("Dal   01/03/2024   al   31/03/2024")
                                        << texts({"AB123CD", "XAB99", "ZZ999ZZ"});
    QTest::newRow("29 Febbraio 2024, one plate")
        << texts({"2024", "29", "Febbraio", "31", "Marzo"}) << QStringLiteral("ab")
        << QStringLiteral("Dal   29/02/2024   al   31/03/2024") << texts({"AB123CD", "XAB99"});
    QTest::newRow("one day") << texts({"2024", "31", "Marzo", "31", "Marzo"}) << QStringLiteral(" ")
                             << QStringLiteral("Dal   31/03/2024   al   31/03/2024") << texts({"ZZ999ZZ"});
}

void TestMenuRiepilogo::acceptedRequestOpensTheSummary()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, plate);
    QFETCH(QString, interval);
    QFETCH(QStringList, plates);
    // Written before the boxes are filled. Its five cards place one just before and one just after
    // every interval in the rows.
    const QString archive = archivePath(m_seam->programFolder(), QStringLiteral("2024"));
    const auto entered = [](const char* targa, const char* dataEnt) {
        return card({{Campo::Veicolo, QStringLiteral("Fiat Panda")},
                     {Campo::Targa, QLatin1String(targa)},
                     {Campo::DataEnt, QLatin1String(dataEnt)}});
    };
    QVERIFY(writeFile(archive, bytesOf({entered("AB123CD", "01/03/2024"), entered("EF456GH", "28/02/2024"),
                                        entered("XAB99", "15/03/2024"), entered("ZZ999ZZ", "31/03/2024"),
                                        entered("AB555", "01/04/2024")})));
    fill(boxes[0], boxes[1], boxes[2], boxes[3], boxes[4]);
    edit("txtTipologia")->setText(plate);

    // Runs while the summary is still open: the waiting notice is still up, the summary is a child
    // of the request, and the total equals the number of lines.
    const bool shown = showSummary([&](TfrmRiepilogo* summary) {
        QVERIFY(label("lblAttendere")->isVisible());
        QCOMPARE(summary->parentWidget(), m_request.get());
        QCOMPARE(control<QLabel>(summary, QStringLiteral("lblIntervallo"))->text(), interval);
        QCOMPARE(control<QLabel>(summary, QStringLiteral("lblTotCosti"))->text(), QString::number(plates.size()));
        const QAbstractItemModel* lines = control<QListView>(summary, QStringLiteral("lstRecords"))->model();
        QCOMPARE(lines->rowCount(), plates.size());
        for (int row = 0; row < lines->rowCount(); ++row)
            QCOMPARE(lines->index(row, 0).data().toString().mid(37, 12).trimmed(), plates[row]);
    });

    QVERIFY2(shown, "no summary window opened");
    // An accepted request shows no message.
    QCOMPARE(m_seam->shown, QList<ScriptedSeam::Shown>());
    QCOMPARE(label("lblFile")->text(), archive);
    // "Dal   " is six characters long, so mid(6, 10) is the start date and right(10) is the end
    // date.
    QCOMPARE(label("lblDataInizio")->text(), interval.mid(6, 10));
    QCOMPARE(label("lblDataFine")->text(), interval.right(10));
    QVERIFY(!label("lblAttendere")->isVisible());
    QVERIFY(m_request->findChildren<TfrmRiepilogo*>().isEmpty());
    // The plate filter stays in its box after the summary closes.
    QCOMPARE(edit("txtTipologia")->text(), plate);
}

void TestMenuRiepilogo::closingReturnsToTheHub()
{
    // Esci hides the request and shows the hub again.
    QTest::mouseClick(button("btnEsci"), Qt::LeftButton);
    QVERIFY(m_hub->isVisible());
    QVERIFY(!m_request->isVisible());
    // After the chain moves from the hub back to the request place, closing the window directly
    // must also leave only the hub showing.
    m_chain->moveTo(m_hub.get(), Place::MenuRiepilogo);
    m_request->close();
    QVERIFY(m_hub->isVisible());
    QVERIFY(!m_request->isVisible());
}

QTEST_MAIN(TestMenuRiepilogo)
#include "tst_menuriepilogo.moc"
