#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <atomic>
#include <stdexcept>

// A daily copy that could not be made: the step that failed, the path it failed on and the system's error
// number, from which the program words its message.
class BackupError : public std::runtime_error {
public:
    BackupError(const char* step, const QString& path, int error);

    const QString& path() const { return m_path; }
    int error() const { return m_error; }

private:
    QString m_path;
    int m_error;
};

// The daily copies of the yearly archives, kept in a folder of their own: "2024_2026-12-12.vis" is the copy
// of 2024.vis made on 12 December 2026. The copies of a day stay a number of days; of older days only the
// first copy of each month stays.
namespace DailyBackup {

QString copyName(const QString& year, QDate day);

// Of copies made on the given days, those that are no longer kept: a copy stays while it is one of the
// last keptDays days up to today, or the first copy of its month.
QList<QDate> expiredCopies(QList<QDate> days, QDate today, int keptDays);

enum class Outcome {
    Made,
    AlreadyThere,  // today's copy was made before, here or by another program
    NothingToCopy, // no archive, or not one whole card in it
    Abandoned,     // stop was set meanwhile
};

// Copies the archive into folder (made when missing) as today's copy, unless that copy is there already,
// then deletes the copies of the same archive that are no longer kept. The copy is taken under the lock
// that writers of the archive take, so it holds a state between two writes, whole cards only; it is
// written to a temporary file, flushed and renamed, so it is there complete or not at all. The archive is
// only read, and never created. A failure throws BackupError and leaves no copy behind.
Outcome makeCopy(const QString& archivePath, const QString& folder, QDate today, int keptDays,
                 const std::atomic_bool& stop);

} // namespace DailyBackup
