/*
 * Tests saving in the register window with cmdSalva, and how showing the window or cmdNuovo starts
 * a new card. With an empty position label a saved card is appended after the last record; with a
 * number, that record is overwritten. A card that was changed in the archive after it was called
 * up is refused. When several checks fail, only the first one's message is shown, with its kind,
 * and focus goes to that check's box. The archive is read back through readArchive and its file
 * size, and the clock is set through seam->setNow.
 */
#include "RegisterFixture.h"

#include "archive/Visita.h"
#include "archive/YearArchive.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QShowEvent>
#include <QSpontaneKeyEvent>
#include <QTest>

namespace {

using Shown = ScriptedSeam::Shown;

// Paragraph break used inside the messages; kAccessError carries the same characters between its
// two sentences.
const QString kBreak = QStringLiteral("\n\r\n\r");
const QString kAppended = QStringLiteral("La scheda corrente è stata inserita in archivio.");
const QString kOverwritten =
    QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.");
const QString kAccessError = QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                                            "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                                            "installazione del programma.");

// Warning text for a required box left empty or blank; what names the field, for example "la targa
// del veicolo".
QString missing(const QString& what)
{
    return QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ") + what + QLatin1Char('.');
}

// Text for a date that is not a real day. which is "ingresso" or "uscita", and date is the box
// text trimmed, so " 5/3/2024x" is quoted as "5/3/2024x".
QString notADate(const QString& which, const QString& date)
{
    return QStringLiteral("Attenzione: la data d'") + which + QLatin1Char(' ') + date +
           QStringLiteral(" non esiste.\n\r\n\rPer poter salvare la scheda è necessario indicare una data valida "
                          "nel formato gg/mm/aaaa.");
}

const QString kBothOrNeither = QStringLiteral(
    "Per poter salvare la scheda è necessario o compilare o lasciare in bianco entrambi i campi di testo.");

} // namespace

// Saving a card: the checks in their order, appending a new card, overwriting a stored one, and the
// access-error message when the archive cannot be used.
class TestRegistroSalva : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_f = std::make_unique<RegisterFixture>(); }
    void cleanup() { m_f.reset(); }

    void showStartsNewCard();
    void restoringTheWindowKeepsTheCard();
    void nuovoDropsTheCardOnScreen();
    void newCardCreatesArchiveAtPositionOne();
    void secondSaveOverwritesTheSameRecord();
    void newCardGoesAfterTheLastRecord();
    void calledUpCardIsOverwrittenInPlace();
    void cardChangedByAnotherWorkstationIsNotOverwritten();
    void refusedCard_data();
    void refusedCard();
    void calledUpCardWithImpossibleDateIsRefused();
    void acceptedCard_data();
    void acceptedCard();
    void unusableArchive_data();
    void unusableArchive();

private:
    std::unique_ptr<RegisterFixture> m_f;
};

void TestRegistroSalva::showStartsNewCard()
{
    // A fresh fixture shows the window at 05/03/2024 08:30, with only the entry date and time
    // filled in.
    QCOMPARE(m_f->text(Campo::DataEnt), QStringLiteral("05/03/2024"));
    QCOMPARE(m_f->text(Campo::OraEnt), QStringLiteral("08:30"));
    for (Campo campo : allCampi()) {
        if (campo != Campo::DataEnt && campo != Campo::OraEnt)
            QVERIFY2(m_f->text(campo).isEmpty(), qPrintable(campoName(campo)));
    }
    QCOMPARE(m_f->position(), QString());
    // Focus waits in the OperatoreEnt box, and showing the window writes no archive.
    QCOMPARE(m_f->focus(), m_f->box(Campo::OperatoreEnt));
    QVERIFY(!QFile::exists(m_f->archiveFile()));

    // Every showing starts anew, whatever the hidden window held.
    m_f->registro->showCard(card({{Campo::Targa, QStringLiteral("ZZ999ZZ")}}), 7);
    // Hiding the window and showing it again, with the clock moved, drops both the card and
    // position 7 and takes the new time.
    m_f->registro->hide();
    m_f->seam->setNow(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)));
    m_f->registro->show();
    QCOMPARE(m_f->text(Campo::DataEnt), QStringLiteral("31/12/2024"));
    // Seconds are left out: 23:59:59 shows as 23:59.
    QCOMPARE(m_f->text(Campo::OraEnt), QStringLiteral("23:59"));
    QCOMPARE(m_f->text(Campo::Targa), QString());
    QCOMPARE(m_f->position(), QString());
}

void TestRegistroSalva::restoringTheWindowKeepsTheCard()
{
    m_f->registro->showCard(card({{Campo::Targa, QStringLiteral("ZZ999ZZ")}}), 7);
    // The window system shows the window again, as when it comes back from the task bar.
    QShowEvent restored;
    // Marked spontaneous, the show event arrives as one from the window system would. The window
    // keeps its card here, while a show() call starts a new card.
    QSpontaneKeyEvent::setSpontaneous(&restored);
    // notify delivers the event straight to the window.
    QApplication::instance()->notify(m_f->registro.get(), &restored);
    QCOMPARE(m_f->text(Campo::Targa), QStringLiteral("ZZ999ZZ"));
    QCOMPARE(m_f->position(), QStringLiteral("7"));
}

void TestRegistroSalva::nuovoDropsTheCardOnScreen()
{
    m_f->registro->showCard(card({{Campo::DataEnt, QStringLiteral("01/01/2024")},
                                  {Campo::Veicolo, QStringLiteral("Iveco Daily")},
                                  {Campo::OperatoreUsc, QStringLiteral("Rossi")}}),
                            4);
    // Focus is left in the Note box to check that cmdNuovo moves it back.
    m_f->box(Campo::Note)->setFocus();
    // The new card takes this time, which shows as 06/03/2024 and 14:05.
    m_f->seam->setNow(QDateTime(QDate(2024, 3, 6), QTime(14, 5, 0)));
    m_f->click("cmdNuovo");
    QCOMPARE(m_f->text(Campo::DataEnt), QStringLiteral("06/03/2024"));
    QCOMPARE(m_f->text(Campo::OraEnt), QStringLiteral("14:05"));
    QCOMPARE(m_f->text(Campo::Veicolo), QString());
    QCOMPARE(m_f->text(Campo::OperatoreUsc), QString());
    QCOMPARE(m_f->position(), QString());
    QCOMPARE(m_f->focus(), m_f->box(Campo::OperatoreEnt));
    QVERIFY(m_f->seam->shown.isEmpty());
}

void TestRegistroSalva::newCardCreatesArchiveAtPositionOne()
{
    // The blanks around the operator's name are typed on purpose: the stored field must be
    // trimmed.
    m_f->box(Campo::OperatoreEnt)->setText(QStringLiteral("  Bianchi "));
    m_f->fillRequired();
    m_f->box(Campo::Note)->setText(QStringLiteral("Consegnato DDT n. 45"));
    m_f->click("cmdSalva");

    QCOMPARE(m_f->seam->shown, (QList<Shown>{{Shown::Information, kAppended}}));
    QCOMPARE(m_f->position(), QStringLiteral("1"));
    // The archive is created exactly one record long.
    QCOMPARE(QFileInfo(m_f->archiveFile()).size(), qint64(kRecordSize));
    const TVisita stored = m_f->readArchive().value(0);
    // Each stored field equals its box's trimmed text, and an empty box stays empty, as DataUsc
    // shows.
    for (Campo campo : allCampi())
        QCOMPARE(stored.campo(campo), m_f->text(campo).trimmed());
    QCOMPARE(stored.campo(Campo::OperatoreEnt), QStringLiteral("Bianchi"));
    QCOMPARE(stored.campo(Campo::DataUsc), QString());
}

void TestRegistroSalva::secondSaveOverwritesTheSameRecord()
{
    m_f->fillRequired();
    // The first save appends record 1 and sets the position label to 1. The second save therefore
    // overwrites that record instead of adding another.
    m_f->click("cmdSalva");
    m_f->box(Campo::Merce)->setText(QStringLiteral("Bancali"));
    m_f->click("cmdSalva");

    QCOMPARE(m_f->seam->shown, (QList<Shown>{{Shown::Information, kAppended}, {Shown::Information, kOverwritten}}));
    QCOMPARE(m_f->position(), QStringLiteral("1"));
    // The archive is still one record long after two saves.
    QCOMPARE(QFileInfo(m_f->archiveFile()).size(), qint64(kRecordSize));
    QCOMPARE(m_f->readArchive().value(0).campo(Campo::Merce), QStringLiteral("Bancali"));
}

void TestRegistroSalva::newCardGoesAfterTheLastRecord()
{
    QList<TVisita> cards;
    for (int i = 1; i <= 7; ++i)
        cards.append(card({{Campo::Targa, QStringLiteral("AA00%1").arg(i)}}));
    // Records 1 to 7 hold AA001 to AA007.
    m_f->writeArchive(cards);
    m_f->fillRequired();
    m_f->click("cmdSalva");

    QCOMPARE(m_f->position(), QStringLiteral("8"));
    QCOMPARE(QFileInfo(m_f->archiveFile()).size(), qint64(8 * kRecordSize));
    const QList<TVisita> stored = m_f->readArchive();
    // readArchive counts from 0: value(6) is record 7, and value(7) is the new record 8, holding
    // the plate that fillRequired typed.
    QCOMPARE(stored.value(6).campo(Campo::Targa), QStringLiteral("AA007"));
    QCOMPARE(stored.value(7).campo(Campo::Targa), QStringLiteral("AB123CD"));
}

void TestRegistroSalva::calledUpCardIsOverwrittenInPlace()
{
    const TVisita inside = card({{Campo::DataEnt, QStringLiteral("04/03/2024")},
                                 {Campo::OraEnt, QStringLiteral("09:15")},
                                 {Campo::Veicolo, QStringLiteral("Ford Transit")},
                                 {Campo::Targa, QStringLiteral("FT001XX")}});
    m_f->writeArchive(
        {card({{Campo::Targa, QStringLiteral("AA001")}}), inside, card({{Campo::Targa, QStringLiteral("AA003")}})});
    // Called up as record 2, the card gets its exit filled in on screen.
    m_f->registro->showCard(inside, 2);
    m_f->box(Campo::DataUsc)->setText(QStringLiteral("05/03/2024"));
    m_f->box(Campo::OraUsc)->setText(QStringLiteral("10:40"));
    m_f->box(Campo::OperatoreUsc)->setText(QStringLiteral("Verdi"));
    m_f->click("cmdSalva");

    QCOMPARE(m_f->seam->shown, (QList<Shown>{{Shown::Information, kOverwritten}}));
    QCOMPARE(m_f->position(), QStringLiteral("2"));
    const QList<TVisita> stored = m_f->readArchive();
    // Overwriting keeps three records and leaves records 1 and 3 as they were.
    QCOMPARE(stored.size(), 3);
    QCOMPARE(stored[0].campo(Campo::Targa), QStringLiteral("AA001"));
    QCOMPARE(stored[1].campo(Campo::Targa), QStringLiteral("FT001XX"));
    QCOMPARE(stored[1].campo(Campo::DataUsc), QStringLiteral("05/03/2024"));
    QCOMPARE(stored[1].campo(Campo::OraUsc), QStringLiteral("10:40"));
    QCOMPARE(stored[1].campo(Campo::OperatoreUsc), QStringLiteral("Verdi"));
    QCOMPARE(stored[2].campo(Campo::Targa), QStringLiteral("AA003"));
}

// Another workstation records the exit of the card on screen; the note added here must not undo it.
void TestRegistroSalva::cardChangedByAnotherWorkstationIsNotOverwritten()
{
    const TVisita inside = card({{Campo::DataEnt, QStringLiteral("04/03/2024")},
                                 {Campo::OraEnt, QStringLiteral("09:15")},
                                 {Campo::Veicolo, QStringLiteral("Ford Transit")},
                                 {Campo::Targa, QStringLiteral("FT001XX")}});
    m_f->writeArchive({card({{Campo::Targa, QStringLiteral("AA001")}}), inside});
    // cmdUltimo calls up record 2, the last one.
    m_f->click("cmdUltimo");
    TVisita exited = inside;
    exited.setCampo(Campo::DataUsc, QStringLiteral("05/03/2024"));
    exited.setCampo(Campo::OraUsc, QStringLiteral("10:40"));
    exited.setCampo(Campo::OperatoreUsc, QStringLiteral("Verdi"));
    {
        YearArchive otherWorkstation(m_f->archiveFile());
        otherWorkstation.overwrite(2, exited);
        otherWorkstation.close();
    }

    m_f->box(Campo::Note)->setText(QStringLiteral("DDT 45"));
    m_f->click("cmdSalva");
    const QString changed =
        QStringLiteral("Attenzione: la scheda corrente è stata modificata da un'altra postazione dopo essere stata "
                       "richiamata. Le modifiche apportate non sono state salvate.") +
        kBreak +
        QStringLiteral("Per vedere le modifiche dell'altra postazione è necessario richiamare di nuovo la scheda "
                       "prima di salvarla.");
    QCOMPARE(m_f->seam->shown, (QList<Shown>{{Shown::Plain, changed}}));
    // The archive keeps the other workstation's exit time and gets no note.
    QCOMPARE(m_f->readArchive().value(1).campo(Campo::OraUsc), QStringLiteral("10:40"));
    QCOMPARE(m_f->readArchive().value(1).campo(Campo::Note), QString());
    // The screen keeps the note typed here, still without the exit time. The position stays 2, so
    // the card can be called up again.
    QCOMPARE(m_f->text(Campo::Note), QStringLiteral("DDT 45"));
    QCOMPARE(m_f->text(Campo::OraUsc), QString());
    QCOMPARE(m_f->position(), QStringLiteral("2"));

    // Called up again, the card shows the exit, and the note goes in beside it.
    m_f->seam->shown.clear();
    m_f->click("cmdUltimo");
    QCOMPARE(m_f->text(Campo::OraUsc), QStringLiteral("10:40"));
    // Calling the card up again replaced the boxes, so the note is typed again before saving.
    m_f->box(Campo::Note)->setText(QStringLiteral("DDT 45"));
    m_f->click("cmdSalva");
    QCOMPARE(m_f->seam->shown, (QList<Shown>{{Shown::Information, kOverwritten}}));
    QCOMPARE(m_f->readArchive().value(1).campo(Campo::Note), QStringLiteral("DDT 45"));
    QCOMPARE(m_f->readArchive().value(1).campo(Campo::OraUsc), QStringLiteral("10:40"));
}

void TestRegistroSalva::refusedCard_data()
{
    QTest::addColumn<QString>("dataEnt");
    QTest::addColumn<QString>("oraEnt");
    QTest::addColumn<QString>("targa");
    QTest::addColumn<QString>("dataUsc");
    QTest::addColumn<QString>("oraUsc");
    QTest::addColumn<Shown>("message");
    QTest::addColumn<Campo>("focus");

    const QString date = QStringLiteral("05/03/2024");
    const QString time = QStringLiteral("08:30");
    const QString plate = QStringLiteral("AB123CD");
    const QString none;
    // A missing or blank entry date gives a Warning naming the field, and focus goes to that box.
    QTest::newRow("no entry date") << none << time << plate << none << none
                                   << Shown{Shown::Warning, missing(QStringLiteral("la data d'ingresso"))}
                                   << Campo::DataEnt;
    // Blanks count as nothing typed.
    QTest::newRow("blank entry date") << QStringLiteral("   ") << time << plate << none << none
                                      << Shown{Shown::Warning, missing(QStringLiteral("la data d'ingresso"))}
                                      << Campo::DataEnt;
    // April has 30 days, so this date is refused as not a real day.
    QTest::newRow("31 April") << QStringLiteral("31/04/2024") << time << plate << none << none
                              << Shown{Shown::Plain, notADate(QStringLiteral("ingresso"), QStringLiteral("31/04/2024"))}
                              << Campo::DataEnt;
    // A letter after the year makes the text no date, and the message quotes it trimmed.
    QTest::newRow("entry date with a letter")
        << QStringLiteral(" 5/3/2024x") << time << plate << none << none
        << Shown{Shown::Plain, notADate(QStringLiteral("ingresso"), QStringLiteral("5/3/2024x"))} << Campo::DataEnt;
    QTest::newRow("no entry time") << date << QStringLiteral(" ") << plate << none << none
                                   << Shown{Shown::Warning, missing(QStringLiteral("l'ora d'ingresso"))}
                                   << Campo::OraEnt;
    QTest::newRow("no plate") << date << time << QStringLiteral("  ") << none << none
                              << Shown{Shown::Warning, missing(QStringLiteral("la targa del veicolo"))} << Campo::Targa;
    // 2023 is not a leap year, so 29 February does not exist; the exit date is checked like the
    // entry date.
    QTest::newRow("29 February 2023 as exit date")
        << date << time << plate << QStringLiteral("29/02/2023") << QStringLiteral("10:00")
        << Shown{Shown::Plain, notADate(QStringLiteral("uscita"), QStringLiteral("29/02/2023"))} << Campo::DataUsc;
    // An exit time without an exit date, and the reverse, both put focus on DataUsc.
    QTest::newRow("exit time without exit date")
        << date << time << plate << none << QStringLiteral("10:00")
        << Shown{Shown::Plain, QStringLiteral("Attenzione: è stata indicata l'ora d'uscita ma non la data.") + kBreak +
                                   kBothOrNeither}
        << Campo::DataUsc;
    QTest::newRow("exit date without exit time")
        << date << time << plate << QStringLiteral("05/03/2024") << none
        << Shown{Shown::Plain, QStringLiteral("Attenzione: è stata indicata la data d'uscita ma non l'ora.") + kBreak +
                                   kBothOrNeither}
        << Campo::DataUsc;
    // Bad entry date, no entry time, no plate and an exit time without a date: only the entry
    // date's message is shown.
    QTest::newRow("the first failed check wins")
        << QStringLiteral("31/04/2024") << none << none << none << QStringLiteral("10:00")
        << Shown{Shown::Plain, notADate(QStringLiteral("ingresso"), QStringLiteral("31/04/2024"))} << Campo::DataEnt;
}

void TestRegistroSalva::refusedCard()
{
    QFETCH(QString, dataEnt);
    QFETCH(QString, oraEnt);
    QFETCH(QString, targa);
    QFETCH(QString, dataUsc);
    QFETCH(QString, oraUsc);
    QFETCH(Shown, message);
    QFETCH(Campo, focus);

    m_f->box(Campo::DataEnt)->setText(dataEnt);
    m_f->box(Campo::OraEnt)->setText(oraEnt);
    // The make is filled in for every row, so no row is refused because of it.
    m_f->box(Campo::Veicolo)->setText(QStringLiteral("Fiat Panda"));
    m_f->box(Campo::Targa)->setText(targa);
    m_f->box(Campo::DataUsc)->setText(dataUsc);
    m_f->box(Campo::OraUsc)->setText(oraUsc);
    m_f->click("cmdSalva");

    // Each refusal shows exactly one message and saves nothing: the position stays empty and no
    // archive is created.
    QCOMPARE(m_f->seam->shown, QList<Shown>{message});
    QCOMPARE(m_f->focus(), m_f->box(focus));
    QCOMPARE(m_f->position(), QString());
    QVERIFY(!QFile::exists(m_f->archiveFile()));
}

void TestRegistroSalva::calledUpCardWithImpossibleDateIsRefused()
{
    // 30/02/2024 is written straight into the archive. Calling it up works; saving it does not.
    const QList<TVisita> cards{card({{Campo::DataEnt, QStringLiteral("30/02/2024")},
                                     {Campo::OraEnt, QStringLiteral("07:00")},
                                     {Campo::Veicolo, QStringLiteral("Iveco Daily")},
                                     {Campo::Targa, QStringLiteral("IV000AA")}})};
    m_f->writeArchive(cards);
    m_f->click("cmdPrimo");
    QCOMPARE(m_f->position(), QStringLiteral("1"));
    m_f->box(Campo::Veicolo)->setText(QStringLiteral("Iveco Daily 35"));
    m_f->click("cmdSalva");

    const QList<Shown> expected{{Shown::Plain, notADate(QStringLiteral("ingresso"), QStringLiteral("30/02/2024"))}};
    QCOMPARE(m_f->seam->shown, expected);
    QCOMPARE(m_f->focus(), m_f->box(Campo::DataEnt));
    // The stored make keeps its old value.
    QCOMPARE(m_f->readArchive().value(0).campo(Campo::Veicolo), QStringLiteral("Iveco Daily"));
}

void TestRegistroSalva::acceptedCard_data()
{
    QTest::addColumn<QString>("dataEnt");
    QTest::addColumn<QString>("dataUsc");
    QTest::addColumn<QString>("oraUsc");

    QTest::newRow("only the mandatory fields") << QStringLiteral("05/03/2024") << QString() << QString();
    // 2024 is a leap year, so 29 February passes.
    QTest::newRow("29 February of a leap year") << QStringLiteral("29/02/2024") << QString() << QString();
    // Day and month without leading zeros pass and are stored as typed.
    QTest::newRow("date without leading zeros") << QStringLiteral("5/3/2024") << QString() << QString();
    QTest::newRow("exit date and time") << QStringLiteral("05/03/2024") << QStringLiteral("05/03/2024")
                                        << QStringLiteral("17:05");
    // The exit time "dopo" is stored as typed.
    QTest::newRow("times are not checked for form")
        << QStringLiteral("05/03/2024") << QStringLiteral("06/03/2024") << QStringLiteral("dopo");
}

void TestRegistroSalva::acceptedCard()
{
    QFETCH(QString, dataEnt);
    QFETCH(QString, dataUsc);
    QFETCH(QString, oraUsc);

    // Set before fillRequired; the stored values show that fillRequired leaves these three boxes
    // as set here.
    m_f->box(Campo::DataEnt)->setText(dataEnt);
    m_f->box(Campo::DataUsc)->setText(dataUsc);
    m_f->box(Campo::OraUsc)->setText(oraUsc);
    m_f->fillRequired();
    m_f->click("cmdSalva");

    QCOMPARE(m_f->seam->shown, (QList<Shown>{{Shown::Information, kAppended}}));
    const TVisita stored = m_f->readArchive().value(0);
    QCOMPARE(stored.campo(Campo::DataEnt), dataEnt);
    QCOMPARE(stored.campo(Campo::DataUsc), dataUsc);
    QCOMPARE(stored.campo(Campo::OraUsc), oraUsc);
}

void TestRegistroSalva::unusableArchive_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("command");

    // Five commands times two failures, plus two rows where the position label is not a number,
    // make twelve rows.
    for (const char* command : {"cmdSalva", "cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo"}) {
        // addRow fills %s with the command, so each row name is distinct.
        QTest::addRow("archive is a folder, %s", command) << QStringLiteral("folder") << QString::fromLatin1(command);
        QTest::addRow("program folder is a file, %s", command)
            << QStringLiteral("file") << QString::fromLatin1(command);
    }
    QTest::newRow("position is not a number, cmdSalva") << QStringLiteral("position") << QStringLiteral("cmdSalva");
    QTest::newRow("position is not a number, cmdAvanti") << QStringLiteral("position") << QStringLiteral("cmdAvanti");
}

void TestRegistroSalva::unusableArchive()
{
    QFETCH(QString, failure);
    QFETCH(QString, command);

    if (failure == QLatin1String("folder")) {
        // A folder named 2024.vis is made in the fixture's folder, so that name belongs to a
        // folder, not a file.
        QVERIFY(QDir(m_f->folder.path()).mkdir(QStringLiteral("2024.vis")));
    } else if (failure == QLatin1String("file")) {
        // A plain file named programma is made, and lblFile is then pointed at a 2024.vis beneath
        // it, a path under a file.
        QFile blocker(m_f->folder.filePath(QStringLiteral("programma")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        m_f->registro->lblFile()->setText(blocker.fileName() + QStringLiteral("/2024.vis"));
    } else {
        // One valid record is written, but the position label "uno" cannot be read as a record
        // number.
        m_f->writeArchive({card({{Campo::Targa, QStringLiteral("AA001")}})});
        m_f->registro->lblPosizione()->setText(QStringLiteral("uno"));
    }
    m_f->fillRequired();
    m_f->click(command.toLatin1().constData());

    // Every case ends in the same Error message, and the card stays on screen with its plate.
    QCOMPARE(m_f->seam->shown, (QList<Shown>{{Shown::Error, kAccessError}}));
    QCOMPARE(m_f->text(Campo::Targa), QStringLiteral("AB123CD"));
    // The position rows start with one record, and no case adds another.
    QVERIFY(m_f->readArchive().size() <= 1);
}

QTEST_MAIN(TestRegistroSalva)
#include "tst_registro_salva.moc"
