#include "tests/support/ScriptedSeam.h"

#include "app/DailyBackups.h"
#include "archive/YearArchive.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

using Shown = ScriptedSeam::Shown;

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// count cards, each different from the others.
QByteArray cards(int count, char filler = 'a')
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += QByteArray(kRecordSize, char(filler + i % 26));
    return bytes;
}

} // namespace

// The daily copies as the program makes them: the day from the seam's clock, the folder and the days kept
// from Portivex.ini, the copy on a worker thread, and a failure said once in a run.
class TestDailyBackups : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void onceADayWhateverTheOpenings();
    void rotationOverASimulatedYear_data();
    void rotationOverASimulatedYear();
    void failureIsSaidOnceAndLosesNothing_data();
    void failureIsSaidOnceAndLosesNothing();

private:
    QString program(const QString& name) const { return m_folder->filePath(name); }
    QString archive(const QString& year) const { return archivePath(m_seam->programFolder(), year); }
    QStringList copies(const QString& folder) const;
    void openOn(QDate day, const QString& year = QStringLiteral("2024"));

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<ScriptedSeam> m_seam;
    std::unique_ptr<DailyBackups> m_backups;
};

void TestDailyBackups::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_seam = std::make_unique<ScriptedSeam>(m_folder->path(), QDateTime(QDate(2026, 12, 12), QTime(7, 55)));
    installSeam(m_seam.get());
    m_backups = std::make_unique<DailyBackups>();
}

void TestDailyBackups::cleanup()
{
    m_backups.reset();
    installSeam(nullptr);
    m_seam.reset();
    m_folder.reset();
}

QStringList TestDailyBackups::copies(const QString& folder) const
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

void TestDailyBackups::openOn(QDate day, const QString& year)
{
    m_seam->setNow(QDateTime(day, QTime(9, 0)));
    m_backups->archiveOpened(archive(year));
}

// However many times the archive is opened on a day, in one run or in several, the copy of that day is the
// copy of the first opening.
void TestDailyBackups::onceADayWhateverTheOpenings()
{
    const QDate today(2026, 12, 12);
    writeFile(archive(QStringLiteral("2024")), cards(3));
    openOn(today);
    m_backups->waitForCopies();
    const QByteArray first = contentOf(archive(QStringLiteral("2024")));

    for (int run = 0; run < 2; ++run) {
        for (int opening = 0; opening < 3; ++opening) {
            writeFile(archive(QStringLiteral("2024")), cards(4 + opening + run * 3));
            openOn(today);
        }
        m_backups->waitForCopies();
        m_backups = std::make_unique<DailyBackups>(); // the program started again
    }

    QCOMPARE(copies(program(QStringLiteral("Backup"))), QStringList{QStringLiteral("2024_2026-12-12.vis")});
    QCOMPARE(contentOf(program(QStringLiteral("Backup/2024_2026-12-12.vis"))), first);
    QCOMPARE(m_seam->shown, QList<Shown>{});
}

void TestDailyBackups::rotationOverASimulatedYear_data()
{
    QTest::addColumn<QByteArray>("ini"); // empty for no Portivex.ini
    QTest::addColumn<QString>("folder"); // within the program folder
    QTest::addColumn<int>("keptDays");
    QTest::addColumn<QDate>("from"); // the settings need no more than the last months
    QTest::newRow("defaults") << QByteArray() << QStringLiteral("Backup") << 14 << QDate(2025, 1, 1);
    QTest::newRow("no Backup section") << QByteArray("[Altro]\r\nGiorni=3\r\n") << QStringLiteral("Backup") << 14
                                       << QDate(2025, 11, 20);
    QTest::newRow("unusable values") << QByteArray("[Backup]\r\nCartella=\r\nGiorni=tre\r\n")
                                     << QStringLiteral("Backup") << 14 << QDate(2025, 11, 20);
    QTest::newRow("another folder, 3 days") << QByteArray("[backup]\r\ncartella = Copie/Portivex\r\nGiorni=3\r\n")
                                            << QStringLiteral("Copie/Portivex") << 3 << QDate(2025, 10, 20);
    QTest::newRow("a folder by its full path") << QByteArray("[Backup]\r\nCartella=PROGRAM/Altrove\r\n")
                                               << QStringLiteral("Altrove") << 14 << QDate(2025, 11, 20);
}

// Working days, Sundays off, up to the end of a year: at the end there stay the copies of the last days, and
// the first copy of every month before them.
void TestDailyBackups::rotationOverASimulatedYear()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, folder);
    QFETCH(int, keptDays);
    QFETCH(QDate, from);
    if (!ini.isEmpty())
        writeFile(program(QStringLiteral("Portivex.ini")), ini.replace("PROGRAM", QFile::encodeName(m_folder->path())));
    writeFile(archive(QStringLiteral("2025")), cards(2));

    const QDate last(2025, 12, 31);
    QStringList expected;
    QSet<int> months;
    for (QDate day = from; day <= last; day = day.addDays(1)) {
        if (day.dayOfWeek() == Qt::Sunday)
            continue;
        openOn(day, QStringLiteral("2025"));
        m_backups->waitForCopies();
        const bool firstOfMonth = !months.contains(day.month());
        months.insert(day.month());
        if (firstOfMonth || day.daysTo(last) < keptDays)
            expected.append(QStringLiteral("2025_") + day.toString(Qt::ISODate) + QStringLiteral(".vis"));
    }

    QCOMPARE(copies(program(folder)), expected);
    QCOMPARE(m_seam->shown, QList<Shown>{});
}

void TestDailyBackups::failureIsSaidOnceAndLosesNothing_data()
{
    QTest::addColumn<bool>("folderIsAFile");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a file where the folder should be")
        << true << QStringLiteral("al posto della cartella, o di un file della copia, c'è un elemento di altro tipo");
    QTest::newRow("full disk") << false << QStringLiteral("il file supera la dimensione massima ammessa sul disco");
}

// Neither an unwritable folder nor a full disk stops anything: the failure is said once in a run, in a
// plain box, with its reason; the archives and the copies made before stay as they were, and no piece of
// a copy stays behind.
void TestDailyBackups::failureIsSaidOnceAndLosesNothing()
{
    QFETCH(bool, folderIsAFile);
    QFETCH(QString, reason);
    const QDate today(2026, 12, 12);
    writeFile(archive(QStringLiteral("2024")), cards(30));
    writeFile(archive(QStringLiteral("2025")), cards(20, 'A'));
    if (folderIsAFile) {
        writeFile(program(QStringLiteral("Backup")), "not a folder");
    } else {
        openOn(today.addDays(-1));
        m_backups->waitForCopies();
    }
    const QStringList before = copies(program(QStringLiteral("Backup")));
    const QByteArray yesterday = contentOf(program(QStringLiteral("Backup/2024_2026-12-11.vis")));

    {
        const FileSizeLimit disk(10 * kRecordSize);
        openOn(today);
        openOn(today, QStringLiteral("2025"));
        openOn(today.addDays(1));
        m_backups->waitForCopies();
    }

    const QString expected =
        QStringLiteral(
            "Attenzione: non è stato possibile fare la copia di sicurezza giornaliera dell'archivio 2024.vis nella "
            "cartella %1.\n\r\n\rMotivo: %2.\n\r\n\rIl programma funziona come sempre e le schede restano salvate "
            "nell'archivio; la copia sarà tentata di nuovo domani o al prossimo avvio del programma.")
            .arg(program(QStringLiteral("Backup")), reason);
    QCOMPARE(m_seam->shown, (QList<Shown>{{Shown::Plain, expected}}));
    QCOMPARE(contentOf(archive(QStringLiteral("2024"))), cards(30));
    QCOMPARE(contentOf(archive(QStringLiteral("2025"))), cards(20, 'A'));
    QCOMPARE(copies(program(QStringLiteral("Backup"))), before);
    QCOMPARE(contentOf(program(QStringLiteral("Backup/2024_2026-12-11.vis"))), yesterday);
}

QTEST_GUILESS_MAIN(TestDailyBackups)
#include "tst_dailybackups.moc"
