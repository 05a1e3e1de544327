// Speed and memory of the yearly archive, measured against a raw read of the same file.
//   archive_bench [--dir FOLDER] [CARDS...]
// Generates an archive of each size (default 10000 100000 1000000 cards) in a temporary folder, measures,
// prints the figures and the ratios against their goals, and deletes the archives again.
#include "BenchSupport.h"

#include "archive/SequentialPass.h"
#include "archive/YearArchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRepetitions = 5;
constexpr int kReadsByPosition = 2000;

// Results fed back into the output so that no measured work can be optimised away.
volatile quint64 g_sink = 0;

Duration bestOf(const std::function<void()>& work)
{
    Duration best = timed(work);
    for (int i = 1; i < kRepetitions; ++i) {
        const Duration next = timed(work);
        best = {std::min(best.wall, next.wall), std::min(best.cpu, next.cpu)};
    }
    return best;
}

// A pass decoding every field, as the export does; when sampling, tracks the peak resident size.
void fullPass(const QString& path, qint64* peakResident = nullptr)
{
    quint64 characters = 0;
    SequentialPass pass(path);
    while (pass.next()) {
        for (const QStringView field : pass.campi())
            characters += field.size() + (field.isEmpty() ? 0 : field.back().unicode());
        if (peakResident && pass.position() % 4096 == 0)
            *peakResident = std::max(*peakResident, residentBytes());
    }
    pass.close();
    g_sink = g_sink + characters;
}

// A pass decoding only the date of entry, as the day lists and the statistics do.
void entryDatePass(const QString& path)
{
    QString date;
    quint64 characters = 0;
    SequentialPass pass(path);
    while (pass.next()) {
        pass.campoInto(Campo::DataEnt, date);
        characters += date.size();
    }
    pass.close();
    g_sink = g_sink + characters;
}

// One navigation step of the register: open, read the card at a position, close.
void readLastCard(const QString& path, qint64 position)
{
    YearArchive archive(path);
    const TVisita card = archive.readAt(position);
    archive.close();
    g_sink = g_sink + static_cast<unsigned char>(card.bytes()[0]);
}

struct Figures {
    qint64 cards = 0;
    double fileMiB = 0;
    double generateSeconds = 0;
    Duration raw{};
    Duration full{};
    Duration entryDate{};
    Duration readAt{}; // one read
    qint64 passGrowth = 0;
};

Figures measure(const QString& path, qint64 cards)
{
    Figures figures;
    figures.cards = cards;
    figures.generateSeconds = timed([&] { writeGeneratedArchive(path, cards); }).wall;
    figures.fileMiB = double(QFile(path).size()) / (1 << 20);
    rawRead(path); // the file is in the page cache from here on
    figures.raw = bestOf([&] { rawRead(path); });
    figures.full = bestOf([&] { fullPass(path); });
    figures.entryDate = bestOf([&] { entryDatePass(path); });
    const Duration reads = bestOf([&] {
        for (int i = 0; i < kReadsByPosition; ++i)
            readLastCard(path, cards);
    });
    figures.readAt = {reads.wall / kReadsByPosition, reads.cpu / kReadsByPosition};
    const qint64 before = residentBytes();
    qint64 peak = before;
    fullPass(path, &peak);
    figures.passGrowth = peak - before;
    return figures;
}

void printTable(const std::vector<Figures>& results, const char* title, double Duration::*time)
{
    std::printf("\n%s, best of %d runs, in ms (read at end in microseconds):\n", title, kRepetitions);
    std::printf("%9s %10s %10s %10s %9s %9s %12s\n", "cards", "raw read", "all fields", "DataEnt", "all/raw",
                "date/raw", "read at end");
    for (const Figures& f : results) {
        std::printf("%9lld %10.2f %10.2f %10.2f %9.2f %9.2f %12.2f\n", static_cast<long long>(f.cards),
                    f.raw.*time * 1e3, f.full.*time * 1e3, f.entryDate.*time * 1e3, f.full.*time / f.raw.*time,
                    f.entryDate.*time / f.raw.*time, f.readAt.*time * 1e6);
    }
}

void printGoal(const QString& what, double value, double goal)
{
    std::printf("  %-48s %6.2f   goal <= %.1f   %s\n", qPrintable(what), value, goal, value <= goal ? "met" : "MISSED");
}

} // namespace

int main(int argc, char* argv[])
{
    takeLargeBuffersFromTheSystem();

    QString folder = QDir::tempPath();
    std::vector<qint64> sizes;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc)
            folder = QFile::decodeName(argv[++i]);
        else
            sizes.push_back(std::atoll(argv[i]));
    }
    if (sizes.empty())
        sizes = {10000, 100000, 1000000};
    if (std::any_of(sizes.begin(), sizes.end(), [](qint64 size) { return size < 1; })) {
        std::fprintf(stderr, "usage: archive_bench [--dir FOLDER] [CARDS...]\n");
        return 2;
    }

    QTemporaryDir temporary(folder + QStringLiteral("/archive_bench-XXXXXX"));
    if (!temporary.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder in %s\n", qPrintable(folder));
        return 1;
    }
    std::vector<Figures> results;
    try {
        for (qint64 cards : sizes) {
            const QString path = temporary.filePath(QStringLiteral("%1.vis").arg(cards));
            results.push_back(measure(path, cards));
            QFile::remove(path);
            const Figures& f = results.back();
            std::printf("%9lld cards %8.1f MiB, generated in %.1f s, pass RSS growth %lld KiB\n",
                        static_cast<long long>(f.cards), f.fileMiB, f.generateSeconds,
                        static_cast<long long>(f.passGrowth / 1024));
            std::fflush(stdout);
        }
    } catch (const ArchiveError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }

    printTable(results, "Wall-clock time", &Duration::wall);
    printTable(results, "Processor time (user + system)", &Duration::cpu);

    // Processor time: the goals hold for the program's own work, whatever else the machine is doing.
    const Figures& largest = results.back();
    const Figures& smallest = results.front();
    std::printf("\nGoals, on processor time:\n");
    for (const Figures& f : results) {
        printGoal(QStringLiteral("all fields / raw read, %1 cards").arg(f.cards), f.full.cpu / f.raw.cpu, 1.6);
        printGoal(QStringLiteral("DataEnt / raw read, %1 cards").arg(f.cards), f.entryDate.cpu / f.raw.cpu, 1.3);
    }
    if (results.size() > 1) {
        printGoal(QStringLiteral("read by position, %1 / %2 cards").arg(largest.cards).arg(smallest.cards),
                  largest.readAt.cpu / smallest.readAt.cpu, 2.0);
        const qint64 spread = std::abs(largest.passGrowth - smallest.passGrowth);
        std::printf("  %-48s %6lld KiB between %lld and %lld cards: %s\n", "pass RSS growth differs by",
                    static_cast<long long>(spread / 1024), static_cast<long long>(smallest.cards),
                    static_cast<long long>(largest.cards), spread <= 256 * 1024 ? "met" : "MISSED");
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("  peak resident size of the whole run: %ld KiB\n", usage.ru_maxrss);
    return g_sink == 0x5EED ? 3 : 0; // never true; keeps the sink alive
}
