#pragma once

#include <QString>

#include <memory>

class LineSource;
class Report;

// The list report: a title, the lines of a list in a fixed-pitch font, and a footer with the print date,
// on A4 landscape paper. The lines band grows with the lines and splits over as many pages as it needs.

// The report's layout, shipped with the program.
QString listReportLayoutPath();

// One line of "Courier New" 8 pt, and the space the lines band keeps below the last line, in units.
inline constexpr double kListLineHeight = 12.822;
inline constexpr double kListBandSpaceBelow = 10;

// Replaces the title and every line; lines print literally, one per line of the report. The report reads
// the lines where they are, without copying them.
void fillListReport(Report& report, const QString& title, std::shared_ptr<const LineSource> lines);
