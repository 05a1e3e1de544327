// Speed of the monthly statistics: counting a large yearly archive against a raw read of it, and drawing
// the chart of the count.
//   stats_bench [--dir FOLDER] [CARDS]        (default 1000000 cards)
// Writes an archive of CARDS generated cards into a temporary folder under FOLDER, brings it into the page
// cache, and then, in alternating runs:
//   - raw read: read() of the whole file in 1 MiB blocks;
//   - count: the statistics' pass, every card's entry date sorted into its month;
//   - drawing: the chart of that count, as bars and as a pie, into a 1920x1080 image (the same drawing
//     the window and the printer get).
// Prints processor and wall-clock times, min and median over the runs, the ratios against their goals,
// and deletes the archive.
#include "BenchSupport.h"

#include "archive/YearArchive.h"
#include "chart/Chart.h"
#include "chart/ChartPainter.h"
#include "stats/MonthlyCount.h"
#include "stats/StatsChart.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 9;
constexpr int kDrawings = 20;

volatile quint64 g_sink = 0;

// The chart the statistics window shows for counts.
Chart monthlyChart(const MonthCounts& counts, ChartKind kind)
{
    Chart chart;
    designStatsChart(chart);
    for (std::size_t month = 0; month < counts.size(); ++month)
        chart.series.add(monthPoint(month, double(counts[month])));
    chart.series.setKind(kind);
    return chart;
}

// One drawing's time: the average over kDrawings drawings into the same image.
Duration drawing(const Chart& chart, QImage& image)
{
    const Duration all = timed([&] {
        for (int i = 0; i < kDrawings; ++i) {
            QPainter painter(&image);
            paintChart(painter, chart, image.rect());
        }
    });
    g_sink = g_sink + image.pixel(image.width() / 2, image.height() / 2);
    return {all.wall / kDrawings, all.cpu / kDrawings};
}

double minimum(std::vector<double> values)
{
    return *std::min_element(values.begin(), values.end());
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Series {
    std::vector<double> wall;
    std::vector<double> cpu;
    void add(const Duration& duration)
    {
        wall.push_back(duration.wall);
        cpu.push_back(duration.cpu);
    }
};

void printRow(const char* what, const Series& series, double scale, const char* unit)
{
    std::printf("  %-34s cpu min %8.2f median %8.2f   wall min %8.2f median %8.2f  %s\n", what,
                minimum(series.cpu) * scale, median(series.cpu) * scale, minimum(series.wall) * scale,
                median(series.wall) * scale, unit);
}

void printGoal(const char* what, double value, double goal)
{
    std::printf("  %-46s %7.3f   goal <= %.1f   %s\n", what, value, goal, value <= goal ? "met" : "MISSED");
}

} // namespace

int main(int argc, char* argv[])
{
    drawOffscreen();
    QGuiApplication application(argc, argv);
    const std::optional<BenchSetUp> setUp = setUpBench(argc, argv, "stats_bench");
    if (!setUp)
        return 2;
    const qint64 cards = setUp->cards;
    const QTemporaryDir& temporary = *setUp->folder;
    const QString path = temporary.filePath(QStringLiteral("2024.vis"));
    try {
        const Duration making = timed([&] { writeGeneratedArchive(path, cards); });
        std::printf("%lld cards, %.1f MiB, generated in %.1f s\n", static_cast<long long>(cards),
                    double(QFile(path).size()) / (1 << 20), making.wall);

        rawRead(path); // into the page cache
        MonthCounts counts{};
        Series raw, count, ratio, bars, pie;
        QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
        for (int run = 0; run < kRuns; ++run) {
            const Duration rawRun = timed([&] { rawRead(path); });
            const Duration countRun = timed([&] { counts = countMonths(path, QStringLiteral("2024")); });
            raw.add(rawRun);
            count.add(countRun);
            ratio.add({countRun.wall / rawRun.wall, countRun.cpu / rawRun.cpu});
            bars.add(drawing(monthlyChart(counts, ChartKind::Bar), image));
            pie.add(drawing(monthlyChart(counts, ChartKind::Pie), image));
        }

        qint64 counted = 0;
        for (const qint64 month : counts)
            counted += month;
        std::printf("%lld cards counted in 2024 (January %lld, December %lld)\n", static_cast<long long>(counted),
                    static_cast<long long>(counts[0]), static_cast<long long>(counts[11]));
        std::printf("\n%d runs, the file in the page cache:\n", kRuns);
        printRow("raw read", raw, 1e3, "ms");
        printRow("count by month", count, 1e3, "ms");
        printRow("count / raw read (each run)", ratio, 1, "");
        printRow("drawing, bars, 1920x1080", bars, 1e3, "ms");
        printRow("drawing, pie, 1920x1080", pie, 1e3, "ms");

        std::printf("\nGoals, on processor time:\n");
        printGoal("count / raw read, median of the runs", median(ratio.cpu), 1.2);
        printGoal("drawing the bars, ms, median", median(bars.cpu) * 1e3, 20);
        printGoal("drawing the pie, ms, median", median(pie.cpu) * 1e3, 20);
    } catch (const ArchiveError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return g_sink == 0x5EED ? 3 : 0; // never true; keeps the sink alive
}
