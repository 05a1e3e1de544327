/*
 * Keeps one chart, repaints the widget when its series changes, and draws it with paintChart on
 * screen and onto a landscape printed page.
 */
#include "chart/ChartView.h"

#include "chart/ChartPainter.h"

#include <QPainter>
#include <QPrinter>

ChartView::ChartView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ChartView::setKind(ChartKind kind)
{
    if (m_chart.series.setKind(kind))
        update();
}

void ChartView::clearPoints()
{
    m_chart.series.clear();
    update();
}

void ChartView::addPoint(const ChartPoint& point)
{
    m_chart.series.add(point);
    update();
}

bool ChartView::print(QPrinter& printer)
{
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The area starts at the painter's origin, the printable rectangle's corner, and takes that
    // rectangle's size in device pixels at the printer's resolution.
    paintChart(painter, m_chart,
               QRectF(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size()));
    if (!painter.end())
        return false;
    // printed is emitted only after end() succeeds.
    Q_EMIT printed();
    return true;
}

void ChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintChart(painter, m_chart, rect());
}
