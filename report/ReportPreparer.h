#pragma once

#include "report/PreparedReport.h"
#include "report/ReportLayout.h"

#include <QDate>

#include <functional>
#include <optional>

// Lays out the printed pages of a layout as it is filled now. Each designed page starts a new printed
// page; its own objects print on every page it yields. Bands print once each, in the order report title,
// master data, footer, one below the other; a band that does not fit in what is left of a page moves to
// the next one, or, when it may split, breaks between the lines of its memos (never through a line).
// [DATE] in a memo's designed text, with expressions enabled, becomes printDate as dd/mm/yyyy.
// A memo's lines are not copied: each page holds the range of them that it prints, so preparing takes a
// time that grows with the number of pages alone. progress, when given, is told at each new page the share
// of the report laid out so far (0 to 1); when it returns false, preparing stops and gives nothing.
using PreparationProgress = std::function<bool(double share)>;
std::optional<PreparedReport> prepareReport(const ReportLayout& layout, const QDate& printDate,
                                            const PreparationProgress& progress = {});
