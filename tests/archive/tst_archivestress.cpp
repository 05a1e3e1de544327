#include "ConcurrentCard.h"
#include "GateKeeper.h"

#include "archive/SequentialPass.h"
#include "archive/YearArchive.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstring>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/mount.h>
#include <vector>

// Workstations appending all at once while others pass over the archive, one killed again and again in
// the middle of its work, and a disk that fills up: at the end every card a workstation was told was
// saved is in the archive once and whole. PORTIVEX_STRESS_ROUNDS (default 1) makes every part longer.
class TestArchiveStress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void appendersReadersAndKilledWriters();
    void fullDiskKeepsEverySavedCard();

private:
    // Starts an appender or a workstation (workstation.cpp) that waits at the gate.
    QProcess* startAppender(const QString& path, int worker, int count);
    QProcess* startPasser(const QString& path, int count);
    void closeGate() { QCOMPARE(::flock(m_gate->handle(), LOCK_EX), 0); }
    void openGate() { QCOMPARE(::flock(m_gate->handle(), LOCK_UN), 0); }
    // Cards confirmed so far by each worker: the numbers it printed after "confirmed".
    void collectConfirmations(int worker, QProcess* process);
    // Every record is a whole card of some worker, none twice, and every confirmed card is there.
    void verifyArchive(const QString& path);

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<QFile> m_gate;
    std::vector<std::unique_ptr<QProcess>> m_processes;
    QMap<int, int> m_confirmed; // worker -> highest number confirmed; its cards are numbered from 1
    QString m_mounted;
};

namespace {

int rounds()
{
    const int scale = qEnvironmentVariableIntValue("PORTIVEX_STRESS_ROUNDS");
    return scale > 0 ? scale : 1;
}

} // namespace

void TestArchiveStress::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_gate = std::make_unique<QFile>(m_folder->filePath(QStringLiteral("gate")));
    QVERIFY(m_gate->open(QIODevice::WriteOnly));
    m_confirmed.clear();
}

void TestArchiveStress::cleanup()
{
    m_processes.clear(); // QProcess ends a process still running
    m_gate.reset();
    if (!m_mounted.isEmpty())
        ::umount2(QFile::encodeName(m_mounted).constData(), MNT_DETACH);
    m_mounted.clear();
    m_folder.reset();
}

QProcess* TestArchiveStress::startAppender(const QString& path, int worker, int count)
{
    return startAtGate(m_processes, QStringLiteral(PORTIVEX_APPENDER),
                       {path, QString::number(worker), QString::number(count)}, m_gate->fileName());
}

QProcess* TestArchiveStress::startPasser(const QString& path, int count)
{
    return startAtGate(m_processes, QStringLiteral(PORTIVEX_WORKSTATION),
                       {QStringLiteral("pass"), path, QString::number(count)}, m_gate->fileName());
}

void TestArchiveStress::collectConfirmations(int worker, QProcess* process)
{
    while (process->canReadLine()) {
        const QByteArray line = process->readLine().trimmed();
        if (line.startsWith("confirmed "))
            m_confirmed[worker] = line.mid(10).toInt();
    }
}

void TestArchiveStress::verifyArchive(const QString& path)
{
    QSet<QString> seen;
    QMap<int, int> present;
    SequentialPass pass(path);
    while (pass.next()) {
        const QString plate = pass.campo(Campo::Targa);
        const std::optional<TVisita> expected = concurrentCardTagged(plate);
        QVERIFY2(expected && std::memcmp(pass.bytes(), expected->bytes(), kRecordSize) == 0,
                 qPrintable(QStringLiteral("record %1 is not a whole card").arg(pass.position())));
        QVERIFY2(!seen.contains(plate), qPrintable(plate + QStringLiteral(" twice")));
        seen.insert(plate);
    }
    pass.close();
    for (auto it = m_confirmed.cbegin(); it != m_confirmed.cend(); ++it) {
        for (int number = 1; number <= it.value(); ++number) {
            const QString plate = QStringLiteral("W%1N%2").arg(it.key()).arg(number);
            QVERIFY2(seen.contains(plate), qPrintable(plate + QStringLiteral(" confirmed but missing")));
        }
    }
}

void TestArchiveStress::appendersReadersAndKilledWriters()
{
    const QString path = archivePath(m_folder->path() + QLatin1Char('/'), QStringLiteral("2024"));
    constexpr int kAppenders = 3;
    constexpr int kPassers = 2;
    const int appends = 150 * rounds();
    closeGate();
    QMap<int, QProcess*> appenders;
    for (int worker = 1; worker <= kAppenders; ++worker) {
        appenders[worker] = startAppender(path, worker, appends);
        QVERIFY(appenders[worker]);
    }
    QList<QProcess*> passers;
    for (int passer = 1; passer <= kPassers; ++passer) {
        passers.append(startPasser(path, 10 * rounds()));
        QVERIFY(passers.last());
    }
    openGate();

    // Meanwhile a workstation is killed again and again after a few cards, each time as another worker.
    QRandomGenerator random(20240305);
    const int kills = 12 * rounds();
    for (int kill = 0; kill < kills; ++kill) {
        const int worker = 100 + kill;
        QProcess* victim = startAppender(path, worker, 1000);
        QVERIFY(victim);
        const int before = random.bounded(1, 8);
        while (m_confirmed.value(worker) < before && victim->state() == QProcess::Running) {
            victim->waitForReadyRead(1000);
            collectConfirmations(worker, victim);
        }
        ::kill(static_cast<pid_t>(victim->processId()), SIGKILL);
        QVERIFY(victim->waitForFinished(30000));
        QCOMPARE(victim->exitStatus(), QProcess::CrashExit);
        collectConfirmations(worker, victim);
    }

    for (auto it = appenders.cbegin(); it != appenders.cend(); ++it) {
        finishWell(it.value());
        collectConfirmations(it.key(), it.value());
        QCOMPARE(m_confirmed.value(it.key()), appends);
    }
    // A pass that met a record that is not a whole card ends with an error.
    for (QProcess* passer : passers)
        finishWell(passer);
    if (QTest::currentTestFailed())
        return;
    verifyArchive(path);
    // A killed append may leave part of a record at the end, which the next append writes over.
    QVERIFY(QFileInfo(path).size() % kRecordSize < kRecordSize);
}

// On a small file system that fills up, appends end with an error, and nothing saved before is lost.
void TestArchiveStress::fullDiskKeepsEverySavedCard()
{
    const QString disk = m_folder->filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkdir(disk));
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0)
        QSKIP(qPrintable(QStringLiteral("cannot mount a small file system here (%1): the full-disk part needs "
                                        "root and the right to mount")
                             .arg(QString::fromLocal8Bit(std::strerror(errno)))));
    m_mounted = disk;
    const QString path = archivePath(disk + QLatin1Char('/'), QStringLiteral("2024"));
    closeGate();
    QMap<int, QProcess*> appenders;
    for (int worker = 1; worker <= 2; ++worker) {
        // More than the disk holds.
        appenders[worker] = startAppender(path, worker, 100);
        QVERIFY(appenders[worker]);
    }
    openGate();
    for (auto it = appenders.cbegin(); it != appenders.cend(); ++it) {
        QVERIFY(it.value()->waitForFinished(60000));
        QCOMPARE(it.value()->exitStatus(), QProcess::NormalExit);
        QCOMPARE(it.value()->exitCode(), 1); // the disk filled up: an archive error, not a crash
        collectConfirmations(it.key(), it.value());
    }
    QVERIFY(m_confirmed.value(1) + m_confirmed.value(2) > 0);
    verifyArchive(path);
}

QTEST_GUILESS_MAIN(TestArchiveStress)
#include "tst_archivestress.moc"
