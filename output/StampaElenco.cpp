#include "output/StampaElenco.h"

#include "app/Seam.h"
#include "output/ListReport.h"
#include "report/Report.h"
#include "report/ReportError.h"
#include "report/ReportPrinting.h"

void StampaElenco(const QString& title, const QStringList& lines)
{
    try {
        Report report(listReportLayoutPath());
        fillListReport(report, title, lines);
        report.prepare();
        printReport(report);
    } catch (const ReportError&) {
        seam().message(Seam::MessageKind::Error,
                       QStringLiteral("Attenzione: non è stato possibile stampare l'elenco."));
    }
}
