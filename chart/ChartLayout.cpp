/*
 * Computes in device pixels where every part of a chart goes, so the painter can draw it without
 * measuring again. layoutChart turns points into pixels by the device's logical DPI, puts the
 * title at the top, the foot at the bottom and the legend above the foot, and gives the space
 * between them to layoutBars or layoutPie. Texts too wide for their room get their font shrunk in
 * half-point steps down to 6 points. Bar categories, bar marks and pie marks are left out when
 * even that fails.
 */
#include "chart/ChartLayout.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

const QString kFamily = QStringLiteral("Verdana");

// Sizes in points.
constexpr qreal kMargin = 10;
constexpr qreal kGap = 6;
// Applied on each side of a mark's text: a mark is its text plus 6 points wide and 3 points tall.
constexpr qreal kMarkPadX = 3;
constexpr qreal kMarkPadY = 1.5;
constexpr qreal kTextPoint = 8.5;
constexpr qreal kSmallestPoint = 6;
// Fractions.
constexpr qreal kRoom = 0.92;     // of a slot that a label may take
constexpr qreal kBarWidth = 0.6;  // of a bar's slot
// A bar's front face sits 15 percent into the box's depth and its back face at 85 percent.
constexpr qreal kBarFront = 0.15; // of the chart's depth, in front of a bar
constexpr qreal kBarBack = 0.85;  // of the chart's depth, behind a bar's front
constexpr qreal kPieTilt = 0.5;   // the disc's height over its width
constexpr qreal kPieDepth = 0.1;  // the disc's depth over its horizontal radius
// Leaders bend on an ellipse 8 percent larger than the disc; the mark columns begin 12 points
// beyond it.
constexpr qreal kPieElbow = 1.08; // where a leader bends, over the radius

qreal widest(const QFontMetricsF& metrics, const QStringList& texts)
{
    qreal width = 0;
    for (const QString& text : texts)
        width = std::max(width, metrics.horizontalAdvance(text));
    return width;
}

// The font, made smaller down to the smallest readable size until every text fits in width; nothing when
// even that does not fit.
std::optional<QFont> fitted(QFont font, const QStringList& texts, qreal width, const QPaintDevice* device)
{
    // Example: 8.5 points tries 8, 7.5, 7, 6.5 and 6, then gives up.
    for (;;) {
        if (widest(QFontMetricsF(font, device), texts) <= width)
            return font;
        if (font.pointSizeF() <= kSmallestPoint)
            return std::nullopt;
        font.setPointSizeF(std::max(kSmallestPoint, font.pointSizeF() - 0.5));
    }
}

// One centred line of text across width, its font made smaller or its text cut short when too long.
PlacedText textLine(const QString& text, QFont& font, qreal left, qreal width, qreal top, const QPaintDevice* device)
{
    // An empty text gets no height, and layoutChart then leaves no gap for it.
    if (text.isEmpty())
        return {QRectF(left, top, width, 0), text};
    // Shrinks the caller's font to fit; when even 6 points is too wide, the font keeps its first
    // size and the text is elided at that size.
    font = fitted(font, {text}, width, device).value_or(font);
    const QFontMetricsF metrics(font, device);
    return {QRectF(left, top, width, metrics.height()), metrics.elidedText(text, Qt::ElideRight, width)};
}

// A value mark around its text, centred on x, its bottom at bottom.
PlacedText markAbove(const QString& text, const QFontMetricsF& metrics, qreal unit, qreal x, qreal bottom)
{
    // At 1 pixel per point, a text 20 wide and 12 tall makes a mark 26 by 15.
    const qreal width = metrics.horizontalAdvance(text) + 2 * kMarkPadX * unit;
    const qreal height = metrics.height() + 2 * kMarkPadY * unit;
    return {QRectF(x - width / 2, bottom - height, width, height), text};
}

QStringList valueTexts(const QList<ChartPoint>& points)
{
    QStringList texts;
    for (const ChartPoint& point : points)
        texts.append(chartValueText(point.value));
    return texts;
}

LegendLayout layoutLegend(const Chart& chart, qreal left, qreal width, qreal bottom, qreal unit,
                          const QPaintDevice* device)
{
    LegendLayout legend;
    legend.font = chartFont(kFamily, kTextPoint);
    legend.titleFont = chartFont(kFamily, kTextPoint, true);
    const QFontMetricsF metrics(legend.font, device);
    const QFontMetricsF titleMetrics(legend.titleFont, device);
    const qreal pad = 6 * unit;
    const qreal swatchGap = 4 * unit;
    const qreal valueGap = 10 * unit;
    const qreal columnGap = 18 * unit;
    const qreal rowGap = 2 * unit;

    const QList<ChartPoint>& points = chart.series.points();
    QStringList labels;
    for (const ChartPoint& point : points)
        labels.append(point.label);
    const QStringList values = valueTexts(points);
    const qreal line = metrics.height();
    const qreal swatch = metrics.ascent() * 0.85;
    const qreal labelWidth = widest(metrics, labels);
    const qreal valueWidth = widest(metrics, values);
    // Every column is as wide as the widest label and the widest value together, so the values
    // line up right-aligned in each column.
    const qreal columnWidth = swatch + swatchGap + labelWidth + valueGap + valueWidth;
    const auto itemsWidth = [&](qsizetype columns) { return columns * columnWidth + (columns - 1) * columnGap; };

    // As few rows as fit: twelve months make one row, two rows of six, three of four...
    const qsizetype count = points.size();
    // With no points the loop does not run, and one column keeps the row division below from
    // dividing by zero, giving 0 rows.
    qsizetype columns = std::max<qsizetype>(count, 1);
    for (qsizetype rows = 1; rows <= count; ++rows) {
        columns = (count + rows - 1) / rows;
        if (itemsWidth(columns) + 2 * pad <= width)
            break;
    }
    // Rows follow from the columns chosen: 12 points in 4 columns make 3 rows.
    const qsizetype rows = (count + columns - 1) / columns;

    const QString title = titleMetrics.elidedText(chart.legendTitle, Qt::ElideRight, width - 2 * pad);
    const qreal titleWidth = titleMetrics.horizontalAdvance(title);
    // The frame is as wide as the items or the title, whichever is wider, plus padding, but never
    // wider than width.
    const qreal frameWidth = std::min(width, std::max(count > 0 ? itemsWidth(columns) : 0, titleWidth) + 2 * pad);
    const qreal itemsTop = pad + titleMetrics.height() + (rows > 0 ? kGap / 2 * unit : 0);
    const qreal frameHeight = itemsTop + rows * line + std::max<qsizetype>(rows - 1, 0) * rowGap + pad;
    legend.frame = QRectF(left + (width - frameWidth) / 2, bottom - frameHeight, frameWidth, frameHeight);
    legend.title = {QRectF(legend.frame.left() + pad, legend.frame.top() + pad, titleWidth, titleMetrics.height()),
                    title, Qt::AlignLeft | Qt::AlignVCenter};

    for (qsizetype index = 0; index < count; ++index) {
        // Items fill the rows left to right: with 4 columns, point 5 sits in the second row,
        // second column.
        const qreal x = legend.frame.left() + pad + (index % columns) * (columnWidth + columnGap);
        const qreal y = legend.frame.top() + itemsTop + (index / columns) * (line + rowGap);
        // The label starts after the swatch; the value is right-aligned against the column's right
        // edge.
        legend.items.append(
            {QRectF(x, y + (line - swatch) / 2, swatch, swatch),
             {QRectF(x + swatch + swatchGap, y, labelWidth, line), labels[index], Qt::AlignLeft | Qt::AlignVCenter},
             {QRectF(x + columnWidth - valueWidth, y, valueWidth, line), values[index],
              Qt::AlignRight | Qt::AlignVCenter}});
    }
    return legend;
}

BarLayout layoutBars(const QList<ChartPoint>& points, const QRectF& plot, qreal unit, const QPaintDevice* device)
{
    BarLayout layout;
    layout.axisFont = chartFont(kFamily, kTextPoint);
    const QFontMetricsF axisMetrics(layout.axisFont, device);
    const qreal gap = 4 * unit;
    // A 400 by 300 plot at 1 pixel per point gives a side of 21, inside the 4 to 24 point clamp,
    // so the depth runs 21 right and 15.75 up.
    const qreal side = std::clamp(std::min(plot.width(), plot.height()) * 0.07, 4 * unit, 24 * unit);
    layout.depth = QPointF(side, -0.75 * side);
    layout.tickLength = 4 * unit;

    const qsizetype count = points.size();
    QStringList labels;
    double maximum = 0;
    for (const ChartPoint& point : points) {
        labels.append(point.label);
        maximum = std::max(maximum, point.value);
    }
    const QStringList values = valueTexts(points);
    const QFont markFont = chartFont(kFamily, kTextPoint, true);
    const QFont categoryFont = chartFont(kFamily, 9);
    const qreal markHeight = QFontMetricsF(markFont, device).height() + 2 * kMarkPadY * unit;
    const qreal categoryLine = QFontMetricsF(categoryFont, device).height();
    // Above the front plane: the back wall, and the mark over the bar of the axis's top value.
    const qreal top = plot.top() + std::max(-layout.depth.y(), -kBarBack * layout.depth.y() + gap + markHeight);
    // Below the floor, clear of the axis's lowest label.
    const qreal categoryGap = std::max(gap, axisMetrics.height() / 2 + unit);

    // The plane's height gives the axis its steps, their labels give the plane its left edge, and the width
    // left decides whether the category labels take one row or two (every other label one row lower).
    AxisScale scale{1, 1};
    qreal slot = 0;
    int categoryRows = 1;
    std::optional<QFont> categories;
    // At most two passes: one category row first, then two rows only when the labels do not fit
    // one. The second pass raises the floor by a line, which may change the scale.
    for (;;) {
        const qreal bottom = std::max(top, plot.bottom() - categoryRows * categoryLine - categoryGap);
        // One interval per two label heights, within 1 to 10: a plane 200 tall with labels 12 tall
        // allows 8.
        const int maxIntervals = std::clamp(static_cast<int>((bottom - top) / (axisMetrics.height() * 2)), 1, 10);
        scale = valueAxisScale(maximum, maxIntervals);
        qreal labelWidth = 0;
        for (int step = 0; step <= scale.intervals; ++step)
            labelWidth = std::max(labelWidth, axisMetrics.horizontalAdvance(chartValueText(step * scale.step)));
        const qreal left = plot.left() + labelWidth + gap + layout.tickLength;
        // The right edge leaves the depth's width free for the back wall; when the labels take all
        // the width, the plane narrows to zero.
        layout.frontPlane = QRectF(QPointF(left, top), QPointF(std::max(left, plot.right() - side), bottom));
        slot = layout.frontPlane.width() / std::max<qsizetype>(count, 1);
        // With two rows, neighbours alternate, so each label may take two slots' width.
        categories = fitted(categoryFont, labels, slot * categoryRows * kRoom, device);
        if (categories || categoryRows == 2)
            break;
        categoryRows = 2;
    }

    const QRectF& plane = layout.frontPlane;
    // Negative values sit on the floor; scale.top() is at least 1, because step and intervals are
    // each at least 1.
    const auto yOf = [&](double value) { return plane.bottom() - std::max(value, 0.0) / scale.top() * plane.height(); };
    for (int step = 0; step <= scale.intervals; ++step) {
        const qreal y = yOf(step * scale.step);
        const QString text = chartValueText(step * scale.step);
        const qreal width = axisMetrics.horizontalAdvance(text);
        layout.ticks.append({y,
                             {QRectF(plane.left() - layout.tickLength - gap - width, y - axisMetrics.height() / 2,
                                     width, axisMetrics.height()),
                              text, Qt::AlignRight | Qt::AlignVCenter}});
    }

    const QPointF front = kBarFront * layout.depth;
    const QPointF depth = (kBarBack - kBarFront) * layout.depth;
    for (qsizetype index = 0; index < count; ++index) {
        const qreal slotLeft = plane.left() + index * slot;
        const qreal width = slot * kBarWidth;
        // The face is 60 percent of its slot, centred, and runs from the value's height down to
        // the floor before being shifted into the box; a value of 0 gives it no height.
        const QRectF face(QPointF(slotLeft + (slot - width) / 2, yOf(points[index].value)),
                          QPointF(slotLeft + (slot + width) / 2, plane.bottom()));
        layout.bars.append({face.translated(front), depth});
    }

    if (categories) {
        layout.categoryFont = *categories;
        const QFontMetricsF metrics(layout.categoryFont, device);
        for (qsizetype index = 0; index < count; ++index) {
            const qreal width = metrics.horizontalAdvance(labels[index]);
            const qreal row = index % categoryRows;
            layout.categories.append(
                {QRectF(plane.left() + (index + 0.5) * slot - width / 2,
                        plane.bottom() + categoryGap + row * categoryLine, width, metrics.height()),
                 labels[index]});
        }
    }
    // Only the value texts are fitted to the slot, without the mark's padding; when they do not
    // fit, no bar gets a mark.
    if (const std::optional<QFont> marks = fitted(markFont, values, slot * kRoom, device)) {
        layout.markFont = *marks;
        const QFontMetricsF metrics(layout.markFont, device);
        for (qsizetype index = 0; index < count; ++index) {
            const BarBox& bar = layout.bars[index];
            // Centred over the middle of the bar's top face, its bottom a gap above the top's back
            // edge.
            layout.marks.append(markAbove(values[index], metrics, unit, bar.front.center().x() + bar.depth.x() / 2,
                                          bar.front.top() + bar.depth.y() - gap));
        }
    }
    return layout;
}

// Spreads the centres of one side's marks (sorted) at least spacing apart within [top, bottom], each as
// near its wish as it can; false when they do not fit.
bool spreadApart(QList<qreal>& centres, qreal spacing, qreal top, qreal bottom)
{
    if (centres.isEmpty())
        return true;
    if ((centres.size() - 1) * spacing > bottom - top)
        return false;
    // First pass downward: each centre clears top and the one above it.
    for (qsizetype i = 0; i < centres.size(); ++i)
        centres[i] = std::max(centres[i], i == 0 ? top : centres[i - 1] + spacing);
    // Second pass upward: each centre clears bottom and the one below. With spacing 5 in [0, 100],
    // the centres 96, 97, 98 become 96, 101, 106, then 90, 95, 100.
    for (qsizetype i = centres.size() - 1; i >= 0; --i)
        centres[i] = std::min(centres[i], i == centres.size() - 1 ? bottom : centres[i + 1] - spacing);
    return true;
}

// The marks of the slices in two columns, left and right of the disc, with leaders from the slices'
// edges; false when they cannot be kept apart at this font.
bool placePieMarks(PieLayout& pie, const QList<ChartPoint>& points, const QRectF& plot, qreal unit,
                   const QPaintDevice* device)
{
    const QFontMetricsF metrics(pie.markFont, device);
    const qreal height = metrics.height() + 2 * kMarkPadY * unit;
    // The horizontal distance from the elbow ellipse to a mark column; layoutPie leaves the same
    // 12 points.
    const qreal reach = 12 * unit;
    struct Wish {
        const PieSlice* slice;
        QPointF edge;
        QPointF elbow;
    };
    QList<Wish> sides[2]; // left, right
    const QRectF elbows(pie.disc.center() - QPointF(pie.disc.width(), pie.disc.height()) * kPieElbow / 2,
                        pie.disc.size() * kPieElbow);
    for (const PieSlice& slice : pie.slices) {
        const qreal middle = slice.startAngle + slice.spanAngle / 2;
        const bool front = std::sin(middle * std::numbers::pi / 180) < 0; // on the rim's side: below its depth
        // A slice in the front half starts its leader on the rim's lower edge, so its edge and
        // elbow drop by the depth.
        const QPointF below(0, front ? pie.depth : 0);
        const Wish wish{&slice, pointOnEllipse(pie.disc, middle) + below, pointOnEllipse(elbows, middle) + below};
        // A middle angle facing right (cos at least 0) goes to the right column, index 1.
        sides[std::cos(middle * std::numbers::pi / 180) >= 0 ? 1 : 0].append(wish);
    }
    pie.marks.clear();
    for (int side = 0; side < 2; ++side) {
        QList<Wish>& wishes = sides[side];
        // Sorted top to bottom by elbow, as spreadApart requires.
        std::sort(wishes.begin(), wishes.end(), [](const Wish& a, const Wish& b) { return a.elbow.y() < b.elbow.y(); });
        QList<qreal> centres;
        for (const Wish& wish : wishes)
            centres.append(wish.elbow.y());
        if (!spreadApart(centres, height + 2 * unit, plot.top() + height / 2, plot.bottom() - height / 2))
            return false;
        for (qsizetype i = 0; i < wishes.size(); ++i) {
            const int point = wishes[i].slice->point;
            PlacedText mark = markAbove(chartValueText(points[point].value), metrics, unit, 0, centres[i] + height / 2);
            // Right marks begin reach beyond the elbows' right end and left marks end reach before
            // their left end, so each column lines up.
            const qreal inner = side == 1 ? elbows.right() + reach : elbows.left() - reach - mark.rect.width();
            mark.rect.moveLeft(inner);
            // The leader goes from the slice's edge to its elbow, then to the middle of the mark's
            // inner side.
            const QPointF end(side == 1 ? mark.rect.left() : mark.rect.right(), centres[i]);
            pie.marks.append({point, mark, QPolygonF({wishes[i].edge, wishes[i].elbow, end})});
        }
    }
    return true;
}

PieLayout layoutPie(const QList<ChartPoint>& points, const QRectF& plot, qreal unit, const QPaintDevice* device)
{
    PieLayout pie;
    double total = 0;
    for (const ChartPoint& point : points)
        total += std::max(point.value, 0.0);
    if (total > 0) {
        // Angles from the running total, so that the last slice ends exactly where the first began.
        double before = 0;
        for (qsizetype index = 0; index < points.size(); ++index) {
            const double value = std::max(points[index].value, 0.0);
            if (value <= 0)
                continue;
            // Values 1, 0 and 3 give a total of 4: the first slice runs from 90 to 0 (span -90),
            // the zero is skipped, and the third runs from 0 to -270 (span -270).
            const qreal start = 90 - 360 * before / total;
            before += value;
            pie.slices.append({static_cast<int>(index), start, (90 - 360 * before / total) - start});
        }
    }

    // The largest disc that leaves room for the mark columns, at the largest mark font that keeps the
    // marks apart.
    const QStringList values = valueTexts(points);
    QFont font = chartFont(kFamily, kTextPoint, true);
    // Each pass tries the mark font half a point smaller and sizes the disc anew, since smaller
    // marks leave it more room.
    for (;;) {
        pie.markFont = font;
        const QFontMetricsF metrics(font, device);
        const qreal markWidth = widest(metrics, values) + 2 * kMarkPadX * unit;
        const qreal markHeight = metrics.height() + 2 * kMarkPadY * unit;
        // Half the width less the 12-point reach and one mark column, over the elbow factor.
        const qreal byWidth = (plot.width() / 2 - 12 * unit - markWidth) / kPieElbow;
        // The height must hold the elbow ellipse (1.08 times the disc's height), the depth and a
        // mark: at 300 tall with marks 15 tall, the radius is at most 285 / 1.18, about 241.5.
        const qreal byHeight = (plot.height() - markHeight) / (2 * kPieTilt * kPieElbow + kPieDepth);
        const qreal radius = std::max(std::min(byWidth, byHeight), 4 * unit);
        pie.depth = radius * kPieDepth;
        const qreal height = 2 * radius * kPieTilt + pie.depth;
        pie.disc =
            QRectF(plot.center().x() - radius, plot.center().y() - height / 2, 2 * radius, 2 * radius * kPieTilt);
        if (placePieMarks(pie, points, plot, unit, device))
            break;
        // Even at 6 points the marks collide: the last disc stays and no mark is shown.
        if (font.pointSizeF() <= kSmallestPoint) {
            pie.marks.clear();
            break;
        }
        font.setPointSizeF(std::max(kSmallestPoint, font.pointSizeF() - 0.5));
    }
    return pie;
}

} // namespace

AxisScale valueAxisScale(double maximum, int maxIntervals)
{
    maxIntervals = std::max(maxIntervals, 1);
    maximum = std::max(maximum, 0.0);
    double step = 1;
    // Tries 1, 2 and 5 times each power of ten in turn until the maximum fits. For 37 in at most 8
    // intervals, 1 needs 37 and 2 needs 19, so the step becomes 5, with 8 intervals.
    for (double magnitude = 1; std::ceil(maximum / step) > maxIntervals; magnitude *= 10) {
        for (const double factor : {1.0, 2.0, 5.0}) {
            step = factor * magnitude;
            if (std::ceil(maximum / step) <= maxIntervals)
                break;
        }
    }
    const int intervals = static_cast<int>(std::ceil(maximum / step));
    // Short axes are stretched to min(5, maxIntervals) intervals: a maximum of 3, or of 0, shows 0
    // to 5 when there is room.
    return {step, std::max(intervals, std::min(5, maxIntervals))};
}

QPointF pointOnEllipse(const QRectF& ellipse, qreal degrees)
{
    const qreal radians = degrees * std::numbers::pi / 180;
    // The y is subtracted because device y grows downward, so positive angles go up.
    return {ellipse.center().x() + ellipse.width() / 2 * std::cos(radians),
            ellipse.center().y() - ellipse.height() / 2 * std::sin(radians)};
}

ChartLayout layoutChart(const Chart& chart, const QRectF& area, const QPaintDevice* device)
{
    ChartLayout layout;
    // Logical DPI over 72: at 96 dpi a point is 1.333 pixels.
    layout.unit = device->logicalDpiY() / 72.0;
    const qreal unit = layout.unit;
    const QRectF inner = area.adjusted(kMargin * unit, kMargin * unit, -kMargin * unit, -kMargin * unit);
    const qreal gap = kGap * unit;

    layout.titleFont = chart.title.font;
    layout.title = textLine(chart.title.text, layout.titleFont, inner.left(), inner.width(), inner.top(), device);
    // The plot starts a gap below the title, or at the margin when the title is empty.
    const qreal top = inner.top() + (layout.title.text.isEmpty() ? 0 : layout.title.rect.height() + gap);

    layout.footFont = chart.foot.font;
    // Laid out at y 0 to learn its height, then moved so its bottom sits on the margin.
    layout.foot = textLine(chart.foot.text, layout.footFont, inner.left(), inner.width(), 0, device);
    layout.foot.rect.moveBottom(inner.bottom());
    const qreal footTop = layout.foot.text.isEmpty() ? inner.bottom() : layout.foot.rect.top() - gap;

    layout.legend = layoutLegend(chart, inner.left(), inner.width(), footTop, unit, device);
    // The plot ends a gap above the legend, but never above its own top, so a crowded area leaves
    // it zero height.
    const qreal bottom = std::max(top, layout.legend.frame.top() - gap);
    layout.plot = QRectF(inner.left(), top, inner.width(), bottom - top);

    // Only the layout for the series' kind is filled; the other stays default-constructed.
    if (chart.series.kind() == ChartKind::Bar)
        layout.bar = layoutBars(chart.series.points(), layout.plot, unit, device);
    else
        layout.pie = layoutPie(chart.series.points(), layout.plot, unit, device);
    return layout;
}
