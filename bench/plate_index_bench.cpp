// Speed and memory of the plate index behind the returning vehicles, on a large yearly archive.
//   plate_index_bench [--dir FOLDER] [--fleet PLATES] [CARDS]        (default 1000000 cards)
// Writes an archive of CARDS generated cards and brings it into the page cache; with --fleet, each card's
// plate is replaced by one of PLATES plates, so that the same vehicles come back as at a real gate (the
// index's cost grows with the number of distinct plates). Then, in each of five rounds, takes the processor time of a
// raw read of the file and of building the index (the worker's whole job: open, read every card from the last to the
// first, gather, sort, close), one right after the other, and their ratio. Prints the lowest and the median ratio, the
// memory the index keeps per distinct plate, and the time a look-up takes for typed beginnings of one to four
// characters, then deletes the archive.
#include "BenchSupport.h"

#include "archive/YearArchive.h"
#include "register/PlateIndex.h"
#include "register/PlateIndexLoader.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr int kRounds = 5;
// Typed beginnings per length, each looked up kLookUps times.
constexpr int kBeginnings = 200;
constexpr int kLookUps = 20;

volatile quint64 g_sink = 0;

// A fleet's plate for each card: FL00000X to FL<plates - 1>X, spread over the year.
QString fleetPlate(qint64 index, qint64 plates)
{
    return QStringLiteral("FL%1X").arg((index * 7919) % plates, 5, 10, QLatin1Char('0'));
}

// Writes the archive and returns the plates of every 997th card, for the look-ups. With a fleet (plates
// above 0), every card's plate is one of the fleet's.
QStringList writeArchive(const QString& path, qint64 cards, qint64 fleet)
{
    QStringList plates;
    writeGeneratedArchive(path, cards, [&](qint64 index, TVisita& card) {
        if (fleet > 0)
            card.setCampo(Campo::Targa, fleetPlate(index, fleet));
        if (index % 997 == 0)
            plates.append(card.campo(Campo::Targa));
    });
    return plates;
}

PlateIndex buildIndex(const QString& path)
{
    const std::atomic<bool> running{false};
    YearArchive archive(path);
    PlateIndex index = PlateIndex::read(archive, running);
    archive.close();
    return index;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double threadSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The processor time of a look-up in microseconds for beginnings of the given length: the mean over all,
// and the mean of the slowest beginning.
std::pair<double, double> lookUpTimes(const PlateIndex& index, const QStringList& plates, int length)
{
    double total = 0;
    double slowest = 0;
    for (int i = 0; i < kBeginnings; ++i) {
        const QString typed = plates[i % plates.size()].left(length);
        const double start = threadSeconds();
        for (int repeat = 0; repeat < kLookUps; ++repeat)
            g_sink = g_sink + index.suggestions(typed, PlateIndexLoader::kSuggested).size();
        const double took = (threadSeconds() - start) * 1e6 / kLookUps;
        total += took;
        slowest = std::max(slowest, took);
    }
    return {total / kBeginnings, slowest};
}

void printGoal(const char* what, double value, double goal)
{
    std::printf("  %-44s %8.2f   goal <= %-6g %s\n", what, value, goal, value <= goal ? "met" : "MISSED");
}

} // namespace

int main(int argc, char* argv[])
{
    QString folder = QDir::tempPath();
    qint64 cards = 1000000;
    qint64 fleet = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc)
            folder = QFile::decodeName(argv[++i]);
        else if (std::strcmp(argv[i], "--fleet") == 0 && i + 1 < argc)
            fleet = std::atoll(argv[++i]);
        else
            cards = std::atoll(argv[i]);
    }
    if (cards < 1 || fleet < 0) {
        std::fprintf(stderr, "usage: plate_index_bench [--dir FOLDER] [--fleet PLATES] [CARDS]\n");
        return 2;
    }
    QTemporaryDir temporary(folder + QStringLiteral("/plate_index_bench-XXXXXX"));
    if (!temporary.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder in %s\n", qPrintable(folder));
        return 1;
    }
    const QString path = temporary.filePath(QStringLiteral("2024.vis"));
    try {
        const QStringList plates = writeArchive(path, cards, fleet);
        rawRead(path); // the file is in the page cache from here on

        std::vector<double> raw;
        std::vector<double> build;
        std::vector<double> ratios;
        for (int round = 0; round < kRounds; ++round) {
            raw.push_back(timed([&] { rawRead(path); }).cpu);
            build.push_back(timed([&] { g_sink = g_sink + buildIndex(path).plateCount(); }).cpu);
            ratios.push_back(build.back() / raw.back());
        }
        const PlateIndex index = buildIndex(path);
        const double perPlate = double(index.memoryBytes()) / double(std::max<qsizetype>(1, index.plateCount()));

        std::printf("%lld cards, %.1f MiB, %lld distinct plates (%.2f cards a plate)\n", static_cast<long long>(cards),
                    double(QFile(path).size()) / (1 << 20), static_cast<long long>(index.plateCount()),
                    double(cards) / double(std::max<qsizetype>(1, index.plateCount())));
        std::printf("\nProcessor time (user + system) in ms, %d rounds:\n", kRounds);
        std::printf("  raw read:    min %8.2f  median %8.2f\n", *std::min_element(raw.begin(), raw.end()) * 1e3,
                    median(raw) * 1e3);
        std::printf("  build index: min %8.2f  median %8.2f\n", *std::min_element(build.begin(), build.end()) * 1e3,
                    median(build) * 1e3);
        std::printf("  build / raw: min %8.2f  median %8.2f\n", *std::min_element(ratios.begin(), ratios.end()),
                    median(ratios));
        std::printf("\nIndex memory: %zu bytes, %.1f bytes a distinct plate\n", index.memoryBytes(), perPlate);
        std::printf("\nLook-ups, processor time in microseconds (%d beginnings of each length, each %d times):\n",
                    kBeginnings, kLookUps);
        double slowest = 0;
        for (int length = 1; length <= 4; ++length) {
            const auto [mean, worst] = lookUpTimes(index, plates, length);
            std::printf("  %d character%s typed: mean %8.2f  slowest beginning %8.2f\n", length,
                        length == 1 ? " " : "s", mean, worst);
            slowest = std::max(slowest, worst);
        }

        std::printf("\nGoals:\n");
        printGoal("build / raw read, median (processor time)", median(ratios), 1.5);
        printGoal("bytes a distinct plate", perPlate, 100);
        printGoal("slowest look-up, ms", slowest / 1e3, 1);
    } catch (const ArchiveError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return g_sink == 0x5EED ? 3 : 0; // never true; keeps the sink alive
}
