#pragma once

#include <QDate>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <utility>

// Makes the daily copy of each yearly archive the first time a window opens it on a day, on a worker
// thread so that no window waits for it. The day comes from the seam's clock, the folder and the days kept
// from Portivex.ini. A copy that cannot be made stops nothing: the first failure of a run is said once, in
// a plain message box.
class DailyBackups : public QObject {
    Q_OBJECT

public:
    DailyBackups();
    // Abandons a copy under way, leaving nothing half-written behind.
    ~DailyBackups() override;

    void archiveOpened(const QString& archivePath);

    // Waits for every copy under way and says what went wrong with it; the worker's results reach the GUI
    // thread through its event loop otherwise.
    void waitForCopies();

private:
    void copyFinished(const QString& failure);

    QThreadPool m_worker;
    std::atomic_bool m_stopping = false;
    // The archives whose copy was already seen to today, in this run.
    QSet<std::pair<QString, QDate>> m_seenTo;
    bool m_failureSaid = false;
};

// The daily backups in force; the application installs them. Without any, an opening copies nothing.
void installDailyBackups(DailyBackups* backups);
// Every window calls this for the yearly archive it opens for the user.
void archiveOpened(const QString& archivePath);
