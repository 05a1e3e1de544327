/*
 * Drives the register window through its list commands and checks what each modal list or search
 * window shows and hands back. Each test first writes the archive through RegisterFixture, then
 * clicks a command. inModalWindow reaches the dialog the click opens by polling for it inside the
 * dialog's own event loop, and runs a callback there. Shown lines are compared with RigaElenco of
 * the expected layout and card. A double-clicked line must load its card into the register at its
 * archive position, so that the next save writes over that same record.
 */
#include "tests/register/RegisterFixture.h"

#include "lists/RigaElenco.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using Shown = ScriptedSeam::Shown;

// Information message expected when a save appends a new card; in the exit test it follows the
// first save, which puts the card at position 3.
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
// Message expected when a save writes over the record the register is showing, as the second save
// of the exit test does.
const QString kOverwritten =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");

QListView* listOf(const QWidget* window)
{
    // Every list and search window in these tests is expected to hold a view named lstRecords; a
    // window without one makes this null.
    return window->findChild<QListView*>(QStringLiteral("lstRecords"));
}

QStringList shownLines(const QWidget* window)
{
    // Reads column 0 of every model row, top to bottom, which is the form the tests compare with
    // RigaElenco lines.
    const QAbstractItemModel* model = listOf(window)->model();
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row)
        lines.append(model->index(row, 0).data().toString());
    return lines;
}

// Selects a line with a click, then double-clicks it, as the operator does.
void doubleClickLine(const QWidget* window, int row)
{
    QListView* list = listOf(window);
    // The y is the centre of the row's visual rectangle and x = 40 lies inside the line, so both
    // clicks land on that row of the viewport.
    const QPoint inLine(40, list->visualRect(list->model()->index(row, 0)).center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, inLine);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, inLine);
}

void clickButton(const QWidget* window, const QString& name)
{
    QTest::mouseClick(window->findChild<QPushButton*>(name), Qt::LeftButton);
}

// A card of a vehicle that came in yesterday; with an exit date, one that has left.
TVisita visit(const QString& veicolo, const QString& targa, const QString& dataUsc)
{
    // Entry date and time and driver are fixed. The exit time is set only with an exit date, so a
    // card without one has both exit fields empty.
    return card({{Campo::DataEnt, QStringLiteral("04/03/2024")},
                 {Campo::OraEnt, QStringLiteral("09:10")},
                 {Campo::Veicolo, veicolo},
                 {Campo::Targa, targa},
                 {Campo::Conduttore, QStringLiteral("Anna Bianchi")},
                 {Campo::DataUsc, dataUsc},
                 {Campo::OraUsc, dataUsc.isEmpty() ? QString() : QStringLiteral("12:00")}});
}

TVisita stillInside()
{
    return visit(QStringLiteral("Fiat Panda"), QStringLiteral("AB123CD"), QString());
}

TVisita leftToday()
{
    return visit(QStringLiteral("Iveco Daily"), QStringLiteral("ZZ999ZZ"), QStringLiteral("05/03/2024"));
}

} // namespace

// The day lists and the search as the operator reaches them: from the register window's commands, over
// the register's archive, handing the chosen card back to the register, which saves it in place.
class TestElenchiRegistro : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A fresh fixture for each test function and each data row, so archive and register state
    // never carry over.
    void init() { m_f = std::make_unique<RegisterFixture>(); }
    void cleanup() { m_f.reset(); }

    void eachCommandOpensItsList_data();
    void eachCommandOpensItsList();
    void exitIsRecordedThroughTheNotYetExitedList();
    void searchCallsUpACard();

private:
    // Clicks a command of the register and, once the window it opens modally is up, hands that window to
    // act, which closes it. A window that act leaves open is closed, so the test cannot hang.
    void inModalWindow(const char* command, const std::function<void(QDialog*)>& act);
    std::unique_ptr<RegisterFixture> m_f;
};

void TestElenchiRegistro::inModalWindow(const char* command, const std::function<void(QDialog*)>& act)
{
    bool opened = false;
    // The timer is needed because clicking a command that opens a modal dialog does not return
    // until that dialog closes; the timeout runs inside the dialog's event loop.
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        // Until the dialog is up this is null, and the tick is skipped; the timer keeps firing
        // every 10 ms.
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!window)
            return;
        // Stopped before act runs, so events that act processes cannot enter this lambda again.
        poll.stop();
        opened = true;
        act(window);
        // Rejecting a dialog that act left open ends its event loop and lets the click return.
        if (window->isVisible())
            window->done(QDialog::Rejected);
    });
    poll.start(10);
    m_f->click(command);
    // Fails with the command's name when the click returned without any modal dialog having
    // appeared.
    QVERIFY2(opened, command);
    QVERIFY2(!QApplication::activeModalWidget(), "the window closed");
}

// Each row gives the command's object name, the dialog's expected title with its leading blank,
// and the expected lines. Both archive cards came in the day before, so the entered-today list is
// empty, while each of the other two lists one card.
void TestElenchiRegistro::eachCommandOpensItsList_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("not yet exited") << QStringLiteral("cmdNonUsciti") << QStringLiteral(" Veicoli non ancora usciti")
                                    << QStringList{RigaElenco(LineLayouts::nonUsciti(), stillInside())};
    QTest::newRow("exited today") << QStringLiteral("cmdUscitiOggi") << QStringLiteral(" Veicoli usciti oggi")
                                  << QStringList{RigaElenco(LineLayouts::uscitiOggi(), leftToday())};
    QTest::newRow("entered today: none, they came in yesterday")
        << QStringLiteral("cmdEntratiOggi") << QStringLiteral(" Veicoli entrati oggi") << QStringList{};
}

void TestElenchiRegistro::eachCommandOpensItsList()
{
    QFETCH(QString, command);
    QFETCH(QString, caption);
    QFETCH(QStringList, lines);
    // Both cards are written for every row, so each list must pick its own card out of the same
    // archive.
    m_f->writeArchive({stillInside(), leftToday()});

    QString shownCaption;
    QStringList shown;
    inModalWindow(qPrintable(command), [&](QDialog* list) {
        shownCaption = list->windowTitle();
        shown = shownLines(list);
        clickButton(list, QStringLiteral("btnChiudi"));
    });

    QCOMPARE(shownCaption, caption);
    QCOMPARE(shown, lines);
    // Closing a list without choosing a line leaves the register with no position, so no card was
    // loaded.
    QCOMPARE(m_f->position(), QString());
}

// The daily loop: a vehicle comes in and its card is saved; when it leaves, its line in the list of the
// vehicles not yet exited brings the card back, the exit is added and saved over the same record, and
// the vehicle is no longer listed.
void TestElenchiRegistro::exitIsRecordedThroughTheNotYetExitedList()
{
    // Both existing cards already have exits, so the not-yet-exited list can only show the card
    // saved below.
    const QList<TVisita> before{
        visit(QStringLiteral("Iveco Daily"), QStringLiteral("ZZ999ZZ"), QStringLiteral("04/03/2024")),
        visit(QStringLiteral("Fiat Panda"), QStringLiteral("CC333CC"), QStringLiteral("05/03/2024"))};
    m_f->writeArchive(before);
    // fillRequired plus a typed driver makes a card the register accepts; saving it appends it
    // after the two existing records.
    m_f->fillRequired();
    QTest::keyClicks(m_f->box(Campo::Conduttore), QStringLiteral("Mario Rossi"));
    m_f->click("cmdSalva");
    QCOMPARE(m_f->position(), QStringLiteral("3"));
    // value(2) is the third record, the one just appended, read back as stored so later
    // comparisons use its archived form.
    const TVisita entered = m_f->readArchive().value(2);
    // cmdNuovo clears the register, so a card seen afterwards can only have come from the list.
    m_f->click("cmdNuovo");

    QStringList listed;
    inModalWindow("cmdNonUsciti", [&](QDialog* list) {
        listed = shownLines(list);
        doubleClickLine(list, 0);
    });

    QCOMPARE(listed, QStringList{RigaElenco(LineLayouts::nonUsciti(), entered)});
    for (const Campo campo : allCampi())
        QCOMPARE(m_f->text(campo), entered.campo(campo));
    // Loaded from the list, the card brings back its archive position, 3.
    QCOMPARE(m_f->position(), QStringLiteral("3"));

    // impDataUsc is expected to fill the exit date with today's date, the one set on exited below;
    // time and exit operator are typed.
    m_f->click("impDataUsc");
    QTest::keyClicks(m_f->box(Campo::OraUsc), QStringLiteral("17:45"));
    QTest::keyClicks(m_f->box(Campo::OperatoreUsc), QStringLiteral("Guardia"));
    m_f->click("cmdSalva");

    // Two saves, two messages: one for the append, one for the overwrite, and nothing else was
    // shown.
    QCOMPARE(m_f->seam->shown, (QList<Shown>{{Shown::Information, kAppended}, {Shown::Information, kOverwritten}}));
    TVisita exited = entered;
    exited.setCampo(Campo::DataUsc, QStringLiteral("05/03/2024"));
    exited.setCampo(Campo::OraUsc, QStringLiteral("17:45"));
    exited.setCampo(Campo::OperatoreUsc, QStringLiteral("Guardia"));
    QList<TVisita> after = before;
    after.append(exited);
    const QList<TVisita> stored = m_f->readArchive();
    // Equal sizes mean the second save added no record. The byte comparison over kRecordSize shows
    // that the two earlier records are untouched and that record 3 now holds the exit.
    QCOMPARE(stored.size(), after.size());
    for (qsizetype i = 0; i < after.size(); ++i)
        QCOMPARE(QByteArray(stored[i].bytes(), kRecordSize), QByteArray(after[i].bytes(), kRecordSize));

    // Seeded with a sentinel, so an empty result shows that the list was really read.
    listed = QStringList{QStringLiteral("not filled")};
    inModalWindow("cmdNonUsciti", [&](QDialog* list) {
        listed = shownLines(list);
        clickButton(list, QStringLiteral("btnChiudi"));
    });
    // The vehicle has left and every other card has an exit, so the list is empty; closing it
    // keeps position 3.
    QCOMPARE(listed, QStringList{});
    QCOMPARE(m_f->position(), QStringLiteral("3"));
}

void TestElenchiRegistro::searchCallsUpACard()
{
    // Only the third card both matches the uppercase FIAT and has an exit in the searched month.
    // The first has no exit date and the second is not a Fiat, so the search must show one line.
    const QList<TVisita> cards{
        visit(QStringLiteral("Fiat Panda"), QStringLiteral("AB123CD"), QString()),
        visit(QStringLiteral("Iveco Daily"), QStringLiteral("ZZ999ZZ"), QStringLiteral("05/03/2024")),
        visit(QStringLiteral("Fiat Punto"), QStringLiteral("AB124CD"), QStringLiteral("05/03/2024"))};
    m_f->writeArchive(cards);

    QString memory;
    QStringList found;
    inModalWindow("cmdTrova", [&](QDialog* search) {
        // The label is read before searching; the test expects it to name the register archive.
        memory = search->findChild<QLabel*>(QStringLiteral("lblMemory"))->text();
        QTest::keyClicks(search->findChild<QLineEdit*>(QStringLiteral("txtVeicolo")), QStringLiteral("FIAT"));
        QTest::keyClicks(search->findChild<QLineEdit*>(QStringLiteral("txtDataUsc")), QStringLiteral("03/2024"));
        clickButton(search, QStringLiteral("btnCerca"));
        found = shownLines(search);
        doubleClickLine(search, 0);
    });

    QCOMPARE(memory, QStringLiteral("registro"));
    QCOMPARE(found, QStringList{RigaElenco(LineLayouts::trovaVisite(), cards[2])});
    for (const Campo campo : allCampi())
        QCOMPARE(m_f->text(campo), cards[2].campo(campo));
    // Position 3 is where the card lies in the archive, not its row in the search list, which is
    // 0.
    QCOMPARE(m_f->position(), QStringLiteral("3"));
    // Searching and choosing a line shows no message at all.
    QVERIFY(m_f->seam->shown.isEmpty());
}

QTEST_MAIN(TestElenchiRegistro)
#include "tst_elenchi_registro.moc"
