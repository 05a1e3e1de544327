/*
 * Holds one report layout and hands out its memos, bands and pages by name or index for the
 * program to fill, then prepares it into printed pages. Any lookup that finds nothing throws a
 * ReportError naming the layout.
 */
#include "report/Report.h"

#include "app/Seam.h"
#include "report/ReportError.h"
#include "report/ReportLayoutReader.h"
#include "report/ReportPreparer.h"

#include <utility>

namespace {

// Builds the message from the layout's name, the kind of object and the name asked for; it never
// returns, so the lookups go on only with a match.
[[noreturn]] void missing(const QString& layout, const char* kind, const QString& name)
{
    throw ReportError(
        QStringLiteral("Report %1 has no %2 named \"%3\"").arg(layout, QLatin1String(kind), name).toStdString());
}

} // namespace

Report::Report(const QString& layoutPath) : Report(readReportLayout(layoutPath)) {}

Report::Report(ReportLayout layout) : m_layout(std::move(layout)) {}

ReportMemo& Report::memo(const QString& name)
{
    ReportMemo* found = m_layout.findMemo(name);
    if (!found)
        missing(m_layout.name, "memo", name);
    return *found;
}

ReportBand& Report::band(const QString& name)
{
    ReportBand* found = m_layout.findBand(name);
    if (!found)
        missing(m_layout.name, "band", name);
    return *found;
}

ReportPage& Report::page(int index)
{
    if (index < 0 || index >= static_cast<int>(m_layout.pages.size()))
        missing(m_layout.name, "page", QString::number(index));
    return m_layout.pages[static_cast<std::size_t>(index)];
}

bool Report::prepare(const PreparationProgress& progress)
{
    std::optional<PreparedReport> prepared = prepareReport(m_layout, seam().now().date(), progress);
    // When progress stopped preparation, the earlier pages are still replaced, by an empty report
    // that keeps only the layout's name.
    m_prepared = prepared ? std::move(*prepared) : PreparedReport{m_layout.name, {}};
    return prepared.has_value();
}
