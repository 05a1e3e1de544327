// Speed and memory of the access summary on a large yearly archive, against a raw read of the same file.
//   summary_bench [--dir FOLDER] [CARDS]        (default 1000000 cards)
// Writes an archive of CARDS generated cards into a temporary folder in FOLDER, brings it into the page
// cache, and, in each of five rounds, takes the processor time of:
//   - raw read: read() of the whole file in 1 MiB blocks;
//   - the summary's pass for every plate over the whole year (every card listed), and for the plate of the
//     middle card over its month;
//   - the summary window for every plate over the whole year: built, every line laid out and drawn.
// Prints each figure's minimum and median, the ratios against their goals, and the memory each listed line
// takes from the allocator (the lines alone, and the whole window), then deletes the archive.
#include "BenchSupport.h"

#include "tests/support/ScriptedSeam.h"

#include "archive/DateText.h"
#include "archive/YearArchive.h"
#include "summary/Riepilogo.h"
#include "summary/TfrmRiepilogo.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

constexpr int kRounds = 5;

// The bytes the program holds from the allocator, in small blocks and in mapped ones: unlike the resident
// size, it does not hide what reuses memory freed before.
qint64 heldBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<qint64>(info.uordblks + info.hblkhd);
}

struct Interval {
    QString plate;
    QString start;
    QString end;
};

qsizetype pass(const QString& path, const Interval& interval)
{
    ListLines lines(riepilogoLayout(), LineOrder::AsAdded);
    collectSummary(path, {interval.plate, *readDate(interval.start, 2024), *readDate(interval.end, 2024), 2024}, lines);
    return lines.size();
}

// The window from its showing to every line laid out and drawn; it is closed after the time is taken.
double window(QWidget& request, QLabel& notice, const QString& path, const Interval& interval, int& listed)
{
    TfrmRiepilogo summary(&request, {path, interval.plate, interval.start, interval.end}, &notice);
    auto* list = summary.findChild<QListView*>(QStringLiteral("lstRecords"));
    const double took = timed([&] {
                            summary.show();
                            QCoreApplication::processEvents();
                            list->viewport()->repaint();
                        }).cpu;
    listed = list->model()->rowCount();
    summary.findChild<QPushButton*>(QStringLiteral("btnEsci"))->click();
    return took;
}

struct Figure {
    std::vector<double> values;
    double min() const { return *std::min_element(values.begin(), values.end()); }
    double median() const
    {
        std::vector<double> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }
};

void printFigure(const char* what, const Figure& figure, const char* unit, double scale)
{
    std::printf("  %-54s min %9.2f   median %9.2f %s\n", what, figure.min() * scale, figure.median() * scale, unit);
}

void printGoal(const char* what, const Figure& ratio, double goal)
{
    std::printf("  %-54s min %6.2f   median %6.2f   goal <= %.1f   %s\n", what, ratio.min(), ratio.median(), goal,
                ratio.median() <= goal ? "met" : "MISSED");
}

} // namespace

int main(int argc, char* argv[])
{
    drawOffscreen();
    QApplication application(argc, argv);
    const std::optional<BenchSetUp> setUp = setUpBench(argc, argv, "summary_bench");
    if (!setUp)
        return 2;
    const qint64 cards = setUp->cards;
    const QTemporaryDir& temporary = *setUp->folder;
    ScriptedSeam seam(temporary.path() + QLatin1Char('/'), QDateTime(QDate(2024, 12, 31), QTime(12, 0)));
    installSeam(&seam);
    const QString path = archivePath(seam.programFolder(), QStringLiteral("2024"));
    try {
        writeGeneratedArchive(path, cards);
        TVisita middle;
        {
            YearArchive archive(path);
            middle = archive.readAt(cards / 2 + 1);
        }
        const QString month = middle.campo(Campo::DataEnt).mid(3, 7);
        const Interval everyPlate{QString(), QStringLiteral("01/01/2024"), QStringLiteral("31/12/2024")};
        const Interval onePlate{
            middle.campo(Campo::Targa), QStringLiteral("01/") + month,
            QDate(2024, month.left(2).toInt(), 1).addMonths(1).addDays(-1).toString(QStringLiteral("dd/MM/yyyy"))};
        std::printf("%lld cards, %.1f MiB; one plate: %s from %s to %s\n", static_cast<long long>(cards),
                    double(QFile(path).size()) / (1 << 20), qPrintable(onePlate.plate), qPrintable(onePlate.start),
                    qPrintable(onePlate.end));

        QWidget request;
        QLabel notice(&request);
        rawRead(path);
        Figure raw, everyPass, onePass, shown, passRatio, onePassRatio, showingRatio;
        qsizetype everyListed = 0;
        qsizetype oneListed = 0;
        int windowListed = 0;
        for (int round = 0; round < kRounds; ++round) {
            raw.values.push_back(timed([&] { rawRead(path); }).cpu);
            everyPass.values.push_back(timed([&] { everyListed = pass(path, everyPlate); }).cpu);
            onePass.values.push_back(timed([&] { oneListed = pass(path, onePlate); }).cpu);
            shown.values.push_back(window(request, notice, path, everyPlate, windowListed));
            passRatio.values.push_back(everyPass.values.back() / raw.values.back());
            onePassRatio.values.push_back(onePass.values.back() / raw.values.back());
            showingRatio.values.push_back((shown.values.back() - everyPass.values.back()) / raw.values.back());
        }

        // Memory: the lines of every card held, then the whole window holding them.
        const qint64 beforeLines = heldBytes();
        ListLines held(riepilogoLayout(), LineOrder::AsAdded);
        collectSummary(path, {QString(), QDate(2024, 1, 1), QDate(2024, 12, 31), 2024}, held);
        const double linesBytes = double(heldBytes() - beforeLines) / double(std::max<qsizetype>(1, held.size()));
        const qsizetype heldCount = held.size();
        held = ListLines();
        const qint64 beforeWindow = heldBytes();
        double windowBytes = 0;
        {
            TfrmRiepilogo summary(&request, {path, everyPlate.plate, everyPlate.start, everyPlate.end}, &notice);
            summary.show();
            QCoreApplication::processEvents();
            summary.findChild<QListView*>(QStringLiteral("lstRecords"))->viewport()->repaint();
            windowBytes = double(heldBytes() - beforeWindow) / double(std::max(1, windowListed));
            summary.findChild<QPushButton*>(QStringLiteral("btnEsci"))->click();
        }

        std::printf("\n%d rounds, file in the page cache, processor time in ms.\n", kRounds);
        printFigure("raw read of the file", raw, "", 1e3);
        printFigure("pass, every plate, whole year", everyPass, "", 1e3);
        std::printf("    (%lld lines)\n", static_cast<long long>(everyListed));
        printFigure("pass, one plate, one month", onePass, "", 1e3);
        std::printf("    (%lld lines)\n", static_cast<long long>(oneListed));
        printFigure("window, every plate, whole year: built and drawn", shown, "", 1e3);
        std::printf("    (%d lines)\n", windowListed);
        std::printf("\nMemory per listed line: %.1f bytes for the lines (%lld lines), %.1f bytes for the whole "
                    "window\n",
                    linesBytes, static_cast<long long>(heldCount), windowBytes);

        std::printf("\nGoals (ratios to the raw read of the same round):\n");
        printGoal("pass, every plate, whole year / raw read", passRatio, 1.5);
        printGoal("pass, one plate, one month / raw read", onePassRatio, 1.5);
        printGoal("showing every line (window - pass) / raw read", showingRatio, 0.5);
        std::printf("  %-54s %6.1f   goal <= 100   %s\n", "bytes per listed line, window", windowBytes,
                    windowBytes <= 100 ? "met" : "MISSED");
    } catch (const ArchiveError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
