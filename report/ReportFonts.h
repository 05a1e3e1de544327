#pragma once

#include "report/ReportLayout.h"

#include <QFont>
#include <QString>

// The family a designed family prints with: itself when installed, else an installed family with the
// same metrics (Liberation for Arial and Courier New), else a close one (DejaVu Sans for Verdana and
// Tahoma), else the designed name for the system's own font matching.
QString installedFamily(const QString& designedFamily);

// A memo's font, unhinted so that text measures the same at every resolution.
QFont reportFont(const MemoStyle& style);
