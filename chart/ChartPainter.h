#pragma once

struct Chart;
class QPainter;
class QRectF;

// Draws the chart into area on any painter: a window, an image or a printed page. Sizes are in points of
// the painter's device, so every device shows the same chart.
void paintChart(QPainter& painter, const Chart& chart, const QRectF& area);
