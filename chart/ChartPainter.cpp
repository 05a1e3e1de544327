/*
 * Paints a chart onto any QPainter from the layout layoutChart computes for its device, back to
 * front: white ground, title, bars or pie, legend and foot. Line weights go through pen in points,
 * so lines keep the same weight in points on any device. Bars stand in a box of back wall, left
 * wall and floor, with grid lines on the walls. A pie is drawn as a shadow, then the front half of
 * its rim, then the top faces, then the leaders and marks.
 */
#include "chart/ChartPainter.h"

#include "chart/ChartLayout.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

const QColor kText{0x20, 0x20, 0x20};
const QColor kMarkFill{0xFF, 0xFF, 0xE1};
const QColor kMarkBorder{0xA0, 0xA0, 0xA0};
const QColor kLegendFill{0xFA, 0xFB, 0xFD};
const QColor kWallTop{0xFF, 0xFF, 0xFF};
const QColor kWallBottom{0xEB, 0xEF, 0xF4};
const QColor kSideWall{0xE3, 0xE8, 0xEF};
const QColor kFloor{0xD6, 0xDD, 0xE6};
const QColor kOutline{0x30, 0x30, 0x30, 0x90};
const QColor kEmptyDisc{0xEE, 0xEE, 0xEE};
const QColor kShadow{0xC4, 0xC4, 0xC4};

// The colour darkened (factor below 1) in its own hue.
QColor shade(const QColor& colour, qreal factor)
{
    // Example: 0.8, 0.4 and 0.2 darkened by 0.55 give 0.44, 0.22 and 0.11.
    return QColor::fromRgbF(colour.redF() * factor, colour.greenF() * factor, colour.blueF() * factor);
}

// The colour lightened towards white by amount (0 to 1).
QColor tint(const QColor& colour, qreal amount)
{
    // Each channel moves that fraction of its distance to 1: 0.4 tinted by 0.4 becomes 0.64.
    const auto toward = [amount](float channel) { return channel + (1 - channel) * amount; };
    return QColor::fromRgbF(toward(colour.redF()), toward(colour.greenF()), toward(colour.blueF()));
}

// A pen its width given in points, so that lines keep their weight on a printer's fine dots.
QPen pen(const QColor& colour, qreal unit, qreal points = 0.5)
{
    // At a logical 600 dpi, the default half point is about 4.2 pixels wide.
    QPen pen(colour, points * unit);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void drawText(QPainter& painter, const PlacedText& text, const QFont& font, const QColor& colour)
{
    painter.setFont(font);
    // The pen is left set to the text colour; callers that draw lines next set their own.
    painter.setPen(colour);
    painter.drawText(text.rect, static_cast<int>(text.alignment) | Qt::TextSingleLine, text.text);
}

void drawMark(QPainter& painter, const PlacedText& mark, const QFont& font, qreal unit)
{
    painter.setPen(pen(kMarkBorder, unit));
    painter.setBrush(kMarkFill);
    // A rounded box behind the value; the text is centred in it by PlacedText's default alignment.
    painter.drawRoundedRect(mark.rect, 2 * unit, 2 * unit);
    drawText(painter, mark, font, kText);
}

void paintLegend(QPainter& painter, const Chart& chart, const LegendLayout& legend, qreal unit)
{
    painter.setPen(pen(chart.gridColour, unit));
    painter.setBrush(kLegendFill);
    painter.drawRoundedRect(legend.frame, 3 * unit, 3 * unit);
    drawText(painter, legend.title, legend.titleFont, kText);
    const QList<ChartPoint>& points = chart.series.points();
    for (qsizetype index = 0; index < legend.items.size(); ++index) {
        const LegendItem& item = legend.items[index];
        // Legend items are in step with the points, so the index picks the swatch's colour; its
        // border is that colour darkened.
        painter.setPen(pen(shade(points[index].colour, 0.55), unit));
        painter.setBrush(points[index].colour);
        painter.drawRect(item.swatch);
        drawText(painter, item.label, legend.font, kText);
        drawText(painter, item.value, legend.font, kText);
    }
}

// A box standing on the floor: the front face, the darker side on its right and the lighter top.
void paintBar(QPainter& painter, const BarBox& bar, const QColor& colour, qreal unit)
{
    const QRectF& front = bar.front;
    const QPointF depth = bar.depth;
    painter.setPen(pen(shade(colour, 0.55), unit));
    // A bar of no height draws only its top, a flat slab on the floor; its face and side would be
    // mere lines.
    if (front.height() > 0) {
        // Lighter on the left and darker on the right, as if lit from the left.
        QLinearGradient face(front.topLeft(), front.topRight());
        face.setColorAt(0, tint(colour, 0.15));
        face.setColorAt(1, shade(colour, 0.92));
        painter.setBrush(face);
        painter.drawRect(front);
        painter.setBrush(shade(colour, 0.7));
        painter.drawPolygon(
            QPolygonF({front.topRight(), front.topRight() + depth, front.bottomRight() + depth, front.bottomRight()}));
    }
    painter.setBrush(tint(colour, 0.4));
    painter.drawPolygon(
        QPolygonF({front.topLeft(), front.topLeft() + depth, front.topRight() + depth, front.topRight()}));
}

void paintBars(QPainter& painter, const Chart& chart, const BarLayout& bars, qreal unit)
{
    const QRectF& plane = bars.frontPlane;
    const QPointF depth = bars.depth;

    // The box the bars stand in: back wall, left wall and floor.
    const QRectF back = plane.translated(depth);
    // The back wall is the front plane moved by the depth, shaded from white at the top.
    QLinearGradient wall(back.topLeft(), back.bottomLeft());
    wall.setColorAt(0, kWallTop);
    wall.setColorAt(1, kWallBottom);
    painter.setPen(pen(chart.gridColour, unit));
    painter.setBrush(wall);
    painter.drawRect(back);
    painter.setBrush(kSideWall);
    painter.drawPolygon(
        QPolygonF({plane.topLeft(), plane.topLeft() + depth, plane.bottomLeft() + depth, plane.bottomLeft()}));
    painter.setBrush(kFloor);
    painter.drawPolygon(
        QPolygonF({plane.bottomLeft(), plane.bottomLeft() + depth, plane.bottomRight() + depth, plane.bottomRight()}));

    // Grid lines across both walls; ticks and labels on the axis, which stands on the front left edge.
    for (const AxisTick& tick : bars.ticks) {
        const QPointF axis(plane.left(), tick.y);
        painter.setPen(pen(chart.gridColour, unit));
        // Each grid line runs from the axis up the left wall, then across the back wall at the
        // tick's height.
        painter.drawPolyline(QPolygonF({axis, axis + depth, QPointF(plane.right(), tick.y) + depth}));
        painter.setPen(pen(chart.tickColour, unit, 0.75));
        painter.drawLine(axis - QPointF(bars.tickLength, 0), axis);
        drawText(painter, tick.label, bars.axisFont, kText);
    }
    painter.setPen(pen(chart.tickColour, unit, 0.75));
    painter.drawLine(plane.topLeft(), plane.bottomLeft());

    // Left to right: each bar hides the side of the one before it.
    const QList<ChartPoint>& points = chart.series.points();
    for (qsizetype index = 0; index < bars.bars.size(); ++index)
        paintBar(painter, bars.bars[index], points[index].colour, unit);
    // Categories and marks are drawn after every bar, so no box covers them.
    for (const PlacedText& category : bars.categories)
        drawText(painter, category, bars.categoryFont, kText);
    for (const PlacedText& mark : bars.marks)
        drawMark(painter, mark, bars.markFont, unit);
}

// The part of the disc's rim between two angles of its front half, shaded as a curved surface.
void paintRim(QPainter& painter, const PieLayout& pie, qreal from, qreal to, const QColor& colour, qreal unit)
{
    const QRectF& top = pie.disc;
    const QRectF bottom = top.translated(0, pie.depth);
    QPainterPath rim(pointOnEllipse(top, to));
    // The top edge runs from to back to from (a negative, clockwise sweep), then down the side,
    // then along the bottom edge forward to to.
    rim.arcTo(top, to, from - to);
    rim.lineTo(pointOnEllipse(bottom, from));
    rim.arcTo(bottom, from, to - from);
    rim.closeSubpath();
    // One horizontal gradient spans the whole disc, darker at both ends, so every slice's piece of
    // rim shares the same curved lighting.
    QLinearGradient light(top.left(), 0, top.right(), 0);
    light.setColorAt(0, shade(colour, 0.5));
    light.setColorAt(0.35, shade(colour, 0.8));
    light.setColorAt(0.55, shade(colour, 0.78));
    light.setColorAt(1, shade(colour, 0.52));
    painter.setPen(pen(kOutline, unit));
    painter.setBrush(light);
    painter.drawPath(rim);
}

void paintPie(QPainter& painter, const Chart& chart, const PieLayout& pie, qreal unit)
{
    const QRectF& top = pie.disc;

    // A soft shadow under the disc, on the chart's white: opaque greys, which every printer driver blends alike.
    painter.save();
    // The shadow circle is moved 1.4 depths below the disc's centre, squashed to the disc's
    // proportion, and made 6 percent wider than the disc.
    painter.translate(top.center() + QPointF(0, pie.depth * 1.4));
    painter.scale(1, top.height() / top.width());
    QRadialGradient shadow(QPointF(0, 0), top.width() / 2 * 1.06);
    shadow.setColorAt(0.8, kShadow);
    shadow.setColorAt(1, Qt::white);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shadow);
    painter.drawEllipse(QPointF(0, 0), top.width() / 2 * 1.06, top.width() / 2 * 1.06);
    painter.restore();

    if (pie.slices.isEmpty()) { // nothing to share out: an empty disc
        // The grey ellipse then takes the outline pen that paintRim left set.
        paintRim(painter, pie, -180, 0, kEmptyDisc, unit);
        painter.setBrush(kEmptyDisc);
        painter.drawEllipse(top);
        return;
    }

    // The rim shows below the disc's middle: angles -180 to 0 of the slices' clockwise run from 90 to -270.
    const QList<ChartPoint>& points = chart.series.points();
    for (const PieSlice& slice : pie.slices) {
        // Each slice's range is clipped to the front half: a slice from 0 to -270 shows rim from
        // -180 to 0, and one from 90 to 0 shows none.
        const qreal from = std::max<qreal>(slice.startAngle + slice.spanAngle, -180);
        const qreal to = std::min<qreal>(slice.startAngle, 0);
        if (from < to)
            paintRim(painter, pie, from, to, points[slice.point].colour, unit);
    }

    // Top faces come after the rim, so their edges lie over its upper edge.
    for (const PieSlice& slice : pie.slices) {
        const QColor& colour = points[slice.point].colour;
        QPainterPath face(top.center());
        face.arcTo(top, slice.startAngle, slice.spanAngle);
        face.closeSubpath();
        QLinearGradient light(top.topLeft(), top.bottomLeft());
        light.setColorAt(0, tint(colour, 0.3));
        light.setColorAt(1, shade(colour, 0.95));
        painter.setPen(pen(kOutline, unit));
        painter.setBrush(light);
        painter.drawPath(face);
    }

    // Leaders are drawn first, then the mark boxes over their ends.
    for (const PieMark& mark : pie.marks) {
        painter.setPen(pen(chart.tickColour, unit, 0.6));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(mark.leader);
        drawMark(painter, mark.text, pie.markFont, unit);
    }
}

} // namespace

void paintChart(QPainter& painter, const Chart& chart, const QRectF& area)
{
    // The layout is measured against the painter's own device, so text widths match the device
    // that draws them.
    const ChartLayout layout = layoutChart(chart, area, painter.device());
    painter.save();
    // Render hints are set inside save, so restore gives the caller back its own.
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.fillRect(area, Qt::white);
    drawText(painter, layout.title, layout.titleFont, chart.title.colour);
    if (chart.series.kind() == ChartKind::Bar)
        paintBars(painter, chart, layout.bar, layout.unit);
    else
        paintPie(painter, chart, layout.pie, layout.unit);
    paintLegend(painter, chart, layout.legend, layout.unit);
    drawText(painter, layout.foot, layout.footFont, chart.foot.colour);
    painter.restore();
}
