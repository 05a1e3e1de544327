#pragma once

#include <QString>

// Where the daily copies of the archives go and how many days of them are kept: the section Backup of
// Portivex.ini in the program folder, with Cartella= a folder (absolute, or within the program folder) and
// Giorni= a number of days. Without the file, the section, a key or a usable value: the folder Backup in
// the program folder, and 14 days.
struct BackupSettings {
    QString folder;
    int keptDays = 14;
};

BackupSettings readBackupSettings(const QString& programFolder);
