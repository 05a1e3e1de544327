/*
 * Tests the vehicle list report. fillListReport puts a title and a shared TextLines list into a
 * Report laid out from listReportLayoutPath(). prepare() lays the list out over pages, and each
 * test uses placed() to find named objects in the prepared pages and check their page, rectangle
 * and text. The ScriptedSeam is installed once in initTestCase over a temporary folder. init()
 * builds a new Report before every test, so no test starts from another's preparation.
 */
#include "output/ListReport.h"
#include "report/LineSource.h"
#include "report/Report.h"
#include "report/ReportFonts.h"
#include "tests/report/PlacedObjects.h"
#include "tests/support/ScriptedSeam.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A4 landscape with 10 mm margins: 190 mm high.
const double kPageHeight = 190 * kReportUnitsPerMm;
// This is the title band's height; the lines memo on the first page starts at this y.
const double kBandHeight = 8 * kReportUnitsPerMm;

// The layout keeps places to a ten-thousandth of a unit.
bool near(double a, double b)
{
    // The tolerance is ten times the layout's precision of a ten-thousandth.
    return std::abs(a - b) < 1e-3;
}

bool near(const QRectF& a, const QRectF& b)
{
    return near(a.x(), b.x()) && near(a.y(), b.y()) && near(a.width(), b.width()) && near(a.height(), b.height());
}

QStringList listLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("%1  AB%2CD  Rossi Mario [ditta]").arg(i, 4).arg(i, 3, 10, QLatin1Char('0')));
    return lines;
}

// What a comparison of two preparations looks at: every object's page, name, place and text.
QStringList described(const PreparedReport& report)
{
    QStringList description;
    for (int page = 0; page < report.pages.size(); ++page) {
        for (const PreparedObject& object : report.pages[page].objects) {
            const QRectF& r = object.rect;
            // One string per object, so a failed comparison shows the first object whose page,
            // name, place or text differs.
            description.append(QStringLiteral("%1 %2 %3,%4 %5x%6 %7")
                                   .arg(page)
                                   .arg(object.name)
                                   .arg(r.x())
                                   .arg(r.y())
                                   .arg(r.width())
                                   .arg(r.height())
                                   .arg(object.text()));
        }
    }
    return description;
}

} // namespace

class TestListReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installSeam(&m_seam); }

    void init() { m_report.emplace(listReportLayoutPath()); }

    void titleLinesAndFooterOnALandscapePage()
    {
        fillListReport(*m_report, QStringLiteral("Veicoli entrati in data 05/03/2024"),
                       std::make_shared<TextLines>(listLines(3)));
        m_report->prepare();
        const PreparedReport& prepared = m_report->preparedPages();
        QCOMPARE(prepared.pages.size(), 1);
        QCOMPARE(prepared.pages.first().pageLayout.orientation(), QPageLayout::Landscape);
        const PreparedObject title = placed(prepared, QStringLiteral("txtTitolo")).first().object;
        QCOMPARE(title.text(), QStringLiteral("Veicoli entrati in data 05/03/2024"));
        // The title sits 2 mm from the left and 1 mm from the top, and is 273 mm by 5 mm.
        QVERIFY(near(title.rect, QRectF(QPointF(2, 1) * kReportUnitsPerMm, QSizeF(273, 5) * kReportUnitsPerMm)));
        const PreparedObject lines = placed(prepared, QStringLiteral("txtRiepilogo")).first().object;
        QCOMPARE(lines.text(), listLines(3).join(QLatin1Char('\n')));
        QVERIFY(
            near(lines.rect, QRectF(3 * kReportUnitsPerMm, kBandHeight, 273 * kReportUnitsPerMm, 3 * kListLineHeight)));
        const PreparedObject footer = placed(prepared, QStringLiteral("Footer")).first().object;
        // The footer follows the memo and the band's space below it.
        QVERIFY(near(footer.rect.top(), kBandHeight + 3 * kListLineHeight + kListBandSpaceBelow));
        QCOMPARE(placed(prepared, QStringLiteral("txtPagina")).first().object.text(),
                 QStringLiteral("Stampa eseguita in data 05/03/2024"));
    }

    void noLinesPrintTitleEmptyBandAndFooterOnOnePage()
    {
        fillListReport(*m_report, QStringLiteral("Veicoli non ancora usciti"), std::make_shared<TextLines>());
        m_report->prepare();
        const PreparedReport& prepared = m_report->preparedPages();
        QCOMPARE(prepared.pages.size(), 1);
        QVERIFY(near(placed(prepared, QStringLiteral("MasterData")).first().object.rect,
                     QRectF(0, kBandHeight, 277 * kReportUnitsPerMm, kListBandSpaceBelow)));
        QCOMPARE(placed(prepared, QStringLiteral("txtRiepilogo")).first().object.text(), QString());
        QVERIFY(near(placed(prepared, QStringLiteral("Footer")).first().object.rect.top(),
                     kBandHeight + kListBandSpaceBelow));
    }

    void severalHundredLinesRunOverPages()
    {
        fillListReport(*m_report, QStringLiteral("Riepilogo ingressi e uscite veicoli"),
                       std::make_shared<TextLines>(listLines(400)));
        m_report->prepare();
        const PreparedReport& prepared = m_report->preparedPages();
        // 53 lines below the title on the first page, 56 on each further page.
        QCOMPARE(prepared.pages.size(), 8);
        QStringList printed;
        QList<int> perPage(prepared.pages.size(), 0);
        for (const Placed& piece : placed(prepared, QStringLiteral("txtRiepilogo"))) {
            const auto& memo = std::get<PreparedMemo>(piece.object.content);
            // Each piece is exactly as tall as its lines and ends within the page's 190 mm.
            QCOMPARE(piece.object.rect.height(), memo.count * kListLineHeight);
            QVERIFY(piece.object.rect.bottom() <= kPageHeight);
            printed += memo.lines();
            perPage[piece.page] += memo.count;
        }
        QCOMPARE(printed, listLines(400));
        // The last page holds what is left: 400 − 53 − 6 × 56 = 11.
        QCOMPARE(perPage, (QList<int>{53, 56, 56, 56, 56, 56, 56, 11}));

        const QList<Placed> title = placed(prepared, QStringLiteral("ReportTitle"));
        QCOMPARE(title.size(), 1);
        QCOMPARE(title.first().page, 0);
        const QList<Placed> footer = placed(prepared, QStringLiteral("Footer"));
        QCOMPARE(footer.size(), 1);
        QCOMPARE(footer.first().page, 7);
        // The last page has no title band, so the footer starts right after its 11 lines and the
        // space below.
        QVERIFY(near(footer.first().object.rect.top(), 11 * kListLineHeight + kListBandSpaceBelow));
    }

    // A long list is not copied: every page prints its own range of the caller's lines.
    void pagesPrintTheirRangeOfTheLinesWithoutCopies()
    {
        const auto lines = std::make_shared<TextLines>(listLines(2000));
        fillListReport(*m_report, QStringLiteral("Veicoli non ancora usciti"), lines);
        m_report->prepare();
        qsizetype next = 0;
        for (const Placed& piece : placed(m_report->preparedPages(), QStringLiteral("txtRiepilogo"))) {
            const auto& memo = std::get<PreparedMemo>(piece.object.content);
            // Every piece refers to the caller's TextLines object itself. The ranges follow one
            // another with no gap or overlap, starting at 0 and ending at 2000.
            QCOMPARE(memo.source.get(), lines.get());
            QCOMPARE(memo.first, next);
            next += memo.count;
        }
        QCOMPARE(next, 2000);
    }

    void linesAndTitlePrintLiterally()
    {
        // Bracketed words and unbalanced brackets must come out unchanged in the lines and in the
        // title, not replaced as fields.
        const QStringList lines{QStringLiteral("[DATE]"), QStringLiteral("Bianchi [ospite] ["),
                                QStringLiteral("Verdi ] [DATE")};
        fillListReport(*m_report, QStringLiteral("Accessi [DATE]"), std::make_shared<TextLines>(lines));
        m_report->prepare();
        const PreparedReport& prepared = m_report->preparedPages();
        QCOMPARE(placed(prepared, QStringLiteral("txtRiepilogo")).first().object.text(), lines.join(QLatin1Char('\n')));
        QCOMPARE(placed(prepared, QStringLiteral("txtTitolo")).first().object.text(), QStringLiteral("Accessi [DATE]"));
        QCOMPARE(placed(prepared, QStringLiteral("txtPagina")).first().object.text(),
                 QStringLiteral("Stampa eseguita in data 05/03/2024"));
    }

    void twoPrintingsInARowGiveTheSameOutput()
    {
        fillListReport(*m_report, QStringLiteral("Veicoli usciti in data 05/03/2024"),
                       std::make_shared<TextLines>(listLines(120)));
        m_report->prepare();
        // The same Report is filled and prepared again, and the result must match exactly, so
        // nothing from the first preparation may carry over.
        const QStringList first = described(m_report->preparedPages());
        fillListReport(*m_report, QStringLiteral("Veicoli usciti in data 05/03/2024"),
                       std::make_shared<TextLines>(listLines(120)));
        m_report->prepare();
        QCOMPARE(described(m_report->preparedPages()), first);
    }

    // About 161 columns of "Courier New" 8 pt fit across the lines memo; the 162nd is cut off.
    void linesFitAboutOneHundredSixtyColumns()
    {
        fillListReport(*m_report, QStringLiteral("Riepilogo"), std::make_shared<TextLines>());
        m_report->prepare();
        const PreparedObject lines = placed(m_report->preparedPages(), QStringLiteral("txtRiepilogo")).first().object;
        const auto& memo = std::get<PreparedMemo>(lines.content);
        QImage printerResolution(1, 1, QImage::Format_RGB32);
        // 1200 dots per inch, given in dots per meter: 1200 / 0.0254 is about 47244.
        printerResolution.setDotsPerMeterX(qRound(1200 / 0.0254));
        printerResolution.setDotsPerMeterY(qRound(1200 / 0.0254));
        const QFontMetricsF metrics(reportFont(memo.style), &printerResolution);
        // Dividing by this scale turns widths in 1200 dpi pixels into report units.
        const double scale = 1200 / kReportUnitsPerInch;
        QVERIFY(metrics.horizontalAdvance(QString(161, QLatin1Char('X'))) / scale <= lines.rect.width());
        QVERIFY(metrics.horizontalAdvance(QString(162, QLatin1Char('X'))) / scale > lines.rect.width());
        // Narrow and wide letters have the same advance, so the font is monospaced and the widths
        // of 'X' hold for every character.
        QCOMPARE(metrics.horizontalAdvance(QStringLiteral("iiii")), metrics.horizontalAdvance(QStringLiteral("WWWW")));
        // The title and the footer's bold texts fit their bars.
        for (const QString& name : {QStringLiteral("txtTitolo"), QStringLiteral("txtPagina")}) {
            const PreparedObject bar = placed(m_report->preparedPages(), name).first().object;
            const QFontMetricsF bold(reportFont(std::get<PreparedMemo>(bar.content).style), &printerResolution);
            // The longest title used in these tests must fit inside each bar's width.
            QVERIFY(bold.horizontalAdvance(QStringLiteral("Veicoli entrati in data 05/03/2024")) / scale <
                    bar.rect.width());
            QVERIFY(bold.height() / scale < bar.rect.height());
        }
    }

private:
    // Members are built in declaration order, so the folder exists before the seam takes its path.
    QTemporaryDir m_folder;
    ScriptedSeam m_seam{m_folder.path()};
    // This is optional so that init() can emplace a new Report for every test.
    std::optional<Report> m_report;
};

// QTEST_MAIN creates a GUI application, which the font metrics here need; the export tests use the
// GUI-less main.
QTEST_MAIN(TestListReport)
#include "tst_listreport.moc"
