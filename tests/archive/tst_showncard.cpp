#include "archive/ShownCard.h"
#include "archive/YearArchive.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <optional>

// Two workstations on one archive, each with its own handle and its own card on screen: a save never
// undoes what the other saved in the same record after the card was called up.
class TestShownCard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void saveOverAnotherWorkstationsChangeWritesNothing();
    void calledUpAgainTheCardSaves();
    void ownSavesFollowOneAnother();
    void unusedBytesAreNotAChange();
    void cardNeverCalledUpIsNotWritten_data();
    void cardNeverCalledUpIsNotWritten();

private:
    TVisita stored(qint64 position);

    std::optional<QTemporaryDir> m_folder;
    QString m_path;
};

namespace {

TVisita inside(const QString& plate)
{
    TVisita card;
    card.setCampo(Campo::DataEnt, QStringLiteral("05/03/2024"));
    card.setCampo(Campo::OraEnt, QStringLiteral("08:30"));
    card.setCampo(Campo::Veicolo, QStringLiteral("Fiat Panda"));
    card.setCampo(Campo::Targa, plate);
    return card;
}

TVisita withExit(TVisita card)
{
    card.setCampo(Campo::DataUsc, QStringLiteral("05/03/2024"));
    card.setCampo(Campo::OraUsc, QStringLiteral("17:05"));
    card.setCampo(Campo::OperatoreUsc, QStringLiteral("Bianchi"));
    return card;
}

TVisita withNote(TVisita card, const QString& note)
{
    card.setCampo(Campo::Note, note);
    return card;
}

QByteArray bytesOf(const TVisita& card)
{
    return QByteArray(card.bytes(), kRecordSize);
}

} // namespace

void TestShownCard::init()
{
    m_folder.emplace();
    QVERIFY(m_folder->isValid());
    m_path = archivePath(m_folder->path() + QLatin1Char('/'), QStringLiteral("2024"));
    YearArchive archive(m_path);
    for (const char* plate : {"AA111AA", "BB222BB", "CC333CC"})
        archive.append(inside(QLatin1String(plate)));
    archive.close();
}

TVisita TestShownCard::stored(qint64 position)
{
    YearArchive archive(m_path);
    const TVisita card = archive.readAt(position);
    archive.close();
    return card;
}

void TestShownCard::saveOverAnotherWorkstationsChangeWritesNothing()
{
    YearArchive gateA(m_path);
    YearArchive gateB(m_path);
    ShownCard onA;
    ShownCard onB;
    onA.calledUp(2, gateA.readAt(2));
    onB.calledUp(2, gateB.readAt(2));

    // B records the exit; A, still showing the card without it, adds a note and saves.
    const TVisita exited = withExit(inside(QStringLiteral("BB222BB")));
    QVERIFY(onB.overwrite(gateB, 2, exited));
    QVERIFY(!onA.overwrite(gateA, 2, withNote(inside(QStringLiteral("BB222BB")), QStringLiteral("DDT 45"))));
    gateA.close();
    gateB.close();

    QCOMPARE(bytesOf(stored(2)), bytesOf(exited));
    QCOMPARE(stored(1).campo(Campo::Targa), QStringLiteral("AA111AA"));
    QCOMPARE(stored(3).campo(Campo::Targa), QStringLiteral("CC333CC"));
}

void TestShownCard::calledUpAgainTheCardSaves()
{
    const TVisita exited = withExit(inside(QStringLiteral("BB222BB")));
    YearArchive gateA(m_path);
    ShownCard onA;
    onA.calledUp(2, gateA.readAt(2));
    {
        YearArchive gateB(m_path);
        gateB.overwrite(2, exited);
        gateB.close();
    }
    QVERIFY(!onA.overwrite(gateA, 2, withNote(inside(QStringLiteral("BB222BB")), QStringLiteral("DDT 45"))));

    onA.calledUp(2, gateA.readAt(2));
    const TVisita both = withNote(exited, QStringLiteral("DDT 45"));
    QVERIFY(onA.overwrite(gateA, 2, both));
    gateA.close();
    QCOMPARE(bytesOf(stored(2)), bytesOf(both));
}

// After its own save the card on screen is the stored one: saving again needs no new call-up, for an
// overwritten card as for a new one.
void TestShownCard::ownSavesFollowOneAnother()
{
    YearArchive archive(m_path);
    ShownCard shown;
    const TVisita fresh = inside(QStringLiteral("DD444DD"));
    QCOMPARE(shown.append(archive, fresh), 4);
    QVERIFY(shown.overwrite(archive, 4, withNote(fresh, QStringLiteral("prima"))));
    QVERIFY(shown.overwrite(archive, 4, withNote(fresh, QStringLiteral("seconda"))));
    archive.close();
    QCOMPARE(stored(4).campo(Campo::Note), QStringLiteral("seconda"));
    QCOMPARE(QFileInfo(m_path).size(), 4 * kRecordSize);
}

// Another workstation that saves the card unchanged clears the bytes its fields do not use: the card reads
// the same, so it is the same card.
void TestShownCard::unusedBytesAreNotAChange()
{
    TVisita withRemains = inside(QStringLiteral("BB222BB"));
    const FieldLayout note = fieldLayout(Campo::Note);
    std::fill_n(withRemains.bytes() + note.offset + 1, note.capacity, 'x');
    {
        YearArchive archive(m_path);
        archive.overwrite(2, withRemains);
        archive.close();
    }
    YearArchive gateA(m_path);
    ShownCard onA;
    onA.calledUp(2, gateA.readAt(2));
    {
        YearArchive gateB(m_path);
        gateB.overwrite(2, inside(QStringLiteral("BB222BB")));
        gateB.close();
    }
    QVERIFY(onA.overwrite(gateA, 2, withExit(inside(QStringLiteral("BB222BB")))));
    gateA.close();
    QCOMPARE(stored(2).campo(Campo::OraUsc), QStringLiteral("17:05"));
}

void TestShownCard::cardNeverCalledUpIsNotWritten_data()
{
    QTest::addColumn<qint64>("calledUp");
    QTest::newRow("nothing called up") << qint64(0);
    QTest::newRow("another card called up") << qint64(1);
}

void TestShownCard::cardNeverCalledUpIsNotWritten()
{
    QFETCH(qint64, calledUp);
    YearArchive archive(m_path);
    ShownCard shown;
    if (calledUp > 0)
        shown.calledUp(calledUp, archive.readAt(calledUp));
    QVERIFY(!shown.overwrite(archive, 2, withExit(inside(QStringLiteral("BB222BB")))));
    archive.close();
    QCOMPARE(bytesOf(stored(2)), bytesOf(inside(QStringLiteral("BB222BB"))));
}

QTEST_GUILESS_MAIN(TestShownCard)
#include "tst_showncard.moc"
