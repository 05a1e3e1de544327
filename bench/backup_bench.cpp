// Speed of the daily copy of a large yearly archive, against a raw read of it, and what the window sees of
// it while it runs.
//   backup_bench [--dir FOLDER] [--runs N] [CARDS]        (default 1000000 cards, 5 runs)
// Writes an archive of CARDS generated cards into a temporary folder, brings it into the page cache, then
// N times, one after the other:
//   - raw read: read() of the whole file in 1 MiB blocks;
//   - copy: the day's copy of the archive (under the writers' lock, to a temporary file, flushed, renamed),
//     each run on a new day; the copy is deleted after it.
// Prints the minimum and the median of each, as wall-clock time and as processor time of the process (user
// and system; the goal is checked on it: copy within 1.5x the raw read), then makes one copy the way the
// program does, on its worker thread, while a 5 ms timer ticks on the window's thread, and prints the longest
// pause between two ticks. Deletes everything at the end.
#include "BenchSupport.h"

#include "tests/support/ScriptedSeam.h"

#include "app/DailyBackups.h"
#include "archive/DailyBackup.h"
#include "archive/YearArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The longest pause of the window's thread while the program copies the archive on its worker thread.
double longestPauseDuringCopy(const QString& folder, const QString& archive, const QString& copy)
{
    ScriptedSeam seam(folder, QDateTime(QDate(2030, 1, 1), QTime(9, 0)));
    installSeam(&seam);
    DailyBackups backups;
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer ticks;
    ticks.setInterval(5);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.restart());
        if (QFileInfo::exists(copy))
            QCoreApplication::quit();
    });
    ticks.start();
    sinceTick.start();
    backups.archiveOpened(archive);
    QCoreApplication::exec();
    backups.waitForCopies();
    installSeam(nullptr);
    return double(longest);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const std::optional<BenchSetUp> setUp = setUpBench(argc, argv, "backup_bench");
    if (!setUp)
        return 2;
    const qint64 cards = setUp->cards;
    const QTemporaryDir& folder = *setUp->folder;
    const QString archive = folder.filePath(QStringLiteral("2024.vis"));
    const QString backups = folder.filePath(QStringLiteral("Backup"));
    std::printf("Generating %lld cards...\n", static_cast<long long>(cards));
    std::fflush(stdout);
    writeGeneratedArchive(archive, cards);
    rawRead(archive); // the file is in the page cache from here on

    std::vector<double> rawWall, rawCpu, copyWall, copyCpu;
    const std::atomic_bool stop = false;
    for (int run = 0; run < setUp->runs; ++run) {
        const Duration raw = timed([&] { rawRead(archive); });
        const QDate day = QDate(2025, 1, 1).addDays(run);
        const Duration copy = timed([&] { DailyBackup::makeCopy(archive, backups, day, 14, stop); });
        QFile::remove(QDir(backups).filePath(DailyBackup::copyName(QStringLiteral("2024"), day)));
        rawWall.push_back(raw.wall);
        rawCpu.push_back(raw.cpu);
        copyWall.push_back(copy.wall);
        copyCpu.push_back(copy.cpu);
    }

    const Spread rawW = spreadOf(rawWall), rawC = spreadOf(rawCpu), copyW = spreadOf(copyWall),
                 copyC = spreadOf(copyCpu);
    std::printf("\n%lld cards, %.0f MiB, %d runs, in ms:\n", static_cast<long long>(cards),
                double(QFile(archive).size()) / (1 << 20), setUp->runs);
    std::printf("%-28s %10s %10s\n", "", "min", "median");
    std::printf("%-28s %10.1f %10.1f\n", "raw read, wall", rawW.min * 1e3, rawW.median * 1e3);
    std::printf("%-28s %10.1f %10.1f\n", "copy, wall", copyW.min * 1e3, copyW.median * 1e3);
    std::printf("%-28s %10.1f %10.1f\n", "raw read, processor", rawC.min * 1e3, rawC.median * 1e3);
    std::printf("%-28s %10.1f %10.1f\n", "copy, processor", copyC.min * 1e3, copyC.median * 1e3);
    const double ratio = copyC.min / rawC.min;
    std::printf("\n  copy/raw read, processor time (min)   %6.2f   goal <= 1.5   %s\n", ratio,
                ratio <= 1.5 ? "met" : "MISSED");
    std::printf("  copy/raw read, processor time (median) %5.2f\n", copyC.median / rawC.median);

    const QString copy = QDir(backups).filePath(DailyBackup::copyName(QStringLiteral("2024"), QDate(2030, 1, 1)));
    std::printf("  longest pause of the window's thread while the worker copies: %.0f ms\n",
                longestPauseDuringCopy(folder.path(), archive, copy));
    return ratio <= 1.5 ? 0 : 1;
}
