#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

enum class ChartKind { Bar, Pie };

// One value of the series, with the label and the colour it is drawn with.
struct ChartPoint {
    double value;
    QString label;
    QColor colour;
};

// The chart's one series: its points in the order they were added, drawn as bars or as a pie.
class ChartSeries {
public:
    ChartKind kind() const { return m_kind; }
    // Turns the series into one of the other kind, keeping its points; false, and nothing changes, when
    // the series already has that kind.
    bool setKind(ChartKind kind);

    const QList<ChartPoint>& points() const { return m_points; }
    void clear() { m_points.clear(); }
    void add(const ChartPoint& point) { m_points.append(point); }

private:
    ChartKind m_kind = ChartKind::Bar;
    QList<ChartPoint> m_points;
};

// A line of text drawn on the chart, centred: the title above, the foot below.
struct ChartText {
    QString text;
    QFont font;
    QColor colour;
};

// The chart component: one series drawn in an orthogonal three-dimensional view, as boxes standing on a
// floor in front of a value axis, or as a tilted disc with depth. Every point carries a mark with its
// value; the legend at the bottom lists the points with their colours and values. The values are counts:
// the axis steps are whole numbers.
struct Chart {
    ChartText title;
    ChartText foot;
    QString legendTitle;
    QColor gridColour{0xC0, 0xC0, 0xC0};
    QColor tickColour{0x80, 0x80, 0x80};
    ChartSeries series;
};

// A font of the chart in the family installed for the designed one (Verdana draws with a close family
// where Verdana itself is missing), unhinted so that the screen and the printed page measure alike.
QFont chartFont(const QString& designedFamily, qreal pointSize, bool bold = false);

// A value as the marks, the legend and the axis write it: a whole number with the thousands grouped.
QString chartValueText(double value);
