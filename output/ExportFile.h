#pragma once

#include <QString>

class ExportGridModel;

// The spreadsheet export: an HTML table with the spreadsheet markup that spreadsheet programs open as an XLS
// file, on one line, in the archive's code page (windows-1252), so the fields pass into it byte for byte.
// Every data cell is text, so that the spreadsheet keeps leading zeros, dates and times as they were typed.

// The export file in the program folder (given with its trailing separator).
QString exportFilePath(const QString& programFolder);

// Writes every row of the grid, its field columns trimmed, into the file at path. The new file is written
// beside it under a temporary name and takes its place only once it is whole, so a failure leaves an earlier
// export as it was. False when the file cannot be written or replaced (a read-only file, a folder in its place).
bool writeExportFile(const QString& path, const ExportGridModel& grid);
