/*
 * Renders one prepared page of a fixed layout into images at printer resolutions and inspects the
 * pixels. renderedRegion picks out a rectangle of the page in report units, with its top-left
 * corner at pixel (0, 0). inkBetween and darkRun then count dark pixels to check where text is
 * clipped, how wide pens are, and which colour fills a shape. A separate test checks that designed
 * font families resolve to installed families with matching metrics.
 */
#include "report/ReportFonts.h"
#include "report/ReportLayoutReader.h"
#include "report/ReportPreparer.h"
#include "report/ReportRenderer.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// Everything lies on the page, 10 mm from the paper's corner.
const QByteArray kLayout = R"({
  "name": "disegno",
  "pages": [{
    "name": "Pagina", "paper": "A4", "orientation": "portrait",
    "marginsMm": {"left": 10, "top": 10, "right": 10, "bottom": 10},
    "objects": [
      {"type": "memo", "name": "txtSinistra", "x": 100, "y": 100, "width": 200, "height": 20,
       "font": {"family": "Arial", "size": 10}, "align": "left", "valign": "center",
       "text": "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"},
      {"type": "memo", "name": "txtCentro", "x": 100, "y": 140, "width": 200, "height": 20,
       "font": {"family": "Arial", "size": 10}, "align": "center", "valign": "center",
       "text": "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"},
      {"type": "line", "name": "linTaglio", "x": 100, "y": 200, "width": 300, "height": 0,
       "pen": {"width": 1}, "arrowAtStart": true, "arrowAtEnd": true},
      {"type": "rectangle", "name": "shpCornice", "x": 100, "y": 250, "width": 100, "height": 50,
       "frame": {"width": 0.75}},
      {"type": "rectangle", "name": "shpPieno", "x": 100, "y": 320, "width": 100, "height": 50, "fill": "#FFD700"}
    ]
  }]
})";

// The layout's 10 mm margins, in report units. They are used to move from the printable area's
// corner to the paper's corner.
const double kMargin = 10 * kReportUnitsPerMm;

// The layout is prepared with a fixed date, so the page is the same on every run. Only its first
// and only page is used.
PreparedPage preparedPage()
{
    return prepareReport(parseReportLayout(kLayout, QStringLiteral("disegno.json")), QDate(2024, 3, 5))->pages.first();
}

// The part of the page whose top-left corner lies at corner (units from the printable area's corner),
// rendered at dpi; pixel (0, 0) is that corner.
QImage renderedRegion(int dpi, const QPointF& corner, const QSize& pixels)
{
    // The image's resolution is set to dpi, as dots per metre. For example, 300 dpi gives
    // qRound(300 / 0.0254) = 11811. The painter therefore draws at that resolution. The white fill
    // gives a background against which any ink shows.
    QImage image(pixels, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    // The translation is in device pixels. The region's corner is offset by the margins to reach
    // the paper's corner, then converted from units to pixels by dpi / kReportUnitsPerInch. The
    // negative sign moves that point to pixel (0, 0).
    painter.translate(-(corner + QPointF(kMargin, kMargin)) * dpi / kReportUnitsPerInch);
    renderPage(painter, preparedPage());
    return image;
}

// The columns scanned are [fromColumn, toColumn), clamped to the image, so out-of-range bounds are
// harmless. A pixel counts as ink when its grey level is below 200, which also catches
// anti-aliased edges.
bool inkBetween(const QImage& image, int fromColumn, int toColumn)
{
    for (int x = std::max(fromColumn, 0); x < std::min(toColumn, image.width()); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < 200)
                return true;
        }
    }
    return false;
}

// How many dark pixels stand one above the other in a column.
int darkRun(const QImage& image, int column)
{
    // Every pixel darker than 128 in the column is counted, whether or not the pixels touch. A
    // thin horizontal stroke therefore gives its thickness in pixels.
    int run = 0;
    for (int y = 0; y < image.height(); ++y)
        run += qGray(image.pixel(column, y)) < 128 ? 1 : 0;
    return run;
}

} // namespace

class TestReportRendering : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textStopsAtTheMemosEdges_data()
    {
        QTest::addColumn<double>("top");
        // Each memo spans x from 100 to 300, and its text of repeated capitals is far wider than
        // its 200 units.
        QTest::newRow("left aligned") << 100.0;
        QTest::newRow("centred") << 140.0;
    }

    void textStopsAtTheMemosEdges()
    {
        QFETCH(double, top);
        constexpr int dpi = 300;
        constexpr double scale = dpi / kReportUnitsPerInch;
        // Fifty units either side of the memo's right edge, over the memo's height.
        const QImage image = renderedRegion(dpi, QPointF(250, top), QSize(int(100 * scale), int(20 * scale)));
        const int edge = qRound(50 * scale);
        // Some ink must appear in the ten pixels just inside the edge, so the text really reaches
        // it.
        QVERIFY(inkBetween(image, edge - 10, edge));
        // No ink may appear beyond the edge. The centred row checks that text overflowing on both
        // sides is still clipped on the right.
        QVERIFY(!inkBetween(image, edge + 1, image.width()));
    }

    void pensKeepTheirWidthAtPrinterResolution()
    {
        constexpr int dpi = 1200;
        constexpr double scale = dpi / kReportUnitsPerInch;
        // The first 40 units of the cut line, 10 units either side of it.
        const QImage line = renderedRegion(dpi, QPointF(100, 190), QSize(int(40 * scale), int(20 * scale)));
        // At 30 units in, the column is past the arrowhead. A 1-unit pen should therefore be about
        // scale pixels thick, within two pixels.
        const int lineWidth = darkRun(line, int(30 * scale));
        QVERIFY2(std::abs(lineWidth - scale) <= 2, qPrintable(QString::number(lineWidth)));
        // Six units from its point the arrowhead is three quarters of its six-unit width.
        QVERIFY2(std::abs(darkRun(line, int(6 * scale)) - 4.5 * scale) <= 3, qPrintable(QString::number(lineWidth)));

        // The left side of the frame, seen across: 0.75 units wide.
        const QImage frame = renderedRegion(dpi, QPointF(90, 270), QSize(int(20 * scale), 4));
        int frameWidth = 0;
        for (int x = 0; x < frame.width(); ++x)
            frameWidth += qGray(frame.pixel(x, 0)) < 128 ? 1 : 0;
        QVERIFY2(std::abs(frameWidth - 0.75 * scale) <= 2, qPrintable(QString::number(frameWidth)));

        // The point (150, 345) lies inside the filled rectangle, which spans 100 to 200 across and
        // 320 to 370 down. Its colour must be exactly the layout's fill.
        const QImage filled = renderedRegion(dpi, QPointF(150, 345), QSize(4, 4));
        QCOMPARE(QColor(filled.pixel(1, 1)), QColor(0xFF, 0xD7, 0x00));
    }

    void fontsResolveToInstalledFamiliesWithTheSameMetrics_data()
    {
        QTest::addColumn<QString>("designed");
        QTest::addColumn<QStringList>("acceptable");
        QTest::addColumn<bool>("fixedPitch");
        // Each row lists the families accepted for a designed one: the font itself or a substitute
        // with the same metrics.
        QTest::newRow("Arial") << QStringLiteral("Arial")
                               << QStringList{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")} << false;
        QTest::newRow("Courier New") << QStringLiteral("Courier New")
                                     << QStringList{QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")}
                                     << true;
        QTest::newRow("Verdana") << QStringLiteral("Verdana")
                                 << QStringList{QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"),
                                                QStringLiteral("Liberation Sans")}
                                 << false;
    }

    void fontsResolveToInstalledFamiliesWithTheSameMetrics()
    {
        QFETCH(QString, designed);
        QFETCH(QStringList, acceptable);
        QFETCH(bool, fixedPitch);
        MemoStyle style;
        style.fontFamily = designed;
        style.pointSize = 8;
        // QFontInfo reports the font actually matched, not the one requested.
        const QFontInfo used(reportFont(style));
        // The family that installedFamily chooses must be one of the acceptable ones. The failure
        // message names the family that was chosen.
        QVERIFY2(acceptable.contains(installedFamily(designed)), qPrintable(installedFamily(designed)));
        // The font built for a memo must really resolve to that chosen family.
        QCOMPARE(used.family(), installedFamily(designed));
        // Fixed pitch tells a monospaced substitute apart from a proportional one.
        QCOMPARE(used.fixedPitch(), fixedPitch);
    }
};

QTEST_MAIN(TestReportRendering)
#include "tst_reportrendering.moc"
