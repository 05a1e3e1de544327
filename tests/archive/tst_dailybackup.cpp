#include "ConcurrentCard.h"
#include "GateKeeper.h"

#include "archive/DailyBackup.h"
#include "archive/FileLock.h"
#include "archive/YearArchive.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <future>
#include <memory>
#include <sys/file.h>
#include <vector>

using DailyBackup::Outcome;

// The daily copy of one archive: what it holds, when it is made, which copies stay, what a failure leaves,
// and how it behaves beside other programs that write the archive or copy it at the same moment.
class TestDailyBackup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void copyHoldsTheWholeCardsOnly();
    void madeOnceADay();
    void nothingToCopy_data();
    void nothingToCopy();
    void rotation_data();
    void rotation();
    void rotationDeletesOnlyThatArchivesCopies();
    void failureLeavesNothingBehind_data();
    void failureLeavesNothingBehind();
    void stoppedCopyLeavesNothingBehind();
    void copyWaitsForAWriter();
    void copyDuringAppendsHoldsWholeCards();
    void programsCopyingAtOnceMakeOneCopy();

private:
    Outcome copy(QDate day, int keptDays = 14);
    QString copyPath(QDate day) const { return QDir(m_backups).filePath(DailyBackup::copyName(kYear, day)); }
    void writeCards(int count, const QByteArray& tail = {});
    QByteArray archiveBytes() const;
    // Starts a helper program that waits at the gate, and returns once it is ready.
    QProcess* startAtGate(const QString& program, const QStringList& arguments)
    {
        return ::startAtGate(m_helpers, program, arguments, m_gate->fileName());
    }

    static inline const QString kYear = QStringLiteral("2024");
    static inline const QDate kToday{2026, 12, 12};
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_archive;
    QString m_backups;
    std::unique_ptr<QFile> m_gate;
    std::vector<std::unique_ptr<QProcess>> m_helpers;
    std::atomic_bool m_stop = false;
};

void TestDailyBackup::init()
{
    m_helpers.clear(); // QProcess ends a process still running
    m_stop = false;
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_archive = archivePath(m_folder->path() + QLatin1Char('/'), kYear);
    m_backups = m_folder->filePath(QStringLiteral("Backup"));
    m_gate = std::make_unique<QFile>(m_folder->filePath(QStringLiteral("gate")));
    QVERIFY(m_gate->open(QIODevice::WriteOnly));
}

Outcome TestDailyBackup::copy(QDate day, int keptDays)
{
    return DailyBackup::makeCopy(m_archive, m_backups, day, keptDays, m_stop);
}

void TestDailyBackup::writeCards(int count, const QByteArray& tail)
{
    QFile file(m_archive);
    QVERIFY(file.open(QIODevice::Append));
    for (int number = 1; number <= count; ++number)
        QCOMPARE(file.write(concurrentCard(1, int(file.size() / kRecordSize) + 1).bytes(), kRecordSize), kRecordSize);
    QCOMPARE(file.write(tail), tail.size());
}

QByteArray TestDailyBackup::archiveBytes() const
{
    QFile file(m_archive);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList backupFolderEntries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A card half written when the copy is taken is not a card: the copy stops before it, and the archive
// stays as it was, byte for byte.
void TestDailyBackup::copyHoldsTheWholeCardsOnly()
{
    writeCards(5, QByteArray(700, 'x'));
    const QByteArray before = archiveBytes();

    QCOMPARE(copy(kToday), Outcome::Made);

    QCOMPARE(backupFolderEntries(m_backups), QStringList{QStringLiteral("2024_2026-12-12.vis")});
    QCOMPARE(contentOf(copyPath(kToday)), before.left(5 * kRecordSize));
    QCOMPARE(archiveBytes(), before);
}

// The first copy of a day stays the copy of that day; the next day has its own.
void TestDailyBackup::madeOnceADay()
{
    writeCards(3);
    QCOMPARE(copy(kToday), Outcome::Made);
    const QByteArray first = archiveBytes();
    writeCards(2);

    QCOMPARE(copy(kToday), Outcome::AlreadyThere);
    QCOMPARE(contentOf(copyPath(kToday)), first);

    QCOMPARE(copy(kToday.addDays(1)), Outcome::Made);
    QCOMPARE(contentOf(copyPath(kToday.addDays(1))), archiveBytes());
    QCOMPARE(contentOf(copyPath(kToday)), first);
}

void TestDailyBackup::nothingToCopy_data()
{
    QTest::addColumn<QByteArray>("archive"); // "none" for no file at all
    QTest::newRow("no archive") << QByteArray("none");
    QTest::newRow("empty archive") << QByteArray();
    QTest::newRow("less than a card") << QByteArray(kRecordSize - 1, 'x');
}

// A year with no card has nothing to keep: no copy and no folder appear, and a missing archive is not
// created.
void TestDailyBackup::nothingToCopy()
{
    QFETCH(QByteArray, archive);
    if (archive != "none")
        writeCards(0, archive);

    QCOMPARE(copy(kToday), Outcome::NothingToCopy);

    QVERIFY(!QFileInfo::exists(m_backups));
    QCOMPARE(QFileInfo::exists(m_archive), archive != "none");
}

void TestDailyBackup::rotation_data()
{
    QTest::addColumn<QList<QDate>>("days");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("keptDays");
    QTest::addColumn<QList<QDate>>("expired");

    const auto day = [](int month, int dayOfMonth) { return QDate(2026, month, dayOfMonth); };
    QList<QDate> november;
    for (int d = 1; d <= 30; ++d)
        november.append(day(11, d));
    QTest::newRow("within the days, nothing goes")
        << QList<QDate>{day(12, 1), day(12, 7), day(12, 14)} << day(12, 14) << 14 << QList<QDate>{};
    QTest::newRow("the 15th day back goes, unless it opened its month")
        << QList<QDate>{day(11, 20), day(11, 29), day(11, 30), day(12, 1)} << day(12, 13) << 14
        << QList<QDate>{day(11, 29)};
    QList<QDate> novemberGoes = november.mid(1);
    QTest::newRow("of a past month only its first copy stays") << november << day(12, 31) << 14 << novemberGoes;
    QTest::newRow("the first of a month is the first copy made in it, whatever its day")
        << QList<QDate>{day(10, 3), day(10, 4), day(10, 30)} << day(12, 31) << 14
        << QList<QDate>{day(10, 4), day(10, 30)};
    QTest::newRow("fewer days kept") << QList<QDate>{day(12, 1), day(12, 10), day(12, 11), day(12, 12)} << day(12, 12)
                                     << 2 << QList<QDate>{day(12, 10)};
    QTest::newRow("a day after today, with the clock put back, stays")
        << QList<QDate>{day(12, 20), day(12, 2), day(12, 3)} << day(12, 3) << 1 << QList<QDate>{};
    QTest::newRow("months of different years are different months")
        << QList<QDate>{QDate(2025, 1, 5), QDate(2025, 1, 9), day(1, 6), day(1, 8)} << day(12, 31) << 14
        << QList<QDate>{QDate(2025, 1, 9), day(1, 8)};
}

void TestDailyBackup::rotation()
{
    QFETCH(QList<QDate>, days);
    QFETCH(QDate, today);
    QFETCH(int, keptDays);
    QFETCH(QList<QDate>, expired);
    QCOMPARE(DailyBackup::expiredCopies(days, today, keptDays), expired);
}

// Copies of other years and files of the user's in the same folder are left alone.
void TestDailyBackup::rotationDeletesOnlyThatArchivesCopies()
{
    writeCards(1);
    QVERIFY(QDir().mkpath(m_backups));
    const QStringList others{QStringLiteral("2023_2026-11-02.vis"), QStringLiteral("2024_2026-11-02.vis.old"),
                             QStringLiteral("2024_2026-11-31.vis"), QStringLiteral("note.txt")};
    for (const QString& name :
         others + QStringList{QStringLiteral("2024_2026-11-01.vis"), QStringLiteral("2024_2026-11-02.vis")}) {
        QFile file(QDir(m_backups).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    QCOMPARE(copy(kToday), Outcome::Made);

    QStringList kept =
        others + QStringList{QStringLiteral("2024_2026-11-01.vis"), QStringLiteral("2024_2026-12-12.vis")};
    kept.sort();
    QCOMPARE(backupFolderEntries(m_backups), kept);
}

void TestDailyBackup::failureLeavesNothingBehind_data()
{
    QTest::addColumn<bool>("folderIsAFile");
    QTest::addColumn<int>("error");
    QTest::newRow("a file where the folder should be") << true << int(ENOTDIR);
    QTest::newRow("full disk") << false << int(EFBIG);
}

// A copy that cannot be made throws, with the system's reason, and leaves the archive, the earlier
// copies and the folder as they were: no half-written copy, no temporary file.
void TestDailyBackup::failureLeavesNothingBehind()
{
    QFETCH(bool, folderIsAFile);
    QFETCH(int, error);
    writeCards(40);
    if (folderIsAFile) {
        QFile file(m_backups);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else {
        QCOMPARE(copy(kToday.addDays(-1)), Outcome::Made);
        writeCards(10);
    }
    const QByteArray archive = archiveBytes();
    const QStringList entries = backupFolderEntries(m_backups);
    const QByteArray yesterday = contentOf(copyPath(kToday.addDays(-1)));

    try {
        // The disk fills up halfway through the copy.
        const FileSizeLimit limit(25 * kRecordSize);
        copy(kToday);
        QFAIL("no error");
    } catch (const BackupError& failure) {
        QCOMPARE(failure.error(), error);
    }

    QCOMPARE(archiveBytes(), archive);
    QCOMPARE(backupFolderEntries(m_backups), entries);
    QCOMPARE(contentOf(copyPath(kToday.addDays(-1))), yesterday);
}

// A program that ends during a copy stops it: neither the copy nor its temporary file stays.
void TestDailyBackup::stoppedCopyLeavesNothingBehind()
{
    writeCards(3);
    m_stop = true;
    QCOMPARE(copy(kToday), Outcome::Abandoned);
    QCOMPARE(backupFolderEntries(m_backups), QStringList{});
}

// The copy takes the lock that writers take: while another program writes, it waits, and then holds the
// card written.
void TestDailyBackup::copyWaitsForAWriter()
{
    writeCards(2);
    QFile writer(m_archive);
    QVERIFY(writer.open(QIODevice::ReadWrite));
    auto lock = std::make_unique<FileLock>(writer.handle());
    QVERIFY(lock->held());

    std::future<Outcome> copying = std::async(std::launch::async, [this] { return copy(kToday); });
    QCOMPARE(copying.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    QVERIFY(!QFileInfo::exists(copyPath(kToday)));
    QVERIFY(writer.seek(writer.size()));
    QCOMPARE(writer.write(concurrentCard(1, 3).bytes(), kRecordSize), kRecordSize);
    QVERIFY(writer.flush());
    lock.reset();

    QCOMPARE(copying.get(), Outcome::Made);
    QCOMPARE(contentOf(copyPath(kToday)), archiveBytes());
    QCOMPARE(archiveBytes().size(), 3 * kRecordSize);
}

// Copies taken, one a day, while other programs keep appending: each copy is a run of whole cards, each as
// its program wrote it.
void TestDailyBackup::copyDuringAppendsHoldsWholeCards()
{
    constexpr int kWorkers = 3;
    constexpr int kAppends = 400;
    QCOMPARE(::flock(m_gate->handle(), LOCK_EX), 0);
    QList<QProcess*> appenders;
    for (int worker = 1; worker <= kWorkers; ++worker) {
        appenders.append(startAtGate(QStringLiteral(PORTIVEX_APPENDER),
                                     {m_archive, QString::number(worker), QString::number(kAppends)}));
        QVERIFY(appenders.last());
    }
    QCOMPARE(::flock(m_gate->handle(), LOCK_UN), 0);
    QDate day = kToday;
    const auto appending = [&] {
        return std::any_of(appenders.begin(), appenders.end(), [](QProcess* process) {
            process->waitForFinished(0); // looks at the process without waiting
            return process->state() != QProcess::NotRunning;
        });
    };
    constexpr int kEveryDayKept = 100000;
    while (appending()) {
        copy(day, kEveryDayKept);
        day = day.addDays(1);
    }
    for (QProcess* process : appenders)
        finishWell(process);

    int copies = 0;
    for (QDate copied = kToday; copied < day; copied = copied.addDays(1)) {
        const QByteArray bytes = contentOf(copyPath(copied));
        if (bytes.isEmpty())
            continue; // nothing appended yet on that day
        ++copies;
        QCOMPARE(bytes.size() % kRecordSize, 0);
        for (qsizetype offset = 0; offset < bytes.size(); offset += kRecordSize) {
            TVisita record;
            std::memcpy(record.bytes(), bytes.constData() + offset, kRecordSize);
            const QString tag = record.campo(Campo::Targa);
            const int n = tag.indexOf(QLatin1Char('N'));
            const TVisita written = concurrentCard(tag.mid(1, n - 1).toInt(), tag.mid(n + 1).toInt());
            QVERIFY2(std::memcmp(record.bytes(), written.bytes(), kRecordSize) == 0, qPrintable(tag));
        }
    }
    QVERIFY(copies > 0);
}

// Several workstations opening the archive at the same moment: one of them makes the day's copy, the
// others find it made.
void TestDailyBackup::programsCopyingAtOnceMakeOneCopy()
{
    constexpr int kPrograms = 4;
    writeCards(2000);
    QCOMPARE(::flock(m_gate->handle(), LOCK_EX), 0);
    QList<QProcess*> makers;
    for (int i = 0; i < kPrograms; ++i) {
        makers.append(
            startAtGate(QStringLiteral(PORTIVEX_BACKUP_MAKER), {m_archive, m_backups, kToday.toString(Qt::ISODate)}));
        QVERIFY(makers.last());
    }
    QCOMPARE(::flock(m_gate->handle(), LOCK_UN), 0);
    QStringList said;
    for (QProcess* process : makers) {
        finishWell(process);
        said.append(QString::fromLatin1(process->readAll().trimmed()));
    }

    said.sort();
    QCOMPARE(said, (QStringList{QStringLiteral("already there"), QStringLiteral("already there"),
                                QStringLiteral("already there"), QStringLiteral("made")}));
    QCOMPARE(backupFolderEntries(m_backups), QStringList{QStringLiteral("2024_2026-12-12.vis")});
    QCOMPARE(contentOf(copyPath(kToday)), archiveBytes());
}

QTEST_GUILESS_MAIN(TestDailyBackup)
#include "tst_dailybackup.moc"
