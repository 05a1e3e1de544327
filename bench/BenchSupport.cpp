/*
 * Helpers the benchmarks share: timing work on the wall clock and on this process's CPU clock, a
 * plain block read of a file as the baseline, and the resident size read from /proc. It also
 * writes a generated archive in batches and then drops it from the file cache. setUpBench reads
 * the arguments and makes the temporary folder that holds the archives until the BenchSetUp is
 * destroyed.
 */
#include "BenchSupport.h"

#include "CardGenerator.h"

#include "archive/YearArchive.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <malloc.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr qint64 kRawBlock = 1 << 20;

// What the raw read saw, so that it cannot be optimised away.
volatile quint64 g_rawSink = 0;

double cpuSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

} // namespace

Duration timed(const std::function<void()>& work)
{
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds();
    work();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(),
            cpuSeconds() - cpuStart};
}

void rawRead(const QString& path)
{
    // Made once and kept across calls, so only the first call pays for the buffer.
    static const std::unique_ptr<char[]> buffer = std::make_unique<char[]>(kRawBlock);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    quint64 sum = 0;
    // Stops at end of file or on any error; a file that did not open gives fd -1, whose read fails
    // at once. One byte per block is summed, which is enough to give each read a use.
    while (::read(fd, buffer.get(), kRawBlock) > 0)
        sum += static_cast<unsigned char>(buffer[0]);
    ::close(fd);
    g_rawSink = g_rawSink + sum;
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second field counts resident pages: 2500 pages of 4096 bytes give 10,240,000 bytes.
    return fields.size() > 1 ? fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE) : 0;
}

void writeGeneratedArchive(const QString& path, qint64 cards,
                           const std::function<void(qint64 index, TVisita& card)>& adjust)
{
    CardGenerator generator(cards, 2024);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ArchiveError("cannot write " + path.toStdString());
    // 768 records are 1,049,088 bytes, about one MiB per write.
    constexpr qint64 kBatch = 768;
    QByteArray batch;
    batch.reserve(kBatch * kRecordSize);
    for (qint64 index = 0; index < cards; ++index) {
        TVisita card = generator.card(index);
        if (adjust)
            adjust(index, card);
        batch.append(card.bytes(), kRecordSize);
        // The last card also writes out a partly filled batch.
        if (batch.size() == kBatch * kRecordSize || index + 1 == cards) {
            if (file.write(batch) != batch.size())
                throw ArchiveError("cannot write " + path.toStdString());
            batch.clear();
        }
    }
    // A gate's archive grows a card at a time over a year and reaches the file cache by being read from
    // the disk, which fills the cache in large pieces; the generator's writes would leave it in the pieces
    // they were written in. Written through to the disk and dropped from the cache, it is read back as the
    // program reads it.
    if (!file.flush() || ::fsync(file.handle()) != 0)
        throw ArchiveError("cannot write " + path.toStdString());
    ::posix_fadvise(file.handle(), 0, 0, POSIX_FADV_DONTNEED);
}

std::optional<BenchSetUp> setUpBench(int argc, char* argv[], const char* name)
{
    QString folder = QDir::tempPath();
    BenchSetUp setUp{1000000, 5, {}, {}};
    for (int i = 1; i < argc; ++i) {
        // Options take the next argument. Any other argument, or an option that comes last with no
        // value, is read as CARDS; text that is not a number gives 0, which prints the usage.
        if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc)
            folder = QFile::decodeName(argv[++i]);
        else if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            setUp.runs = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--archive") == 0 && i + 1 < argc)
            setUp.keptArchive = QFile::decodeName(argv[++i]);
        else
            setUp.cards = std::atoll(argv[i]);
    }
    if (setUp.cards < 1 || setUp.runs < 1) {
        std::fprintf(stderr, "usage: %s [--dir FOLDER] [--runs N] [--archive FILE] [CARDS]\n", name);
        return std::nullopt;
    }
    setUp.folder =
        std::make_unique<QTemporaryDir>(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral("-XXXXXX"));
    if (!setUp.folder->isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder in %s\n", qPrintable(folder));
        return std::nullopt;
    }
    return setUp;
}

Spread spreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // On an even count this is the upper middle: {3, 1, 4, 2} sorts to {1, 2, 3, 4} and gives 3.
    // values must not be empty.
    return {values.front(), values[values.size() / 2]};
}

// Blocks of 64 KiB or more are then mapped from the system and unmapped when freed.
void takeLargeBuffersFromTheSystem()
{
    ::mallopt(M_MMAP_THRESHOLD, 64 * 1024);
}

void drawOffscreen()
{
    // Empty counts as unset, so QT_QPA_PLATFORM set with no value also draws off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
