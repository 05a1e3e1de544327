// Speed and memory of the spreadsheet export on a large yearly archive, against a raw read of the same file.
//   export_bench [--dir FOLDER] [--runs N] [--archive FILE] [CARDS]
// (default: the temp folder, 5 runs, 1000000 cards). Generates an archive of CARDS cards in a temporary folder
// inside FOLDER, or in FILE, kept for the next run, which then reads it instead. Brings it into the page cache and
// takes, on the processor time of the process (user and system), N runs of each of:
//   - raw read: read() of the whole file in 1 MiB blocks;
//   - loading the grid's model: every card read into the store and handed to the grid's model;
//   - writing the export: the loaded grid written as the export file beside the archive, replacing the last;
// and once: the resident memory the export window takes when it opens on the archive (shown, loaded, drawn),
// against the sum of the cards' trimmed field bytes. Prints the minimum and median of each and the ratios
// against their goals, then deletes the archive and the export.
#include "BenchSupport.h"

#include "tests/support/ScriptedSeam.h"

#include "archive/YearArchive.h"
#include "output/CardFieldStore.h"
#include "output/ExportFile.h"
#include "output/ExportGridModel.h"
#include "output/TfrmExpVisite.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

constexpr qint64 kRawBlock = 1 << 20;

volatile quint64 g_sink = 0;

// The processor time of each run of work, as its minimum and median.
Spread runs(int count, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < count; ++i)
        times.push_back(timed(work).cpu);
    return spreadOf(std::move(times));
}

// A new file of the given size, written in 1 MiB blocks, replacing the last one.
int rawWriteTo(const QString& path, qint64 size)
{
    static const std::unique_ptr<char[]> buffer = std::make_unique<char[]>(kRawBlock);
    std::memset(buffer.get(), 'x', kRawBlock);
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (qint64 written = 0; written < size; written += kRawBlock) {
        if (::write(fd, buffer.get(), static_cast<size_t>(std::min(kRawBlock, size - written))) < 0)
            break;
    }
    return fd;
}

// The floor for writing: a plain write of the file.
void rawWrite(const QString& path, qint64 size)
{
    QFile::remove(path);
    ::close(rawWriteTo(path, size));
}

// The floor for the way the export is written: a temporary file, synced to disk, then renamed over the last.
void rawReplace(const QString& path, qint64 size)
{
    const QString temporary = path + QStringLiteral(".new");
    const int fd = rawWriteTo(temporary, size);
    ::fdatasync(fd);
    ::close(fd);
    ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData());
}

void loadGrid(const QString& path, ExportGridModel& grid)
{
    CardFieldStore cards;
    readCards(path, cards);
    grid.setCards(std::move(cards));
}

qint64 trimmedFieldBytes(const QString& path)
{
    ExportGridModel grid;
    loadGrid(path, grid);
    qint64 bytes = 0;
    for (int row = 0; row < grid.rowCount(); ++row)
        bytes += grid.loadedFields(row).size();
    return bytes;
}

// The export window opened on the archive, up to its grid drawn; what it adds to the resident size.
qint64 windowGrowth(const QString& path)
{
    const qint64 before = residentBytes();
    TfrmExpVisite window(nullptr, path);
    window.show();
    QCoreApplication::processEvents();
    window.findChild<QTableView*>(QStringLiteral("grdRecords"))->viewport()->repaint();
    return residentBytes() - before;
}

void printGoal(const char* what, Spread ratio, double goal)
{
    std::printf("  %-46s min %5.2f  median %5.2f   goal <= %.1f   %s\n", what, ratio.min, ratio.median, goal,
                ratio.min <= goal ? "met" : "MISSED");
}

Spread over(Spread value, Spread base)
{
    return {value.min / base.min, value.median / base.median};
}

} // namespace

int main(int argc, char* argv[])
{
    takeLargeBuffersFromTheSystem();
    drawOffscreen();
    QApplication application(argc, argv);

    const std::optional<BenchSetUp> setUp = setUpBench(argc, argv, "export_bench");
    if (!setUp)
        return 2;
    const qint64 cards = setUp->cards;
    const int count = setUp->runs;
    const QString& kept = setUp->keptArchive;
    const QTemporaryDir& temporary = *setUp->folder;
    ScriptedSeam seam(temporary.path());
    installSeam(&seam);
    const QString archive = kept.isEmpty() ? temporary.filePath(QStringLiteral("2024.vis")) : kept;
    const QString small = temporary.filePath(QStringLiteral("2023.vis"));
    const QString exported = exportFilePath(seam.programFolder());
    try {
        if (kept.isEmpty() || !QFile::exists(kept))
            writeGeneratedArchive(archive, cards);
        writeGeneratedArchive(small, 100);
        std::printf("%lld cards, %.1f MiB\n", static_cast<long long>(cards), double(QFile(archive).size()) / (1 << 20));
        std::fflush(stdout);

        // The window's one-time costs (fonts, styles, pictures) are paid on a small archive first.
        windowGrowth(small);
        const qint64 trimmed = trimmedFieldBytes(archive);
        const qint64 growth = windowGrowth(archive);

        rawRead(archive);
        const Spread raw = runs(count, [&] { rawRead(archive); });
        const Spread load = runs(count, [&] {
            ExportGridModel grid;
            loadGrid(archive, grid);
            g_sink = g_sink + grid.rowCount();
        });
        ExportGridModel grid;
        loadGrid(archive, grid);
        const Spread write = runs(count, [&] {
            if (!writeExportFile(exported, grid))
                throw ArchiveError("cannot write " + exported.toStdString());
        });
        const qint64 exportSize = QFile(exported).size();
        QFile::remove(exported);
        const QString scratch = temporary.filePath(QStringLiteral("scratch"));
        const Spread writeArchiveSize = runs(count, [&] { rawWrite(scratch, QFile(archive).size()); });
        const Spread writeExportSize = runs(count, [&] { rawWrite(scratch, exportSize); });
        const Spread replaceExportSize = runs(count, [&] { rawReplace(scratch, exportSize); });
        QFile::remove(scratch);

        std::printf("\nProcessor time (user + system), %d runs, in ms:\n", count);
        std::printf("  %-40s min %8.1f  median %8.1f\n", "raw read of the archive", raw.min * 1e3, raw.median * 1e3);
        std::printf("  %-40s min %8.1f  median %8.1f\n", "loading the grid's model", load.min * 1e3, load.median * 1e3);
        std::printf("  %-40s min %8.1f  median %8.1f   (%.1f MiB)\n", "writing the export", write.min * 1e3,
                    write.median * 1e3, double(exportSize) / (1 << 20));
        std::printf("  %-40s min %8.1f  median %8.1f\n", "raw write, a file of the archive's size",
                    writeArchiveSize.min * 1e3, writeArchiveSize.median * 1e3);
        std::printf("  %-40s min %8.1f  median %8.1f\n", "raw write, a file of the export's size",
                    writeExportSize.min * 1e3, writeExportSize.median * 1e3);
        std::printf("  %-40s min %8.1f  median %8.1f\n", "  the same, synced and renamed over",
                    replaceExportSize.min * 1e3, replaceExportSize.median * 1e3);
        std::printf("  %-40s %8.1f MiB for %.1f MiB of trimmed field bytes\n", "export window's resident growth",
                    double(growth) / (1 << 20), double(trimmed) / (1 << 20));

        std::printf("\nGoals:\n");
        printGoal("loading the grid's model / raw read", over(load, raw), 1.5);
        printGoal("writing the export / raw read", over(write, raw), 1.5);
        const double memory = double(growth) / double(trimmed);
        printGoal("window's resident growth / trimmed field bytes", {memory, memory}, 1.5);
    } catch (const ArchiveError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return g_sink == 0x5EED ? 3 : 0; // never true; keeps the sink alive
}
