/*
 * Tests the arrows cmdPrimo, cmdIndietro, cmdAvanti and cmdUltimo of the register window over
 * archives written through the fixture. Each test gets a new RegisterFixture and clicks one arrow.
 * It then checks the messages in seam->shown, the position label, the boxes and the archive file's
 * size. An empty position label stands for a new card, and a number for the record on screen.
 */
#include "RegisterFixture.h"

#include "archive/Visita.h"

#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include <cstring>

namespace {

using Shown = ScriptedSeam::Shown;

// Information message expected when an arrow is used on an archive with no records.
const QString kEmptyArchive = QStringLiteral("L'archivio non contiene nessuna scheda.");

// Card n has entry date 0n/03/2024, make "Auto n" and plate AA00n; for example, 3 gives
// 03/03/2024, Auto 3 and AA003. Only numbers 1 to 9 keep the day at two digits.
TVisita numbered(int number)
{
    return card({{Campo::DataEnt, QStringLiteral("0%1/03/2024").arg(number)},
                 {Campo::Veicolo, QStringLiteral("Auto %1").arg(number)},
                 {Campo::Targa, QStringLiteral("AA00%1").arg(number)}});
}

} // namespace

// The four arrows: their rules on an empty archive, on the first and last card and on a new card.
class TestRegistroNavigazione : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_f = std::make_unique<RegisterFixture>(); }
    void cleanup() { m_f.reset(); }

    void emptyArchive_data();
    void emptyArchive();
    void arrows_data();
    void arrows();
    void shownCardFillsAllSixteenBoxesTrimmed();

private:
    std::unique_ptr<RegisterFixture> m_f;
};

void TestRegistroNavigazione::emptyArchive_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("startPosition");
    QTest::addColumn<QString>("endPosition");
    QTest::addColumn<bool>("told");

    QTest::newRow("first") << QStringLiteral("cmdPrimo") << QString() << QString() << true;
    QTest::newRow("last") << QStringLiteral("cmdUltimo") << QString() << QString() << true;
    QTest::newRow("next on a new card") << QStringLiteral("cmdAvanti") << QString() << QString() << true;
    QTest::newRow("previous on a new card") << QStringLiteral("cmdIndietro") << QString() << QString() << true;
    // Position 4 names a record that the empty archive lacks: next says the archive is empty and
    // clears the label.
    QTest::newRow("next empties the position")
        << QStringLiteral("cmdAvanti") << QStringLiteral("4") << QString() << true;
    // From position 1, previous has nowhere to go, so it shows no message and the label stays 1.
    QTest::newRow("previous from position 1 does nothing")
        << QStringLiteral("cmdIndietro") << QStringLiteral("1") << QStringLiteral("1") << false;
}

void TestRegistroNavigazione::emptyArchive()
{
    QFETCH(QString, command);
    QFETCH(QString, startPosition);
    QFETCH(QString, endPosition);
    QFETCH(bool, told);

    m_f->registro->lblPosizione()->setText(startPosition);
    m_f->click(command.toLatin1().constData());

    const QList<Shown> expected = told ? QList<Shown>{{Shown::Information, kEmptyArchive}} : QList<Shown>{};
    QCOMPARE(m_f->seam->shown, expected);
    QCOMPARE(m_f->position(), endPosition);
    // The arrow has created the year's archive, empty.
    QVERIFY(QFileInfo::exists(m_f->archiveFile()));
    QCOMPARE(QFileInfo(m_f->archiveFile()).size(), qint64(0));
}

void TestRegistroNavigazione::arrows_data()
{
    QTest::addColumn<int>("start"); // 0: a new card
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("shown"); // 0: the card on screen stays as it is

    // From a new card, next and previous both go to record 1, and last goes to record 3.
    QTest::newRow("first from a new card") << 0 << QStringLiteral("cmdPrimo") << 1;
    QTest::newRow("last from a new card") << 0 << QStringLiteral("cmdUltimo") << 3;
    QTest::newRow("next on a new card") << 0 << QStringLiteral("cmdAvanti") << 1;
    QTest::newRow("previous on a new card") << 0 << QStringLiteral("cmdIndietro") << 1;
    QTest::newRow("next from the first") << 1 << QStringLiteral("cmdAvanti") << 2;
    QTest::newRow("previous from the last") << 3 << QStringLiteral("cmdIndietro") << 2;
    QTest::newRow("first from the last") << 3 << QStringLiteral("cmdPrimo") << 1;
    QTest::newRow("last from the first") << 1 << QStringLiteral("cmdUltimo") << 3;
    // At either end the arrow does nothing and says nothing.
    QTest::newRow("previous on the first") << 1 << QStringLiteral("cmdIndietro") << 0;
    QTest::newRow("next on the last") << 3 << QStringLiteral("cmdAvanti") << 0;
}

void TestRegistroNavigazione::arrows()
{
    QFETCH(int, start);
    QFETCH(QString, command);
    QFETCH(int, shown);

    m_f->writeArchive({numbered(1), numbered(2), numbered(3)});
    // showCard puts card number start on screen as record start, as if it had been called up.
    if (start > 0)
        m_f->registro->showCard(numbered(start), start);
    // An edit that was never saved: a shown record replaces it without a question.
    m_f->box(Campo::Note)->setText(QStringLiteral("non salvato"));
    m_f->click(command.toLatin1().constData());

    // No arrow in these rows shows a message, not even with an unsaved note on screen.
    QCOMPARE(m_f->seam->shown, QList<Shown>{});
    if (shown == 0) {
        QCOMPARE(m_f->position(), QString::number(start));
        QCOMPARE(m_f->text(Campo::Note), QStringLiteral("non salvato"));
    } else {
        QCOMPARE(m_f->position(), QString::number(shown));
        QCOMPARE(m_f->text(Campo::Targa), QStringLiteral("AA00%1").arg(shown));
        QCOMPARE(m_f->text(Campo::Note), QString());
    }
    // Navigation writes nothing: the archive keeps its three records.
    QCOMPARE(QFileInfo(m_f->archiveFile()).size(), qint64(3 * kRecordSize));
}

void TestRegistroNavigazione::shownCardFillsAllSixteenBoxesTrimmed()
{
    TVisita full;
    // Each field holds its own name, cut to the field's capacity, so every box has a distinct
    // expected text.
    for (Campo campo : allCampi())
        full.setCampo(campo, campoName(campo).left(fieldLayout(campo).capacity));
    // A plate stored with blanks around it, as another program may have written it.
    const FieldLayout targa = fieldLayout(Campo::Targa);
    // Ten characters with two blanks on each side. The length byte is set to 10, and the bytes go
    // right after it, written straight into the record rather than through setCampo.
    const char padded[] = "  AB 123  ";
    full.bytes()[targa.offset] = static_cast<char>(std::strlen(padded));
    std::memcpy(full.bytes() + targa.offset + 1, padded, std::strlen(padded));
    m_f->writeArchive({numbered(1), full});

    m_f->click("cmdUltimo");

    QCOMPARE(m_f->position(), QStringLiteral("2"));
    for (Campo campo : allCampi()) {
        const QString expected =
            campo == Campo::Targa ? QStringLiteral("AB 123") : campoName(campo).left(fieldLayout(campo).capacity);
        QCOMPARE(m_f->text(campo), expected);
        // A long field shows its beginning.
        QCOMPARE(m_f->box(campo)->cursorPosition(), 0);
    }
}

QTEST_MAIN(TestRegistroNavigazione)
#include "tst_registro_navigazione.moc"
