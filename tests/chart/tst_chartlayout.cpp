/*
 * Checks the chart layout numerically, with a QImage as the paint device so no window is needed.
 * monthlyChart builds a twelve-month chart from a list of values, and layoutChart turns it into
 * rectangles, ticks, slices and placed texts that the tests measure directly. placedTexts gathers
 * every text rectangle of one chart kind so that overlap and containment can be checked pairwise.
 * The data-driven tests run once per row added by their matching _data slot. The last test also
 * paints the chart, to check that layout and painting agree.
 */
#include "chart/Chart.h"
#include "chart/ChartLayout.h"
#include "chart/ChartPainter.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <numeric>

// Registers ChartKind with Qt's meta-type system, which lets textsNeverOverlap_data use it as a
// column type and lets QFETCH read it back.
Q_DECLARE_METATYPE(ChartKind)

// The chart's layout, worked out without a window: the axis steps, the bars, the slices, and every text
// kept apart from every other and inside the chart, whatever the values and the size.
class TestChartLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs each slot ending in _data first to add rows, then runs the slot of the same
    // name once per row.
    void axisStepsAreRound_data();
    void axisStepsAreRound();
    void changingTheKindKeepsThePoints();
    void barsStandOnTheFloorInProportion();
    void slicesShareOutTheFullCircle_data();
    void slicesShareOutTheFullCircle();
    void textsNeverOverlap_data();
    void textsNeverOverlap();
    void drawsTheSameChartOnAnyDevice();
};

namespace {

// monthlyChart labels point i with kMonths[i], so it accepts at most twelve values.
const QStringList kMonths = {QStringLiteral("Gennaio"), QStringLiteral("Febbraio"), QStringLiteral("Marzo"),
                             QStringLiteral("Aprile"),  QStringLiteral("Maggio"),   QStringLiteral("Giugno"),
                             QStringLiteral("Luglio"),  QStringLiteral("Agosto"),   QStringLiteral("Settembre"),
                             QStringLiteral("Ottobre"), QStringLiteral("Novembre"), QStringLiteral("Dicembre")};

// Adds one point per value, labelled by month, with hue month * 30: January gets 0 and May gets
// 120, so the twelve hues stay distinct. The kind is set after the points are added.
Chart monthlyChart(const QList<double>& values, ChartKind kind)
{
    Chart chart;
    chart.title = {QStringLiteral("Statistiche mensili ingressi e uscite veicoli"),
                   chartFont(QStringLiteral("Verdana"), 20.08, true), Qt::magenta};
    chart.foot = {
        QStringLiteral("Le statistiche si basano sui transiti effettivamente registrati per tutti i veicoli."),
        chartFont(QStringLiteral("Verdana"), 10.93, true), Qt::blue};
    chart.legendTitle = QStringLiteral("Numero transiti veicoli:");
    for (qsizetype month = 0; month < values.size(); ++month)
        chart.series.add({values[month], kMonths[month], QColor::fromHsv(static_cast<int>(month) * 30, 200, 220)});
    chart.series.setKind(kind);
    return chart;
}

// The tallest value is 530 (May), and the total is 5060. The pie test uses that total as the sum
// of all spans.
const QList<double> kTypical = {412, 380, 455, 498, 530, 470, 390, 120, 505, 520, 480, 300};

// Every text the layout places, with what it is, for the messages.
QList<std::pair<QString, QRectF>> placedTexts(const ChartLayout& layout, ChartKind kind)
{
    // The title, foot and legend title are always included, and each legend item adds its label
    // and its value. Only the texts of the kind being drawn are added, so the other kind's layout
    // is never checked.
    QList<std::pair<QString, QRectF>> texts{{QStringLiteral("title"), layout.title.rect},
                                            {QStringLiteral("foot"), layout.foot.rect},
                                            {QStringLiteral("legend title"), layout.legend.title.rect}};
    for (const LegendItem& item : layout.legend.items) {
        texts.append({QStringLiteral("legend ") + item.label.text, item.label.rect});
        texts.append({QStringLiteral("legend value ") + item.value.text, item.value.rect});
    }
    if (kind == ChartKind::Bar) {
        for (const AxisTick& tick : layout.bar.ticks)
            texts.append({QStringLiteral("axis ") + tick.label.text, tick.label.rect});
        for (const PlacedText& category : layout.bar.categories)
            texts.append({QStringLiteral("category ") + category.text, category.rect});
        for (const PlacedText& mark : layout.bar.marks)
            texts.append({QStringLiteral("mark ") + mark.text, mark.rect});
    } else {
        for (const PieMark& mark : layout.pie.marks)
            texts.append({QStringLiteral("mark ") + mark.text.text, mark.text.rect});
    }
    return texts;
}

} // namespace

// Worked rows: 12 with room for 10 intervals gives step 2 and 6 intervals, a top of 12. 530 gives
// step 100 and 6 intervals, a top of 600. With a maximum of zero or no room at all, the scale
// still has a nonzero step and at least one interval.
void TestChartLayout::axisStepsAreRound_data()
{
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("maxIntervals");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("intervals");
    QTest::newRow("nothing counted") << 0.0 << 10 << 1.0 << 5;
    QTest::newRow("one card") << 1.0 << 10 << 1.0 << 5;
    QTest::newRow("seven") << 7.0 << 10 << 1.0 << 7;
    QTest::newRow("twelve") << 12.0 << 10 << 2.0 << 6;
    QTest::newRow("on a step") << 500.0 << 10 << 50.0 << 10;
    QTest::newRow("hundreds") << 530.0 << 10 << 100.0 << 6;
    // 120500 rounds to steps of 20000. Seven of them reach 140000, which is the smallest whole
    // step at or above the maximum.
    QTest::newRow("hundred thousands") << 120500.0 << 10 << 20000.0 << 7;
    QTest::newRow("little room") << 530.0 << 2 << 500.0 << 2;
    QTest::newRow("no room at all") << 3.0 << 0 << 5.0 << 1;
}

void TestChartLayout::axisStepsAreRound()
{
    QFETCH(double, maximum);
    QFETCH(int, maxIntervals);
    const AxisScale scale = valueAxisScale(maximum, maxIntervals);
    QTEST(scale.step, "step");
    QTEST(scale.intervals, "intervals");
    // However the step is rounded, the axis must reach the largest value.
    QVERIFY(scale.top() >= maximum);
}

// A new series starts as Bar. setKind reports true only when the kind actually changes, and the
// points keep their value, label and colour across the change.
void TestChartLayout::changingTheKindKeepsThePoints()
{
    ChartSeries series;
    series.add({17, QStringLiteral("Gennaio"), Qt::red});
    series.add({0, QStringLiteral("Febbraio"), Qt::blue});
    QCOMPARE(series.kind(), ChartKind::Bar);
    QVERIFY(!series.setKind(ChartKind::Bar));
    QVERIFY(series.setKind(ChartKind::Pie));
    QVERIFY(!series.setKind(ChartKind::Pie));
    QCOMPARE(series.kind(), ChartKind::Pie);
    QCOMPARE(series.points().size(), 2);
    QCOMPARE(series.points()[0].value, 17.0);
    QCOMPARE(series.points()[1].label, QStringLiteral("Febbraio"));
    QCOMPARE(series.points()[1].colour, QColor(Qt::blue));
}

void TestChartLayout::barsStandOnTheFloorInProportion()
{
    QList<double> values = kTypical;
    // Setting August to zero checks that an empty month still gets a bar, with zero height and
    // standing on the floor.
    values[7] = 0;
    const Chart chart = monthlyChart(values, ChartKind::Bar);
    QImage image(1300, 520, QImage::Format_ARGB32);
    // Passing the image as the device lets the layout measure text with the image's resolution.
    const BarLayout bars = layoutChart(chart, image.rect(), &image).bar;

    QCOMPARE(bars.bars.size(), 12);
    QCOMPARE(bars.marks.size(), 12);
    QCOMPARE(bars.categories.size(), 12);
    // The floor and the pixels per card are taken from January (412), and every other bar is
    // measured against them. For example, May's 530 must be 530 * perCard tall, within 0.01 px.
    const qreal floor = bars.bars[0].front.bottom();
    const qreal perCard = bars.bars[0].front.height() / values[0];
    for (qsizetype month = 0; month < 12; ++month) {
        const BarBox& bar = bars.bars[month];
        QVERIFY(bar.front.left() > bars.frontPlane.left());
        // The right edge is checked including the bar's depth offset, so the drawn side face stays
        // inside the plane's own depth.
        QVERIFY(bar.front.right() + bar.depth.x() < bars.frontPlane.right() + bars.depth.x());
        QCOMPARE(bar.front.bottom(), floor);
        QCOMPARE(bar.front.width(), bars.bars[0].front.width());
        QVERIFY(qAbs(bar.front.height() - values[month] * perCard) < 0.01);
        // The bars run left to right in month order, with a gap between neighbours.
        if (month > 0)
            QVERIFY(bar.front.left() > bars.bars[month - 1].front.right());
        QCOMPARE(bars.marks[month].text, QString::number(values[month]));
        // Each value mark sits above its bar's top face, which is the front top shifted by the
        // depth's y.
        QVERIFY(bars.marks[month].rect.bottom() <= bar.front.top() + bar.depth.y());
    }
    QCOMPARE(bars.bars[7].front.height(), 0.0);
    // The axis runs from 0 at the floor to a round top above the tallest bar, in whole steps.
    QCOMPARE(bars.ticks.first().label.text, QStringLiteral("0"));
    QCOMPARE(bars.ticks.first().y, bars.frontPlane.bottom());
    QCOMPARE(bars.ticks.last().y, bars.frontPlane.top());
    // With a tallest value of 530, the axis is expected to end at the round top 600, as in the
    // "hundreds" row above. That is why May's top stays below the plane's top.
    QCOMPARE(bars.ticks.last().label.text, QStringLiteral("600"));
    QVERIFY(bars.bars[4].front.top() > bars.frontPlane.top());
}

void TestChartLayout::slicesShareOutTheFullCircle_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<int>("slices");
    QTest::newRow("every month") << kTypical << 12;
    // Only months with a value above zero get a slice and a mark, so these rows expect 3, 1, 11
    // and 0 slices.
    QTest::newRow("some months empty") << QList<double>{0, 0, 17, 0, 0, 3, 0, 0, 0, 0, 0, 2} << 3;
    QTest::newRow("one month only") << QList<double>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9} << 1;
    QTest::newRow("hundred thousands") << QList<double>{104000, 98000, 120500, 0,      5,     99999,
                                                        100000, 80000, 3,      110000, 90500, 70000}
                                       << 11;
    QTest::newRow("nothing counted") << QList<double>(12, 0) << 0;
}

void TestChartLayout::slicesShareOutTheFullCircle()
{
    QFETCH(QList<double>, values);
    QFETCH(int, slices);
    QImage image(1300, 520, QImage::Format_ARGB32);
    const ChartLayout layout = layoutChart(monthlyChart(values, ChartKind::Pie), image.rect(), &image);
    const PieLayout& pie = layout.pie;

    QCOMPARE(pie.slices.size(), slices);
    QCOMPARE(pie.marks.size(), slices);
    const double total = std::accumulate(values.cbegin(), values.cend(), 0.0);
    // Qt measures angles counterclockwise, so the negative spans run clockwise from 90 degrees.
    // Each slice must start where the previous one ended. For kTypical, January spans -412 * 360 /
    // 5060, about -29.3, so February starts near 60.7.
    qreal angle = 90; // clockwise from twelve o'clock, in the points' order
    qreal sum = 0;
    for (const PieSlice& slice : pie.slices) {
        // slice.point indexes back into values, so this check also proves that no empty month got
        // a slice.
        QVERIFY(values[slice.point] > 0);
        QCOMPARE(slice.startAngle, angle);
        QVERIFY(qAbs(-slice.spanAngle - 360 * values[slice.point] / total) < 1e-9);
        angle += slice.spanAngle;
        sum += slice.spanAngle;
    }
    // With no slices the sum stays 0, so the full-circle check applies only when something was
    // counted.
    if (slices > 0)
        QCOMPARE(sum, -360.0);
    // A tilted disc with its depth, inside the plot.
    QVERIFY(qAbs(pie.disc.width() - 2 * pie.disc.height()) < 1e-9);
    QVERIFY(pie.depth > 0);
    QVERIFY(layout.plot.contains(pie.disc.adjusted(0, 0, 0, pie.depth)));
}

void TestChartLayout::textsNeverOverlap_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<ChartKind>("kind");
    QTest::addColumn<QSize>("size");
    // "small slices together" sets a 900 spike beside tiny months, so many thin neighbouring
    // slices compete for room for their marks.
    const std::pair<const char*, QList<double>> series[] = {
        {"typical", kTypical},
        {"nothing counted", QList<double>(12, 0)},
        {"hundred thousands", {104000, 98000, 120500, 0, 5, 99999, 100000, 80000, 3, 110000, 90500, 70000}},
        {"small slices together", {0, 1, 2, 1, 0, 1, 900, 1, 2, 1, 1, 2}},
    };
    const std::pair<const char*, QSize> sizes[] = {
        {"1366x768 window", QSize(1330, 520)},
        {"1920x1080 window", QSize(1880, 830)},
        {"narrow", QSize(520, 320)},
    };
    // Four series times three sizes times two kinds gives 24 rows.
    for (const auto& [name, values] : series) {
        for (const auto& [sizeName, size] : sizes) {
            QTest::addRow("bars, %s, %s", name, sizeName) << values << ChartKind::Bar << size;
            QTest::addRow("pie, %s, %s", name, sizeName) << values << ChartKind::Pie << size;
        }
    }
}

void TestChartLayout::textsNeverOverlap()
{
    QFETCH(QList<double>, values);
    QFETCH(ChartKind, kind);
    QFETCH(QSize, size);
    QImage image(size, QImage::Format_ARGB32);
    const ChartLayout layout = layoutChart(monthlyChart(values, kind), image.rect(), &image);
    const auto texts = placedTexts(layout, kind);
    // Every text must lie inside the image and must not meet any later one. Each pair is tested
    // once, and a failure message names both texts.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QVERIFY2(QRectF(image.rect()).contains(texts[i].second), qPrintable(texts[i].first));
        for (qsizetype j = i + 1; j < texts.size(); ++j)
            QVERIFY2(!texts[i].second.intersects(texts[j].second),
                     qPrintable(texts[i].first + QLatin1String(" / ") + texts[j].first));
    }
    // Nothing is left out at the sizes of a real window.
    if (size.width() > 1000) {
        QCOMPARE(layout.legend.items.size(), 12);
        if (kind == ChartKind::Bar) {
            QCOMPARE(layout.bar.marks.size(), 12);
            QCOMPARE(layout.bar.categories.size(), 12);
        } else {
            // A pie gets one mark per slice, not per month, because empty months have no slice.
            QCOMPARE(layout.pie.marks.size(), layout.pie.slices.size());
        }
    }
}

void TestChartLayout::drawsTheSameChartOnAnyDevice()
{
    // At 96 and at 600 dots per inch the chart is the same drawing, finer.
    const Chart chart = monthlyChart(kTypical, ChartKind::Bar);
    QImage screen(1000, 600, QImage::Format_ARGB32);
    // 6250 by 3750 is the screen image scaled by 600 / 96 = 6.25 in both directions.
    QImage fine(6250, 3750, QImage::Format_ARGB32);
    // The resolution is set in dots per metre: 600 divided by 0.0254 metres per inch, rounded to
    // about 23622.
    fine.setDotsPerMeterX(qRound(600 / 0.0254));
    fine.setDotsPerMeterY(qRound(600 / 0.0254));
    const BarLayout onScreen = layoutChart(chart, screen.rect(), &screen).bar;
    const BarLayout onPaper = layoutChart(chart, fine.rect(), &fine).bar;
    const qreal scale = fine.width() / qreal(screen.width());
    for (qsizetype month = 0; month < 12; ++month) {
        const QRectF expected(onScreen.bars[month].front.topLeft() * scale, onScreen.bars[month].front.size() * scale);
        // Only the left edge and the height are compared. The tolerance of 2 screen pixels becomes
        // 12.5 px at the finer resolution.
        QVERIFY(qAbs(onPaper.bars[month].front.left() - expected.left()) < scale * 2);
        QVERIFY(qAbs(onPaper.bars[month].front.height() - expected.height()) < scale * 2);
    }

    // And painting it leaves colour where the bars are.
    screen.fill(Qt::black);
    QPainter painter(&screen);
    paintChart(painter, chart, screen.rect());
    // The painter is ended before the pixels are read, so all drawing has reached the image.
    painter.end();
    // The centre of May's bar must show May's hue (120), which ties the layout used in painting to
    // the layout measured above.
    QCOMPARE(screen.pixelColor(onScreen.bars[4].front.center().toPoint()).hue(), chart.series.points()[4].colour.hue());
    QCOMPARE(screen.pixelColor(2, 2), QColor(Qt::white));
}

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestChartLayout)
#include "tst_chartlayout.moc"
