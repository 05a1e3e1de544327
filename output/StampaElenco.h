#pragma once

#include <QString>
#include <QStringList>

#include <chrono>

class LineSource;

// Prints a list window's title and lines through the list report, after the print dialog; a cancelled
// dialog prints nothing. A failure to print is reported in an error box and nothing else changes. The
// lines are printed from where they are kept, never copied. While the report is prepared the wait cursor
// shows, and when that takes long, a window with its progress and a button to cancel, which prints nothing.
void StampaElenco(const QString& title, const LineSource& lines);
void StampaElenco(const QString& title, const QStringList& lines);

// How long preparing may take before its progress is shown.
inline constexpr std::chrono::milliseconds kListPrintProgressAfter{700};

// StampaElenco, with the progress shown once preparing has taken progressAfter.
void printListReport(const QString& title, const LineSource& lines, std::chrono::milliseconds progressAfter);
