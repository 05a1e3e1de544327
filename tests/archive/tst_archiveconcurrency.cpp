#include "ConcurrentCard.h"
#include "GateKeeper.h"

#include "archive/FileLock.h"
#include "archive/SequentialPass.h"
#include "archive/YearArchive.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <vector>

// Other programs appending to and saving over the same archive, as workstations sharing a folder do.
class TestArchiveConcurrency : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void simultaneousAppendsKeepEveryCardWhole();
    void appendWaitsForAnotherProgramsWrite();
    void simultaneousSavesOfOneCardLoseNoChange();

private:
    // Starts an appender that waits at the gate, and returns once it is ready.
    QProcess* startAppender(int worker, int count)
    {
        return startAtGate(m_appenders, QStringLiteral(PORTIVEX_APPENDER),
                           {m_path, QString::number(worker), QString::number(count)}, m_gate->fileName());
    }

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_path;
    std::unique_ptr<QFile> m_gate;
    std::vector<std::unique_ptr<QProcess>> m_appenders;
};

void TestArchiveConcurrency::init()
{
    m_appenders.clear(); // QProcess ends a process still running
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_path = archivePath(m_folder->path() + QLatin1Char('/'), QStringLiteral("2024"));
    m_gate = std::make_unique<QFile>(m_folder->filePath(QStringLiteral("gate")));
    QVERIFY(m_gate->open(QIODevice::WriteOnly));
}

void TestArchiveConcurrency::simultaneousAppendsKeepEveryCardWhole()
{
    constexpr int kWorkers = 4;
    constexpr int kAppends = 200;
    // No archive yet: the appenders also race to create it. They wait at the gate until all are ready.
    QCOMPARE(::flock(m_gate->handle(), LOCK_EX), 0);
    QList<QProcess*> appenders;
    for (int worker = 1; worker <= kWorkers; ++worker) {
        appenders.append(startAppender(worker, kAppends));
        QVERIFY(appenders.last());
    }
    QCOMPARE(::flock(m_gate->handle(), LOCK_UN), 0);
    for (QProcess* process : appenders)
        finishWell(process);

    QCOMPARE(QFile(m_path).size(), qint64(kWorkers) * kAppends * kRecordSize);
    QSet<QString> seen;
    std::vector<int> lastNumber(kWorkers + 1, 0);
    SequentialPass pass(m_path);
    while (pass.next()) {
        const QString tag = pass.campo(Campo::Targa);
        const int n = tag.indexOf(QLatin1Char('N'));
        const int worker = tag.mid(1, n - 1).toInt();
        const int number = tag.mid(n + 1).toInt();
        QVERIFY2(worker >= 1 && worker <= kWorkers && number >= 1 && number <= kAppends, qPrintable(tag));
        QVERIFY2(!seen.contains(tag), qPrintable(tag + QStringLiteral(" twice")));
        seen.insert(tag);
        QVERIFY2(std::memcmp(pass.record().bytes(), concurrentCard(worker, number).bytes(), kRecordSize) == 0,
                 qPrintable(tag + QStringLiteral(" not as written")));
        // Each program's cards follow one another in the order it appended them.
        QVERIFY(number > lastNumber[worker]);
        lastNumber[worker] = number;
    }
    pass.close();
    QCOMPARE(seen.size(), kWorkers * kAppends);
}

// While another program holds the archive's write lock, an append waits, and then lands after that
// program's card instead of over it.
void TestArchiveConcurrency::appendWaitsForAnotherProgramsWrite()
{
    QFile archive(m_path);
    QVERIFY(archive.open(QIODevice::ReadWrite));
    std::optional<FileLock> lock(std::in_place, archive.handle());
    QVERIFY(lock->held());
    QProcess* appender = startAppender(2, 1);
    QVERIFY(appender);

    QVERIFY(!appender->waitForFinished(300));
    QCOMPARE(archive.size(), 0);
    const TVisita other = concurrentCard(1, 1);
    QCOMPARE(archive.write(other.bytes(), kRecordSize), kRecordSize);
    QVERIFY(archive.flush());
    lock.reset();
    finishWell(appender);

    archive.seek(0);
    const QByteArray bytes = archive.readAll();
    QCOMPARE(bytes.size(), 2 * kRecordSize);
    QCOMPARE(bytes.left(kRecordSize), QByteArray(other.bytes(), kRecordSize));
    QCOMPARE(bytes.mid(kRecordSize), QByteArray(concurrentCard(2, 1).bytes(), kRecordSize));
}

// Workstations call the same card up and save it with their change at the same time: a save goes in
// only over the card as its workstation called it up, so every save that went in is in the card.
void TestArchiveConcurrency::simultaneousSavesOfOneCardLoseNoChange()
{
    constexpr int kWorkers = 3;
    constexpr int kRounds = 150;
    TVisita first;
    first.setCampo(Campo::Note, QStringLiteral("0"));
    YearArchive archive(m_path);
    archive.append(first);
    archive.close();

    QCOMPARE(::flock(m_gate->handle(), LOCK_EX), 0);
    QList<QProcess*> savers;
    for (int worker = 1; worker <= kWorkers; ++worker) {
        savers.append(startAtGate(m_appenders, QStringLiteral(PORTIVEX_WORKSTATION),
                                  {QStringLiteral("save"), m_path, QString::number(kRounds)}, m_gate->fileName()));
        QVERIFY(savers.last());
    }
    QCOMPARE(::flock(m_gate->handle(), LOCK_UN), 0);
    int saved = 0;
    for (QProcess* process : savers) {
        finishWell(process);
        const QByteArray line = process->readAll().trimmed();
        QVERIFY2(line.startsWith("saved "), line.constData());
        saved += line.mid(6).toInt();
    }
    // A save fails only because another went in after its call-up, and each one that went in makes at
    // most every other workstation's pending save fail.
    QVERIFY(saved >= kRounds);

    YearArchive after(m_path);
    QCOMPARE(after.recordCount(), 1);
    QCOMPARE(after.readAt(1).campo(Campo::Note), QString::number(saved));
    after.close();
}

QTEST_GUILESS_MAIN(TestArchiveConcurrency)
#include "tst_archiveconcurrency.moc"
