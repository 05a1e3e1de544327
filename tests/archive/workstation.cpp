// Another workstation working on one card or passing over the archive, started several times at once by
// the concurrency and stress tests:
//   archive_workstation <mode> <archive path> <count> <gate file>
// It waits at the gate (Gate.h), then:
//   save  calls up the first card count times and saves it with the number in its notes raised by one, as
//         an operator completing a card does; says "saved <n>" with the number of saves that went in;
//   pass  passes over the whole archive count times and fails on any record that is not a whole card of
//         archive_appender's.
#include "ConcurrentCard.h"
#include "Gate.h"

#include "archive/SequentialPass.h"
#include "archive/ShownCard.h"
#include "archive/YearArchive.h"

#include <QFile>
#include <QString>

#include <cstring>
#include <iostream>
#include <string>

namespace {

void raiseFirstCard(const QString& path, int count)
{
    int saved = 0;
    for (int round = 0; round < count; ++round) {
        YearArchive archive(path);
        ShownCard shown;
        TVisita card = archive.readAt(1);
        shown.calledUp(1, card);
        card.setCampo(Campo::Note, QString::number(card.campo(Campo::Note).toInt() + 1));
        saved += shown.overwrite(archive, 1, card) ? 1 : 0;
        archive.close();
    }
    std::cout << "saved " << saved << std::endl;
}

bool passesFindWholeCards(const QString& path, int count)
{
    for (int round = 0; round < count; ++round) {
        SequentialPass pass(path);
        while (pass.next()) {
            const std::optional<TVisita> expected = concurrentCardTagged(pass.campo(Campo::Targa));
            if (!expected || std::memcmp(pass.bytes(), expected->bytes(), kRecordSize) != 0) {
                std::cerr << "record " << pass.position() << " is not a whole card\n";
                return false;
            }
        }
        pass.close();
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 5) {
        std::cerr << "usage: archive_workstation save|pass <archive path> <count> <gate file>\n";
        return 2;
    }
    const std::string mode = argv[1];
    const QString path = QFile::decodeName(argv[2]);
    const int count = std::stoi(argv[3]);
    if (!waitAtGate(argv[4])) {
        std::cerr << "cannot wait at the gate " << argv[4] << '\n';
        return 2;
    }
    try {
        if (mode == "save")
            raiseFirstCard(path, count);
        else if (mode == "pass")
            return passesFindWholeCards(path, count) ? 0 : 1;
        else
            return 2;
    } catch (const ArchiveError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
