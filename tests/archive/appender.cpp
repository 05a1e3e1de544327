// Appends cards to a yearly archive, as another workstation on the same folder does:
//   archive_appender <archive path> <worker number> <count> <gate file>
// It says "ready", then waits for the shared lock of the gate file, which the test holds until every
// appender is ready: all of them start appending at the same moment. After each append it says
// "confirmed <number>", as the register tells its operator that the card was saved.
#include "ConcurrentCard.h"
#include "Gate.h"

#include "archive/YearArchive.h"

#include <QFile>
#include <QString>

#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    if (argc != 5) {
        std::cerr << "usage: archive_appender <archive path> <worker number> <count> <gate file>\n";
        return 2;
    }
    const QString path = QFile::decodeName(argv[1]);
    const int worker = std::stoi(argv[2]);
    const int count = std::stoi(argv[3]);
    if (!waitAtGate(argv[4])) {
        std::cerr << "cannot wait at the gate " << argv[4] << '\n';
        return 2;
    }
    try {
        for (int number = 1; number <= count; ++number) {
            // One user action: open, append, close.
            YearArchive archive(path);
            archive.append(concurrentCard(worker, number));
            archive.close();
            std::cout << "confirmed " << number << std::endl;
        }
    } catch (const ArchiveError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
