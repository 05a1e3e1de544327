/*
 * Gives the statistics chart its fixed title, foot and legend title, and builds each month's point
 * from kStatsMonths, so names and colours come from that one table.
 */
#include "stats/StatsChart.h"

#include "stats/MonthlyCount.h"

void designStatsChart(Chart& chart)
{
    chart.title = {QStringLiteral("Statistiche mensili ingressi e uscite veicoli"),
                   chartFont(QStringLiteral("Verdana"), 20.08, true), QColor::fromRgba(0xFFD04498)};
    chart.foot = {
        QStringLiteral("Le statistiche si basano sui transiti effettivamente registrati per tutti i veicoli."),
        chartFont(QStringLiteral("Verdana"), 10.93, true), QColor::fromRgba(0xFF7294F9)};
    chart.legendTitle = QStringLiteral("Numero transiti veicoli:");
}

ChartPoint monthPoint(std::size_t month, double count)
{
    // month must be below 12, since it indexes the twelve-entry table directly.
    return {count, QLatin1String(kStatsMonths[month].label), QColor::fromRgba(kStatsMonths[month].colour)};
}
