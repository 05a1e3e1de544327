#include "report/ReportPrinting.h"

#include "app/Seam.h"
#include "report/Report.h"
#include "report/ReportError.h"
#include "report/ReportRenderer.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <utility>

namespace {

[[noreturn]] void printingFailed(const PreparedReport& report, const char* what)
{
    throw ReportError(QStringLiteral("Report %1: %2").arg(report.name, QLatin1String(what)).toStdString());
}

// The report gives the paper and its orientation, and places everything from the paper's corner.
void setUpPaper(QPrinter& printer, const PreparedPage& page)
{
    printer.setFullPage(true);
    printer.setPageSize(page.pageLayout.pageSize());
    printer.setPageOrientation(page.pageLayout.orientation());
}

// 0-based indexes of the first and last page to print, as chosen in the dialog.
std::pair<qsizetype, qsizetype> chosenRange(const QPrinter& printer, qsizetype count)
{
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() < 1)
        return {0, count - 1};
    return {printer.fromPage() - 1, std::min<qsizetype>(printer.toPage(), count) - 1};
}

} // namespace

void printReport(const Report& report)
{
    const PreparedReport& prepared = report.preparedPages();
    if (prepared.pages.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(prepared.name);
    setUpPaper(printer, prepared.pages.first());
    if (!seam().choosePrinter(printer))
        return;

    const auto [first, last] = chosenRange(printer, prepared.pages.size());
    if (first > last)
        return;
    // Printers that cannot make copies themselves get every page that many times.
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    setUpPaper(printer, prepared.pages.first());
    QPainter painter;
    if (!painter.begin(&printer))
        printingFailed(prepared, "the printer's output cannot be opened");
    for (int copy = 0; copy < copies; ++copy) {
        for (qsizetype index = first; index <= last; ++index) {
            if ((copy > 0 || index > first) && !printer.newPage())
                printingFailed(prepared, "a new page cannot be started");
            renderPage(painter, prepared.pages[index]);
        }
    }
    if (!painter.end())
        printingFailed(prepared, "the printer's output cannot be finished");
}
