#pragma once

#include "chart/Chart.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

class QPaintDevice;

// The value axis: from 0 to top() in intervals of step.
struct AxisScale {
    double step;
    int intervals;
    double top() const { return step * intervals; }
};

// Round steps (1, 2 or 5 times a power of ten, never below 1: the values are counts) that reach maximum in
// at most maxIntervals intervals. Small maximums, zero included, get an axis of a few whole steps.
AxisScale valueAxisScale(double maximum, int maxIntervals);

// A text and the rectangle it is drawn in.
struct PlacedText {
    QRectF rect;
    QString text;
    Qt::Alignment alignment = Qt::AlignCenter;
};

struct LegendItem {
    QRectF swatch;
    PlacedText label;
    PlacedText value;
};

struct LegendLayout {
    QRectF frame;
    QFont titleFont;
    QFont font;
    PlacedText title;
    QList<LegendItem> items; // one per point
};

struct AxisTick {
    qreal y;
    PlacedText label;
};

// A bar: its front face and the vector from the front face to its back face.
struct BarBox {
    QRectF front;
    QPointF depth;
};

struct BarLayout {
    QRectF frontPlane; // the axis stands on its left edge, the floor's front edge is its bottom
    QPointF depth;     // from the front plane to the back wall: right and up
    qreal tickLength = 0;
    QFont axisFont;
    QFont categoryFont;
    QFont markFont;
    QList<AxisTick> ticks;
    QList<BarBox> bars;           // one per point
    QList<PlacedText> categories; // one per point; none when even the smallest font cannot keep them apart
    QList<PlacedText> marks;      // one per point; none when even the smallest font cannot keep them apart
};

// Angles in degrees, counter-clockwise from three o'clock; the slices run clockwise from twelve o'clock,
// so their spans are negative.
struct PieSlice {
    int point;
    qreal startAngle;
    qreal spanAngle;
};

struct PieMark {
    int point;
    PlacedText text;
    QPolygonF leader; // from the slice's edge to the mark
};

struct PieLayout {
    QRectF disc; // the top face's bounding rectangle
    qreal depth = 0;
    QFont markFont;
    QList<PieSlice> slices; // the points above zero, in order
    QList<PieMark> marks;   // one per slice; none when even the smallest font cannot keep them apart
};

// Where everything of a chart goes in an area of a paint device. Sizes are given in points and turned
// into the device's pixels, so the chart on the screen and on the printed page look alike.
struct ChartLayout {
    qreal unit = 1; // device pixels per point
    QFont titleFont;
    PlacedText title;
    QFont footFont;
    PlacedText foot;
    LegendLayout legend;
    QRectF plot;   // between the title and the legend
    BarLayout bar; // for a bar series
    PieLayout pie; // for a pie series
};

ChartLayout layoutChart(const Chart& chart, const QRectF& area, const QPaintDevice* device);

// The point of an ellipse at an angle in degrees, counter-clockwise from three o'clock.
QPointF pointOnEllipse(const QRectF& ellipse, qreal degrees);
