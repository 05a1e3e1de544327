/*
 * Tests PlateIndex and PlateIndexLoader against small archives written as raw records into a fresh
 * temporary folder. Each case builds cards with visit and packs them with bytesOf, so the n-th
 * card becomes record n. It writes them to 2024.vis and reads an index through indexOf or through
 * a loader. Results are compared as "plate@position" strings from platesOf, or as whole
 * PlateSuggestion values when make and driver matter. A position is the 1-based record number of a
 * vehicle's latest card, and suggestions list vehicles by that position, newest first, up to the
 * limit given.
 */
#include "archive/YearArchive.h"
#include "register/PlateIndex.h"
#include "register/PlateIndexLoader.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstring>

namespace {

// Builds a card with a fixed entry date and time, so that cards differ only in plate, make and
// driver. Make and driver stay empty when left out.
TVisita visit(const QString& plate, const QString& make = QString(), const QString& driver = QString())
{
    TVisita card;
    card.setCampo(Campo::DataEnt, QStringLiteral("05/03/2024"));
    card.setCampo(Campo::OraEnt, QStringLiteral("08:30"));
    card.setCampo(Campo::Targa, plate);
    card.setCampo(Campo::Veicolo, make);
    card.setCampo(Campo::Conduttore, driver);
    return card;
}

// A gate's morning: a van that comes back, others passing once, one plate written in small letters by
// another program, and a card without a plate.
const QList<TVisita> kMorning = {
    visit(QStringLiteral("AB123CD"), QStringLiteral("Fiat Ducato"), QStringLiteral("Mario Rossi")),     // 1
    visit(QStringLiteral("AB456EF"), QStringLiteral("Iveco Daily"), QStringLiteral("Luca Bianchi")),    // 2
    visit(QStringLiteral("AB123CD"), QStringLiteral("Fiat Ducato Maxi"), QStringLiteral("Paolo Neri")), // 3
    visit(QStringLiteral("ZZ999ZZ"), QStringLiteral("Volvo FH16"), QStringLiteral("Anna Galli")),       // 4
    visit(QString(), QStringLiteral("Fiat Panda")),                                                     // 5
    visit(QStringLiteral("AB789GH"), QStringLiteral("Ford Transit"), QString()),                        // 6
    visit(QStringLiteral("ab456ef"), QStringLiteral("Iveco Daily"), QStringLiteral("Sara Conti")),      // 7
};

// Appends exactly kRecordSize bytes per card in list order, so the card at list index i becomes
// record i + 1. An empty list gives an empty archive.
QByteArray bytesOf(const QList<TVisita>& cards)
{
    QByteArray bytes;
    for (const TVisita& card : cards)
        bytes.append(card.bytes(), kRecordSize);
    return bytes;
}

// Turns suggestions into "plate@position" strings, so order, spelling and position are compared in
// one QCOMPARE. For example, AB123CD found at record 3 gives "AB123CD@3".
QStringList platesOf(const QList<PlateSuggestion>& suggestions)
{
    QStringList plates;
    for (const PlateSuggestion& suggestion : suggestions)
        plates.append(suggestion.targa + QLatin1Char('@') + QString::number(suggestion.position));
    return plates;
}

} // namespace

// The plates of an archive with the make and driver of their latest cards: gathered from the file,
// looked up by what is typed, kept up to date with saved cards, and built on a worker thread.
class TestPlateIndex : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void suggestions_data();
    void suggestions();
    void suggestionCarriesTheLatestCard();
    void atMostTheTenMostRecent();
    void latestCardsAcrossManyBlocks();
    void longPlatesAreToldApartByEveryCharacter_data();
    void longPlatesAreToldApartByEveryCharacter();
    void platesAreOneVehicleOnlyWhenAlikeFolded();
    void savedCards_data();
    void savedCards();
    void damagedArchive();

    void loaderBuildsOnAWorker();
    void loaderKeepsCardsSavedWhileBuilding();
    void loaderCreatesNoArchive();
    void loaderRebuildsOnLoad();

private:
    QString write(const QList<TVisita>& cards) const { return writeBytes(bytesOf(cards)); }
    QString writeBytes(const QByteArray& bytes) const;
    PlateIndex indexOf(const QByteArray& bytes) const;

    // Held by pointer so that init can replace it before each test. The old folder, with the
    // archive in it, goes away with the QTemporaryDir that is replaced.
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestPlateIndex::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
}

// Every call writes the same 2024.vis in the current folder and truncates what an earlier call
// left. If the file cannot be opened, or not all bytes are written, qFatal stops the whole run
// rather than let a test read a partial fixture.
QString TestPlateIndex::writeBytes(const QByteArray& bytes) const
{
    const QString path = m_folder->filePath(QStringLiteral("2024.vis"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture archive");
    return path;
}

// Reads the index straight from an archive object and closes the archive before returning. Every
// expectation therefore also shows that the index works with the file closed.
PlateIndex TestPlateIndex::indexOf(const QByteArray& bytes) const
{
    YearArchive archive(writeBytes(bytes));
    const std::atomic<bool> running{false};
    PlateIndex index = PlateIndex::read(archive, running);
    archive.close();
    return index;
}

void TestPlateIndex::suggestions_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    // In kMorning the A plates are AB123CD (cards 1 and 3), AB456EF (card 2, again as ab456ef on
    // card 7) and AB789GH (card 6). Each comes once, at its latest card and in that card's
    // spelling, ordered 7, 6, 3.
    const QStringList allAB = {QStringLiteral("ab456ef@7"), QStringLiteral("AB789GH@6"), QStringLiteral("AB123CD@3")};
    QTest::newRow("first letter") << QStringLiteral("A") << allAB;
    QTest::newRow("two letters, most recent first") << QStringLiteral("AB") << allAB;
    QTest::newRow("small letters") << QStringLiteral("ab") << allAB;
    QTest::newRow("one vehicle") << QStringLiteral("AB1") << QStringList{QStringLiteral("AB123CD@3")};
    QTest::newRow("whole plate") << QStringLiteral("AB123CD") << QStringList{QStringLiteral("AB123CD@3")};
    // AB456 matches the vehicle of cards 2 and 7, and the result carries card 7's small-letter
    // spelling.
    QTest::newRow("folded to the small letters") << QStringLiteral("AB456") << QStringList{QStringLiteral("ab456ef@7")};
    QTest::newRow("longer than any plate") << QStringLiteral("AB123CDX") << QStringList();
    // Matching starts at the first character of the plate only.
    QTest::newRow("inside a plate is no beginning") << QStringLiteral("123") << QStringList();
    QTest::newRow("unknown") << QStringLiteral("X") << QStringList();
    // Nothing typed gives nothing, even though every plate begins with the empty text.
    QTest::newRow("nothing typed") << QString() << QStringList();
    QTest::newRow("a character no card holds") << QStringLiteral("A\u4E2D") << QStringList();
}

void TestPlateIndex::suggestions()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    QCOMPARE(platesOf(indexOf(bytesOf(kMorning)).suggestions(typed, 10)), expected);
}

void TestPlateIndex::suggestionCarriesTheLatestCard()
{
    const PlateIndex index = indexOf(bytesOf(kMorning));
    // Four vehicles: AB123CD, AB456EF with ab456ef, ZZ999ZZ and AB789GH. Card 5 has no plate and
    // adds none.
    QCOMPARE(index.plateCount(), 4);
    // Card 3 is AB123CD's latest card, so its make and driver replace card 1's Fiat Ducato and
    // Mario Rossi.
    QCOMPARE(index.suggestions(u"AB1", 10),
             (QList<PlateSuggestion>{
                 {QStringLiteral("AB123CD"), QStringLiteral("Fiat Ducato Maxi"), QStringLiteral("Paolo Neri"), 3}}));
    QCOMPARE(index.suggestions(u"ZZ", 10),
             (QList<PlateSuggestion>{
                 {QStringLiteral("ZZ999ZZ"), QStringLiteral("Volvo FH16"), QStringLiteral("Anna Galli"), 4}}));
}

void TestPlateIndex::atMostTheTenMostRecent()
{
    QList<TVisita> cards;
    for (int i = 1; i <= 14; ++i) // CA01 to CA14, in an order that is not the plates' own
        cards.append(visit(QStringLiteral("CA%1").arg((i * 5) % 14 + 1, 2, 10, QLatin1Char('0'))));
    const PlateIndex index = indexOf(bytesOf(cards));
    QStringList expected;
    // Positions 14 down to 5 are the ten newest cards, and the same formula names their plates:
    // position 14 expects CA01@14. Cards 1 to 4 fall past the limit.
    for (int position = 14; position > 4; --position)
        expected.append(QStringLiteral("CA%1@%2").arg((position * 5) % 14 + 1, 2, 10, QLatin1Char('0')).arg(position));
    QCOMPARE(platesOf(index.suggestions(u"C", 10)), expected);
    // A smaller limit cuts the list to that size.
    QCOMPARE(index.suggestions(u"CA", 3).size(), 3);
}

void TestPlateIndex::latestCardsAcrossManyBlocks()
{
    // 700 cards over seven vans: the archive is read backwards in blocks, and the positions must hold.
    QList<TVisita> cards;
    // Card i is record i + 1 and carries plate FL(i % 7). The last card of each plate lies in
    // records 694 to 700; for example, record 700 is card 699, plate FL6, make Van 699.
    for (int i = 0; i < 700; ++i)
        cards.append(visit(QStringLiteral("FL%1").arg(i % 7), QStringLiteral("Van %1").arg(i)));
    const PlateIndex index = indexOf(bytesOf(cards));
    const QList<PlateSuggestion> found = index.suggestions(u"FL", 10);
    QCOMPARE(found.size(), 7);
    for (int i = 0; i < 7; ++i) {
        // Newest first: found[0] is record 700 and found[6] is record 694.
        QCOMPARE(found[i].position, 700 - i);
        QCOMPARE(found[i].veicolo, QStringLiteral("Van %1").arg(699 - i));
    }
}

void TestPlateIndex::longPlatesAreToldApartByEveryCharacter_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    // Records are 1 ROMA1234B, 2 ROMA1234A, 3 ROMA12345, 4 ROMA1235, 5 roma1234c, 6 ROMA1234 and 7
    // rOMA1234B. Cards 1 and 7 fold alike and show once, as rOMA1234B@7. ROMA1235 departs from the
    // typed text at its eighth character and is left out.
    QTest::newRow("eight characters shared")
        << QStringLiteral("ROMA1234")
        << QStringList{QStringLiteral("rOMA1234B@7"), QStringLiteral("ROMA1234@6"), QStringLiteral("roma1234c@5"),
                       QStringLiteral("ROMA12345@3"), QStringLiteral("ROMA1234A@2")};
    QTest::newRow("ninth character") << QStringLiteral("ROMA1234A") << QStringList{QStringLiteral("ROMA1234A@2")};
    QTest::newRow("ninth character, folded")
        << QStringLiteral("ROMA1234C") << QStringList{QStringLiteral("roma1234c@5")};
    // Ten characters typed, while no stored plate has more than nine, so nothing matches.
    QTest::newRow("one character more than any") << QStringLiteral("ROMA1234AB") << QStringList();
}

void TestPlateIndex::longPlatesAreToldApartByEveryCharacter()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    const QList<TVisita> cards = {visit(QStringLiteral("ROMA1234B")), visit(QStringLiteral("ROMA1234A")),
                                  visit(QStringLiteral("ROMA12345")), visit(QStringLiteral("ROMA1235")),
                                  visit(QStringLiteral("roma1234c")), visit(QStringLiteral("ROMA1234")),
                                  visit(QStringLiteral("rOMA1234B"))};
    QCOMPARE(platesOf(indexOf(bytesOf(cards)).suggestions(typed, 10)), expected);
}

void TestPlateIndex::platesAreOneVehicleOnlyWhenAlikeFolded()
{
    // Only A to Z fold; a character inside a plate, even one that is no letter, counts like any other.
    const QList<TVisita> cards = {visit(QStringLiteral("AB123CD")),        visit(QStringLiteral("ab123cd")),
                                  visit(QStringLiteral("AB123CD\u0007Z")), visit(QStringLiteral("AB123C")),
                                  visit(QStringLiteral("\u00C1B1")),       visit(QStringLiteral("\u00E1B1")),
                                  visit(QStringLiteral("AB 12")),          visit(QStringLiteral("Ab 12"))};
    const PlateIndex index = indexOf(bytesOf(cards));
    QCOMPARE(index.plateCount(), 6);
    // AB123C matches records 4, 3 and 2, where record 2 is the later card of the AB123CD vehicle.
    // ÁB1 and the AB 12 plates do not begin with it.
    QCOMPARE(
        platesOf(index.suggestions(u"AB123C", 10)),
        (QStringList{QStringLiteral("AB123C@4"), QStringLiteral("AB123CD\u0007Z@3"), QStringLiteral("ab123cd@2")}));
}

void TestPlateIndex::savedCards_data()
{
    QTest::addColumn<TVisita>("saved");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("vanMake"); // the make of AB123CD
    // Before each note, the kMorning index lists ab456ef@7, AB789GH@6 and AB123CD@3 for AB. A new
    // plate noted at record 8 goes to the front.
    QTest::newRow("new plate appended") << visit(QStringLiteral("AB000AA"), QStringLiteral("Fiat Panda")) << qint64(8)
                                        << QStringList{QStringLiteral("AB000AA@8"), QStringLiteral("ab456ef@7"),
                                                       QStringLiteral("AB789GH@6"), QStringLiteral("AB123CD@3")}
                                        << QStringLiteral("Fiat Ducato Maxi");
    // A known plate noted at a later record moves to that record and takes the new make.
    QTest::newRow("known plate appended")
        << visit(QStringLiteral("AB123CD"), QStringLiteral("Fiat Scudo")) << qint64(8)
        << QStringList{QStringLiteral("AB123CD@8"), QStringLiteral("ab456ef@7"), QStringLiteral("AB789GH@6")}
        << QStringLiteral("Fiat Scudo");
    // Overwriting the record that is already the latest keeps its position but takes the new make.
    QTest::newRow("latest card overwritten")
        << visit(QStringLiteral("AB123CD"), QStringLiteral("Fiat Scudo")) << qint64(3)
        << QStringList{QStringLiteral("ab456ef@7"), QStringLiteral("AB789GH@6"), QStringLiteral("AB123CD@3")}
        << QStringLiteral("Fiat Scudo");
    // A note at record 1, older than AB123CD's latest at 3, changes nothing: position and make
    // stay those of card 3.
    QTest::newRow("older card overwritten")
        << visit(QStringLiteral("AB123CD"), QStringLiteral("Fiat Scudo")) << qint64(1)
        << QStringList{QStringLiteral("ab456ef@7"), QStringLiteral("AB789GH@6"), QStringLiteral("AB123CD@3")}
        << QStringLiteral("Fiat Ducato Maxi");
    // A card without a plate adds no vehicle and leaves the others as they were.
    QTest::newRow("card without plate") << visit(QString(), QStringLiteral("Fiat Scudo")) << qint64(8)
                                        << QStringList{QStringLiteral("ab456ef@7"), QStringLiteral("AB789GH@6"),
                                                       QStringLiteral("AB123CD@3")}
                                        << QStringLiteral("Fiat Ducato Maxi");
}

void TestPlateIndex::savedCards()
{
    QFETCH(TVisita, saved);
    QFETCH(qint64, position);
    QFETCH(QStringList, expected);
    QFETCH(QString, vanMake);
    PlateIndex index = indexOf(bytesOf(kMorning));
    // note takes the saved card and its 1-based record number, in the same way the loader's
    // noteSaved is called.
    index.note(saved, position);
    QCOMPARE(platesOf(index.suggestions(u"AB", 10)), expected);
    QCOMPARE(index.suggestions(u"AB123", 10).value(0).veicolo, vanMake);
}

void TestPlateIndex::damagedArchive()
{
    // The plate holds at most 30 characters and the make 50: length bytes of 255 read as those, remains
    // included, and never run into the next field; a trailing partial record is not read at all.
    TVisita damaged = visit(QStringLiteral("AB123CD"), QStringLiteral("Fiat Ducato"), QStringLiteral("Mario Rossi"));
    // The byte at the layout's offset is the field's length, and the characters follow it from
    // offset + 1.
    const FieldLayout plate = fieldLayout(Campo::Targa);
    // AB123CD fills offset + 1 to offset + 7, so 'Q' covers offset + 8 up to offset + capacity.
    // That is 30 - 7 = 23 characters, ending on the last byte the field owns.
    std::memset(damaged.bytes() + plate.offset + 8, 'Q', plate.capacity - 7);
    damaged.bytes()[plate.offset] = char(255);
    const FieldLayout make = fieldLayout(Campo::Veicolo);
    // "Fiat Ducato" takes 11 bytes, and 'W' fills the remaining 50 - 11 = 39.
    std::memset(damaged.bytes() + make.offset + 12, 'W', make.capacity - 11);
    damaged.bytes()[make.offset] = char(255);
    QByteArray bytes = bytesOf({kMorning[1], damaged});
    bytes.append(bytesOf({visit(QStringLiteral("AB999ZZ"))}).left(kRecordSize - 1));

    const PlateIndex index = indexOf(bytes);
    const QString longPlate = QStringLiteral("AB123CD") + QString(23, QLatin1Char('Q'));
    // kMorning[1] is record 1 and the damaged card is record 2, so the damaged plate comes first.
    QCOMPARE(index.suggestions(u"AB", 10),
             (QList<PlateSuggestion>{
                 {longPlate, QStringLiteral("Fiat Ducato") + QString(39, QLatin1Char('W')),
                  QStringLiteral("Mario Rossi"), 2},
                 {QStringLiteral("AB456EF"), QStringLiteral("Iveco Daily"), QStringLiteral("Luca Bianchi"), 1}}));
    // Two vehicles, one for each whole record.
    QCOMPARE(index.plateCount(), 2);
}

void TestPlateIndex::loaderBuildsOnAWorker()
{
    PlateIndexLoader loader;
    // The spy is connected before load, so a ready signal emitted at any time after load is
    // caught. wait runs the event loop until the signal comes or its default timeout passes.
    QSignalSpy ready(&loader, &PlateIndexLoader::ready);
    loader.load(write(kMorning));
    QVERIFY(ready.wait());
    QVERIFY(loader.isReady());
    QCOMPARE(platesOf(loader.suggestions(u"AB1")), QStringList{QStringLiteral("AB123CD@3")});
}

void TestPlateIndex::loaderKeepsCardsSavedWhileBuilding()
{
    // The index lands on the loader's thread: until then, whatever the worker has done, it is being built.
    PlateIndexLoader loader;
    loader.load(write(kMorning));
    QVERIFY(!loader.isReady());
    QVERIFY(loader.suggestions(u"AB").isEmpty());
    // Both saves arrive while the index is being built. After waitUntilReady, the plate saved at
    // record 8 shows, and the note at record 1 leaves AB123CD at 3, the same rules as note on a
    // built index.
    loader.noteSaved(visit(QStringLiteral("AB000AA"), QStringLiteral("Fiat Panda")), 8);
    loader.noteSaved(visit(QStringLiteral("AB123CD"), QStringLiteral("Fiat Scudo")), 1);
    loader.waitUntilReady();
    QVERIFY(loader.isReady());
    QCOMPARE(platesOf(loader.suggestions(u"AB")),
             (QStringList{QStringLiteral("AB000AA@8"), QStringLiteral("ab456ef@7"), QStringLiteral("AB789GH@6"),
                          QStringLiteral("AB123CD@3")}));

    // Once the loader is ready, a save goes straight into the index.
    loader.noteSaved(visit(QStringLiteral("CD111EE")), 9);
    QCOMPARE(platesOf(loader.suggestions(u"C")), QStringList{QStringLiteral("CD111EE@9")});
}

void TestPlateIndex::loaderCreatesNoArchive()
{
    // A year for which no archive file exists in the fresh folder.
    const QString missing = m_folder->filePath(QStringLiteral("2031.vis"));
    PlateIndexLoader loader;
    loader.load(missing);
    loader.waitUntilReady();
    QVERIFY(loader.isReady());
    QVERIFY(loader.suggestions(u"A").isEmpty());
    // Loading only reads: a missing archive gives an empty, ready index and creates no file.
    QVERIFY(!QFile::exists(missing));
}

void TestPlateIndex::loaderRebuildsOnLoad()
{
    PlateIndexLoader loader;
    const QString path = write(kMorning);
    loader.load(path);
    loader.waitUntilReady();
    // write truncates the same path, so the archive now holds one card, AB555XY at record 1. Every
    // kMorning plate must be gone after the reload.
    write({visit(QStringLiteral("AB555XY"))});
    loader.load(path);
    loader.load(path); // a building under way is dropped for the new one
    loader.waitUntilReady();
    QCOMPARE(platesOf(loader.suggestions(u"AB")), QStringList{QStringLiteral("AB555XY@1")});
    // After clear the loader no longer reports itself ready.
    loader.clear();
    QVERIFY(!loader.isReady());
}

QTEST_GUILESS_MAIN(TestPlateIndex)
#include "tst_plateindex.moc"
