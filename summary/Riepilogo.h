#pragma once

#include "lists/ListLines.h"
#include "lists/RigaElenco.h"
#include "report/LineSource.h"

#include <QDate>
#include <QString>
#include <QStringList>

// A summary line: make and model, plate, entry and exit date and time, driver.
LineLayout riepilogoLayout();

// What a summary lists: the cards entered from start to end, both included, for every plate when the plate
// text is blank, otherwise for the plates that hold it as typed (blanks kept, A to Z folded).
struct SummaryFilter {
    QString plate;
    QDate start;
    QDate end;
    // For entry dates written with a one- or two-digit year.
    int currentYear;
};

struct SummaryOutcome {
    // The plate label takes its text: some card was read (for every plate), or some card with a plate was.
    bool plateLabelled = false;
    // The archive could not be opened, created or read: the lines before the failure are there.
    bool failed = false;
};

// The plate label of a summary: "Tutte le targhe" for every plate, else the plate text trimmed.
QString plateLabel(const QString& plate);

// What a printed summary lists: every line in list order, then a row of hyphens, the interval and the total.
class SummaryPrint final : public LineSource {
public:
    SummaryPrint(const ListLines& lines, const QString& interval, const QString& total);

    qsizetype lineCount() const override { return m_lines.size() + m_foot.size(); }
    QString line(qsizetype index) const override;

private:
    const ListLines& m_lines;
    QStringList m_foot;
};

// One pass over the yearly archive at path (created empty when there is none), adding the summary line of
// every card the filter takes to lines, which keep them in archive order (LineOrder::AsAdded). A card whose entry date
// does not read as a date lies in no interval and is passed over.
SummaryOutcome collectSummary(const QString& path, const SummaryFilter& filter, ListLines& lines);
