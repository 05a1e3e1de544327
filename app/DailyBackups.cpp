/*
 * Queues one copy per archive and day on a single-thread pool and brings the outcome back as a
 * queued call. archiveOpened normalises the path, skips a path already seen to today, reads the
 * settings and starts the copy. The worker catches BackupError and posts the failure text to
 * copyFinished, which shows only the first failure of the run. The free functions forward to the
 * instance the application installed.
 */
#include "app/DailyBackups.h"

#include "app/BackupSettings.h"
#include "app/Seam.h"
#include "archive/DailyBackup.h"
#include "archive/Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

DailyBackups* installedBackups = nullptr;

// Unlisted error numbers fall back to the system's own message in the local encoding.
QString reasonText(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("il disco è pieno");
    case EFBIG:
        return QStringLiteral("il file supera la dimensione massima ammessa sul disco");
    case EACCES:
    case EPERM:
        return QStringLiteral("il sistema non concede il permesso di scrivere");
    case EROFS:
        return QStringLiteral("il disco è in sola lettura");
    case ENOTDIR:
    case EEXIST:
    case EISDIR:
        return QStringLiteral("al posto della cartella, o di un file della copia, c'è un elemento di altro tipo");
    case ENOENT:
        return QStringLiteral("la cartella non esiste e non è stato possibile crearla");
    case EIO:
        return QStringLiteral("errore di lettura o di scrittura sul disco");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString failureText(const QString& archivePath, const QString& folder, const BackupError& error)
{
    return QStringLiteral("Attenzione: non è stato possibile fare la copia di sicurezza giornaliera dell'archivio %1 "
                          "nella cartella %2.\n\r\n\rMotivo: %3.\n\r\n\rIl programma funziona come sempre e le "
                          "schede restano salvate nell'archivio; la copia sarà tentata di nuovo domani o al "
                          "prossimo avvio del programma.")
        .arg(QFileInfo(archivePath).fileName(), QDir::toNativeSeparators(folder), reasonText(error.error()));
}

} // namespace

DailyBackups::DailyBackups()
{
    // One copy at a time, in the order the archives were opened.
    m_worker.setMaxThreadCount(1);
}

DailyBackups::~DailyBackups()
{
    // The flag is set before waiting so that the running makeCopy, which is given it, can give up
    // early.
    m_stopping = true;
    m_worker.waitForDone();
}

void DailyBackups::archiveOpened(const QString& archivePath)
{
    const QString path = QFileInfo(trimText(archivePath)).absoluteFilePath();
    const QDate today = seam().now().date();
    // The day is marked before the copy runs, so a failed copy is not retried until the date
    // changes or the program restarts.
    if (m_seenTo.contains({path, today}))
        return;
    m_seenTo.insert({path, today});
    const BackupSettings settings = readBackupSettings(seam().programFolder());
    // The task captures this, which stays valid because the destructor waits for the pool.
    m_worker.start([this, path, today, settings] {
        QString failure;
        try {
            DailyBackup::makeCopy(path, settings.folder, today, settings.keptDays, m_stopping);
        } catch (const BackupError& error) {
            failure = failureText(path, settings.folder, error);
        }
        // The call is queued to this object's thread, so the message box is never opened from the
        // worker.
        QMetaObject::invokeMethod(
            this, [this, failure] { copyFinished(failure); }, Qt::QueuedConnection);
    });
}

void DailyBackups::waitForCopies()
{
    m_worker.waitForDone();
    // Delivers the copyFinished calls the worker has posted but the event loop has not yet run.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void DailyBackups::copyFinished(const QString& failure)
{
    if (failure.isEmpty() || m_failureSaid)
        return;
    m_failureSaid = true;
    seam().message(Seam::MessageKind::Plain, failure);
}

void installDailyBackups(DailyBackups* backups)
{
    installedBackups = backups;
}

void archiveOpened(const QString& archivePath)
{
    if (installedBackups)
        installedBackups->archiveOpened(archivePath);
}
