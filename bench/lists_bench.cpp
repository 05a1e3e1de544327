// Speed of the day lists and the archive search on a large yearly archive, against a raw read of it.
//   lists_bench [--dir FOLDER] [CARDS]        (default 1000000 cards)
// Writes two archives of CARDS generated cards into a temporary folder (as generated, and the same cards
// with every exit left empty), brings them into the page cache, and takes the best of three runs of:
//   - raw read: read() of the whole file in 1 MiB blocks;
//   - search, ten filters, none found: Cerca in the search window, up to the empty results panel;
//   - search, no filter: Cerca up to every card listed, sorted and drawn in the results list; and, for the
//     record, its parts: the pass that builds the lines, and the sort;
//   - not yet exited, every card open: the day list window opened up to every card listed and drawn;
//   - call-up: the one read of a double click (open, read the card at its position, compare, close),
//     averaged over 2 000 call-ups of the last card, on this archive and on one of 10 000 cards.
// Prints the figures and the ratios against their goals, then deletes the archives.
#include "CardGenerator.h"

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
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kRepetitions = 3;
constexpr int kCallUps = 2000;
constexpr qint64 kSmallArchive = 10000;

volatile quint64 g_sink = 0;

double seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best of the runs' own times.
double bestTime(const std::function<double()>& run)
{
    double best = run();
    for (int i = 1; i < kRepetitions; ++i)
        best = std::min(best, run());
    return best;
}

double bestOf(const std::function<void()>& work)
{
    return bestTime([&] { return seconds(work); });
}

// The generator's cards; with leftOpen, each without its exit, as a vehicle still inside.
void generate(const QString& path, qint64 cards, bool leftOpen)
{
    CardGenerator generator(cards, 2024);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ArchiveError("cannot write " + path.toStdString());
    QByteArray batch;
    for (qint64 index = 0; index < cards; ++index) {
        TVisita card = generator.card(index);
        if (leftOpen) {
            for (Campo exit : {Campo::DataUsc, Campo::OraUsc, Campo::OperatoreUsc})
                card.setCampo(exit, QString());
        }
        batch.append(card.bytes(), kRecordSize);
        if (batch.size() >= (1 << 20) || index + 1 == cards) {
            if (file.write(batch) != batch.size())
                throw ArchiveError("cannot write " + path.toStdString());
            batch.clear();
        }
    }
}

void rawRead(const QString& path)
{
    static const std::unique_ptr<char[]> buffer = std::make_unique<char[]>(1 << 20);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    quint64 sum = 0;
    ssize_t got;
    while ((got = ::read(fd, buffer.get(), 1 << 20)) > 0)
        sum += static_cast<unsigned char>(buffer[0]);
    ::close(fd);
    g_sink = g_sink + sum;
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

// One opening of the search window: the time from Cerca to the results drawn. The window is made and
// drawn before, and closed after, the time taken.
double searchWindow(TfrmRegistro& owner, const QString& filter, int& listed)
{
    TfrmTrovaVisite window(&owner);
    window.show();
    QCoreApplication::processEvents();
    for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
        if (box->objectName() != QLatin1String("txtTrova"))
            box->setText(filter);
    }
    const double took = seconds([&] {
        window.findChild<QPushButton*>(QStringLiteral("btnCerca"))->click();
        listed = drawList(&window);
    });
    window.findChild<QPushButton*>(QStringLiteral("btnChiudi"))->click();
    return took;
}

// One opening of the not-yet-exited list: the time from opening to every line drawn (the window's first
// drawing included).
double nonUscitiWindow(TfrmRegistro& owner, int& listed)
{
    TfrmNonUsciti window(&owner);
    const double took = seconds([&] {
        window.show();
        listed = drawList(&window);
    });
    window.findChild<QPushButton*>(QStringLiteral("btnChiudi"))->click();
    return took;
}

// The search's pass with no filter: the lines of every card, unsorted.
ListLines everyLine(const QString& path)
{
    ListLines lines;
    collectLines(
        path, LineLayouts::trovaVisite(), [](const SequentialPass&) { return true; }, lines);
    return lines;
}

// Sorting the lines as the pass leaves them; making them again is not timed.
double sortTime(const QString& path)
{
    double best = 1e9;
    for (int i = 0; i < kRepetitions; ++i) {
        ListLines lines = everyLine(path);
        best = std::min(best, seconds([&] { lines.sort(); }));
    }
    return best;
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
    return bestOf([&] {
               for (int i = 0; i < kCallUps; ++i)
                   g_sink = g_sink + (cardOfLine(path, LineLayouts::nonUsciti(), last) ? 1 : 0);
           }) /
           kCallUps;
}

void printGoal(const char* what, double value, double goal)
{
    std::printf("  %-58s %6.2f   goal <= %.1f   %s\n", what, value, goal, value <= goal ? "met" : "MISSED");
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QString folder = QDir::tempPath();
    qint64 cards = 1000000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc)
            folder = QFile::decodeName(argv[++i]);
        else
            cards = std::atoll(argv[i]);
    }
    if (cards < 1) {
        std::fprintf(stderr, "usage: lists_bench [--dir FOLDER] [CARDS]\n");
        return 2;
    }
    QTemporaryDir temporary(folder + QStringLiteral("/lists_bench-XXXXXX"));
    if (!temporary.isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder in %s\n", qPrintable(folder));
        return 1;
    }
    ScriptedSeam seam(temporary.path(), QDateTime(QDate(2024, 12, 31), QTime(12, 0)));
    installSeam(&seam);
    const QString generated = temporary.filePath(QStringLiteral("2024.vis"));
    const QString allOpen = temporary.filePath(QStringLiteral("2023.vis"));
    const QString small = temporary.filePath(QStringLiteral("2022.vis"));
    try {
        const double making = seconds([&] {
            generate(generated, cards, false);
            generate(allOpen, cards, true);
            generate(small, kSmallArchive, false);
        });
        std::printf("%lld cards, %.1f MiB a file, generated in %.1f s\n", static_cast<long long>(cards),
                    double(QFile(generated).size()) / (1 << 20), making);

        const std::unique_ptr<TfrmRegistro> onGenerated = registerOn(generated);
        const std::unique_ptr<TfrmRegistro> onAllOpen = registerOn(allOpen);
        int listed = 0;
        rawRead(generated);
        rawRead(allOpen);
        const double raw = bestOf([&] { rawRead(generated); });
        const double noneFound = bestTime([&] { return searchWindow(*onGenerated, QStringLiteral("qxzj"), listed); });
        const int noneFoundCount = listed;
        const double everyCard = bestTime([&] { return searchWindow(*onGenerated, QString(), listed); });
        const int everyCardCount = listed;
        const double lines = bestOf([&] { g_sink = g_sink + everyLine(generated).size(); });
        const double sorting = sortTime(generated);
        const double nonUsciti = bestTime([&] { return nonUscitiWindow(*onAllOpen, listed); });
        const int nonUscitiCount = listed;
        const double callUpLarge = callUp(generated);
        const double callUpSmall = callUp(small);

        std::printf("\nBest of %d runs, files in the page cache. Times in ms.\n", kRepetitions);
        std::printf("  %-58s %10.1f\n", "raw read of the file", raw * 1e3);
        std::printf("  %-58s %10.1f   (%d lines)\n", "search, ten filters, none found (window)", noneFound * 1e3,
                    noneFoundCount);
        std::printf("  %-58s %10.1f   (%d lines)\n", "search, no filter: listed, sorted, shown (window)",
                    everyCard * 1e3, everyCardCount);
        std::printf("  %-58s %10.1f\n", "  of which: the pass building every line", lines * 1e3);
        std::printf("  %-58s %10.1f\n", "  of which: sorting every line", sorting * 1e3);
        std::printf("  %-58s %10.1f   (%d lines)\n", "not yet exited, every card open (window)", nonUsciti * 1e3,
                    nonUscitiCount);
        std::printf("  %-58s %10.1f us on %lld cards, %.1f us on %lld cards\n", "call-up of one card",
                    callUpLarge * 1e6, static_cast<long long>(cards), callUpSmall * 1e6,
                    static_cast<long long>(kSmallArchive));

        std::printf("\nGoals:\n");
        printGoal("search pass (ten filters, none found) / raw read", noneFound / raw, 2.5);
        printGoal("search, no filter: listing, sorting, showing / the pass", (everyCard - noneFound) / noneFound, 1.0);
        printGoal("not yet exited: listing, sorting, showing / the pass", (nonUsciti - noneFound) / noneFound, 1.0);
        const QByteArray label =
            QStringLiteral("call-up on %1 cards / on %2 cards").arg(cards).arg(kSmallArchive).toLatin1();
        printGoal(label.constData(), callUpLarge / callUpSmall, 2.0);
    } catch (const ArchiveError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return g_sink == 0x5EED ? 3 : 0; // never true; keeps the sink alive
}
