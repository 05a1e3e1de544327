/*
 * Tests that printReport hands a report's pages to the printer chosen in the print dialog. Each
 * test's init builds a fresh three-page report from a landscape A4 layout. A queued print answer
 * on a ScriptedSeam stands in for the operator: it receives the QPrinter the dialog would show,
 * and it points the printer at a PDF in a temporary folder. The checks cover page ranges, a
 * cancelled dialog, and output that cannot be written.
 */
#include "report/Report.h"
#include "report/ReportError.h"
#include "report/ReportLayoutReader.h"
#include "report/ReportPrinting.h"
#include "tests/report/PdfPages.h"
#include "tests/support/ScriptedSeam.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A report whose one band runs over as many pages as it has lines of a page's height.
const QByteArray kLayout = R"({
  "name": "pagine",
  "pages": [{
    "name": "Pagina", "paper": "A4", "orientation": "landscape",
    "marginsMm": {"left": 10, "top": 10, "right": 10, "bottom": 10},
    "bands": [
      {"kind": "masterData", "name": "Dati", "height": 0, "allowSplit": true, "objects": [
        {"type": "memo", "name": "txtRighe", "x": 0, "y": 0, "width": 500, "height": 0,
         "font": {"family": "Courier New", "size": 8}, "lineHeight": 718.1102362}
      ]}
    ]
  }]
})";

} // namespace

class TestReportPrinting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The folder comes first because the seam is built on its path. The seam is installed
        // before the report is parsed and prepared, so everything after it goes through the seam.
        m_folder.emplace();
        m_seam.emplace(m_folder->path());
        installSeam(&*m_seam);
        m_report.emplace(parseReportLayout(kLayout, QStringLiteral("pagine.json")));
        ReportMemo& lines = m_report->memo(QStringLiteral("txtRighe"));
        for (const char* line : {"uno", "due", "tre"})
            lines.appendLine(QLatin1String(line));
        // Three lines, each of the layout's line height, make the memo three page-heights tall.
        // Because the band allows splitting, preparing it gives the three pages checked below.
        lines.setHeight(3 * lines.style().lineHeight);
        // The band's height in the layout is 0, so it is set here from the memo, or the band would
        // not grow with its text.
        m_report->band(QStringLiteral("Dati")).setHeight(lines.rect.height());
        m_report->prepare();
        // Every row below counts pages against this total of three.
        QCOMPARE(m_report->preparedPages().pages.size(), 3);
    }

    void printsThePagesChosenInThePrintDialog_data()
    {
        QTest::addColumn<int>("fromPage");
        QTest::addColumn<int>("toPage");
        QTest::addColumn<int>("pages");
        // A fromPage of 0 leaves the printer's range untouched, so all three pages are printed.
        QTest::newRow("all pages") << 0 << 0 << 3;
        QTest::newRow("pages 2 to 3") << 2 << 3 << 2;
        // A range that runs past the last page still prints only the pages that exist: pages 2 and
        // 3 give two pages.
        QTest::newRow("pages 2 to 9") << 2 << 9 << 2;
    }

    void printsThePagesChosenInThePrintDialog()
    {
        QFETCH(int, fromPage);
        QFETCH(int, toPage);
        QFETCH(int, pages);
        const QString pdf = m_folder->filePath(QStringLiteral("stampa.pdf"));
        QPageLayout offered;
        // The answer captures by reference and runs inside printReport while the dialog would be
        // open. It records the layout the dialog was offered before changing the printer, then
        // answers true to accept.
        m_seam->printAnswers.enqueue([&](QPrinter& printer) {
            offered = printer.pageLayout();
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            if (fromPage > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(fromPage, toPage);
            }
            return true;
        });
        printReport(*m_report);
        QCOMPARE(m_seam->printDialogs, 1);
        // The dialog shows the report's own paper.
        QCOMPARE(offered.pageSize().id(), QPageSize::A4);
        QCOMPARE(offered.orientation(), QPageLayout::Landscape);
        // The page count of the written PDF shows which range was honoured.
        QCOMPARE(pdfPageCount(pdf), pages);
    }

    void cancelledDialogPrintsNothing()
    {
        // No print answer is queued, and the test expects the dialog to be shown once and nothing
        // to be printed.
        printReport(*m_report);
        QCOMPARE(m_seam->printDialogs, 1);
        // An empty folder means no PDF, nor any other file, was written.
        QVERIFY(QDir(m_folder->path()).isEmpty());
    }

    void outputThatCannotBeWrittenIsAFailure()
    {
        m_seam->printAnswers.enqueue([this](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            // The subfolder does not exist, so the PDF cannot be opened for writing.
            printer.setOutputFileName(m_folder->filePath(QStringLiteral("manca/stampa.pdf")));
            return true;
        });
        // Qt emits this warning when painting on the printer fails to begin; it is declared here
        // so it does not fail the test.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        // A printer that cannot start is reported as a ReportError rather than passing silently.
        QVERIFY_THROWS_EXCEPTION(ReportError, printReport(*m_report));
    }

private:
    // The members are optionals so that each init can build them again with emplace. They are
    // destroyed in reverse order: report, then seam, then folder.
    std::optional<QTemporaryDir> m_folder;
    std::optional<ScriptedSeam> m_seam;
    std::optional<Report> m_report;
};

QTEST_MAIN(TestReportPrinting)
#include "tst_reportprinting.moc"
