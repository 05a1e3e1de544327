#include "output/StampaElenco.h"

#include "app/Seam.h"
#include "output/ListReport.h"
#include "report/LineSource.h"
#include "report/Report.h"
#include "report/ReportError.h"
#include "report/ReportPrinting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

namespace {

// How often the progress is brought up to date: each time lets the windows be drawn and Annulla be clicked.
constexpr qint64 kProgressEveryMs = 50;
constexpr int kProgressSteps = 1000;

// The wait cursor while it lives; the print dialog that follows has the usual cursor.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// False when the user cancelled.
bool prepareShowingProgress(Report& report, std::chrono::milliseconds progressAfter)
{
    const WaitCursor waiting;
    QProgressDialog progress(QStringLiteral("Preparazione della stampa in corso..."), QStringLiteral("Annulla"), 0,
                             kProgressSteps, QApplication::activeWindow());
    progress.setObjectName(QStringLiteral("frmPreparazioneStampa"));
    progress.setWindowTitle(QStringLiteral(" Stampa"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(static_cast<int>(progressAfter.count()));
    QElapsedTimer sinceUpdate;
    return report.prepare([&](double share) {
        if (!sinceUpdate.isValid() || sinceUpdate.elapsed() >= kProgressEveryMs) {
            progress.setValue(static_cast<int>(share * (kProgressSteps - 1)));
            // The windows are drawn meanwhile; clicks are taken once the progress shows, and then only by it.
            QCoreApplication::processEvents(progress.isVisible() ? QEventLoop::AllEvents
                                                                 : QEventLoop::ExcludeUserInputEvents);
            sinceUpdate.start();
        }
        return !progress.wasCanceled();
    });
}

} // namespace

void printListReport(const QString& title, const LineSource& lines, std::chrono::milliseconds progressAfter)
{
    try {
        Report report(listReportLayoutPath());
        // The report lives only until this returns: it may read the caller's lines without owning them.
        fillListReport(report, title, std::shared_ptr<const LineSource>(std::shared_ptr<const LineSource>(), &lines));
        if (prepareShowingProgress(report, progressAfter))
            printReport(report);
    } catch (const ReportError&) {
        seam().message(Seam::MessageKind::Error,
                       QStringLiteral("Attenzione: non è stato possibile stampare l'elenco."));
    }
}

void StampaElenco(const QString& title, const LineSource& lines)
{
    printListReport(title, lines, kListPrintProgressAfter);
}

void StampaElenco(const QString& title, const QStringList& lines)
{
    StampaElenco(title, TextLines(lines));
}
