// Makes the daily copy of a yearly archive, as another workstation on the same folder does when it opens
// the archive:
//   backup_maker <archive path> <backup folder> <day yyyy-mm-dd> <gate file>
// It waits at the gate with the other programs of the test, then prints what it did: "made", "already
// there", "nothing to copy".
#include "Gate.h"

#include "archive/DailyBackup.h"

#include <QFile>
#include <QString>

#include <iostream>

int main(int argc, char* argv[])
{
    if (argc != 5) {
        std::cerr << "usage: backup_maker <archive path> <backup folder> <day yyyy-mm-dd> <gate file>\n";
        return 2;
    }
    const QDate day = QDate::fromString(QString::fromLatin1(argv[3]), Qt::ISODate);
    if (!day.isValid() || !waitAtGate(argv[4])) {
        std::cerr << "bad day or gate\n";
        return 2;
    }
    const std::atomic_bool stop = false;
    try {
        switch (DailyBackup::makeCopy(QFile::decodeName(argv[1]), QFile::decodeName(argv[2]), day, 14, stop)) {
        case DailyBackup::Outcome::Made:
            std::cout << "made" << std::endl;
            break;
        case DailyBackup::Outcome::AlreadyThere:
            std::cout << "already there" << std::endl;
            break;
        case DailyBackup::Outcome::NothingToCopy:
        case DailyBackup::Outcome::Abandoned:
            std::cout << "nothing to copy" << std::endl;
            break;
        }
    } catch (const BackupError& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}
