/*
 * Reads the Backup section of Portivex.ini into BackupSettings, falling back to the default for
 * each key on its own.
 */
#include "app/BackupSettings.h"

#include "access/IniText.h"

#include <QDir>
#include <QFile>

namespace {
const QString kSection = QStringLiteral("Backup");
} // namespace

BackupSettings readBackupSettings(const QString& programFolder)
{
    // The file name is appended directly, so programFolder must end with a separator.
    QFile file(programFolder + QStringLiteral("Portivex.ini"));
    const IniText ini(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    const QDir program(programFolder);

    BackupSettings settings;
    const QString folder = ini.value(kSection, QStringLiteral("Cartella")).value_or(QString());
    // QDir::filePath keeps an absolute Cartella as it is and joins a relative one to the program
    // folder.
    settings.folder = program.filePath(folder.isEmpty() ? QStringLiteral("Backup") : folder);
    bool isNumber = false;
    const int days = ini.value(kSection, QStringLiteral("Giorni")).value_or(QString()).toInt(&isNumber);
    // Zero, negative or non-numeric days keep the default of 14.
    if (isNumber && days > 0)
        settings.keptDays = days;
    return settings;
}
