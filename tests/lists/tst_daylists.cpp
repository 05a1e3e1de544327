/*
 * Drives the three day lists through their dialogs over a fresh temporary program folder with a
 * scripted seam installed. Each test starts with six cards written to the 2024 archive and a
 * register window pointed at it, then opens a list with the register as its owner and works it by
 * mouse and keyboard. Checks compare the shown lines with RigaElenco built from the expected
 * cards, and look at the register's boxes and position label after a call-up, the archive's bytes
 * on disk, and the messages the seam has recorded.
 */
#include "tests/lists/ListFixture.h"
#include "tests/report/PdfPages.h"
#include "tests/support/ScriptedSeam.h"
#include "tests/support/WindowSystem.h"

#include "archive/YearArchive.h"
#include "lists/RigaElenco.h"
#include "lists/TfrmElencoGiorno.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>
#include <optional>
#include <sys/stat.h>

// The three day lists, driven through their windows over a small archive, with the clock at 05/03/2024
// and the register window as their owner.
class TestDayLists : public QObject {
    Q_OBJECT

public:
    // Carried as an int in the data-driven columns; open maps it to a dialog class and layoutOf
    // maps it to a line layout.
    enum Kind { EntratiOggi, UscitiOggi, NonUsciti };

private Q_SLOTS:
    void init();
    void cleanup();
    void eachListShowsItsCardsInOrder_data();
    void eachListShowsItsCardsInOrder();
    void trova_data();
    void trova();
    void enterMovesToTrovaAndEnterAgainFinds();
    void trovaOnAnEmptyListSaysSo();
    void callUpWritesTheCardAndTheExitIsSavedInPlace_data();
    void callUpWritesTheCardAndTheExitIsSavedInPlace();
    void enterTakesTheLineTheFocusIsOn();
    void longLinesAreShownWhole();
    void sharedLineCallsUpTheCardThatWasClicked();
    void exitSavedElsewhereAfterTheCallUpIsKept();
    void changedArchiveCallsUpNothing();
    void doubleClickWithoutSelectionWritesNothing();
    void unreadableArchiveIsReported_data();
    void unreadableArchiveIsReported();
    void yearWithoutFileIsCreatedEmpty();
    void damagedArchiveListsWhatCanBeRead();
    void printsTheListAsShown_data();
    void printsTheListAsShown();
    void closesOnlyFromItsButtons();

private:
    // The 2024 archive inside the seam's program folder; init writes the cards here and points the
    // register's label at it.
    QString path() const { return archivePath(seam().programFolder(), QStringLiteral("2024")); }
    std::unique_ptr<QDialog> open(Kind kind);
    // Replaces the whole archive with the cards in the given order, so card n sits at archive
    // position n.
    void writeCards(const QList<TVisita>& cards) { QVERIFY(writeFile(path(), bytesOf(cards))); }

    // Kept in optionals so that init can build them afresh for each test and cleanup can destroy
    // them in a set order.
    std::optional<QTemporaryDir> m_folder;
    std::optional<ScriptedSeam> m_seam;
    std::unique_ptr<TfrmRegistro> m_register;
    // The cards as init wrote them: archive position p holds m_cards[p - 1].
    QList<TVisita> m_cards;
};

namespace {

// Every field is filled. Foglio and Note are derived from the plate so that cards differ there
// too, and the exit operator is set only when an exit date is given.
TVisita visit(const QString& veicolo, const QString& targa, const QString& dataEnt, const QString& oraEnt,
              const QString& conduttore, const QString& dataUsc = QString(), const QString& oraUsc = QString())
{
    return card({{Campo::Veicolo, veicolo},
                 {Campo::Targa, targa},
                 {Campo::DataEnt, dataEnt},
                 {Campo::OraEnt, oraEnt},
                 {Campo::OperatoreEnt, QStringLiteral("Portineria")},
                 {Campo::Conduttore, conduttore},
                 {Campo::Persone, QStringLiteral("Nessuna")},
                 {Campo::Merce, QStringLiteral("Campioni")},
                 {Campo::Foglio, QStringLiteral("FM-") + targa},
                 {Campo::Tessere, QStringLiteral("12")},
                 {Campo::Luogo, QStringLiteral("Magazzino")},
                 {Campo::TelCel, QStringLiteral("333 1234567")},
                 {Campo::Note, QStringLiteral("Nota ") + targa},
                 {Campo::DataUsc, dataUsc},
                 {Campo::OraUsc, oraUsc},
                 {Campo::OperatoreUsc, dataUsc.isEmpty() ? QString() : QStringLiteral("Guardia")}});
}

// Reads each row's text from the view's model, not what is drawn, so it returns the whole line
// even where the row is scrolled or clipped.
QStringList shownLines(const QDialog* dialog)
{
    const QAbstractItemModel* model = control<QListView>(dialog, QStringLiteral("lstRecords"))->model();
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row)
        lines.append(model->index(row, 0).data().toString());
    return lines;
}

// -1 when nothing is selected, which is the state a freshly opened list must be in.
int selectedRow(const QDialog* dialog)
{
    const QModelIndexList selected =
        control<QListView>(dialog, QStringLiteral("lstRecords"))->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

// An x of 40 lands on the start of the line's text, and the y is the middle of that row's
// rectangle.
void doubleClickRow(const QDialog* dialog, int row)
{
    auto* list = control<QListView>(dialog, QStringLiteral("lstRecords"));
    const QRect area = list->visualRect(list->model()->index(row, 0));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(40, area.center().y()));
}

// Enter on a line reached with the keyboard: the focus lands on the first line, Down moves it.
void enterOnRow(const QDialog* dialog, int row)
{
    auto* list = control<QListView>(dialog, QStringLiteral("lstRecords"));
    list->setFocus();
    // No Down is pressed for row 0, so Enter acts on the line that has the focus even though none
    // is selected.
    for (int down = 0; down < row; ++down)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
}

void click(const QDialog* dialog, const QString& button)
{
    QTest::mouseClick(control<QPushButton>(dialog, button), Qt::LeftButton);
}

// NonUsciti breaks out to the final return, so every path of the switch returns a layout.
LineLayout layoutOf(TestDayLists::Kind kind)
{
    switch (kind) {
    case TestDayLists::EntratiOggi:
        return LineLayouts::entratiOggi();
    case TestDayLists::UscitiOggi:
        return LineLayouts::uscitiOggi();
    case TestDayLists::NonUsciti:
        break;
    }
    return LineLayouts::nonUsciti();
}

} // namespace

// path() reaches the program folder through seam(), so the seam is created and installed before
// the register is built on that path.
void TestDayLists::init()
{
    m_folder.emplace();
    m_seam.emplace(m_folder->path());
    installSeam(&*m_seam);
    m_register = registerOn(path());
    // Dates against the clock's 05/03/2024. Cards 1 and 3 entered today. Cards 2 and 3 exited
    // today. Cards 1, 4 and 5 have no exit. Card 6 entered and exited on 02/03 and so shows in
    // none of the lists.
    m_cards = {
        visit(QStringLiteral("Fiat Panda"), QStringLiteral("AB123CD"), QStringLiteral("05/03/2024"),
              QStringLiteral("08:30"), QStringLiteral("Mario Rossi")),
        visit(QStringLiteral("alfa Romeo Giulia"), QStringLiteral("CC333CC"), QStringLiteral("04/03/2024"),
              QStringLiteral("09:00"), QStringLiteral("Anna Bianchi"), QStringLiteral("05/03/2024"),
              QStringLiteral("10:15")),
        visit(QStringLiteral("BMW X1"), QStringLiteral("DD444DD"), QStringLiteral("05/03/2024"),
              QStringLiteral("07:45"), QStringLiteral("Luca Verdi"), QStringLiteral("05/03/2024"),
              QStringLiteral("11:00")),
        // Written without the leading zero: not today's text.
        visit(QStringLiteral("Audi A3"), QStringLiteral("EE555EE"), QStringLiteral("5/03/2024"),
              QStringLiteral("12:00"), QStringLiteral("Sara Neri")),
        visit(QStringLiteral("Iveco Daily 35C15 Furgone Lungo Tetto Alto"), QStringLiteral("FF666FF"),
              QStringLiteral("01/03/2024"), QStringLiteral("06:00"), QStringLiteral("Paolo Gialli")),
        visit(QStringLiteral("Fiat Panda"), QStringLiteral("GG777GG"), QStringLiteral("02/03/2024"),
              QStringLiteral("08:00"), QStringLiteral("Rita Blu"), QStringLiteral("02/03/2024"),
              QStringLiteral("09:00")),
    };
    writeCards(m_cards);
}

// Teardown runs in the reverse order of init: the register first, then the seam is uninstalled
// before it is destroyed, and the folder last.
void TestDayLists::cleanup()
{
    m_register.reset();
    installSeam(nullptr);
    m_seam.reset();
    m_folder.reset();
}

// listFor connects the list's cardChosen to the register's callUp. The dialog is shown and
// activated so that key clicks and focus checks reach it; a window that never becomes active only
// raises a warning.
std::unique_ptr<QDialog> TestDayLists::open(Kind kind)
{
    std::unique_ptr<QDialog> dialog;
    switch (kind) {
    case EntratiOggi:
        dialog = listFor<TfrmEntratiOggi>(*m_register);
        break;
    case UscitiOggi:
        dialog = listFor<TfrmUscitiOggi>(*m_register);
        break;
    case NonUsciti:
        dialog = listFor<TfrmNonUsciti>(*m_register);
        break;
    }
    dialog->show();
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog.get()))
        qWarning("the list window did not become active");
    return dialog;
}

// Positions are archive positions, listed in sorted order. Entered today gives BMW (3) before Fiat
// (1); card 4's "5/03/2024" is not the same text as today's date. Exited today gives alfa (2)
// before BMW (3), because the case is folded and a comes before b. Not exited gives Audi (4), Fiat
// (1), Iveco (5).
void TestDayLists::eachListShowsItsCardsInOrder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QList<int>>("positions");
    QTest::newRow("entered today: exact date text only")
        << int(EntratiOggi) << QStringLiteral(" Veicoli entrati oggi") << QList<int>{3, 1};
    QTest::newRow("exited today, whatever the entry")
        << int(UscitiOggi) << QStringLiteral(" Veicoli usciti oggi") << QList<int>{2, 3};
    QTest::newRow("not yet exited, whatever the date")
        << int(NonUsciti) << QStringLiteral(" Veicoli non ancora usciti") << QList<int>{4, 1, 5};
}

void TestDayLists::eachListShowsItsCardsInOrder()
{
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QList<int>, positions);
    const std::unique_ptr<QDialog> dialog = open(Kind(kind));

    QStringList expected;
    for (const int position : positions)
        expected.append(RigaElenco(layoutOf(Kind(kind)), m_cards[position - 1]));
    QCOMPARE(shownLines(dialog.get()), expected);
    QCOMPARE(dialog->windowTitle(), caption);
    // A freshly opened list has no selection, puts the focus in the search box and has shown no
    // message.
    QCOMPARE(selectedRow(dialog.get()), -1);
    QCOMPARE(QApplication::focusWidget(), control<QLineEdit>(dialog.get(), QStringLiteral("txtTrova")));
    QVERIFY(m_seam->shown.isEmpty());

    auto* list = control<QListView>(dialog.get(), QStringLiteral("lstRecords"));
    // A fixed-pitch font keeps the columns aligned. The line is at least 1600 pixels wide, so it
    // scrolls sideways, and the dialog cannot be resized.
    QCOMPARE(list->font().family(), QStringLiteral("Courier New"));
    QVERIFY(list->sizeHintForIndex(list->model()->index(0, 0)).width() >= 1600);
    QVERIFY2(list->horizontalScrollBar()->maximum() > 0, "the lines scroll sideways");
    QVERIFY(dialog->minimumSize() == dialog->maximumSize());
}

void TestDayLists::trova_data()
{
    QTest::addColumn<QStringList>("searches");
    QTest::addColumn<QList<int>>("selected"); // after each click on Trova

    // The list reads: 0 Audi A3, 1 Fiat Panda, 2 Iveco Daily 35C15 Furgone Lung(o Tetto Alto).
    QTest::newRow("a new search finds the first match from the top")
        << QStringList{QStringLiteral("fiat")} << QList<int>{1};
    // "targa" is found on all three lines, so four clicks select 0, 1 and 2, then wrap back to 0.
    QTest::newRow("the same search moves on, round the list")
        << QStringList(4, QStringLiteral("targa")) << QList<int>{0, 1, 2, 0};
    QTest::newRow("capitals find lower case") << QStringList{QStringLiteral("IVECO")} << QList<int>{2};
    QTest::newRow("the only match stays selected") << QStringList(2, QStringLiteral("panda")) << QList<int>{1, 1};
    QTest::newRow("no match: the first line is selected when none was")
        << QStringList{QStringLiteral("volvo")} << QList<int>{0};
    QTest::newRow("no match keeps the selection")
        << QStringList{QStringLiteral("iveco"), QStringLiteral("volvo")} << QList<int>{2, 2};
    QTest::newRow("empty text finds nothing") << QStringList{QStringLiteral("panda"), QString()} << QList<int>{1, 1};
    QTest::newRow("another text starts again from the top")
        << QStringList{QStringLiteral("targa"), QStringLiteral("targa"), QStringLiteral("a3")} << QList<int>{0, 1, 0};
    QTest::newRow("only the shown part of a long make and model")
        << QStringList{QStringLiteral("tetto")} << QList<int>{0};
    QTest::newRow("blanks are part of the text") << QStringList{QStringLiteral("a 3")} << QList<int>{0};
}

void TestDayLists::trova()
{
    QFETCH(QStringList, searches);
    QFETCH(QList<int>, selected);
    const std::unique_ptr<QDialog> dialog = open(NonUsciti);
    auto* txtTrova = control<QLineEdit>(dialog.get(), QStringLiteral("txtTrova"));
    for (qsizetype i = 0; i < searches.size(); ++i) {
        // The box is cleared before typing, so each search uses exactly that row's text.
        txtTrova->clear();
        QTest::keyClicks(txtTrova, searches[i]);
        click(dialog.get(), QStringLiteral("btnTrova"));
        QCOMPARE(selectedRow(dialog.get()), selected[i]);
    }
    QVERIFY(m_seam->shown.isEmpty());
}

void TestDayLists::enterMovesToTrovaAndEnterAgainFinds()
{
    const std::unique_ptr<QDialog> dialog = open(NonUsciti);
    auto* txtTrova = control<QLineEdit>(dialog.get(), QStringLiteral("txtTrova"));
    QTest::keyClicks(txtTrova, QStringLiteral("iveco"));
    // The first Enter only moves the focus to Trova and selects nothing, and the window stays
    // open; the second Enter presses Trova, which finds Iveco on row 2.
    QTest::keyClick(txtTrova, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>(dialog.get(), QStringLiteral("btnTrova")));
    QCOMPARE(selectedRow(dialog.get()), -1);
    QVERIFY(dialog->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(selectedRow(dialog.get()), 2);
}

void TestDayLists::trovaOnAnEmptyListSaysSo()
{
    // An empty archive leaves the list empty, so Trova shows a plain message instead of searching,
    // and the window stays open.
    writeCards({});
    const std::unique_ptr<QDialog> dialog = open(EntratiOggi);
    QTest::keyClicks(control<QLineEdit>(dialog.get(), QStringLiteral("txtTrova")), QStringLiteral("fiat"));
    click(dialog.get(), QStringLiteral("btnTrova"));
    QCOMPARE(m_seam->shown, (QList<ScriptedSeam::Shown>{
                                {ScriptedSeam::Shown::Plain,
                                 QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.")}}));
    QVERIFY(dialog->isVisible());
}

void TestDayLists::callUpWritesTheCardAndTheExitIsSavedInPlace_data()
{
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("double click") << false;
    QTest::newRow("Enter") << true;
}

// The daily loop: the vehicle leaves, its card comes up from the list, the exit is added and saved in
// place by the register, and the card leaves the list.
void TestDayLists::callUpWritesTheCardAndTheExitIsSavedInPlace()
{
    QFETCH(bool, byEnter);
    // A different Note is already on screen, so the call-up must overwrite every box rather than
    // fill only the empty ones.
    m_register->box(Campo::Note)->setText(QStringLiteral("the card on screen before"));
    std::unique_ptr<QDialog> dialog = open(NonUsciti);
    // A text that Trova would not find: Enter in the list calls the card up and runs no search.
    QTest::keyClicks(control<QLineEdit>(dialog.get(), QStringLiteral("txtTrova")), QStringLiteral("nessuno"));
    // Row 1 is the Fiat Panda, the card at position 1, because Audi sorts first.
    if (byEnter)
        enterOnRow(dialog.get(), 1); // Fiat Panda AB123CD
    else
        doubleClickRow(dialog.get(), 1);

    // The call-up closes the list without any message, copies card 1 into every box and sets the
    // position label to 1.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_seam->shown, QList<ScriptedSeam::Shown>{});
    QStringList expected;
    for (const Campo campo : allCampi())
        expected.append(m_cards[0].campo(campo));
    QCOMPARE(boxTexts(*m_register), expected);
    QCOMPARE(m_register->lblPosizione()->text(), QStringLiteral("1"));

    // What the register's save does with a card that has a position.
    m_register->box(Campo::DataUsc)->setText(QStringLiteral("05/03/2024"));
    m_register->box(Campo::OraUsc)->setText(QStringLiteral("18:00"));
    m_register->box(Campo::OperatoreUsc)->setText(QStringLiteral("Guardia"));
    // Writes the card on screen back over the position in the label, as the register's save does.
    YearArchive archive(path());
    archive.overwrite(m_register->lblPosizione()->text().toLongLong(), cardOnScreen(*m_register));
    archive.close();

    // Only the first record's bytes may change; every other record must still be as init wrote it.
    QByteArray expectedBytes = bytesOf(m_cards);
    expectedBytes.replace(0, kRecordSize, bytesOf({cardOnScreen(*m_register)}));
    QCOMPARE(readFile(path()), expectedBytes);
    // Reopened, the list no longer shows the Fiat now that it has an exit: only Audi and Iveco
    // remain.
    dialog = open(NonUsciti);
    QCOMPARE(shownLines(dialog.get()), (QStringList{RigaElenco(LineLayouts::nonUsciti(), m_cards[3]),
                                                    RigaElenco(LineLayouts::nonUsciti(), m_cards[4])}));
}

// The list's line holds no exit: the exit another workstation saves after the call-up must survive the
// save of this one, which is refused.
void TestDayLists::exitSavedElsewhereAfterTheCallUpIsKept()
{
    const std::unique_ptr<QDialog> dialog = open(NonUsciti);
    doubleClickRow(dialog.get(), 1); // Fiat Panda AB123CD
    QCOMPARE(m_register->lblPosizione()->text(), QStringLiteral("1"));
    TVisita exited = m_cards[0];
    exited.setCampo(Campo::DataUsc, QStringLiteral("05/03/2024"));
    exited.setCampo(Campo::OraUsc, QStringLiteral("18:00"));
    YearArchive otherWorkstation(path());
    // The other workstation writes the exit over position 1 after the call-up, while the register
    // still holds the card without an exit.
    otherWorkstation.overwrite(1, exited);
    otherWorkstation.close();

    m_register->box(Campo::Note)->setText(QStringLiteral("DDT 45"));
    // The save finds the archived card changed, shows one plain warning and writes nothing, so
    // "DDT 45" never reaches the file.
    QTest::mouseClick(m_register->findChild<QWidget*>(QStringLiteral("cmdSalva")), Qt::LeftButton);
    QCOMPARE(m_seam->shown.size(), 1);
    QCOMPARE(m_seam->shown[0].kind, ScriptedSeam::Shown::Plain);
    QVERIFY(m_seam->shown[0].text.startsWith(
        QStringLiteral("Attenzione: la scheda corrente è stata modificata da un'altra postazione")));
    QByteArray expectedBytes = bytesOf(m_cards);
    expectedBytes.replace(0, kRecordSize, bytesOf({exited}));
    QCOMPARE(readFile(path()), expectedBytes);
}

// An open card and a later, exited card of the same vehicle give the same line in this list: the one
// clicked, the open one, is the one that comes up, and saving the exit leaves the other untouched.
void TestDayLists::sharedLineCallsUpTheCardThatWasClicked()
{
    TVisita inside = visit(QStringLiteral("Fiat Punto"), QStringLiteral("ZZ000ZZ"), QStringLiteral("05/03/2024"),
                           QStringLiteral("08:00"), QStringLiteral("Ugo Neri"));
    inside.setCampo(Campo::Note, QStringLiteral("ancora dentro"));
    TVisita exited = inside;
    exited.setCampo(Campo::DataUsc, QStringLiteral("05/03/2024"));
    exited.setCampo(Campo::OraUsc, QStringLiteral("09:00"));
    exited.setCampo(Campo::Note, QStringLiteral("già uscito"));
    // The two cards differ only in fields this layout leaves out, and only the open card, at
    // position 1, is listed.
    QCOMPARE(RigaElenco(LineLayouts::nonUsciti(), inside), RigaElenco(LineLayouts::nonUsciti(), exited));
    writeCards({inside, exited});

    const std::unique_ptr<QDialog> dialog = open(NonUsciti);
    QCOMPARE(shownLines(dialog.get()).size(), 1);
    doubleClickRow(dialog.get(), 0);

    // What comes up is the card at position 1, with its own Note and no exit, even though its line
    // text also matches card 2.
    QCOMPARE(m_register->box(Campo::Note)->text(), QStringLiteral("ancora dentro"));
    QCOMPARE(m_register->box(Campo::DataUsc)->text(), QString());
    QCOMPARE(m_register->lblPosizione()->text(), QStringLiteral("1"));
}

// Tab into the list puts the focus on its first line without selecting it: Enter takes that line.
void TestDayLists::enterTakesTheLineTheFocusIsOn()
{
    const std::unique_ptr<QDialog> dialog = open(NonUsciti);
    const QString first = shownLines(dialog.get()).first();
    // Enter with the focus on row 0 and no selection must call up the card whose line is that
    // first line.
    enterOnRow(dialog.get(), 0);

    QVERIFY(!dialog->isVisible());
    QCOMPARE(RigaElenco(LineLayouts::nonUsciti(), cardOnScreen(*m_register)), first);
    QVERIFY(!m_register->lblPosizione()->text().isEmpty());
}

// A driver's name as long as its field: the line is drawn whole, the list scrolling sideways to its end.
void TestDayLists::longLinesAreShownWhole()
{
    // 10 letters plus capacity - 11 x's plus "Z" fill the field exactly; with a capacity of 50
    // that is 10 + 39 + 1 = 50, and the Z marks the end.
    const QString driver = QStringLiteral("Conducente") +
                           QString(fieldLayout(Campo::Conduttore).capacity - 11, QLatin1Char('x')) +
                           QStringLiteral("Z");
    writeCards({visit(QStringLiteral("Fiat Panda"), QStringLiteral("AB123CD"), QStringLiteral("05/03/2024"),
                      QStringLiteral("08:00"), driver)});
    // The card entered today and has no exit, so it appears in both of these lists.
    for (Kind kind : {EntratiOggi, NonUsciti}) {
        const std::unique_ptr<QDialog> dialog = open(kind);
        auto* list = control<QListView>(dialog.get(), QStringLiteral("lstRecords"));
        // Nothing is elided: the row is as wide as its own text, at least 1600 pixels, and at
        // least as wide as the longest line the layout can produce, measured in M's.
        QCOMPARE(list->textElideMode(), Qt::ElideNone);
        const QModelIndex line = list->model()->index(0, 0);
        const int lineWidth = list->fontMetrics().horizontalAdvance(line.data().toString());
        QVERIFY2(list->visualRect(line).width() >= std::max(1600, lineWidth), qPrintable(line.data().toString()));
        const int longest =
            list->fontMetrics().horizontalAdvance(QString(longestLineLength(layoutOf(kind)), QLatin1Char('M')));
        QVERIFY(list->visualRect(line).width() >= longest);
    }
}

void TestDayLists::changedArchiveCallsUpNothing()
{
    // Screen state before the list opens: a plate and the position 6, which a refused call-up must
    // leave in place.
    m_register->box(Campo::Targa)->setText(QStringLiteral("XX000XX"));
    m_register->lblPosizione()->setText(QStringLiteral("6"));
    const std::unique_ptr<QDialog> dialog = open(NonUsciti);
    // Another workstation corrects the plate of the Fiat Panda meanwhile.
    TVisita corrected = m_cards[0];
    corrected.setCampo(Campo::Targa, QStringLiteral("AB123CE"));
    // The plate changes after the list has read the archive, so the clicked line no longer matches
    // the record at its position.
    YearArchive archive(path());
    archive.overwrite(1, corrected);
    archive.close();

    doubleClickRow(dialog.get(), 1);

    // The list closes, but the boxes and the position label are exactly as they were before it
    // opened.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(m_register->box(Campo::Targa)->text(), QStringLiteral("XX000XX"));
    QCOMPARE(m_register->box(Campo::Veicolo)->text(), QString());
    QCOMPARE(m_register->lblPosizione()->text(), QStringLiteral("6"));
}

void TestDayLists::doubleClickWithoutSelectionWritesNothing()
{
    const std::unique_ptr<QDialog> dialog = open(NonUsciti);
    auto* list = control<QListView>(dialog.get(), QStringLiteral("lstRecords"));
    // 5 pixels above the viewport's bottom lies below the three lines, so the double click hits no
    // row.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, QPoint(40, list->viewport()->height() - 5));

    // The list closes all the same, fills no box, sets no position and leaves the file untouched.
    QVERIFY(!dialog->isVisible());
    QCOMPARE(boxTexts(*m_register), QStringList(kCampiCount, QString()));
    QCOMPARE(m_register->lblPosizione()->text(), QString());
    QCOMPARE(readFile(path()), bytesOf(m_cards));
}

void TestDayLists::unreadableArchiveIsReported_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("cannot be opened: a folder") << QStringLiteral("folder");
    QTest::newRow("cannot be read: a pipe") << QStringLiteral("pipe");
}

// The operator must not take an empty or partial list of the vehicles still inside for the truth.
void TestDayLists::unreadableArchiveIsReported()
{
    QFETCH(QString, situation);
    // The 2023 archive's path is taken by something that is not a readable file: a folder, or a
    // FIFO made with mkfifo.
    const QString broken = archivePath(seam().programFolder(), QStringLiteral("2023"));
    if (situation == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(broken));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(broken).constData(), 0600), 0);
    m_register->lblFile()->setText(broken);

    const std::unique_ptr<QDialog> dialog = open(NonUsciti);

    QCOMPARE(m_seam->shown, (QList<ScriptedSeam::Shown>{
                                {ScriptedSeam::Shown::Error,
                                 QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                                "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                                "installazione del programma.")}}));
    // One error message is shown, the list stays empty, and the window stays open.
    QVERIFY(shownLines(dialog.get()).isEmpty());
    QVERIFY(dialog->isVisible());
}

void TestDayLists::yearWithoutFileIsCreatedEmpty()
{
    const QString missing = archivePath(seam().programFolder(), QStringLiteral("2023"));
    // The label has blanks around the path; listFor trims them, so the missing file is looked for,
    // and created with size 0, at the exact path.
    m_register->lblFile()->setText(QStringLiteral("  ") + missing + QStringLiteral(" "));
    const std::unique_ptr<QDialog> dialog = open(UscitiOggi);
    QVERIFY(shownLines(dialog.get()).isEmpty());
    QVERIFY(m_seam->shown.isEmpty());
    QVERIFY(QFileInfo::exists(missing));
    QCOMPARE(QFileInfo(missing).size(), 0);
}

void TestDayLists::damagedArchiveListsWhatCanBeRead()
{
    TVisita damaged = m_cards[0];
    // The driver holds at most 50 characters: a length byte of 255 reads as 50, remains included, and
    // the next field does not spill into it.
    const FieldLayout driver = fieldLayout(Campo::Conduttore);
    const int used = damaged.campo(Campo::Conduttore).size();
    std::memset(damaged.bytes() + driver.offset + 1 + used, 'Q', driver.capacity - used);
    damaged.bytes()[driver.offset] = char(255);
    // After the damaged Fiat and the whole Iveco comes Audi's record, one byte short of a full
    // record.
    QByteArray bytes = bytesOf({damaged, m_cards[4]});
    bytes.append(bytesOf({m_cards[3]}).left(kRecordSize - 1));
    QVERIFY(writeFile(path(), bytes));

    const std::unique_ptr<QDialog> dialog = open(NonUsciti);

    const QStringList lines = shownLines(dialog.get());
    // Only the two whole records are listed; the short tail is left out, with no message shown.
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].startsWith(QStringLiteral("Fiat Panda ")));
    // The line ends with the driver at its full 50 characters, after the 98 characters that come
    // before it.
    QCOMPARE(lines[0].size(), 98 + 50);
    QVERIFY(lines[0].endsWith(QStringLiteral("Mario Rossi") + QString(50 - 11, QLatin1Char('Q'))));
    QVERIFY(m_seam->shown.isEmpty());
    // The archive is only read: its bytes are not repaired or truncated.
    QCOMPARE(readFile(path()), bytes);
}

void TestDayLists::printsTheListAsShown_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QDate>("printedOn");
    QTest::addColumn<QString>("title");
    QTest::newRow("entered today") << int(EntratiOggi) << QDate(2024, 3, 5)
                                   << QStringLiteral("Veicoli entrati in data 05/03/2024");
    // The clock is moved past midnight after the list has been opened, so the printed date follows
    // the time of printing.
    QTest::newRow("exited today, printed after midnight: the new date")
        << int(UscitiOggi) << QDate(2024, 3, 6) << QStringLiteral("Veicoli usciti in data 06/03/2024");
    QTest::newRow("not yet exited") << int(NonUsciti) << QDate(2024, 3, 5)
                                    << QStringLiteral("Veicoli non ancora usciti");
}

void TestDayLists::printsTheListAsShown()
{
    QFETCH(int, kind);
    QFETCH(QDate, printedOn);
    QFETCH(QString, title);
    const std::unique_ptr<QDialog> dialog = open(Kind(kind));
    m_seam->setNow(QDateTime(printedOn, QTime(0, 5)));
    const QString pdf = m_folder->filePath(QStringLiteral("elenco.pdf"));
    // The seam directs the print to a PDF file in the test folder.
    m_seam->printToPdf(pdf);

    click(dialog.get(), QStringLiteral("btnStampa"));

    // One print dialog, no message, the window still open, and a single page.
    QCOMPARE(m_seam->printDialogs, 1);
    QVERIFY(m_seam->shown.isEmpty());
    QVERIFY(dialog->isVisible());
    QCOMPARE(pdfPageCount(pdf), 1);
    const QString text = pdfText(pdf);
    // Each shown line is compared with its spacing collapsed, since -layout may space the columns
    // differently.
    if (text.isEmpty())
        QSKIP("pdftotext is not installed: the printed text cannot be read");
    QVERIFY2(text.contains(title), qPrintable(text));
    for (const QString& line : shownLines(dialog.get()))
        QVERIFY2(text.simplified().contains(line.simplified()), qPrintable(line));
}

void TestDayLists::closesOnlyFromItsButtons()
{
    const std::unique_ptr<QDialog> dialog = open(NonUsciti);
    // Neither Escape nor a close request from the window system closes the list, and it keeps its
    // three lines.
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QVERIFY(!windowSystemCloses(dialog.get()));
    QVERIFY(dialog->isVisible());
    QCOMPARE(shownLines(dialog.get()).size(), 3);

    click(dialog.get(), QStringLiteral("btnChiudi"));

    // Chiudi closes the window and empties its list, and the register's boxes stay empty because
    // nothing was called up.
    QVERIFY(!dialog->isVisible());
    QVERIFY(shownLines(dialog.get()).isEmpty());
    QCOMPARE(boxTexts(*m_register), QStringList(kCampiCount, QString()));
}

QTEST_MAIN(TestDayLists)
#include "tst_daylists.moc"
