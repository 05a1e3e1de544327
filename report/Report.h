#pragma once

#include "report/PreparedReport.h"
#include "report/ReportLayout.h"
#include "report/ReportPreparer.h"

#include <QString>

// A report component: a layout designed beforehand, read when the component is made, filled by object
// name, then prepared into printed pages. Printing is printReport() (ReportPrinting.h).
class Report {
public:
    // Throws ReportError when the layout cannot be read.
    explicit Report(const QString& layoutPath);
    explicit Report(ReportLayout layout);

    // The object of that name; throws ReportError when the layout has no memo (band) of that name.
    ReportMemo& memo(const QString& name);
    ReportBand& band(const QString& name);
    // The designed page of 0-based index.
    ReportPage& page(int index);

    // Lays out the printed pages anew, on the date of the clock; earlier prepared pages are discarded.
    // Returns false, with no pages, when progress stopped it (see prepareReport).
    bool prepare(const PreparationProgress& progress = {});
    const PreparedReport& preparedPages() const { return m_prepared; }

private:
    ReportLayout m_layout;
    PreparedReport m_prepared;
};
