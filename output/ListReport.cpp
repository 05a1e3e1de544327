/*
 * Fills the list layout: the title memo, then the summary memo sized to its lines, then the band,
 * sized last because it reads the memo's new height.
 */
#include "output/ListReport.h"

#include "report/Report.h"

QString listReportLayoutPath()
{
    return QStringLiteral(":/output/layouts/frxReport.json");
}

void fillListReport(Report& report, const QString& title, std::shared_ptr<const LineSource> lines)
{
    report.memo(QStringLiteral("txtTitolo")).setText(title);
    ReportMemo& summary = report.memo(QStringLiteral("txtRiepilogo"));
    summary.setHeight(lines->lineCount() * kListLineHeight);
    summary.setLines(std::move(lines));
    report.band(QStringLiteral("MasterData")).setHeight(summary.rect.height() + kListBandSpaceBelow);
}
