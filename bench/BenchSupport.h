#pragma once

#include "archive/Visita.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What the benchmarks share: their clocks, the raw read every figure is compared with, and the generator's
// archive written to a file.

// Wall-clock time, and the processor time of this process (user and system): the second stays
// meaningful when other work shares the machine.
struct Duration {
    double wall;
    double cpu;
};

Duration timed(const std::function<void()>& work);

// read() of the whole file in 1 MiB blocks, and nothing else.
void rawRead(const QString& path);

// The resident size of this process, from /proc/self/statm; 0 when it cannot be read.
qint64 residentBytes();

// Large buffers straight from the system and back, so that what a measure holds shows in the resident size
// instead of hiding in what an earlier run left in the heap.
void takeLargeBuffersFromTheSystem();
// Windows drawn off screen unless a platform is named: a benchmark needs no display. Before the application.
void drawOffscreen();

// Writes the generator's cards of 2024 to path, through to the disk and out of the file cache, so that the
// first read brings it in as a program's would; throws ArchiveError when it cannot. adjust, when given,
// may change each card (by its 0-based index) before it is written.
void writeGeneratedArchive(const QString& path, qint64 cards,
                           const std::function<void(qint64 index, TVisita& card)>& adjust = {});

// What every benchmark starts from: its arguments, [--dir FOLDER] [--runs N] [--archive FILE] [CARDS], and a
// temporary folder for its archives made in FOLDER (the system's temporary folder unless told). FILE, where a
// benchmark takes it, is a generated archive kept for the next run.
struct BenchSetUp {
    qint64 cards;
    int runs;
    QString keptArchive;
    std::unique_ptr<QTemporaryDir> folder;
};

// Nothing, once the usage or the trouble is printed, when the arguments do not read or the folder cannot
// be made.
std::optional<BenchSetUp> setUpBench(int argc, char* argv[], const char* name);

// The fastest and the median of several measures.
struct Spread {
    double min;
    double median;
};

Spread spreadOf(std::vector<double> values);
