/*
 * Checks the register window's keys and one-click images through RegisterFixture, which init
 * creates afresh for each test. Most tests send keys with QTest and compare box texts or the focus
 * widget, and data functions spread one check over many boxes, keys or shortcuts. A key in a date
 * box opens the modal TfrmCalendario, which blocks the key click. So onCalendar must be called
 * before that key: its zero-delay timer runs inside the dialog's loop, records what it sees, acts
 * on the dialog and closes it.
 */
#include "RegisterFixture.h"

#include "app/ClickableImage.h"
#include "register/RegistroShortcuts.h"
#include "register/TfrmCalendario.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// What the test saw of a calendar opened modally by a key.
struct CalendarSeen {
    // Set only when the timer found a TfrmCalendario as the active modal widget; it stays false
    // when no calendar opened.
    bool opened = false;
    // Text of the calendar's lblMemory label, which names the date box that opened it (dataent or
    // datausc).
    QString memory;
    // Date the calendar opened on, read before the action changes it.
    QDate selected;
};

// Once the calendar is open, records it and hands it to the action; closes it if the action did not.
void onCalendar(CalendarSeen& seen, const std::function<void(TfrmCalendario&)>& action)
{
    // Zero delay: the callback runs at the next event processing, which is inside the calendar's
    // exec loop once the key has opened it. seen is captured by reference and must outlive that
    // run.
    QTimer::singleShot(0, qApp, [&seen, action] {
        auto* calendario = qobject_cast<TfrmCalendario*>(QApplication::activeModalWidget());
        // With no modal widget, or a different one, nothing is recorded, so seen.opened stays
        // false.
        if (!calendario)
            return;
        seen.opened = true;
        seen.memory = calendario->lblMemory()->text();
        seen.selected = calendario->findChild<QCalendarWidget*>(QStringLiteral("calAppuntamenti"))->selectedDate();
        action(*calendario);
        // Rejecting a dialog the action left open ends its loop; otherwise the key click would
        // never return.
        if (calendario->isVisible())
            calendario->reject();
    });
}

// Types text key by key; characters beyond ASCII come as the text of a key the keyboard has no code for.
void type(QLineEdit* box, const QString& text)
{
    for (QChar character : text) {
        // Split at 128: for example 'a' goes as keyClick('a'), and 'à' as a Key_unknown event
        // whose text is "à".
        if (character.unicode() < 128)
            QTest::keyClick(box, character.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

void importDate(TfrmCalendario& calendario, const QDate& date)
{
    // Selecting the date alone writes nothing; only btnImportaData copies it into the box that
    // opened the calendar.
    calendario.findChild<QCalendarWidget*>(QStringLiteral("calAppuntamenti"))->setSelectedDate(date);
    QTest::mouseClick(calendario.findChild<QPushButton*>(QStringLiteral("btnImportaData")), Qt::LeftButton);
}

} // namespace

// Keys and one-click images: the plate in capitals, the Enter chain, the date boxes and their calendar,
// the current date and time, the maximum lengths and the focus highlight.
class TestRegistroTastiera : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_f = std::make_unique<RegisterFixture>(); }
    void cleanup() { m_f.reset(); }

    void plateTyping_data();
    void plateTyping();
    void plateCursorStaysAfterTheTypedLetter();
    void enterChain_data();
    void enterChain();
    void tabFollowsTheCard();
    void dateBoxEmptyingKeys_data();
    void dateBoxEmptyingKeys();
    void dateBoxOtherKeysOpenCalendar_data();
    void dateBoxOtherKeysOpenCalendar();
    void cancelledCalendarLeavesTheBox();
    void oneClickDateAndTime_data();
    void oneClickDateAndTime();
    void boxesStopAtFieldCapacity();
    void boxesTakeOnlyWhatTheArchiveHolds_data();
    void boxesTakeOnlyWhatTheArchiveHolds();
    void highlightFollowsTheFocus();
    void shortcutsPressTheirCommands_data();
    void shortcutsPressTheirCommands();

private:
    std::unique_ptr<RegisterFixture> m_f;
};

void TestRegistroTastiera::plateTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("small letters") << QStringLiteral("ab123cd") << QStringLiteral("AB123CD");
    // A blank typed at the end of the text is dropped at once, even when more text follows, so "ab
    // 12" becomes AB12.
    QTest::newRow("blank typed at the end") << QStringLiteral("ab ") << QStringLiteral("AB");
    QTest::newRow("blank typed into the empty box") << QStringLiteral(" ") << QString();
    QTest::newRow("blank typed at the end before more text") << QStringLiteral("ab 12") << QStringLiteral("AB12");
    // Only ASCII letters are raised to capitals: in cittàèéÀ the accented letters keep their case.
    QTest::newRow("accented letters stay") << QStringLiteral("cittàèéÀ") << QStringLiteral("CITTàèéÀ");
    QTest::newRow("digits and signs stay") << QStringLiteral("zh-12.3") << QStringLiteral("ZH-12.3");
}

void TestRegistroTastiera::plateTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    // type is used instead of keyClicks so the accented rows reach the box as key text.
    type(m_f->box(Campo::Targa), typed);
    QCOMPARE(m_f->text(Campo::Targa), shown);
}

void TestRegistroTastiera::plateCursorStaysAfterTheTypedLetter()
{
    QLineEdit* targa = m_f->box(Campo::Targa);
    // ac followed by Left puts the cursor between A and C; b is inserted there and capitalised in
    // place, and the cursor stays at 2 rather than jumping to the end.
    QTest::keyClicks(targa, QStringLiteral("ac"));
    QTest::keyClick(targa, Qt::Key_Left);
    QTest::keyClicks(targa, QStringLiteral("b"));
    QCOMPARE(targa->text(), QStringLiteral("ABC"));
    QCOMPARE(targa->cursorPosition(), 2);

    // A blank between two characters stays, with the cursor after it.
    QTest::keyClicks(targa, QStringLiteral(" "));
    QCOMPARE(targa->text(), QStringLiteral("AB C"));
    QCOMPARE(targa->cursorPosition(), 3);

    // A blank typed before the first character goes, and the cursor stays at the start.
    QTest::keyClick(targa, Qt::Key_Home);
    QTest::keyClicks(targa, QStringLiteral(" "));
    QCOMPARE(targa->text(), QStringLiteral("AB C"));
    QCOMPARE(targa->cursorPosition(), 0);
}

void TestRegistroTastiera::enterChain_data()
{
    QTest::addColumn<Campo>("from");
    QTest::addColumn<Campo>("to");

    // DataEnt and DataUsc have no row of their own, since Enter in them opens the calendar. The
    // chain ends at OperatoreUsc and wraps to DataEnt.
    const std::pair<Campo, Campo> chain[] = {
        {Campo::OraEnt, Campo::OperatoreEnt}, {Campo::OperatoreEnt, Campo::Veicolo}, {Campo::Veicolo, Campo::Targa},
        {Campo::Targa, Campo::Conduttore},    {Campo::Conduttore, Campo::Persone},   {Campo::Persone, Campo::Merce},
        {Campo::Merce, Campo::Foglio},        {Campo::Foglio, Campo::Tessere},       {Campo::Tessere, Campo::Luogo},
        {Campo::Luogo, Campo::TelCel},        {Campo::TelCel, Campo::Note},          {Campo::Note, Campo::DataUsc},
        {Campo::OraUsc, Campo::OperatoreUsc}, {Campo::OperatoreUsc, Campo::DataEnt},
    };
    for (const auto& [from, to] : chain)
        QTest::addRow("%s", qPrintable(campoName(from))) << from << to;
}

void TestRegistroTastiera::enterChain()
{
    QFETCH(Campo, from);
    QFETCH(Campo, to);

    m_f->box(from)->setFocus();
    QTest::keyClick(m_f->box(from), Qt::Key_Return);
    QCOMPARE(m_f->focus(), m_f->box(to));

    // The keypad's Enter moves on the same way.
    m_f->box(from)->setFocus();
    QTest::keyClick(m_f->box(from), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(m_f->focus(), m_f->box(to));
}

void TestRegistroTastiera::tabFollowsTheCard()
{
    // The window must be active for Tab to move QApplication's focus widget.
    m_f->registro->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_f->registro.get()));
    m_f->box(Campo::DataEnt)->setFocus();
    // Tab order follows allCampi, one box per press.
    for (Campo campo : allCampi()) {
        QCOMPARE(QApplication::focusWidget(), m_f->box(campo));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Past the last box, Tab goes round the command pictures and back to the first box.
    for (int step = 0; step < 40 && QApplication::focusWidget() != m_f->box(Campo::DataEnt); ++step) {
        QVERIFY(qobject_cast<ClickableImage*>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), m_f->box(Campo::DataEnt));
}

void TestRegistroTastiera::dateBoxEmptyingKeys_data()
{
    QTest::addColumn<Campo>("campo");
    QTest::addColumn<int>("key");

    QTest::newRow("Backspace in the entry date") << Campo::DataEnt << int(Qt::Key_Backspace);
    QTest::newRow("Delete in the entry date") << Campo::DataEnt << int(Qt::Key_Delete);
    QTest::newRow("Backspace in the exit date") << Campo::DataUsc << int(Qt::Key_Backspace);
    QTest::newRow("Delete in the exit date") << Campo::DataUsc << int(Qt::Key_Delete);
}

void TestRegistroTastiera::dateBoxEmptyingKeys()
{
    QFETCH(Campo, campo);
    QFETCH(int, key);

    // The box holds a date so that its emptying can be seen.
    m_f->box(campo)->setText(QStringLiteral("04/03/2024"));
    CalendarSeen seen;
    // A do-nothing action: the timer is there only to record a calendar if one opened.
    onCalendar(seen, [](TfrmCalendario&) {});
    QTest::keyClick(m_f->box(campo), Qt::Key(key));
    // Lets the zero timer run, since no modal loop was entered to run it.
    QCoreApplication::processEvents();

    // Backspace and Delete empty the whole date box at once, with no calendar.
    QVERIFY(!seen.opened);
    QCOMPARE(m_f->text(campo), QString());
}

void TestRegistroTastiera::dateBoxOtherKeysOpenCalendar_data()
{
    QTest::addColumn<Campo>("campo");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("memory");

    // memory is the label text the calendar shows for each box.
    QTest::newRow("a letter in the entry date") << Campo::DataEnt << int(Qt::Key_A) << QStringLiteral("dataent");
    QTest::newRow("Enter in the entry date") << Campo::DataEnt << int(Qt::Key_Return) << QStringLiteral("dataent");
    QTest::newRow("a digit in the exit date") << Campo::DataUsc << int(Qt::Key_5) << QStringLiteral("datausc");
    QTest::newRow("Space in the exit date") << Campo::DataUsc << int(Qt::Key_Space) << QStringLiteral("datausc");
    QTest::newRow("an arrow in the exit date") << Campo::DataUsc << int(Qt::Key_Down) << QStringLiteral("datausc");
}

void TestRegistroTastiera::dateBoxOtherKeysOpenCalendar()
{
    QFETCH(Campo, campo);
    QFETCH(int, key);
    QFETCH(QString, memory);

    // The other date box must not change when a date is imported into this one.
    const Campo other = campo == Campo::DataEnt ? Campo::DataUsc : Campo::DataEnt;
    const QString otherBefore = m_f->text(other);
    CalendarSeen seen;
    // Imports 1 February 2024 while the calendar is open; the key click returns once the import
    // closes it.
    onCalendar(seen, [](TfrmCalendario& calendario) { importDate(calendario, QDate(2024, 2, 1)); });
    QTest::keyClick(m_f->box(campo), Qt::Key(key));

    QVERIFY(seen.opened);
    QCOMPARE(seen.memory, memory);
    // For every key in the data, the calendar opens on 5 March 2024 before the import.
    QCOMPARE(seen.selected, QDate(2024, 3, 5));
    // The imported date is written as day/month/year: 2024-02-01 becomes 01/02/2024.
    QCOMPARE(m_f->text(campo), QStringLiteral("01/02/2024"));
    QCOMPARE(m_f->text(other), otherBefore);
    // No dialog is left open after the key returns.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestRegistroTastiera::cancelledCalendarLeavesTheBox()
{
    m_f->box(Campo::DataUsc)->setText(QStringLiteral("06/03/2024"));
    CalendarSeen seen;
    // btnAnnulla closes the calendar without importing, so the date picked in it is lost and
    // 06/03/2024 stays.
    onCalendar(seen, [](TfrmCalendario& calendario) {
        calendario.findChild<QCalendarWidget*>(QStringLiteral("calAppuntamenti"))->setSelectedDate(QDate(2024, 2, 1));
        QTest::mouseClick(calendario.findChild<QPushButton*>(QStringLiteral("btnAnnulla")), Qt::LeftButton);
    });
    QTest::keyClick(m_f->box(Campo::DataUsc), Qt::Key_X);

    QVERIFY(seen.opened);
    QCOMPARE(m_f->text(Campo::DataUsc), QStringLiteral("06/03/2024"));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestRegistroTastiera::oneClickDateAndTime_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<Campo>("campo");
    QTest::addColumn<QString>("written");

    QTest::newRow("entry date") << QStringLiteral("impDataEnt") << Campo::DataEnt << QStringLiteral("05/03/2024");
    QTest::newRow("entry time") << QStringLiteral("impOraEnt") << Campo::OraEnt << QStringLiteral("08:07");
    QTest::newRow("exit date") << QStringLiteral("impDataUsc") << Campo::DataUsc << QStringLiteral("05/03/2024");
    QTest::newRow("exit time") << QStringLiteral("impOraUscita") << Campo::OraUsc << QStringLiteral("08:07");
}

void TestRegistroTastiera::oneClickDateAndTime()
{
    QFETCH(QString, image);
    QFETCH(Campo, campo);
    QFETCH(QString, written);

    // Every box holds x on a stored card at position 2, so a change to any box other than the
    // clicked image's own would show.
    TVisita stored;
    for (Campo each : allCampi())
        stored.setCampo(each, QStringLiteral("x"));
    m_f->registro->showCard(stored, 2);
    // The seam's clock at 08:07:59 gives 05/03/2024 for the date images and 08:07 for the time
    // images: the seconds are dropped.
    m_f->seam->setNow(QDateTime(QDate(2024, 3, 5), QTime(8, 7, 59)));
    m_f->box(Campo::Note)->setFocus();
    // image is the object name of the ClickableImage; for the exit time it is impOraUscita.
    m_f->click(image.toLatin1().constData());
    // A click on a picture leaves the focus in the box being filled.
    QCOMPARE(m_f->focus(), m_f->box(Campo::Note));

    for (Campo each : allCampi())
        QCOMPARE(m_f->text(each), each == campo ? written : QStringLiteral("x"));
    QCOMPARE(m_f->position(), QStringLiteral("2"));
    // The click only fills the box: the position stays 2 and no archive file is written.
    QVERIFY(!QFile::exists(m_f->archiveFile()));
}

void TestRegistroTastiera::boxesStopAtFieldCapacity()
{
    for (Campo campo : allCampi()) {
        // maxLength must equal the archive field's capacity from fieldLayout.
        const int capacity = fieldLayout(campo).capacity;
        QCOMPARE(m_f->box(campo)->maxLength(), capacity);
        if (m_f->box(campo)->isReadOnly())
            continue;
        m_f->box(campo)->clear();
        // Typing three characters more than the capacity must leave exactly capacity characters;
        // read-only boxes are skipped because they take no typing.
        QTest::keyClicks(m_f->box(campo), QString(capacity + 3, QLatin1Char('x')));
        QCOMPARE(m_f->text(campo).size(), capacity);
    }
    // Checked separately, because the loop above skips read-only boxes without failing.
    QVERIFY(m_f->box(Campo::DataEnt)->isReadOnly());
    QVERIFY(m_f->box(Campo::DataUsc)->isReadOnly());
}

void TestRegistroTastiera::boxesTakeOnlyWhatTheArchiveHolds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("shown");

    // before is what the box keeps when the new text is refused.
    const QString before = QStringLiteral("Fiat ");
    QTest::newRow("Cyrillic typed") << QStringLiteral("Ж") << false << before;
    QTest::newRow("emoji typed") << QStringLiteral("\U0001F600") << false << before;
    QTest::newRow("euro sign typed") << QStringLiteral("€") << false << QStringLiteral("Fiat €");
    // A paste with any character the code page lacks is refused whole: even the 4x4 of Панда 4x4
    // is not inserted.
    QTest::newRow("Cyrillic pasted") << QStringLiteral("Панда 4x4") << true << before;
    QTest::newRow("emoji pasted") << QStringLiteral("Panda \U0001F697") << true << before;
    // Every character in this row is in Windows-1252, so the whole paste is taken.
    QTest::newRow("Windows-1252 pasted") << QStringLiteral("Punto Évo «Œ» ‰") << true
                                         << QStringLiteral("Fiat Punto Évo «Œ» ‰");
}

// A character the archive's code page lacks would be stored as "?": the boxes do not take it, so the card
// on screen is the card stored.
void TestRegistroTastiera::boxesTakeOnlyWhatTheArchiveHolds()
{
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    QFETCH(QString, shown);

    QLineEdit* veicolo = m_f->box(Campo::Veicolo);
    veicolo->setFocus();
    // The trailing blank after Fiat stays in the box; only the stored value is trimmed.
    type(veicolo, QStringLiteral("Fiat "));
    if (pasted) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(veicolo, QKeySequence::Paste);
    } else {
        // Typed rows send the whole text as one Key_unknown event, so the emoji's surrogate pair
        // arrives together.
        QTest::sendKeyEvent(QTest::Click, veicolo, Qt::Key_unknown, text, Qt::NoModifier);
    }
    QCOMPARE(veicolo->text(), shown);

    m_f->box(Campo::Targa)->setText(QStringLiteral("AB123CD"));
    m_f->click("cmdSalva");
    // Reading back the first record checks that what the box shows is what the archive holds,
    // without the trailing blank.
    QCOMPARE(m_f->readArchive().value(0).campo(Campo::Veicolo), shown.trimmed());
}

void TestRegistroTastiera::highlightFollowsTheFocus()
{
    m_f->registro->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_f->registro.get()));
    // Three boxes spread across the card, including the read-only DataUsc.
    for (Campo campo : {Campo::Targa, Campo::DataUsc, Campo::Note}) {
        m_f->box(campo)->setFocus();
        for (Campo each : allCampi()) {
            // Each box has a highlight widget named eff plus its campoName, and only the focused
            // box's highlight is visible.
            auto* highlight = m_f->registro->findChild<QWidget*>(QStringLiteral("eff") + campoName(each));
            QVERIFY(highlight);
            QCOMPARE(highlight->isVisible(), each == campo);
        }
        auto* highlight = m_f->registro->findChild<QWidget*>(QStringLiteral("eff") + campoName(campo));
        // The highlight frames its box 4 pixels out on each side: a box at (10, 20) sized 100×24
        // gives (6, 16) sized 108×32.
        QCOMPARE(highlight->geometry(), m_f->box(campo)->geometry().adjusted(-4, -4, 4, 4));
    }
}

void TestRegistroTastiera::shortcutsPressTheirCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QKeySequence>("keys");
    // One row per entry of registroShortcuts, named after its key sequence.
    for (const RegistroShortcut& shortcut : registroShortcuts())
        QTest::newRow(qPrintable(shortcut.keys.toString())) << shortcut.command << shortcut.keys;
}

// From an edit box holding text, whose own keys (Ctrl+Home, Ctrl+End) the register's keys win over.
void TestRegistroTastiera::shortcutsPressTheirCommands()
{
    QFETCH(QString, command);
    QFETCH(QKeySequence, keys);
    // command is the object name of the ClickableImage that the keys must press.
    auto* image = m_f->registro->findChild<ClickableImage*>(command);
    // Dropping every receiver of clicked keeps the command from running, so only the press is
    // counted and the card stays as it was.
    QObject::disconnect(image, &ClickableImage::clicked, nullptr, nullptr);
    QSignalSpy pressed(image, &ClickableImage::clicked);
    m_f->registro->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_f->registro.get()));
    m_f->box(Campo::Note)->setText(QStringLiteral("una nota"));
    m_f->box(Campo::Note)->setFocus();
    // Cursor in mid-text: if the box handled Ctrl+Home or Ctrl+End itself, the cursor would move
    // to 0 or 8.
    m_f->box(Campo::Note)->setCursorPosition(3);

    QTest::keySequence(m_f->box(Campo::Note), keys);

    QCOMPARE(pressed.count(), 1);
    // The keys must neither edit the text nor move the cursor.
    QCOMPARE(m_f->text(Campo::Note), QStringLiteral("una nota"));
    QCOMPARE(m_f->box(Campo::Note)->cursorPosition(), 3);
}

QTEST_MAIN(TestRegistroTastiera)
#include "tst_registro_tastiera.moc"
