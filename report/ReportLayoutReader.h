#pragma once

#include "report/ReportLayout.h"

#include <QByteArray>
#include <QString>

// Reads a layout stored as JSON (the program's layouts are resources). The format:
//
//   {"name": "...", "pages": [{"name", "paper": "A4", "orientation": "portrait" | "landscape",
//     "marginsMm": {"left", "top", "right", "bottom"}, "objects": [...], "bands": [...]}]}
//   band:      {"kind": "reportTitle" | "masterData" | "footer", "name", "height", "allowSplit", "objects"}
//   memo:      {"type": "memo", "name", "x", "y", "width", "height", "font": {"family", "size", "bold", "italic"},
//               "color", "fill", "align": "left" | "center" | "right", "valign": "top" | "center" | "bottom",
//               "wordWrap", "expressions", "lineHeight", "text"}
//   rectangle: {"type": "rectangle", "name", "x", "y", "width", "height", "fill", "frame": {"color", "width"}}
//   line:      {"type": "line", "name", "x", "y", "width", "height", "pen": {"color", "width"},
//               "arrowAtStart", "arrowAtEnd"}
//
// Places and sizes are in units of 1/96 inch, font sizes in points, colours "#RRGGBB". Flags, colours,
// alignments, the text and the line height (1.2 times the font size) may be left out; a rectangle without a
// frame has no outline, a line without a pen is black and 1 unit wide.
//
// Throws ReportError naming the source and the fault: not JSON, a missing or mistyped property, an unknown
// kind, or a name used twice (names are unique across pages, bands and objects).
ReportLayout readReportLayout(const QString& path);
ReportLayout parseReportLayout(const QByteArray& json, const QString& source);
