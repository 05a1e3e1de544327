/*
 * Drives the register window through RegisterFixture to check the plate offer. Before each test,
 * an archive of four cards is written and the window is reopened. Keys and clicks then go to the
 * plate box, and the tests read the offered rows, the card's boxes, the hint label and the
 * messages the fixture's seam recorded. The helpers find the rows list and the hint label by
 * object name, so renaming those widgets breaks every test. reopen must finish before any typing,
 * since the offer is built from the plates that PlateIndexLoader gathers.
 */
#include "RegisterFixture.h"

#include "register/PlateIndexLoader.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QShortcut>
#include <QTest>
#include <QTreeWidget>

namespace {

using Shown = ScriptedSeam::Shown;

// A van that keeps coming back (cards 1 and 3) and two other vehicles.
const QList<TVisita> kFleet = {
    card({{Campo::DataEnt, QStringLiteral("01/03/2024")},
          {Campo::OraEnt, QStringLiteral("07:55")},
          {Campo::OperatoreEnt, QStringLiteral("Bianchi L.")},
          {Campo::Veicolo, QStringLiteral("Fiat Ducato")},
          {Campo::Targa, QStringLiteral("AB123CD")},
          {Campo::Conduttore, QStringLiteral("Mario Rossi")},
          {Campo::Persone, QStringLiteral("Luigi Verdi")},
          {Campo::Merce, QStringLiteral("Bancali di carta")},
          {Campo::Luogo, QStringLiteral("Magazzino")},
          {Campo::DataUsc, QStringLiteral("01/03/2024")},
          {Campo::OraUsc, QStringLiteral("09:00")},
          {Campo::OperatoreUsc, QStringLiteral("Gallo D.")}}),
    card({{Campo::DataEnt, QStringLiteral("02/03/2024")},
          {Campo::OraEnt, QStringLiteral("10:10")},
          {Campo::Veicolo, QStringLiteral("Iveco Daily")},
          {Campo::Targa, QStringLiteral("AB456EF")},
          {Campo::Conduttore, QStringLiteral("Luca Bianchi")}}),
    card({{Campo::DataEnt, QStringLiteral("04/03/2024")},
          {Campo::OraEnt, QStringLiteral("15:20")},
          {Campo::OperatoreEnt, QStringLiteral("Bianchi L.")},
          {Campo::Veicolo, QStringLiteral("Fiat Ducato Maxi")},
          {Campo::Targa, QStringLiteral("AB123CD")},
          {Campo::Conduttore, QStringLiteral("Paolo Neri")},
          {Campo::Merce, QStringLiteral("Toner e cancelleria")},
          {Campo::Foglio, QStringLiteral("FM-2024/00077")},
          {Campo::Tessere, QStringLiteral("14, 15")},
          {Campo::Luogo, QStringLiteral("Officina")},
          {Campo::TelCel, QStringLiteral("347 7654321")},
          {Campo::Note, QStringLiteral("Documento consegnato")},
          {Campo::DataUsc, QStringLiteral("04/03/2024")},
          {Campo::OraUsc, QStringLiteral("16:00")},
          {Campo::OperatoreUsc, QStringLiteral("Gallo D.")}}),
    card({{Campo::DataEnt, QStringLiteral("04/03/2024")},
          {Campo::OraEnt, QStringLiteral("16:30")},
          {Campo::Veicolo, QStringLiteral("Volvo FH16")},
          {Campo::Targa, QStringLiteral("ZZ999ZZ")},
          {Campo::Conduttore, QStringLiteral("Anna Galli")}}),
};

// Hint expected after a fill-in from card 3, the latest card of AB123CD; the date is that card's
// DataEnt, 04/03/2024.
const QString kFromCard3 = QStringLiteral("Dati ripresi dalla scheda del 04/03/2024");

} // namespace

// Returning vehicles in the register: the plates of the archive offered while a plate is typed into a new
// card, and the fill-in of a picked plate's latest card.
class TestRegistroTarghe : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_f.reset(); }

    void typingOffersThePlates();
    void arrowsAndEnterFillTheCard();
    void filledCardSavesAsTyped();
    void clickPicksARow();
    void typedTextIsNeverOverwritten();
    void calledUpCardGetsNoOffer();
    void escClosesTheRows();
    void typingOnChangesNothing();
    void clickElsewhereClosesTheRows();
    void cardSavedMeanwhileIsOffered();
    void archiveWrittenElsewhereCountsOnReopening();
    void rowsHaveAnAccessibleName();

private:
    // The object name lstTarghe is the only link to the offer list; a null result here crashes
    // every test that reads the rows.
    QTreeWidget* rows() const { return m_f->registro->findChild<QTreeWidget*>(QStringLiteral("lstTarghe")); }
    // Each row as its three columns joined by " | ": plate, vehicle, driver, e.g. "AB456EF | Iveco
    // Daily | Luca Bianchi".
    QStringList rowTexts() const;
    QLineEdit* targa() const { return m_f->box(Campo::Targa); }
    // Opens the register again on its archive and waits for the plates to be gathered.
    void reopen();
    void typePlate(const QString& text);
    QString hint() const { return m_f->registro->findChild<QLabel*>(QStringLiteral("panInfo"))->text(); }

    // Created in init and destroyed in cleanup, so each test starts from a new window and a
    // freshly written archive.
    std::unique_ptr<RegisterFixture> m_f;
};

void TestRegistroTarghe::init()
{
    m_f = std::make_unique<RegisterFixture>();
    // The archive is written before reopen so the gathered plates include all four cards; a later
    // write would only be seen after another reopen.
    m_f->writeArchive(kFleet);
    reopen();
}

void TestRegistroTarghe::reopen()
{
    // Hiding and showing again makes the window read its archive anew; the window must then be
    // active so the simulated keys reach the plate box.
    m_f->registro->hide();
    m_f->registro->show();
    m_f->registro->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_f->registro.get()));
    // Blocks until the loader has gathered the plates, so typing never runs against an empty
    // offer.
    m_f->registro->findChild<PlateIndexLoader*>()->waitUntilReady();
}

QStringList TestRegistroTarghe::rowTexts() const
{
    QStringList texts;
    for (int row = 0; row < rows()->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = rows()->topLevelItem(row);
        texts.append(item->text(0) + QLatin1String(" | ") + item->text(1) + QLatin1String(" | ") + item->text(2));
    }
    return texts;
}

void TestRegistroTarghe::typePlate(const QString& text)
{
    // Focus first, so the box and the offer react as they do for a user typing into it.
    targa()->setFocus();
    QTest::keyClicks(targa(), text);
}

void TestRegistroTarghe::typingOffersThePlates()
{
    // One small letter already opens the offer: both AB plates match and ZZ999ZZ does not. AB123CD
    // shows once, with vehicle and driver from its latest card 3, not from card 1.
    typePlate(QStringLiteral("a"));
    QVERIFY(rows()->isVisible());
    QCOMPARE(rowTexts(), (QStringList{QStringLiteral("AB123CD | Fiat Ducato Maxi | Paolo Neri"),
                                      QStringLiteral("AB456EF | Iveco Daily | Luca Bianchi")}));
    // No row is chosen until an arrow key picks one, so Enter at this point would fill nothing.
    QCOMPARE(rows()->currentItem(), nullptr);
    // The box keeps the focus and its own rule: capitals.
    QCOMPARE(QApplication::focusWidget(), targa());
    QCOMPARE(targa()->text(), QStringLiteral("A"));
    // The list sits below the plate box: its top is not above the box's bottom edge mapped into
    // the window.
    QVERIFY(rows()->geometry().top() >= targa()->mapTo(m_f->registro.get(), QPoint(0, targa()->height())).y());

    // The box now holds AB4, which only AB456EF starts with; adding x leaves no matching plate, so
    // the list hides.
    QTest::keyClicks(targa(), QStringLiteral("b4"));
    QCOMPARE(rowTexts(), QStringList{QStringLiteral("AB456EF | Iveco Daily | Luca Bianchi")});
    QTest::keyClicks(targa(), QStringLiteral("x"));
    QVERIFY(!rows()->isVisible());
}

void TestRegistroTarghe::arrowsAndEnterFillTheCard()
{
    // An entry operator typed beforehand must survive the fill-in, although card 3 has Bianchi L.
    // there.
    m_f->box(Campo::OperatoreEnt)->setText(QStringLiteral("Rossi M."));
    typePlate(QStringLiteral("AB"));
    // Down from no choice picks row 0, the second Down row 1, and Up goes back to row 0, so Enter
    // fills from AB123CD.
    QTest::keyClick(targa(), Qt::Key_Down);
    QTest::keyClick(targa(), Qt::Key_Down);
    QTest::keyClick(targa(), Qt::Key_Up);
    QCOMPARE(rows()->currentItem(), rows()->topLevelItem(0));
    QTest::keyClick(targa(), Qt::Key_Return);

    QVERIFY(!rows()->isVisible());
    // DataEnt, OraEnt and OperatoreEnt keep the new card's values; Note and the three exit boxes
    // stay empty although card 3 has them.
    const QList<std::pair<Campo, QString>> expected = {
        {Campo::DataEnt, QStringLiteral("05/03/2024")},
        {Campo::OraEnt, QStringLiteral("08:30")},
        {Campo::OperatoreEnt, QStringLiteral("Rossi M.")},
        {Campo::Veicolo, QStringLiteral("Fiat Ducato Maxi")},
        {Campo::Targa, QStringLiteral("AB123CD")},
        {Campo::Conduttore, QStringLiteral("Paolo Neri")},
        {Campo::Persone, QString()}, // the latest card had none; older cards do not count
        {Campo::Merce, QStringLiteral("Toner e cancelleria")},
        {Campo::Foglio, QStringLiteral("FM-2024/00077")},
        {Campo::Tessere, QStringLiteral("14, 15")},
        {Campo::Luogo, QStringLiteral("Officina")},
        {Campo::TelCel, QStringLiteral("347 7654321")},
        {Campo::Note, QString()},
        {Campo::DataUsc, QString()},
        {Campo::OraUsc, QString()},
        {Campo::OperatoreUsc, QString()},
    };
    for (const auto& [campo, text] : expected)
        QCOMPARE(m_f->text(campo), text);
    // Empty position: the filled card is still a new one, not the stored card 3.
    QCOMPARE(m_f->position(), QString());
    QCOMPARE(hint(), kFromCard3);
    // Picking a row shows no message box.
    QVERIFY(m_f->seam->shown.isEmpty());

    // The Enter chain goes on from the plate box.
    QCOMPARE(QApplication::focusWidget(), targa());
    // A second Enter, with the list closed, follows the chain from the plate box to Conduttore.
    QTest::keyClick(targa(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), m_f->box(Campo::Conduttore));
}

void TestRegistroTarghe::filledCardSavesAsTyped()
{
    // ab1 leaves only AB123CD; the keypad's Enter picks it just as Return does.
    typePlate(QStringLiteral("ab1"));
    QTest::keyClick(targa(), Qt::Key_Down);
    QTest::keyClick(targa(), Qt::Key_Enter);
    m_f->click("cmdSalva");

    QCOMPARE(m_f->seam->shown,
             (QList<Shown>{{Shown::Information, QStringLiteral("La scheda corrente è stata inserita in archivio.")}}));
    // Saved as the fifth record, after the four archive cards.
    QCOMPARE(m_f->position(), QStringLiteral("5"));
    const QList<TVisita> stored = m_f->readArchive();
    QCOMPARE(stored.size(), 5);
    // The stored record must equal card 3 except where the fill-in leaves boxes alone: new entry
    // date and time, no entry operator since none was typed, and no note or exit data.
    TVisita expected = kFleet[2];
    expected.setCampo(Campo::DataEnt, QStringLiteral("05/03/2024"));
    expected.setCampo(Campo::OraEnt, QStringLiteral("08:30"));
    expected.setCampo(Campo::OperatoreEnt, QString());
    for (Campo campo : {Campo::Note, Campo::DataUsc, Campo::OraUsc, Campo::OperatoreUsc})
        expected.setCampo(campo, QString());
    // Comparing the raw kRecordSize bytes checks the record as stored, rather than the texts read
    // back from it.
    QCOMPARE(QByteArray(stored[4].bytes(), kRecordSize), QByteArray(expected.bytes(), kRecordSize));
}

void TestRegistroTarghe::clickPicksARow()
{
    typePlate(QStringLiteral("AB"));
    // A click in the middle of the second row, inside the viewport, picks AB456EF, whose only card
    // is card 2.
    const QTreeWidgetItem* second = rows()->topLevelItem(1);
    QTest::mouseClick(rows()->viewport(), Qt::LeftButton, {}, rows()->visualItemRect(second).center());
    QVERIFY(!rows()->isVisible());
    QCOMPARE(m_f->text(Campo::Targa), QStringLiteral("AB456EF"));
    QCOMPARE(m_f->text(Campo::Veicolo), QStringLiteral("Iveco Daily"));
    QCOMPARE(m_f->text(Campo::Conduttore), QStringLiteral("Luca Bianchi"));
    // Card 2 had no Merce, so that box stays empty, and the hint names card 2's date.
    QCOMPARE(m_f->text(Campo::Merce), QString());
    QCOMPARE(hint(), QStringLiteral("Dati ripresi dalla scheda del 02/03/2024"));
    QCOMPARE(QApplication::focusWidget(), targa());
}

void TestRegistroTarghe::typedTextIsNeverOverwritten()
{
    // Boxes holding text keep it; a box holding only blanks counts as empty and gets filled.
    m_f->box(Campo::Veicolo)->setText(QStringLiteral("Fiat Panda"));
    m_f->box(Campo::TelCel)->setText(QStringLiteral("333 0000000"));
    m_f->box(Campo::Luogo)->setText(QStringLiteral("  ")); // blanks only: nothing typed
    typePlate(QStringLiteral("AB1"));
    QTest::keyClick(targa(), Qt::Key_Down);
    QTest::keyClick(targa(), Qt::Key_Return);
    QCOMPARE(m_f->text(Campo::Veicolo), QStringLiteral("Fiat Panda"));
    QCOMPARE(m_f->text(Campo::TelCel), QStringLiteral("333 0000000"));
    QCOMPARE(m_f->text(Campo::Luogo), QStringLiteral("Officina"));
    QCOMPARE(m_f->text(Campo::Conduttore), QStringLiteral("Paolo Neri"));
}

void TestRegistroTarghe::calledUpCardGetsNoOffer()
{
    // cmdUltimo calls up stored card 4 (ZZ999ZZ). The offer is only for new cards, so neither
    // typing nor Down opens it, and Veicolo keeps Volvo FH16.
    m_f->click("cmdUltimo");
    QCOMPARE(m_f->position(), QStringLiteral("4"));
    targa()->setFocus();
    targa()->clear();
    QTest::keyClicks(targa(), QStringLiteral("AB"));
    QVERIFY(!rows()->isVisible());
    QTest::keyClick(targa(), Qt::Key_Down);
    QVERIFY(!rows()->isVisible());
    QCOMPARE(m_f->text(Campo::Veicolo), QStringLiteral("Volvo FH16"));
    QCOMPARE(targa()->text(), QStringLiteral("AB"));
}

void TestRegistroTarghe::escClosesTheRows()
{
    // Whatever the window itself does on Esc waits until the rows are closed.
    int windowEsc = 0;
    // A window-wide Esc shortcut counts how many Esc presses get past the rows.
    QShortcut shortcut(Qt::Key_Escape, m_f->registro.get());
    connect(&shortcut, &QShortcut::activated, this, [&windowEsc] { ++windowEsc; });

    typePlate(QStringLiteral("AB"));
    QTest::keyClick(targa(), Qt::Key_Down);
    // The first Esc closes the list and is consumed: the count stays 0, the typed AB stays and
    // nothing is filled.
    QTest::keyClick(targa(), Qt::Key_Escape);
    QVERIFY(!rows()->isVisible());
    QCOMPARE(windowEsc, 0);
    QCOMPARE(targa()->text(), QStringLiteral("AB"));
    QCOMPARE(m_f->text(Campo::Veicolo), QString());
    // Down brings them back, with no row chosen.
    QTest::keyClick(targa(), Qt::Key_Down);
    QVERIFY(rows()->isVisible());
    QCOMPARE(rows()->currentItem(), nullptr);
    // One Esc closes the reopened list; only the second reaches the window shortcut, so the count
    // becomes 1.
    QTest::keyClick(targa(), Qt::Key_Escape);
    QTest::keyClick(targa(), Qt::Key_Escape);
    QCOMPARE(windowEsc, 1);
    QCOMPARE(QApplication::focusWidget(), targa());
}

void TestRegistroTarghe::typingOnChangesNothing()
{
    // A complete plate that matches an archive plate still shows its row, but typing alone fills
    // nothing.
    typePlate(QStringLiteral("AB123CD"));
    QCOMPARE(rowTexts(), QStringList{QStringLiteral("AB123CD | Fiat Ducato Maxi | Paolo Neri")});
    // Enter with no row chosen is the Enter of the chain.
    QTest::keyClick(targa(), Qt::Key_Return);
    QVERIFY(!rows()->isVisible());
    QCOMPARE(QApplication::focusWidget(), m_f->box(Campo::Conduttore));
    // DataEnt and OraEnt are skipped because a new card already holds them; every other box except
    // the plate stays empty.
    for (Campo campo : allCampi()) {
        if (campo != Campo::Targa && campo != Campo::DataEnt && campo != Campo::OraEnt)
            QCOMPARE(m_f->text(campo), QString());
    }
    QCOMPARE(targa()->text(), QStringLiteral("AB123CD"));
    QVERIFY(hint() != kFromCard3);
}

void TestRegistroTarghe::clickElsewhereClosesTheRows()
{
    typePlate(QStringLiteral("AB"));
    // A click on the background widget shpSfondoCampi closes the list without touching the typed
    // text.
    QTest::mouseClick(m_f->registro->findChild<QWidget*>(QStringLiteral("shpSfondoCampi")), Qt::LeftButton);
    QVERIFY(!rows()->isVisible());
    QCOMPARE(targa()->text(), QStringLiteral("AB"));
}

void TestRegistroTarghe::cardSavedMeanwhileIsOffered()
{
    // No archive plate starts with CD, so no rows appear; the card is then saved as record 5.
    typePlate(QStringLiteral("cd777ee"));
    QVERIFY(!rows()->isVisible());
    m_f->box(Campo::Veicolo)->setText(QStringLiteral("Renault Master"));
    m_f->box(Campo::Conduttore)->setText(QStringLiteral("Sara Conti"));
    m_f->click("cmdSalva");
    QCOMPARE(m_f->position(), QStringLiteral("5"));

    // After cmdNuovo, typing C offers the plate just saved without any reopen: the gathered plates
    // follow each save.
    m_f->click("cmdNuovo");
    typePlate(QStringLiteral("C"));
    QCOMPARE(rowTexts(), QStringList{QStringLiteral("CD777EE | Renault Master | Sara Conti")});

    // A stored card saved again with another driver: the plate now shows the new one.
    m_f->click("cmdUltimo");
    // cmdUltimo shows record 5; saving it with a new driver replaces that card, and the offer then
    // shows Elena Costa instead of Sara Conti.
    m_f->box(Campo::Conduttore)->setText(QStringLiteral("Elena Costa"));
    m_f->click("cmdSalva");
    m_f->click("cmdNuovo");
    typePlate(QStringLiteral("CD"));
    QCOMPARE(rowTexts(), QStringList{QStringLiteral("CD777EE | Renault Master | Elena Costa")});
}

void TestRegistroTarghe::archiveWrittenElsewhereCountsOnReopening()
{
    // A fifth card with no Conduttore and no OraEnt, written to the file from outside the window.
    QList<TVisita> cards = kFleet;
    cards.append(card({{Campo::DataEnt, QStringLiteral("05/03/2024")},
                       {Campo::Veicolo, QStringLiteral("Fiat Doblò")},
                       {Campo::Targa, QStringLiteral("AB000XX")}}));
    m_f->writeArchive(cards);
    // AB000XX is offered only after reopen, and its row ends in an empty driver column.
    reopen();
    typePlate(QStringLiteral("AB"));
    QCOMPARE(rowTexts().value(0), QStringLiteral("AB000XX | Fiat Doblò | "));
}

void TestRegistroTarghe::rowsHaveAnAccessibleName()
{
    typePlate(QStringLiteral("AB"));
    // A null interface would mean no accessible name could be read for the list.
    QAccessibleInterface* rowsSeen = QAccessible::queryAccessibleInterface(rows());
    QVERIFY(rowsSeen);
    QCOMPARE(rowsSeen->text(QAccessible::Name), QStringLiteral("Targhe già in archivio"));
}

QTEST_MAIN(TestRegistroTarghe)
#include "tst_registro_targhe.moc"
