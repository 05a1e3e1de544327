#include "output/ListReport.h"

#include "report/Report.h"

QString listReportLayoutPath()
{
    return QStringLiteral(":/output/layouts/frxReport.json");
}

void fillListReport(Report& report, const QString& title, const QStringList& lines)
{
    report.memo(QStringLiteral("txtTitolo")).setText(title);
    ReportMemo& summary = report.memo(QStringLiteral("txtRiepilogo"));
    summary.clearLines();
    for (const QString& line : lines)
        summary.appendLine(line);
    summary.setHeight(lines.size() * kListLineHeight);
    report.band(QStringLiteral("MasterData")).setHeight(summary.rect.height() + kListBandSpaceBelow);
}
