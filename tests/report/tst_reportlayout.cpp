/*
 * Checks how a JSON report layout is read into pages, page objects and bands, and how a Report
 * finds its parts by name. parseReportLayout turns the bytes of kLayout into a ReportLayout. The
 * refusal cases each edit one piece of that text and expect a ReportError whose message begins
 * with the source name. readReportLayout is given a path that does not exist and must throw. A
 * Report built from the parsed layout is then asked for memos, bands and pages, and every lookup
 * of the wrong kind, or of an absent name, throws.
 */
#include "report/Report.h"
#include "report/ReportError.h"
#include "report/ReportLayoutReader.h"

#include <QTest>

namespace {

// One object of every kind, on the page and in bands; the refusal cases each break one thing in it.
const QByteArray kLayout = R"({
  "name": "prova",
  "pages": [{
    "name": "Pagina", "paper": "A4", "orientation": "landscape",
    "marginsMm": {"left": 10, "top": 12, "right": 14, "bottom": 16},
    "objects": [
      {"type": "rectangle", "name": "shpBarra", "x": 1, "y": 2, "width": 3, "height": 4, "fill": "#FFD700",
       "frame": {"color": "#102030", "width": 0.5}},
      {"type": "line", "name": "linTaglio", "x": 0, "y": 10, "width": 100, "height": 0, "pen": {"width": 2},
       "arrowAtStart": true, "arrowAtEnd": true},
      {"type": "memo", "name": "txtNota", "x": 5, "y": 6, "width": 70, "height": 8,
       "font": {"family": "Arial", "size": 9, "bold": true}, "align": "center", "valign": "bottom",
       "wordWrap": true, "text": "uno\ndue"}
    ],
    "bands": [
      {"kind": "masterData", "name": "Dati", "height": 28, "allowSplit": true, "objects": [
        {"type": "memo", "name": "txtRighe", "x": 3, "y": 0, "width": 200, "height": 27,
         "font": {"family": "Courier New", "size": 8}, "color": "#FFFFFF", "fill": "#708090",
         "expressions": true, "lineHeight": 12.822}
      ]},
      {"kind": "footer", "name": "Piede", "height": 8}
    ]
  }]
})";

// The source name that every error message starts with, as refusesBrokenLayouts checks.
const QString kSource = QStringLiteral("prova.json");

} // namespace

class TestReportLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsEveryKindOfObject()
    {
        ReportLayout layout = parseReportLayout(kLayout, kSource);
        QCOMPARE(layout.name, QStringLiteral("prova"));
        QCOMPARE(layout.pages.size(), std::size_t(1));
        const ReportPage& page = layout.pages.front();
        QCOMPARE(page.pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(page.pageLayout().pageSize().id(), QPageSize::A4);
        QCOMPARE(page.pageLayout().margins(QPageLayout::Millimeter), QMarginsF(10, 12, 14, 16));
        // A4 landscape is 297 by 210 mm. Taking 10 + 14 mm across and 12 + 16 mm down leaves 273
        // by 182 mm, which the page reports in report units.
        QCOMPARE(page.printableSize(), QSizeF(273, 182) * kReportUnitsPerMm);

        const auto& shape = std::get<ReportShape>(page.objects()[0]);
        QCOMPARE(shape.rect, QRectF(1, 2, 3, 4));
        QCOMPARE(shape.style.fill, QColor(0xFF, 0xD7, 0x00));
        QVERIFY(shape.style.frame.has_value());
        QCOMPARE(shape.style.frame->color, QColor(0x10, 0x20, 0x30));
        QCOMPARE(shape.style.frame->width, 0.5);

        const auto& line = std::get<ReportLine>(page.objects()[1]);
        QCOMPARE(line.rect, QRectF(0, 10, 100, 0));
        // The layout gives the pen only a width, so its colour falls back to black.
        QCOMPARE(line.style.pen.color, QColor(Qt::black));
        QCOMPARE(line.style.pen.width, 2.0);
        QVERIFY(line.style.arrowAtStart && line.style.arrowAtEnd);

        const auto& note = std::get<ReportMemo>(page.objects()[2]);
        // The JSON escape in "uno\ndue" becomes a newline, which splits the designed text into two
        // lines.
        QCOMPARE(allLines(note.lines()), QStringList({QStringLiteral("uno"), QStringLiteral("due")}));
        QCOMPARE(note.style().fontFamily, QStringLiteral("Arial"));
        QVERIFY(note.style().bold);
        // align and valign are read separately and combined into one Qt alignment: center gives
        // AlignHCenter and bottom gives AlignBottom.
        QCOMPARE(note.style().alignment, Qt::AlignHCenter | Qt::AlignBottom);
        QVERIFY(note.style().wordWrap);
        // txtNota has no "expressions" key, so evaluation is off by default. In the same way,
        // having no fill leaves the fill colour invalid.
        QVERIFY(!note.evaluatesExpressions());
        QVERIFY(!note.style().fill.isValid());
        // Without a line height of its own a memo spaces its lines by 1.2 times its font size.
        QCOMPARE(note.style().lineHeight, 9 * 96.0 / 72 * 1.2);

        QCOMPARE(page.bands().size(), std::size_t(2));
        const ReportBand& data = page.bands()[0];
        QCOMPARE(data.kind(), ReportBand::Kind::MasterData);
        QVERIFY(data.allowSplit());
        const auto& lines = std::get<ReportMemo>(data.objects()[0]);
        // txtRighe has no text in the layout, so it starts with no lines at all.
        QCOMPARE(lines.lines().lineCount(), 0);
        QVERIFY(lines.evaluatesExpressions());
        // An explicit lineHeight is kept exactly as given, not derived from the 8-point font.
        QCOMPARE(lines.style().lineHeight, 12.822);
        QCOMPARE(lines.style().color, QColor(Qt::white));
        QCOMPARE(page.bands()[1].kind(), ReportBand::Kind::Footer);
        // The footer has no allowSplit key, so splitting is off by default.
        QVERIFY(!page.bands()[1].allowSplit());
    }

    // Each row names a piece of kLayout, the text that replaces it and a phrase the error message
    // must contain.
    void refusesBrokenLayouts_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("problem");
        // Names form one set across pages, bands, page objects and band objects. Each of the first
        // four rows renames one element to another's name, and the message quotes the repeated
        // name.
        QTest::newRow("two objects with one name")
            << QByteArray(R"("name": "linTaglio")") << QByteArray(R"("name": "shpBarra")")
            << QStringLiteral("the name \"shpBarra\" is used twice");
        QTest::newRow("a band named like an object")
            << QByteArray(R"("name": "Piede")") << QByteArray(R"("name": "txtNota")")
            << QStringLiteral("the name \"txtNota\" is used twice");
        QTest::newRow("a band's object named like a page's")
            << QByteArray(R"("name": "txtRighe")") << QByteArray(R"("name": "txtNota")")
            << QStringLiteral("the name \"txtNota\" is used twice");
        QTest::newRow("a page named like a band")
            << QByteArray(R"("name": "Pagina")") << QByteArray(R"("name": "Dati")")
            << QStringLiteral("the name \"Dati\" is used twice");
        QTest::newRow("not JSON") << QByteArray(R"("pages": [)") << QByteArray(R"("pages" [)")
                                  << QStringLiteral("not valid JSON");
        QTest::newRow("unknown object") << QByteArray(R"("type": "line")") << QByteArray(R"("type": "ellipse")")
                                        << QStringLiteral("\"linTaglio\" has the unknown type \"ellipse\"");
        // The replacement is empty, so the key is removed altogether; a missing number is reported
        // the same way as a wrong one.
        QTest::newRow("no position") << QByteArray(R"("x": 5,)") << QByteArray()
                                     << QStringLiteral("\"x\" must be a number");
        QTest::newRow("size as text") << QByteArray(R"("size": 9,)") << QByteArray(R"("size": "9",)")
                                      << QStringLiteral("\"size\" must be a number");
        QTest::newRow("unknown band") << QByteArray(R"("kind": "footer")") << QByteArray(R"("kind": "pageFooter")")
                                      << QStringLiteral("\"pageFooter\" is not a known kind");
        QTest::newRow("unknown paper") << QByteArray(R"("A4")") << QByteArray(R"("A9")")
                                       << QStringLiteral("\"A9\" is not a known paper");
        QTest::newRow("unknown alignment") << QByteArray(R"("valign": "bottom")") << QByteArray(R"("valign": "middle")")
                                           << QStringLiteral("\"middle\" is not a known valign");
        // Only the hex digits are replaced, so the message quotes the whole value with its #, here
        // "#goldish".
        QTest::newRow("not a colour") << QByteArray("FFD700") << QByteArray("goldish")
                                      << QStringLiteral("\"#goldish\" is not a colour");
        // The check asks for a positive line height, so zero fails it.
        QTest::newRow("no line pitch") << QByteArray(R"("lineHeight": 12.822)") << QByteArray(R"("lineHeight": 0)")
                                       << QStringLiteral("\"txtRighe\" has no positive line height");
    }

    void refusesBrokenLayouts()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, problem);
        QByteArray broken = kLayout;
        // Without this check, a row whose text has gone from kLayout would leave the layout
        // intact, and the test would fail as "accepted", hiding the real cause.
        QVERIFY(broken.contains(from));
        // replace changes every occurrence, so each row's text must match only the intended spot.
        // For example, "size": 9, with its comma matches only txtNota's font.
        broken.replace(from, to);
        try {
            parseReportLayout(broken, kSource);
            // Reached only if parsing did not throw.
            QFAIL("the layout was accepted");
        } catch (const ReportError& error) {
            const QString message = QString::fromStdString(error.what());
            // The prefix is built from the kSource name passed to parseReportLayout.
            QVERIFY2(message.startsWith(QStringLiteral("Report layout prova.json: ")), qPrintable(message));
            QVERIFY2(message.contains(problem), qPrintable(message));
        }
    }

    void refusesAMissingLayoutFile()
    {
        // A resource path that does not exist: reading it must throw a ReportError.
        QVERIFY_THROWS_EXCEPTION(ReportError, readReportLayout(QStringLiteral(":/no/such/layout.json")));
    }

    void findsObjectsByNameAsWhatTheyAre()
    {
        Report report(parseReportLayout(kLayout, kSource));
        // Memos on the page and memos in bands are both found by name alone, with their designed
        // rects.
        QCOMPARE(report.memo(QStringLiteral("txtNota")).rect, QRectF(5, 6, 70, 8));
        QCOMPARE(report.memo(QStringLiteral("txtRighe")).rect, QRectF(3, 0, 200, 27));
        QCOMPARE(report.band(QStringLiteral("Piede")).height(), 8.0);
        QCOMPARE(report.page(0).name(), QStringLiteral("Pagina"));
        // Lookups are typed. memo() answers only for memo names and band() only for band names.
        // Any other kind of name, or an unknown one, throws, as does a page index past the last.
        QVERIFY_THROWS_EXCEPTION(ReportError, report.memo(QStringLiteral("shpBarra")));
        QVERIFY_THROWS_EXCEPTION(ReportError, report.memo(QStringLiteral("Dati")));
        QVERIFY_THROWS_EXCEPTION(ReportError, report.band(QStringLiteral("txtNota")));
        QVERIFY_THROWS_EXCEPTION(ReportError, report.memo(QStringLiteral("txtAssente")));
        QVERIFY_THROWS_EXCEPTION(ReportError, report.page(1));
    }
};

// The test class is declared in this .cpp, so its meta-object code comes from the moc file
// included next; the Q_OBJECT slots need it to link.
QTEST_GUILESS_MAIN(TestReportLayout)
#include "tst_reportlayout.moc"
