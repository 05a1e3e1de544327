#pragma once

#include "chart/Chart.h"

#include <cstddef>

// The statistics chart as designed: its title, foot and legend title.
void designStatsChart(Chart& chart);

// The chart's point for a month (0 for January) holding count: the month's name and colour.
ChartPoint monthPoint(std::size_t month, double count);
