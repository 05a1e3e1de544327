#pragma once

#include <QByteArrayView>
#include <QRgb>
#include <QString>

#include <array>

// A month of the statistics: the text the month part of an entry date must equal, its name on the chart
// (its hidden label is "mem" followed by the name) and its colour.
struct StatsMonth {
    const char* text;
    const char* label;
    QRgb colour;
};

inline constexpr std::array<StatsMonth, 12> kStatsMonths = {{
    {"01", "Gennaio", 0xFFFF0000},
    {"02", "Febbraio", 0xFF0000FF},
    {"03", "Marzo", 0xFFFFE4C4},
    {"04", "Aprile", 0xFFFF00FF},
    {"05", "Maggio", 0xFFC0DCC0},
    {"06", "Giugno", 0xFFFFFF00},
    {"07", "Luglio", 0xFF00FF00},
    {"08", "Agosto", 0xFFC0C0C0},
    {"09", "Settembre", 0xFFF0FBFF},
    {"10", "Ottobre", 0xFF87CEEB},
    {"11", "Novembre", 0xFF800000},
    {"12", "Dicembre", 0xFF008000},
}};

using MonthCounts = std::array<qint64, 12>;

// The month (1 to 12) in which a card with this entry date counts for year, or 0. The date is taken by
// character positions: trimmed and followed by ten blanks, its characters 4 and 5, trimmed, must be a
// month's text and its characters 7 to 10, trimmed, must equal year. So 05/03/2024 counts in March of
// 2024, while 5/3/2024 does not count at all. Both texts are in the archive's code page.
int countingMonth(QByteArrayView entryDate, QByteArrayView year);

// The cards of the archive at path counted by the month of their entry date, for year (trimmed, four
// digits), in one pass. An archive that does not exist is created empty. Throws ArchiveError when the
// archive cannot be opened, read or closed.
MonthCounts countMonths(const QString& path, const QString& year);
