/*
 * Draws prepared pages object by object. PageRenderer converts report units to device pixels with
 * separate x and y scales taken from the device's logical resolution, and shifts every position by
 * the top-left corner of the page's printable area. This lets objects placed from the margins land
 * on a painter whose origin is the paper corner. draw() wraps each object in save and restore so
 * that clips, pens and brushes set for one object never reach the next, then dispatches on the
 * object's content type.
 */
#include "report/ReportRenderer.h"

#include "report/ReportFonts.h"

#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QPolygonF>

namespace {

// Arrowheads at the ends of lines, in units.
constexpr double kArrowLength = 8;
constexpr double kArrowHalfWidth = 3;

class PageRenderer {
public:
    PageRenderer(QPainter& painter, const PreparedPage& page)
        : m_painter(painter), m_xScale(painter.device()->logicalDpiX() / kReportUnitsPerInch),
          m_yScale(painter.device()->logicalDpiY() / kReportUnitsPerInch),
          m_origin(page.pageLayout.paintRect(QPageLayout::Millimeter).topLeft() * kReportUnitsPerMm)
    {
    }

    void draw(const PreparedObject& object)
    {
        m_painter.save();
        std::visit([this, &object](const auto& content) { draw(object.rect, content); }, object.content);
        m_painter.restore();
    }

private:
    QPointF onDevice(const QPointF& units) const
    {
        return QPointF((units.x() + m_origin.x()) * m_xScale, (units.y() + m_origin.y()) * m_yScale);
    }

    QRectF onDevice(const QRectF& units) const
    {
        return QRectF(onDevice(units.topLeft()), QSizeF(units.width() * m_xScale, units.height() * m_yScale));
    }

    QPen pen(const Pen& pen) const
    {
        // The pen width uses the mean of both scales, so a frame keeps its width in units even on
        // a device with unequal horizontal and vertical resolution.
        return QPen(pen.color, pen.width * (m_xScale + m_yScale) / 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    }

    // Bands draw nothing; they only mark where a band was placed.
    void draw(const QRectF&, const PreparedBand&) {}

    void draw(const QRectF& rect, const PreparedMemo& memo)
    {
        const QRectF box = onDevice(rect);
        if (memo.style.fill.isValid())
            m_painter.fillRect(box, memo.style.fill);
        // Intersecting the clip with any clip the caller set means text stops at the memo's edges
        // without drawing outside the caller's region. The outer restore undoes it.
        m_painter.setClipRect(box, Qt::IntersectClip);
        m_painter.setFont(reportFont(memo.style));
        m_painter.setPen(memo.style.color);
        const Qt::Alignment horizontal = memo.style.alignment & Qt::AlignHorizontal_Mask;
        if (memo.style.wordWrap) {
            m_painter.drawText(box, static_cast<int>(memo.style.alignment) | Qt::TextWordWrap,
                               memo.lines().join(QLatin1Char('\n')));
            return;
        }
        const double lineHeight = memo.style.lineHeight;
        // Unwrapped lines stack at the line height, and vertical alignment only moves where the
        // stack starts. For a box 100 high holding 3 lines of 20, the free space is 40, so centred
        // lines start 20 below the top.
        double top = rect.top() + freeSpaceAbove(memo, rect.height() - memo.count * lineHeight);
        for (qsizetype index = 0; index < memo.count; ++index) {
            const QRectF lineBox = onDevice(QRectF(rect.left(), top, rect.width(), lineHeight));
            // Each line is vertically centred in its own line box, and TextDontClip leaves
            // clipping to the memo's box alone.
            m_painter.drawText(lineBox,
                               static_cast<int>(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine | Qt::TextDontClip,
                               memo.line(index));
            top += lineHeight;
        }
    }

    static double freeSpaceAbove(const PreparedMemo& memo, double freeSpace)
    {
        // When the lines overflow the box, they start at its top, so the first lines show and the
        // clip cuts the last ones.
        if (freeSpace <= 0)
            return 0;
        switch (memo.style.alignment & Qt::AlignVertical_Mask) {
        case Qt::AlignVCenter:
            return freeSpace / 2;
        case Qt::AlignBottom:
            return freeSpace;
        default:
            return 0;
        }
    }

    void draw(const QRectF& rect, const ShapeStyle& style)
    {
        const QRectF box = onDevice(rect);
        if (style.fill.isValid())
            m_painter.fillRect(box, style.fill);
        if (style.frame) {
            m_painter.setPen(pen(*style.frame));
            m_painter.setBrush(Qt::NoBrush);
            m_painter.drawRect(box);
        }
    }

    void draw(const QRectF& rect, const LineStyle& style)
    {
        QLineF line(onDevice(rect.topLeft()), onDevice(rect.bottomRight()));
        // A line with no length has no direction for arrowheads, so nothing is drawn.
        if (line.isNull())
            return;
        // along is the unit direction from start to end in device pixels; arrowheads are filled in
        // the pen colour with no outline.
        const QPointF along = line.unitVector().p2() - line.unitVector().p1();
        const double arrowLength = kArrowLength * m_xScale;
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(style.pen.color);
        // The line stops where an arrowhead begins, so its square end cannot show beside the point.
        if (style.arrowAtStart) {
            drawArrowhead(line.p1(), along);
            line.setP1(line.p1() + along * arrowLength);
        }
        if (style.arrowAtEnd) {
            drawArrowhead(line.p2(), -along);
            line.setP2(line.p2() - along * arrowLength);
        }
        m_painter.setPen(pen(style.pen));
        m_painter.drawLine(line);
    }

    // An arrowhead with its point at tip, opening along inward.
    void drawArrowhead(const QPointF& tip, const QPointF& inward)
    {
        const QPointF base = tip + inward * (kArrowLength * m_xScale);
        // across is perpendicular to inward and half the arrowhead's width, so the base corners
        // sit either side of the line.
        const QPointF across(-inward.y() * kArrowHalfWidth * m_yScale, inward.x() * kArrowHalfWidth * m_xScale);
        m_painter.drawPolygon(QPolygonF({tip, base + across, base - across}));
    }

    QPainter& m_painter;
    double m_xScale;
    double m_yScale;
    QPointF m_origin;
};

} // namespace

void renderPage(QPainter& painter, const PreparedPage& page)
{
    // Save and restore keep the render hints and all drawing state from leaking into the caller's
    // painter.
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    PageRenderer renderer(painter, page);
    for (const PreparedObject& object : page.objects)
        renderer.draw(object);
    painter.restore();
}
