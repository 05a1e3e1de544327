/*
 * Tests the summary pass without its windows. collectSummary reads a year archive and adds a line,
 * in archive order, for each card that matches a plate filter and a date interval. The tests also
 * check the line layout and the print that adds the interval and the total. Each test starts from
 * an eleven-card archive for 2024 in a temporary folder, with the seam installed on that folder.
 * Results are compared as the archive positions of the listed lines, the line text and the two
 * SummaryOutcome flags.
 */
#include "tests/lists/ListFixture.h"
#include "tests/support/ScriptedSeam.h"

#include "archive/YearArchive.h"
#include "summary/Riepilogo.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

// The summary's pass over an archive and its lines, without the windows.
class TestRiepilogo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void listsTheCardsOfTheFilter_data();
    void listsTheCardsOfTheFilter();
    void aLineReadsAsTheListLayoutSays();
    void emptyOrMissingArchiveListsNothing();
    void aPlateSeesOnlyCardsWithAPlate();
    void anUnreadableArchiveFails();
    void printedLinesAddTheIntervalAndTheTotal();

private:
    // The archive of 2024 in the temporary folder, with the folder given a trailing '/'.
    QString path() const { return archivePath(m_folder->path() + QLatin1Char('/'), QStringLiteral("2024")); }
    SummaryOutcome collect(const QString& plate, const QDate& start, const QDate& end, ListLines& lines) const
    {
        return collectSummary(path(), {plate, start, end, 2024}, lines);
    }

    std::optional<QTemporaryDir> m_folder;
    std::optional<ScriptedSeam> m_seam;
};

namespace {

// Fixes the time and the driver, so only the vehicle, plate and entry date vary between cards.
TVisita entry(const QString& veicolo, const QString& targa, const QString& dataEnt)
{
    return card({{Campo::Veicolo, veicolo},
                 {Campo::Targa, targa},
                 {Campo::DataEnt, dataEnt},
                 {Campo::OraEnt, QStringLiteral("08:30")},
                 {Campo::Conduttore, QStringLiteral("Mario Rossi")}});
}

// Positions 1 to 11, in archive order.
QList<TVisita> fixtureCards()
{
    // Cards that test edge cases: 2 has a lowercase plate, 4 a plate with a blank dated in April,
    // 5 no plate, 6 is 29 February, 7 a short date, 8 no date, 9 the impossible 31 April, and 11
    // falls in 2023.
    return {
        entry(QStringLiteral("Fiat Panda"), QStringLiteral("AB123CD"), QStringLiteral("01/03/2024")),
        entry(QStringLiteral("Iveco Daily"), QStringLiteral("xab99"), QStringLiteral("15/03/2024")),
        entry(QStringLiteral("Renault Kangoo"), QStringLiteral("ZZ999ZZ"), QStringLiteral("31/03/2024")),
        entry(QStringLiteral("Citroën Berlingo"), QStringLiteral("AB123 CD"), QStringLiteral("01/04/2024")),
        entry(QStringLiteral("Fiat 500"), QString(), QStringLiteral("10/03/2024")),
        entry(QStringLiteral("Ford Transit"), QStringLiteral("XY 12345"), QStringLiteral("29/02/2024")),
        entry(QStringLiteral("Opel Corsa"), QStringLiteral("AB777"), QStringLiteral("5/3/24")),
        entry(QStringLiteral("Volvo FH16"), QStringLiteral("AB000"), QString()),
        entry(QStringLiteral("Scania R450"), QStringLiteral("AB001"), QStringLiteral("31/04/2024")),
        entry(QStringLiteral("Fiat Ducato"), QStringLiteral("CD456"), QStringLiteral("20/03/2024")),
        entry(QStringLiteral("Lancia Ypsilon"), QStringLiteral("EF789"), QStringLiteral("01/03/2023")),
    };
}

// Gives the archive position of each line in the order added, so expected lists read as card
// numbers.
QList<qint64> positions(const ListLines& lines)
{
    QList<qint64> all;
    for (qsizetype row = 0; row < lines.size(); ++row)
        all.append(lines.position(row));
    return all;
}

const QDate kMarch1(2024, 3, 1);
const QDate kMarch31(2024, 3, 31);

} // namespace

void TestRiepilogo::init()
{
    m_folder.emplace();
    m_seam.emplace(m_folder->path());
    installSeam(&*m_seam);
    // Tests that need other content overwrite this file before collecting.
    QVERIFY(writeFile(path(), bytesOf(fixtureCards())));
}

void TestRiepilogo::cleanup()
{
    installSeam(nullptr);
    m_seam.reset();
    m_folder.reset();
}

void TestRiepilogo::listsTheCardsOfTheFilter_data()
{
    QTest::addColumn<QString>("plate");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QList<qint64>>("listed");

    // Cards 8 and 9 have entry dates that are no dates: they lie in no interval, and the cards after them count.
    QTest::newRow("every plate, March") << QString() << kMarch1 << kMarch31 << QList<qint64>{1, 2, 3, 5, 7, 10};
    QTest::newRow("blanks are every plate")
        << QStringLiteral("   ") << kMarch1 << kMarch31 << QList<qint64>{1, 2, 3, 5, 7, 10};
    // Matches anywhere in the plate and in any case: AB123CD, xab99 and AB777. CD456 and the cards
    // without a valid date are left out.
    QTest::newRow("ab in any case") << QStringLiteral("ab") << kMarch1 << kMarch31 << QList<qint64>{1, 2, 7};
    // The blank counts as part of the search: "AB123 " matches "AB123 CD" but not AB123CD.
    QTest::newRow("a plate and a blank") << QStringLiteral("AB123 ") << kMarch1 << QDate(2024, 4, 1)
                                         << QList<qint64>{4};
    // This row and the next show that both ends of the interval are included.
    QTest::newRow("the start date itself") << QString() << kMarch1 << kMarch1 << QList<qint64>{1};
    QTest::newRow("the end date itself") << QString() << QDate(2024, 3, 30) << kMarch31 << QList<qint64>{3};
    // The interval ends on 28 February, so card 6 on 29 February is not listed.
    QTest::newRow("not the day after the end")
        << QString() << QDate(2024, 2, 1) << QDate(2024, 2, 28) << QList<qint64>{};
    QTest::newRow("a short date reads with the current year")
        << QStringLiteral("AB777") << QDate(2024, 3, 5) << QDate(2024, 3, 5) << QList<qint64>{7};
    QTest::newRow("a card of another year")
        << QString() << QDate(2023, 1, 1) << QDate(2023, 12, 31) << QList<qint64>{11};
    // A character that no stored plate holds matches nothing, and nothing fails.
    QTest::newRow("a text no plate can hold") << QStringLiteral("AB\u2603") << kMarch1 << kMarch31 << QList<qint64>{};
}

void TestRiepilogo::listsTheCardsOfTheFilter()
{
    QFETCH(QString, plate);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QList<qint64>, listed);

    ListLines lines(riepilogoLayout(), LineOrder::AsAdded);
    const SummaryOutcome outcome = collect(plate, start, end, lines);

    QCOMPARE(positions(lines), listed);
    // plateLabelled is true in every row, even rows that list nothing, so it does not follow from
    // the lines listed.
    QVERIFY(outcome.plateLabelled);
    QVERIFY(!outcome.failed);
}

void TestRiepilogo::aLineReadsAsTheListLayoutSays()
{
    // Reused by the comparison with RigaElenco below, so both ways of building a line are checked
    // on the same card.
    TVisita full = card({{Campo::Veicolo, QStringLiteral("Mercedes-Benz Sprinter 316 CDI passo lungo")},
                         {Campo::Targa, QStringLiteral("  AB123CD  ")},
                         {Campo::DataEnt, QStringLiteral("01/03/2024")},
                         {Campo::OraEnt, QStringLiteral("08:30")},
                         {Campo::DataUsc, QStringLiteral("01/03/2024")},
                         {Campo::OraUsc, QStringLiteral("17:05")},
                         {Campo::Conduttore, QStringLiteral("Niccolò Dell'Acqua")}});
    QVERIFY(writeFile(path(),
                      bytesOf({full, entry(QStringLiteral("Fiat Panda"), QString(), QStringLiteral("02/03/2024"))})));

    ListLines lines(riepilogoLayout(), LineOrder::AsAdded);
    collect(QString(), kMarch1, kMarch31, lines);

    QCOMPARE(lines.size(), 2);
    // The vehicle is cut to 28 characters and padded with two spaces. The plate loses its outer
    // blanks and is padded to its column. Empty fields on the second line leave blanks of their
    // width, so the labels after them keep their columns.
    QCOMPARE(lines.line(0),
             QStringLiteral("Mercedes-Benz Sprinter 316 C  Targa: AB123CD       Entrata: 01/03/2024  "
                            "Ora: 08:30  Uscita: 01/03/2024  Ora: 17:05  Conduttore: Niccolò Dell'Acqua"));
    QCOMPARE(lines.line(1), QStringLiteral("Fiat Panda                    Targa:               Entrata: 02/03/2024  "
                                           "Ora: 08:30  Uscita:             Ora:        Conduttore: Mario Rossi"));
    QCOMPARE(lines.line(0), RigaElenco(riepilogoLayout(), full));
    ListLines::LineBuffer buffer;
    QCOMPARE(lines.bytes(1, buffer).size(), lines.line(1).size());
}

void TestRiepilogo::emptyOrMissingArchiveListsNothing()
{
    // An empty archive lists nothing and fails nothing, and plateLabelled stays false.
    QVERIFY(writeFile(path(), QByteArray()));
    ListLines lines(riepilogoLayout(), LineOrder::AsAdded);
    SummaryOutcome outcome = collect(QString(), kMarch1, kMarch31, lines);
    QCOMPARE(lines.size(), 0);
    QVERIFY(!outcome.plateLabelled);
    QVERIFY(!outcome.failed);

    // A missing archive gives the same outcome as an empty one, and afterwards an empty file
    // exists at its path.
    QVERIFY(QFile::remove(path()));
    outcome = collect(QStringLiteral("AB"), kMarch1, kMarch31, lines);
    QCOMPARE(lines.size(), 0);
    QVERIFY(!outcome.plateLabelled);
    QVERIFY(!outcome.failed);
    QVERIFY2(QFileInfo(path()).exists() && QFileInfo(path()).size() == 0, "a missing archive is created empty");
}

void TestRiepilogo::aPlateSeesOnlyCardsWithAPlate()
{
    // A plate made only of blanks counts as no plate, so the "AB" filter lists nothing and
    // plateLabelled stays false.
    QVERIFY(writeFile(
        path(), bytesOf({entry(QStringLiteral("Fiat 500"), QStringLiteral("   "), QStringLiteral("10/03/2024"))})));
    ListLines lines(riepilogoLayout(), LineOrder::AsAdded);
    const SummaryOutcome outcome = collect(QStringLiteral("AB"), kMarch1, kMarch31, lines);
    QVERIFY(!outcome.plateLabelled);
    QCOMPARE(lines.size(), 0);
}

void TestRiepilogo::anUnreadableArchiveFails()
{
    QVERIFY(QFile::remove(path()));
    // A folder in place of the archive file cannot be read: failed is set and no line is added.
    QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("2024.vis")));
    ListLines lines(riepilogoLayout(), LineOrder::AsAdded);
    const SummaryOutcome outcome = collect(QString(), kMarch1, kMarch31, lines);
    QVERIFY(outcome.failed);
    QCOMPARE(lines.size(), 0);
}

void TestRiepilogo::printedLinesAddTheIntervalAndTheTotal()
{
    ListLines lines(riepilogoLayout(), LineOrder::AsAdded);
    collect(QStringLiteral("ab"), kMarch1, kMarch31, lines);

    // The interval is passed with outer blanks, and the total is given as text; "3" matches the
    // three "ab" cards.
    const QStringList printed =
        allLines(SummaryPrint(lines, QStringLiteral(" Dal   01/03/2024   al   31/03/2024 "), QStringLiteral("3")));

    // The print repeats every line unchanged, then adds a dashed rule, the interval without its
    // outer blanks after "INTERVALLO SELEZIONATO:", and the total.
    QCOMPARE(printed.size(), lines.size() + 3);
    QCOMPARE(printed.first(lines.size()), allLines(lines));
    QCOMPARE(printed.last(3),
             (QStringList{QStringLiteral("- - - - - - - - - - - - - - - -"),
                          QStringLiteral("INTERVALLO SELEZIONATO:    Dal   01/03/2024   al   31/03/2024"),
                          QStringLiteral("TOTALE ACCESSI:  3")}));
}

QTEST_GUILESS_MAIN(TestRiepilogo)
#include "tst_riepilogo.moc"
