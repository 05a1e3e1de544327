// Speed and memory of the day lists, the archive search and the list report on a large yearly archive,
// against a raw read of the same file.
//   lists_bench [--dir FOLDER] [--runs N] [CARDS]        (default 1000000 cards, 5 runs)
// Writes into a temporary folder three archives of CARDS generated cards (as generated; the same cards with
// every exit left empty; the same cards with every searched field filled), and two smaller ones for the
// list report (10 000 and 100 000 cards), brings them into the page cache, and measures each line N times:
//   - raw read: read() of the whole file in 1 MiB blocks;
//   - all sixteen fields: a pass decoding every field of every card (SequentialPass::campi), as the export;
//   - search, ten filters, the first fails: Cerca in the search window, up to the empty results panel;
//   - search, nine filters match, only the tenth fails: the same on the archive with every field filled,
//     where each of the first nine filters is found at the very end of its field, so that all ten fields
//     are searched through;
//   - search, no filter: Cerca up to every card listed, sorted and drawn in the results list; and its
//     parts: the pass that builds the lines, and the sort;
//   - not yet exited, every card open: the day list window opened up to every card listed and drawn;
//   - memory per listed line: the peak growth of the resident size (the kernel's high-water mark) during
//     the search with no filter, divided by the lines listed;
//   - page faults of that search: the pages the system mapped for it, memory taken and file mapped;
//   - list report: Stampa in the search window holding every card of an archive of 10 000, 100 000 and
//     CARDS cards, up to the print dialog (which the bench cancels); a size is skipped once the one before
//     took more than a few seconds;
//   - call-up: the one read of a double click, averaged over 2 000 call-ups of the last card, on this
//     archive and on one of 10 000 cards.
// Every time is taken as wall-clock time and as the processor time of the process (user and system); the
// ratios are given for the fastest and the median run. Then the archives are deleted.
#include "BenchSupport.h"

#include "tests/support/ScriptedSeam.h"

#include "archive/SequentialPass.h"
#include "archive/YearArchive.h"
#include "lists/ArchiveLines.h"
#include "lists/ListLines.h"
#include "lists/TfrmElencoGiorno.h"
#include "lists/TfrmTrovaVisite.h"
#include "register/TfrmRegistro.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kCallUps = 2000;
constexpr qint64 kSmallArchive = 10000;
constexpr qint64 kMediumArchive = 100000;
// A list report size is not measured once the size before it took longer than this, in seconds.
constexpr double kReportPatience = 3.0;

int g_runs = 5;
volatile quint64 g_sink = 0;

// The fastest and the median of several runs, wall-clock and processor time each on its own.
struct Measured {
    Duration fastest;
    Duration median;
};

Measured spreadOf(std::vector<Duration> runs)
{
    Measured spread;
    for (double Duration::*time : {&Duration::wall, &Duration::cpu}) {
        std::vector<double> values;
        for (const Duration& run : runs)
            values.push_back(run.*time);
        std::sort(values.begin(), values.end());
        spread.fastest.*time = values.front();
        spread.median.*time = values[values.size() / 2];
    }
    return spread;
}

// Runs that time themselves (a window is made and drawn before its timed part and closed after it).
Measured measuredRuns(const std::function<Duration()>& run, int runs = g_runs)
{
    std::vector<Duration> durations;
    for (int i = 0; i < runs; ++i)
        durations.push_back(run());
    return spreadOf(durations);
}

Measured measured(const std::function<void()>& work, int runs = g_runs)
{
    return measuredRuns([&] { return timed(work); }, runs);
}

qint64 statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').front().toLongLong();
    }
    return 0;
}

long minorFaults()
{
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

struct Growth {
    qint64 peakBytes = 0;
    // Pages the system had to map for the work, memory it takes and file it maps: a fault each, which on a
    // virtual machine costs a few microseconds.
    long pageFaults = 0;
};

// The peak growth of the resident size while work runs (the kernel's high-water mark, reset before), and the
// pages mapped for it.
Growth growthOf(const std::function<void()>& work)
{
    const int clearRefs = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
    const bool reset = clearRefs >= 0 && ::write(clearRefs, "5", 1) == 1;
    ::close(clearRefs);
    if (!reset)
        return {};
    ::malloc_trim(0);
    const qint64 before = statusKiB("VmRSS:");
    const long faultsBefore = minorFaults();
    work();
    return {(statusKiB("VmHWM:") - before) * 1024, minorFaults() - faultsBefore};
}

// Every exit left empty, as a vehicle still inside.
void leaveOpen(qint64, TVisita& card)
{
    for (Campo exit : {Campo::DataUsc, Campo::OraUsc, Campo::OperatoreUsc})
        card.setCampo(exit, QString());
}

// Every searched field holds text, the eight text fields ending in '#'.
void fillSearched(qint64, TVisita& card)
{
    for (Campo campo : {Campo::Veicolo, Campo::Targa, Campo::Conduttore, Campo::Foglio, Campo::Persone, Campo::Merce,
                        Campo::Luogo, Campo::Note}) {
        QString text = card.campo(campo);
        if (text.isEmpty())
            text = QStringLiteral("Rossi Mario, Bianchi Anna");
        text.truncate(fieldLayout(campo).capacity - 1);
        card.setCampo(campo, text + QLatin1Char('#'));
    }
}

void fullPass(const QString& path)
{
    quint64 characters = 0;
    SequentialPass pass(path);
    while (pass.next()) {
        for (const QStringView field : pass.campi())
            characters += field.size() + (field.isEmpty() ? 0 : field.back().unicode());
    }
    pass.close();
    g_sink = g_sink + characters;
}

// The register window that owns the lists, working on archive.
std::unique_ptr<TfrmRegistro> registerOn(const QString& archive)
{
    auto registro = std::make_unique<TfrmRegistro>();
    registro->lblFile()->setText(archive);
    return registro;
}

// Lets the list lay out its lines and draws it, as the screen would.
int drawList(const QWidget* window)
{
    auto* list = window->findChild<QListView*>(QStringLiteral("lstRecords"));
    QCoreApplication::processEvents();
    list->viewport()->repaint();
    return list->model()->rowCount();
}

// The ten filters in the order of the window's boxes; an empty list leaves them all empty.
using Filters = std::vector<QString>;

void fillFilters(TfrmTrovaVisite& window, const Filters& filters)
{
    const Campo boxes[] = {Campo::DataEnt, Campo::DataUsc, Campo::Veicolo, Campo::Targa, Campo::Conduttore,
                           Campo::Foglio,  Campo::Persone, Campo::Merce,   Campo::Luogo, Campo::Note};
    for (size_t i = 0; i < filters.size(); ++i)
        window.findChild<QLineEdit*>(QStringLiteral("txt") + campoName(boxes[i]))->setText(filters[i]);
}

void search(TfrmTrovaVisite& window, int& listed)
{
    window.findChild<QPushButton*>(QStringLiteral("btnCerca"))->click();
    listed = drawList(&window);
}

// One opening of the search window: the time from Cerca to the results drawn.
Duration searchWindow(TfrmRegistro& owner, const Filters& filters, int& listed)
{
    TfrmTrovaVisite window(&owner, owner.lblFile()->text());
    window.show();
    QCoreApplication::processEvents();
    fillFilters(window, filters);
    const Duration took = timed([&] { search(window, listed); });
    window.findChild<QPushButton*>(QStringLiteral("btnChiudi"))->click();
    return took;
}

// One opening of the not-yet-exited list: the time from opening to every line drawn (the window's first
// drawing included).
Duration nonUscitiWindow(TfrmRegistro& owner, int& listed)
{
    TfrmNonUsciti window(&owner, owner.lblFile()->text());
    const Duration took = timed([&] {
        window.show();
        listed = drawList(&window);
    });
    window.findChild<QPushButton*>(QStringLiteral("btnChiudi"))->click();
    return took;
}

// Stampa in the search window holding every card of the archive, up to the print dialog.
Measured listReport(TfrmRegistro& owner, int& listed)
{
    TfrmTrovaVisite window(&owner, owner.lblFile()->text());
    window.show();
    QCoreApplication::processEvents();
    search(window, listed);
    auto* btnStampa = window.findChild<QPushButton*>(QStringLiteral("btnStampa"));
    const Measured spread = measured([&] { btnStampa->click(); }, std::min(g_runs, 3));
    window.findChild<QPushButton*>(QStringLiteral("btnChiudi"))->click();
    return spread;
}

// The search's pass with no filter, which looks at no field beside the lines' own: the lines of every card,
// unsorted.
ListLines everyLine(const QString& path)
{
    ListLines lines(LineLayouts::trovaVisite());
    collectLines(
        path, [](const char*) { return true; }, lines, CampoSet(0));
    return lines;
}

// Sorting the lines as the pass leaves them; making them again is not timed.
Measured sortTime(const QString& path)
{
    return measuredRuns([&] {
        ListLines lines = everyLine(path);
        return timed([&] { lines.sort(); });
    });
}

// The double click's read of the archive, for its last card.
double callUp(const QString& path)
{
    ListItem last;
    {
        YearArchive archive(path);
        last.position = archive.recordCount();
        last.line = RigaElenco(LineLayouts::nonUsciti(), archive.readAt(last.position));
    }
    return measured([&] {
               for (int i = 0; i < kCallUps; ++i)
                   g_sink = g_sink + (cardOfLine(path, LineLayouts::nonUsciti(), last) ? 1 : 0);
           }).fastest.cpu /
           kCallUps;
}

struct Row {
    QString what;
    Measured spread;
    QString note;
};

void printRows(const std::vector<Row>& rows, const Measured& raw)
{
    std::printf("\n%-58s %9s %9s %9s %9s %7s %7s %7s %7s\n", "", "cpu min", "cpu med", "wall min", "wall med",
                "cpu/raw", "", "wall/raw", "");
    std::printf("%-58s %9s %9s %9s %9s %7s %7s %7s %7s\n", "(times in ms)", "", "", "", "", "min", "med", "min", "med");
    for (const Row& row : rows) {
        const Measured& s = row.spread;
        std::printf("%-58s %9.1f %9.1f %9.1f %9.1f %7.2f %7.2f %7.2f %7.2f  %s\n", qPrintable(row.what),
                    s.fastest.cpu * 1e3, s.median.cpu * 1e3, s.fastest.wall * 1e3, s.median.wall * 1e3,
                    s.fastest.cpu / raw.fastest.cpu, s.median.cpu / raw.median.cpu, s.fastest.wall / raw.fastest.wall,
                    s.median.wall / raw.median.wall, qPrintable(row.note));
    }
}

void printGoal(const QString& what, double value, double goal)
{
    std::printf("  %-62s %7.2f   goal <= %.1f   %s\n", qPrintable(what), value, goal, value <= goal ? "met" : "MISSED");
}

QString linesNote(int count)
{
    return QStringLiteral("(%1 lines)").arg(count);
}

} // namespace

int main(int argc, char* argv[])
{
    takeLargeBuffersFromTheSystem();
    drawOffscreen();
    QApplication application(argc, argv);
    const std::optional<BenchSetUp> setUp = setUpBench(argc, argv, "lists_bench");
    if (!setUp)
        return 2;
    const qint64 cards = setUp->cards;
    g_runs = setUp->runs;
    const QTemporaryDir& temporary = *setUp->folder;
    ScriptedSeam seam(temporary.path(), QDateTime(QDate(2024, 12, 31), QTime(12, 0)));
    installSeam(&seam);
    const QString generated = temporary.filePath(QStringLiteral("2024.vis"));
    const QString allOpen = temporary.filePath(QStringLiteral("2023.vis"));
    const QString filled = temporary.filePath(QStringLiteral("2022.vis"));
    const QString small = temporary.filePath(QStringLiteral("2021.vis"));
    const QString medium = temporary.filePath(QStringLiteral("2020.vis"));
    try {
        const double making = timed([&] {
                                  writeGeneratedArchive(generated, cards);
                                  writeGeneratedArchive(allOpen, cards, leaveOpen);
                                  writeGeneratedArchive(filled, cards, fillSearched);
                                  writeGeneratedArchive(small, kSmallArchive);
                                  writeGeneratedArchive(medium, kMediumArchive);
                              }).wall;
        std::printf("%lld cards, %.1f MiB a file, generated in %.1f s; %d runs a line\n", static_cast<long long>(cards),
                    double(QFile(generated).size()) / (1 << 20), making, g_runs);
        std::fflush(stdout);

        const std::unique_ptr<TfrmRegistro> onGenerated = registerOn(generated);
        const std::unique_ptr<TfrmRegistro> onAllOpen = registerOn(allOpen);
        const std::unique_ptr<TfrmRegistro> onFilled = registerOn(filled);
        int listed = 0;
        for (const QString& path : {generated, allOpen, filled})
            rawRead(path);

        // First, while the heap holds nothing of earlier lists.
        const Growth growth = growthOf([&] { searchWindow(*onGenerated, {}, listed); });
        const int grownLines = listed;

        std::vector<Row> rows;
        const Measured raw = measured([&] { rawRead(generated); });
        rows.push_back({QStringLiteral("raw read of the file"), raw, {}});
        const Measured full = measured([&] { fullPass(generated); });
        rows.push_back({QStringLiteral("all sixteen fields decoded"), full, {}});

        const Filters noneFound(10, QStringLiteral("qxzj"));
        const Measured firstFails = measuredRuns([&] { return searchWindow(*onGenerated, noneFound, listed); });
        rows.push_back(
            {QStringLiteral("search, ten filters, the first fails (window)"), firstFails, linesNote(listed)});
        Filters nineMatch(8, QStringLiteral("#"));
        nineMatch.insert(nineMatch.begin(), 2, QStringLiteral("2024"));
        nineMatch.back() = QStringLiteral("qxzj");
        const Measured lastFails = measuredRuns([&] { return searchWindow(*onFilled, nineMatch, listed); });
        rows.push_back(
            {QStringLiteral("search, nine filters match, the tenth fails (window)"), lastFails, linesNote(listed)});

        const Measured everyCard = measuredRuns([&] { return searchWindow(*onGenerated, {}, listed); });
        rows.push_back(
            {QStringLiteral("search, no filter: listed, sorted, shown (window)"), everyCard, linesNote(listed)});
        rows.push_back({QStringLiteral("  of which: the pass building every line"),
                        measured([&] { g_sink = g_sink + everyLine(generated).size(); }),
                        {}});
        rows.push_back({QStringLiteral("  of which: sorting every line"), sortTime(generated), {}});
        const Measured nonUsciti = measuredRuns([&] { return nonUscitiWindow(*onAllOpen, listed); });
        rows.push_back({QStringLiteral("not yet exited, every card open (window)"), nonUsciti, linesNote(listed)});

        std::vector<std::pair<qint64, Measured>> reports;
        for (const auto& [size, path] :
             {std::pair{kSmallArchive, small}, std::pair{kMediumArchive, medium}, std::pair{cards, generated}}) {
            if (!reports.empty() && reports.back().second.fastest.wall > kReportPatience) {
                std::printf("list report of %lld lines: not measured, the size before took %.1f s\n",
                            static_cast<long long>(size), reports.back().second.fastest.wall);
                break;
            }
            const std::unique_ptr<TfrmRegistro> owner = registerOn(path);
            reports.push_back({size, listReport(*owner, listed)});
            rows.push_back({QStringLiteral("list report of %1 lines, up to the print dialog").arg(size),
                            reports.back().second, linesNote(listed)});
        }

        const double callUpLarge = callUp(generated);
        const double callUpSmall = callUp(small);

        printRows(rows, raw);
        std::printf("\n  %-58s %10.1f bytes (peak resident growth %.1f MiB for %d lines)\n", "memory per listed line",
                    double(growth.peakBytes) / std::max(grownLines, 1), double(growth.peakBytes) / (1 << 20),
                    grownLines);
        std::printf("  %-58s %10ld (%.1f MiB of pages)\n", "page faults of that search", growth.pageFaults,
                    double(growth.pageFaults) * double(::sysconf(_SC_PAGESIZE)) / (1 << 20));
        std::printf("  %-58s %10.2f us on %lld cards, %.2f us on %lld cards\n", "call-up of one card (cpu)",
                    callUpLarge * 1e6, static_cast<long long>(cards), callUpSmall * 1e6,
                    static_cast<long long>(kSmallArchive));

        std::printf("\nGoals, on the processor time of the fastest runs:\n");
        printGoal(QStringLiteral("search, no filter / raw read"), everyCard.fastest.cpu / raw.fastest.cpu, 2.0);
        printGoal(QStringLiteral("not yet exited / raw read"), nonUsciti.fastest.cpu / raw.fastest.cpu, 2.0);
        printGoal(QStringLiteral("all sixteen fields / raw read"), full.fastest.cpu / raw.fastest.cpu, 1.6);
        printGoal(QStringLiteral("search, nine filters match / raw read"), lastFails.fastest.cpu / raw.fastest.cpu,
                  2.5);
        printGoal(QStringLiteral("memory per listed line, in hundreds of bytes"),
                  double(growth.peakBytes) / std::max(grownLines, 1) / 100, 1.2);
        if (reports.size() == 3) {
            const double smaller = reports[1].second.fastest.cpu * double(reports[2].first) / double(reports[1].first);
            printGoal(
                QStringLiteral("list report of %1 lines / %2 lines scaled").arg(reports[2].first).arg(reports[1].first),
                reports[2].second.fastest.cpu / smaller, 3.0);
        }
        printGoal(QStringLiteral("call-up on %1 cards / on %2 cards").arg(cards).arg(kSmallArchive),
                  callUpLarge / callUpSmall, 2.0);
    } catch (const ArchiveError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return g_sink == 0x5EED ? 3 : 0; // never true; keeps the sink alive
}
