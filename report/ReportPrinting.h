#pragma once

class Report;

// Prints the report's prepared pages, on the paper of the first one, on the printer chosen in the print
// dialog, with the copies and page range chosen there; a cancelled dialog prints nothing. Throws
// ReportError when the printer's output cannot be opened or written.
void printReport(const Report& report);
