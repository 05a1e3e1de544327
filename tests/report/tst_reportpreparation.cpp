/*
 * Checks how Report::prepare lays the bands of a layout onto printed pages. A report title, a
 * master data band and a footer are stacked from the top of the printable area, in that order,
 * whatever their order in the JSON. fillLines grows the data band's memo, and when splitting is
 * allowed the memo is cut between whole lines across pages, with the footer after the last line.
 * The page's own objects repeat on every page, while the title and footer print once. Results are
 * read back through placed(), which lists each prepared object of a name with its page index.
 */
#include "report/Report.h"
#include "report/ReportLayoutReader.h"
#include "tests/report/PlacedObjects.h"
#include "tests/support/ScriptedSeam.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// A4 portrait with 10 mm margins: the printable area is 277 mm high.
const double kPageHeight = 277 * kReportUnitsPerMm;
// Matches the lineHeight of txtRighe in kLayout: one line of data takes 10 units.
constexpr double kLineHeight = 10;
// The height of the Titolo band, so the data band starts 40 units down the first page.
constexpr double kTitleHeight = 40;
constexpr double kFooterHeight = 20;

// The bands are listed out of order on purpose: they print title, data, footer all the same.
const QByteArray kLayout = R"({
  "name": "bande",
  "pages": [{
    "name": "Pagina", "paper": "A4", "orientation": "portrait",
    "marginsMm": {"left": 10, "top": 10, "right": 10, "bottom": 10},
    "objects": [
      {"type": "rectangle", "name": "shpMarchio", "x": 600, "y": 0, "width": 20, "height": 20, "fill": "#000000"}
    ],
    "bands": [
      {"kind": "footer", "name": "Piede", "height": 20, "objects": [
        {"type": "memo", "name": "txtPiede", "x": 0, "y": 2, "width": 300, "height": 16,
         "font": {"family": "Arial", "size": 8}, "expressions": true, "text": "Stampato il [DATE] [pagina]"}
      ]},
      {"kind": "masterData", "name": "Dati", "height": 15, "allowSplit": true, "objects": [
        {"type": "memo", "name": "txtRighe", "x": 4, "y": 0, "width": 600, "height": 0,
         "font": {"family": "Courier New", "size": 8}, "expressions": true, "lineHeight": 10},
        {"type": "memo", "name": "txtFisso", "x": 4, "y": 0, "width": 100, "height": 10,
         "font": {"family": "Courier New", "size": 8}, "text": "Data [DATE]"}
      ]},
      {"kind": "reportTitle", "name": "Titolo", "height": 40, "objects": [
        {"type": "memo", "name": "txtTitolo", "x": 0, "y": 5, "width": 600, "height": 30,
         "font": {"family": "Arial", "size": 12}, "expressions": true, "text": "Titolo"}
      ]}
    ]
  }]
})";

// Builds "riga 1" to "riga count", distinct lines whose order the split tests can check; a count
// of zero gives an empty list.
QStringList numberedLines(int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines.append(QStringLiteral("riga %1").arg(i));
    return lines;
}

// Fills the data band the way the list report does: the memo as high as its lines, the band 5 units more.
void fillLines(Report& report, const QStringList& lines)
{
    ReportMemo& memo = report.memo(QStringLiteral("txtRighe"));
    // Clearing first lets the same report be filled again before another prepare.
    memo.clearLines();
    for (const QString& line : lines)
        memo.appendLine(line);
    // With 3 lines the memo is 30 units high and the band 35.
    memo.setHeight(lines.size() * kLineHeight);
    report.band(QStringLiteral("Dati")).setHeight(memo.rect.height() + 5);
}

} // namespace

class TestReportPreparation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before any test function, so every prepare in this class uses the same seam.
    void initTestCase() { installSeam(&m_seam); }

    void bandsFollowOneAnother()
    {
        Report report(parseReportLayout(kLayout, QStringLiteral("bande.json")));
        fillLines(report, numberedLines(3));
        report.prepare();
        const PreparedReport& prepared = report.preparedPages();
        QCOMPARE(prepared.pages.size(), 1);
        // A band spans the printable width, 190 mm on A4 portrait, whatever the width of its
        // objects.
        QCOMPARE(placed(prepared, QStringLiteral("Titolo")).first().object.rect,
                 QRectF(0, 0, 190 * kReportUnitsPerMm, 40));
        // Prepared rects are in page coordinates: an object's designed y is added to its band's
        // top. txtTitolo stays at 5 in a band at 0, and txtRighe lands at 0 + 40.
        QCOMPARE(placed(prepared, QStringLiteral("txtTitolo")).first().object.rect, QRectF(0, 5, 600, 30));
        QCOMPARE(placed(prepared, QStringLiteral("Dati")).first().object.rect.top(), kTitleHeight);
        QCOMPARE(placed(prepared, QStringLiteral("txtRighe")).first().object.rect, QRectF(4, 40, 600, 30));
        // The footer follows the 35-unit data band at 40 + 35 = 75, and its memo sits 2 units
        // lower, at 77.
        QCOMPARE(placed(prepared, QStringLiteral("Piede")).first().object.rect.top(), kTitleHeight + 35);
        QCOMPARE(placed(prepared, QStringLiteral("txtPiede")).first().object.rect.top(), kTitleHeight + 37);
        // The page's own objects keep their designed position.
        QCOMPARE(placed(prepared, QStringLiteral("shpMarchio")).first().object.rect, QRectF(600, 0, 20, 20));
    }

    void dataBreaksBetweenLinesOverPages_data()
    {
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<QList<int>>("linesPerPage");
        // 100 lines fill a page below the 40-unit title (1006.9 units left), 104 a whole page (1046.9).
        QTest::newRow("no lines") << 0 << QList<int>{0};
        QTest::newRow("a few") << 3 << QList<int>{3};
        // 99 lines make a 995-unit band ending at 1035. The 20-unit footer would then reach 1055,
        // past 1046.9, so the footer alone goes to a second page.
        QTest::newRow("first page full, footer moves on") << 99 << QList<int>{99, 0};
        // 101 lines need 1010 units, more than the 1006.9 left below the title, so the 101st line
        // moves on.
        QTest::newRow("one line more than a page") << 101 << QList<int>{100, 1};
        // After 100 lines on the first page, the later pages hold 104 lines each (1040 units),
        // leaving 400 - 308 = 92 for the last.
        QTest::newRow("a few hundred") << 400 << QList<int>{100, 104, 104, 92};
    }

    void dataBreaksBetweenLinesOverPages()
    {
        QFETCH(int, lineCount);
        QFETCH(QList<int>, linesPerPage);
        Report report(parseReportLayout(kLayout, QStringLiteral("bande.json")));
        fillLines(report, numberedLines(lineCount));
        report.prepare();
        const PreparedReport& prepared = report.preparedPages();
        QCOMPARE(prepared.pages.size(), linesPerPage.size());

        const QList<Placed> title = placed(prepared, QStringLiteral("Titolo"));
        QCOMPARE(title.size(), 1);
        QCOMPARE(title.first().page, 0);

        QStringList printed;
        // One count per prepared page, indexed by each piece's page.
        QList<int> counted(prepared.pages.size(), 0);
        double lastLineBottom = 0;
        for (const Placed& piece : placed(prepared, QStringLiteral("txtRighe"))) {
            const auto& memo = std::get<PreparedMemo>(piece.object.content);
            // Whole lines only, and never past the bottom of the printable area.
            QCOMPARE(piece.object.rect.height(), memo.count * kLineHeight);
            // The tolerance absorbs rounding in kPageHeight, which is computed from millimetres.
            QVERIFY(piece.object.rect.bottom() <= kPageHeight + 1e-6);
            // The title prints only once, so every later piece starts at the top of its page.
            if (piece.page > 0)
                QCOMPARE(piece.object.rect.top(), 0.0);
            printed += memo.lines();
            counted[piece.page] += memo.count;
            lastLineBottom = piece.object.rect.bottom();
        }
        // Taken together, the pieces must print every line exactly once, in order.
        QCOMPARE(printed, numberedLines(lineCount));
        QCOMPARE(counted, linesPerPage);
        for (const Placed& piece : placed(prepared, QStringLiteral("Dati")))
            QVERIFY(piece.object.rect.bottom() <= kPageHeight + 1e-6);

        const QList<Placed> footer = placed(prepared, QStringLiteral("Piede"));
        QCOMPARE(footer.size(), 1);
        QCOMPARE(footer.first().page, prepared.pages.size() - 1);
        QVERIFY(footer.first().object.rect.bottom() <= kPageHeight + 1e-6);
        // When the last page has no lines, lastLineBottom belongs to an earlier page, so the
        // comparison would be meaningless.
        if (linesPerPage.last() > 0)
            QVERIFY(footer.first().object.rect.top() >= lastLineBottom);
        // The page's own objects print on every page.
        QCOMPARE(placed(prepared, QStringLiteral("shpMarchio")).size(), prepared.pages.size());
        // The fixed memo at the top of the band prints once, with the first piece.
        QCOMPARE(placed(prepared, QStringLiteral("txtFisso")).size(), 1);
    }

    void bandThatMayNotSplitMovesWhole()
    {
        QByteArray layout = kLayout;
        // The 101 lines make a 1015-unit band: too tall for the 1006.9 units below the title, but
        // within a whole page. Unsplit, it moves to the top of page two in one piece, and the
        // footer still fits after it.
        layout.replace(R"("allowSplit": true)", R"("allowSplit": false)");
        Report report(parseReportLayout(layout, QStringLiteral("bande.json")));
        fillLines(report, numberedLines(101));
        report.prepare();
        const PreparedReport& prepared = report.preparedPages();
        QCOMPARE(prepared.pages.size(), 2);
        const QList<Placed> data = placed(prepared, QStringLiteral("txtRighe"));
        QCOMPARE(data.size(), 1);
        QCOMPARE(data.first().page, 1);
        QCOMPARE(data.first().object.rect.top(), 0.0);
        QCOMPARE(std::get<PreparedMemo>(data.first().object.content).count, 101);
    }

    void dateIsEvaluatedOnlyInDesignedText()
    {
        Report report(parseReportLayout(kLayout, QStringLiteral("bande.json")));
        // Lines added at run time print exactly as given, even though txtRighe evaluates
        // expressions. The broken brackets show that nothing is joined across lines.
        fillLines(report, {QStringLiteral("[DATE]"), QStringLiteral("Rossi [ospite] [DATE"), QStringLiteral("]")});
        // Text set in code is not evaluated either; only the text designed in the layout is.
        report.memo(QStringLiteral("txtTitolo")).setText(QStringLiteral("Elenco del [DATE]"));
        // Fixing the seam's clock makes the printed date predictable: 9 December 2024 prints as
        // 09/12/2024.
        m_seam.setNow(QDateTime(QDate(2024, 12, 9), QTime(15, 30, 29)));
        report.prepare();
        const PreparedReport& prepared = report.preparedPages();
        // Only [DATE] is replaced; [pagina] stays as written.
        QCOMPARE(placed(prepared, QStringLiteral("txtPiede")).first().object.text(),
                 QStringLiteral("Stampato il 09/12/2024 [pagina]"));
        QCOMPARE(placed(prepared, QStringLiteral("txtRighe")).first().object.text(),
                 QStringLiteral("[DATE]\nRossi [ospite] [DATE\n]"));
        QCOMPARE(placed(prepared, QStringLiteral("txtTitolo")).first().object.text(),
                 QStringLiteral("Elenco del [DATE]"));
        // Expressions are off in this memo: its designed text prints as it stands.
        QCOMPARE(placed(prepared, QStringLiteral("txtFisso")).first().object.text(), QStringLiteral("Data [DATE]"));
    }

    void preparingAgainStartsAfresh()
    {
        Report report(parseReportLayout(kLayout, QStringLiteral("bande.json")));
        fillLines(report, numberedLines(400));
        report.prepare();
        QCOMPARE(report.preparedPages().pages.size(), 4);
        // A second prepare with 2 lines yields one page holding only the new lines, so nothing of
        // the earlier 4-page run is kept.
        fillLines(report, numberedLines(2));
        report.prepare();
        QCOMPARE(report.preparedPages().pages.size(), 1);
        QCOMPARE(placed(report.preparedPages(), QStringLiteral("txtRighe")).first().object.text(),
                 QStringLiteral("riga 1\nriga 2"));
    }

    void orientationTurnsThePage()
    {
        Report report(parseReportLayout(kLayout, QStringLiteral("bande.json")));
        // The orientation is changed on the page after parsing and before prepare.
        report.page(0).setOrientation(QPageLayout::Landscape);
        fillLines(report, numberedLines(100));
        report.prepare();
        const PreparedReport& prepared = report.preparedPages();
        QCOMPARE(prepared.pages.first().pageLayout.orientation(), QPageLayout::Landscape);
        // 190 mm of height hold 67 lines below the title, at 10 units a line.
        QCOMPARE(prepared.pages.size(), 2);
        // In landscape the title band spans the 277 mm that the side margins leave.
        QCOMPARE(placed(prepared, QStringLiteral("Titolo")).first().object.rect.width(), 277 * kReportUnitsPerMm);
        // 190 mm is about 718.1 units, and 678.1 remain below the title: room for 67 lines of 10
        // units but not 68, so the remaining 33 lines go to page two.
        QCOMPARE(std::get<PreparedMemo>(placed(prepared, QStringLiteral("txtRighe")).first().object.content).count, 67);
    }

private:
    // Members are built in declaration order, so m_folder exists before m_seam takes its path.
    // QTemporaryDir removes the folder when the test object is destroyed.
    QTemporaryDir m_folder;
    ScriptedSeam m_seam{m_folder.path()};
};

QTEST_GUILESS_MAIN(TestReportPreparation)
#include "tst_reportpreparation.moc"
