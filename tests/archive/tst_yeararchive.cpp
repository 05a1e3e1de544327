/*
 * Exercises YearArchive on real files in a temporary folder and compares the bytes on disk after
 * open, append, read, seek, write and overwrite. Positions count records from 1. positionAfterRead
 * is the number of records before the file position, 0 right after opening, and seek takes that
 * same count. The file is nothing but back-to-back records of kRecordSize bytes, and bytes after
 * the last whole record do not count as one. Bad positions throw ArchiveError and leave the file
 * as it was.
 */
#include "ByteFixture.h"
#include "tests/support/ScriptedSeam.h"

#include "archive/YearArchive.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <optional>

// The yearly archive file: its path, opening, positions, appends and overwrites, checked on the bytes on disk.
class TestYearArchive : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void archivePathJoinsTrimmedYear_data();
    void archivePathJoinsTrimmedYear();
    void missingArchiveIsCreatedEmpty();
    void appendReturnsNextPosition();
    void appendedRecordsAreTheGoldenBytes();
    void readsSequentiallyWithPositions();
    void overwriteLeavesOtherRecordsUnchanged();
    void readAtPosition_data();
    void readAtPosition();
    void badPositionsAreErrorsAndChangeNothing_data();
    void badPositionsAreErrorsAndChangeNothing();
    void writeAtSeekOverwritesOrExtends();
    void trailingPartialRecordIsIgnoredAndOverwritten();

private:
    QString path() const { return archivePath(seam().programFolder(), QStringLiteral("2024")); }
    // Gives an empty array when the file cannot be opened, which also covers an archive not yet
    // created.
    QByteArray fileBytes() const;
    // Appends cards 1 to count through a handle opened and closed within the call, so the test
    // opens its own fresh handle afterwards.
    void appendCards(int count);

    std::optional<QTemporaryDir> m_folder;
    std::optional<ScriptedSeam> m_seam;
};

namespace {

// A card told apart from the others by its number in every field that matters here.
TVisita card(int number)
{
    TVisita record;
    record.setCampo(Campo::DataEnt, QStringLiteral("05/03/2024"));
    // The number is padded to three digits: card 2 has plate AB002CD.
    record.setCampo(Campo::Targa, QStringLiteral("AB%1CD").arg(number, 3, 10, QLatin1Char('0')));
    record.setCampo(Campo::Note, QStringLiteral("scheda %1").arg(number));
    return record;
}

QByteArray bytesOf(const TVisita& record)
{
    return QByteArray(record.bytes(), kRecordSize);
}

} // namespace

void TestYearArchive::init()
{
    m_folder.emplace();
    QVERIFY(m_folder->isValid());
    m_seam.emplace(m_folder->path());
    installSeam(&*m_seam);
}

void TestYearArchive::cleanup()
{
    // The seam is uninstalled before it is destroyed, and the folder outlives the seam built on
    // its path.
    installSeam(nullptr);
    m_seam.reset();
    m_folder.reset();
}

QByteArray TestYearArchive::fileBytes() const
{
    QFile file(path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestYearArchive::appendCards(int count)
{
    YearArchive archive(path());
    for (int i = 1; i <= count; ++i)
        archive.append(card(i));
    archive.close();
}

void TestYearArchive::archivePathJoinsTrimmedYear_data()
{
    QTest::addColumn<QString>("year");
    QTest::newRow("four digits") << QStringLiteral("2024");
    QTest::newRow("blanks around") << QStringLiteral("  2024 ");
    QTest::newRow("tab and newline") << QStringLiteral("\t2024\n");
}

void TestYearArchive::archivePathJoinsTrimmedYear()
{
    QFETCH(QString, year);
    // Every row must give the folder, a slash, the year with blanks, tabs and newlines trimmed,
    // and .vis.
    QCOMPARE(archivePath(seam().programFolder(), year), m_folder->path() + QStringLiteral("/2024.vis"));
}

void TestYearArchive::missingArchiveIsCreatedEmpty()
{
    QVERIFY(!QFile::exists(path()));
    YearArchive archive(path());
    QCOMPARE(archive.recordCount(), 0);
    QVERIFY(archive.atEnd());
    // Opening a missing archive creates it at 0 bytes, as checked after close.
    QCOMPARE(archive.positionAfterRead(), 0);
    archive.close();

    QVERIFY(QFile::exists(path()));
    QCOMPARE(QFile(path()).size(), 0);
}

void TestYearArchive::appendReturnsNextPosition()
{
    appendCards(7);
    YearArchive archive(path());
    QCOMPARE(archive.recordCount(), 7);
    QCOMPARE(archive.append(card(8)), 8);
    QCOMPARE(archive.positionAfterRead(), 8);
    QCOMPARE(archive.recordCount(), 8);
    archive.close();

    // 8 records give 10928 bytes, so a record is 1366 bytes and the eighth starts at 7 × 1366 =
    // 9562.
    QCOMPARE(QFile(path()).size(), 10928);
    QCOMPARE(fileBytes().mid(7 * kRecordSize), bytesOf(card(8)));
}

void TestYearArchive::appendedRecordsAreTheGoldenBytes()
{
    const QByteArray open = readByteFixture(QStringLiteral(PORTIVEX_TEST_DATA "/card_open.hex"));
    const QByteArray remains = readByteFixture(QStringLiteral(PORTIVEX_TEST_DATA "/card_remains.hex"));
    QCOMPARE(open.size(), kRecordSize);
    QCOMPARE(remains.size(), kRecordSize);
    TVisita first;
    TVisita second;
    std::memcpy(first.bytes(), open.constData(), kRecordSize);
    std::memcpy(second.bytes(), remains.constData(), kRecordSize);

    YearArchive archive(path());
    QCOMPARE(archive.append(first), 1);
    QCOMPARE(archive.append(second), 2);
    archive.close();

    // No header, no padding, no trailer: the file is the records one after another.
    QCOMPARE(fileBytes(), open + remains);
}

void TestYearArchive::readsSequentiallyWithPositions()
{
    appendCards(3);
    YearArchive archive(path());
    QCOMPARE(archive.positionAfterRead(), 0);
    for (int position = 1; position <= 3; ++position) {
        QVERIFY(!archive.atEnd());
        QCOMPARE(bytesOf(archive.readNext()), bytesOf(card(position)));
        QCOMPARE(archive.positionAfterRead(), position);
    }
    QVERIFY(archive.atEnd());
    // Reading past the last record throws instead of returning an empty card.
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.readNext());

    // seek(1) places the file after the first record, so the next read gives the second card and
    // the position becomes 2.
    archive.seek(1);
    QCOMPARE(archive.readNext().campo(Campo::Targa), QStringLiteral("AB002CD"));
    QCOMPARE(archive.positionAfterRead(), 2);
    archive.close();
}

void TestYearArchive::overwriteLeavesOtherRecordsUnchanged()
{
    appendCards(8);
    const QByteArray before = fileBytes();
    TVisita changed = card(3);
    changed.setCampo(Campo::DataUsc, QStringLiteral("06/03/2024"));
    changed.setCampo(Campo::OraUsc, QStringLiteral("17:05"));

    YearArchive archive(path());
    // overwrite leaves the position after the record it wrote, 3 here, and record 3 fills bytes 2
    // × 1366 up to 3 × 1366.
    archive.overwrite(3, changed);
    QCOMPARE(archive.positionAfterRead(), 3);
    archive.close();

    const QByteArray after = fileBytes();
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.left(2 * kRecordSize), before.left(2 * kRecordSize));
    QCOMPARE(after.mid(2 * kRecordSize, kRecordSize), bytesOf(changed));
    QCOMPARE(after.mid(3 * kRecordSize), before.mid(3 * kRecordSize));
}

void TestYearArchive::readAtPosition_data()
{
    QTest::addColumn<int>("position");
    QTest::newRow("first") << 1;
    QTest::newRow("middle") << 4;
    QTest::newRow("last") << 8;
}

void TestYearArchive::readAtPosition()
{
    QFETCH(int, position);
    appendCards(8);
    YearArchive archive(path());
    QCOMPARE(bytesOf(archive.readAt(position)), bytesOf(card(position)));
    // readAt also moves the position to just after the record it read.
    QCOMPARE(archive.positionAfterRead(), position);
    archive.close();
}

void TestYearArchive::badPositionsAreErrorsAndChangeNothing_data()
{
    // With 8 records, valid reads and overwrites are 1 to 8 and valid seeks 0 to 8, so each row
    // lies just outside one end; an overwrite at 9 does not append.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("position");
    QTest::newRow("read at 0") << QStringLiteral("readAt") << 0;
    QTest::newRow("read after the last") << QStringLiteral("readAt") << 9;
    QTest::newRow("read far after the last") << QStringLiteral("readAt") << 100;
    QTest::newRow("overwrite at 0") << QStringLiteral("overwrite") << 0;
    QTest::newRow("overwrite after the last") << QStringLiteral("overwrite") << 9;
    QTest::newRow("seek before the first") << QStringLiteral("seek") << -1;
    QTest::newRow("seek after the end") << QStringLiteral("seek") << 9;
}

void TestYearArchive::badPositionsAreErrorsAndChangeNothing()
{
    QFETCH(QString, operation);
    QFETCH(int, position);
    appendCards(8);
    const QByteArray before = fileBytes();

    YearArchive archive(path());
    if (operation == QLatin1String("readAt"))
        QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.readAt(position));
    else if (operation == QLatin1String("overwrite"))
        QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.overwrite(position, card(99)));
    else
        QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.seek(position));
    archive.close();

    // A throwing call must leave every byte of the file unchanged.
    QCOMPARE(fileBytes(), before);
}

void TestYearArchive::writeAtSeekOverwritesOrExtends()
{
    appendCards(2);
    YearArchive archive(path());
    // seek(0) then write replaces record 1, and seek(recordCount()) then write adds a record at
    // the end.
    archive.seek(0);
    archive.write(card(10));
    QCOMPARE(archive.positionAfterRead(), 1);
    archive.seek(archive.recordCount());
    archive.write(card(11));
    QCOMPARE(archive.positionAfterRead(), 3);
    archive.close();

    QCOMPARE(fileBytes(), bytesOf(card(10)) + bytesOf(card(2)) + bytesOf(card(11)));
}

void TestYearArchive::trailingPartialRecordIsIgnoredAndOverwritten()
{
    appendCards(3);
    const QByteArray whole = fileBytes();
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::Append));
        file.write(QByteArray(700, 'x'));
    }

    YearArchive archive(path());
    // 3 × 1366 + 700 = 4798 bytes hold three whole records, and the 700 extra bytes do not make a
    // fourth.
    QCOMPARE(archive.recordCount(), 3);
    archive.seek(3);
    QVERIFY(archive.atEnd());
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.readNext());
    QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.readAt(4));
    // The append starts at 3 × 1366, right after the last whole record, and its 1366 bytes cover
    // all 700 leftover ones, so the file ends up exactly four records long.
    QCOMPARE(archive.append(card(4)), 4);
    archive.close();

    QCOMPARE(fileBytes(), whole + bytesOf(card(4)));
}

QTEST_GUILESS_MAIN(TestYearArchive)
#include "tst_yeararchive.moc"
