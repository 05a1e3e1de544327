/*
 * Checks the visit sheet layout. Each test loads a fresh Report from visitDocumentLayoutPath(),
 * fills it with fillVisitDocument from a CardTexts and a print time, prepares it and looks up the
 * first page's prepared objects by name. Names join a stem, a field name and a copy suffix: _A for
 * the upper copy and _B for the lower one, which stands 108 mm further down. The seam is installed
 * once for the whole case and supplies now() where the time does not matter. Two tests go further
 * and measure fonts or render the page to an image.
 */
#include "output/VisitDocument.h"
#include "report/Report.h"
#include "report/ReportFonts.h"
#include "report/ReportRenderer.h"
#include "tests/support/ScriptedSeam.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Field names in card order. sampleCard pairs card index i with kFields[i], and the tests expect
// memo txt plus that name to show it, so the order must match the card's fields.
const char* const kFields[] = {"DataEnt", "OraEnt",  "OperatoreEnt", "Veicolo",     "Targa", "Conduttore",
                               "Persone", "Merce",   "Foglio",       "Tessere",     "Luogo", "TelCel",
                               "Note",    "DataUsc", "OraUsc",       "OperatoreUsc"};
// Captions by the same index. "Registrato da:" is used twice, for the entry operator and the exit
// operator.
const char* const kCaptions[] = {"Data ingresso:",
                                 "Ora ingresso:",
                                 "Registrato da:",
                                 "Marca e modello veicolo:",
                                 "Targa:",
                                 "Conduttore:",
                                 "Altre persone a bordo:",
                                 "Merce trasportata:",
                                 "Foglio di marcia:",
                                 "Tessere:",
                                 "Luogo destinazione:",
                                 "Cellulare:",
                                 "Note:",
                                 "Data uscita:",
                                 "Ora uscita:",
                                 "Registrato da:"};
const QString kTitle = QStringLiteral("SCHEDA RIEPILOGATIVA INGRESSO E USCITA VEICOLO");

// For example, named("txt", 12, "_A") gives "txtNote_A".
QString named(const char* stem, int row, QLatin1String copy)
{
    return QLatin1String(stem) + QLatin1String(kFields[row]) + copy;
}

// Linear search that returns the first object with that name, or nullptr when none has it.
const PreparedObject* find(const PreparedPage& page, const QString& name)
{
    for (const PreparedObject& object : page.objects) {
        if (object.name == name)
            return &object;
    }
    return nullptr;
}

CardTexts sampleCard()
{
    CardTexts card;
    for (std::size_t i = 0; i < card.size(); ++i)
        card[i] = QStringLiteral("  valore %1 [%2]\t").arg(i).arg(QLatin1String(kFields[i]));
    return card;
}

} // namespace

class TestVisitDocument : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Installed once; m_seam lives as long as the test object.
    void initTestCase() { installSeam(&m_seam); }

    // A fresh Report per test, so no filled text or page setting carries over from another test.
    void init() { m_document.emplace(visitDocumentLayoutPath()); }

    // Every object where the sheet's tables put it, in millimetres from the printable area's corner.
    void objectsStandWhereTheSheetPutsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRectF>("millimetres");
        for (const auto& [copy, shift, title] : {std::tuple{QLatin1String("_A"), 0.0, "titArcataSup"},
                                                 std::tuple{QLatin1String("_B"), 108.0, "titArcataInf"}}) {
            // Adds one row with y shifted by the copy's offset. For example, the Note row (i = 12)
            // of copy _B has its frame at y = 7 + 60 + 108 = 175 mm.
            const auto row = [&](const QString& name, double x, double y, double width, double height) {
                QTest::addRow("%s", qPrintable(name)) << name << QRectF(x, y + shift, width, height);
            };
            row(QLatin1String("shpTitolo") + copy, 1, 1, 188, 5.8);
            // The titles take their own names, without a copy suffix.
            row(QLatin1String(title), 2, 2, 185.8, 4.2);
            for (int i = 0; i < kCampiCount; ++i) {
                row(named("shpRiga", i, copy), 1, 7 + 5 * i, 188, 4.6);
                row(named("lbl", i, copy), 2, 7.5 + 5 * i, 37.8, 3.5);
                row(named("txt", i, copy), 44, 7.5 + 5 * i, 144, 3.5);
            }
            row(QLatin1String("linColonna") + copy, 42, 7, 0, 79.6);
            row(QLatin1String("shpCopia") + copy, 109, 89, 80, 5.8);
            row(QLatin1String("txtCopia") + copy, 110, 90, 77.8, 4.2);
        }
        // Objects that appear once on the sheet: the cut line between the two copies and the foot.
        QTest::newRow("linTaglio") << QStringLiteral("linTaglio") << QRectF(0, 102, 190, 0);
        QTest::newRow("shpCalce") << QStringLiteral("shpCalce") << QRectF(1, 270, 188, 5.8);
        QTest::newRow("txtCalce") << QStringLiteral("txtCalce") << QRectF(2, 271, 185.8, 4.2);
    }

    void objectsStandWhereTheSheetPutsThem()
    {
        QFETCH(QString, name);
        QFETCH(QRectF, millimetres);
        // prepare() is called with no fill, so positions come from the layout alone.
        m_document->prepare();
        const PreparedObject* object = find(m_document->preparedPages().pages.first(), name);
        QVERIFY(object);
        const QRectF placed = object->rect;
        // Prepared rectangles are in report units. Dividing by kReportUnitsPerMm gives
        // millimetres, which are compared to within 0.01 mm.
        const QRectF inMm(placed.topLeft() / kReportUnitsPerMm, placed.size() / kReportUnitsPerMm);
        for (const auto& [got, wanted] :
             {std::pair{inMm.x(), millimetres.x()}, std::pair{inMm.y(), millimetres.y()},
              std::pair{inMm.width(), millimetres.width()}, std::pair{inMm.height(), millimetres.height()}})
            QVERIFY2(std::abs(got - wanted) < 0.01, qPrintable(QStringLiteral("%1 mm, not %2").arg(got).arg(wanted)));
    }

    void sheetIsOneA4PortraitPageWithTheLayoutsTexts()
    {
        // The page is turned to landscape first, and the test expects filling and preparing to
        // give portrait back.
        m_document->page(0).setOrientation(QPageLayout::Landscape);
        fillVisitDocument(*m_document, CardTexts{}, m_seam.now());
        m_document->prepare();
        const QList<PreparedPage>& pages = m_document->preparedPages().pages;
        QCOMPARE(pages.size(), 1);
        const PreparedPage& page = pages.first();
        QCOMPARE(page.pageLayout.pageSize().id(), QPageSize::A4);
        QCOMPARE(page.pageLayout.orientation(), QPageLayout::Portrait);
        // Margins of 10 mm leave a 190 mm wide printable area, the width of the cut line.
        QCOMPARE(page.pageLayout.margins(QPageLayout::Millimeter), QMarginsF(10, 10, 10, 10));
        QCOMPARE(find(page, QStringLiteral("titArcataSup"))->text(), kTitle);
        QCOMPARE(find(page, QStringLiteral("titArcataInf"))->text(), kTitle);
        QCOMPARE(find(page, QStringLiteral("txtCopia_A"))->text(), QStringLiteral("COPIA PER CONDUTTORE"));
        QCOMPARE(find(page, QStringLiteral("txtCopia_B"))->text(), QStringLiteral("COPIA PER AZIENDA"));
        for (QLatin1String copy : {QLatin1String("_A"), QLatin1String("_B")}) {
            for (int i = 0; i < kCampiCount; ++i) {
                QCOMPARE(find(page, named("lbl", i, copy))->text(), QLatin1String(kCaptions[i]));
                // An empty card prints captions only.
                QCOMPARE(find(page, named("txt", i, copy))->text(), QString());
            }
        }
        const auto& cut = std::get<LineStyle>(find(page, QStringLiteral("linTaglio"))->content);
        QVERIFY(cut.arrowAtStart && cut.arrowAtEnd);
        QCOMPARE(std::get<ShapeStyle>(find(page, QStringLiteral("shpCalce"))->content).fill, QColor(0xFF, 0xD7, 0x00));
        QCOMPARE(std::get<ShapeStyle>(find(page, QStringLiteral("shpTitolo_B"))->content).fill,
                 QColor(0xB0, 0xC4, 0xDE));
        // An invalid colour means the note row's frame has no fill.
        QVERIFY(!std::get<ShapeStyle>(find(page, QStringLiteral("shpRigaNote_A"))->content).fill.isValid());
    }

    void bothCopiesCarryTheCardAsTyped()
    {
        // A fixed time makes the foot text known: 9 December 2024 at 15:30:29 prints as 09/12/2024
        // and 15:30:29.
        fillVisitDocument(*m_document, sampleCard(), QDateTime(QDate(2024, 12, 9), QTime(15, 30, 29)));
        m_document->prepare();
        const PreparedPage& page = m_document->preparedPages().pages.first();
        for (QLatin1String copy : {QLatin1String("_A"), QLatin1String("_B")}) {
            for (int i = 0; i < kCampiCount; ++i)
                QCOMPARE(find(page, named("txt", i, copy))->text(),
                         QStringLiteral("valore %1 [%2]").arg(i).arg(QLatin1String(kFields[i])));
        }
        QCOMPARE(find(page, QStringLiteral("txtCalce"))->text(),
                 QStringLiteral("Stampa eseguita in data 09/12/2024 alle ore 15:30:29"));
    }

    void valuesThatLookLikeExpressionsPrintLiterally()
    {
        CardTexts card;
        // Brackets, both balanced and a lone one, must come out as typed rather than be evaluated.
        card[static_cast<std::size_t>(Campo::Note)] = QStringLiteral("[DATE] [Note] [");
        fillVisitDocument(*m_document, card, m_seam.now());
        m_document->prepare();
        const PreparedPage& page = m_document->preparedPages().pages.first();
        QCOMPARE(find(page, QStringLiteral("txtNote_A"))->text(), QStringLiteral("[DATE] [Note] ["));
        QCOMPARE(find(page, QStringLiteral("txtNote_B"))->text(), QStringLiteral("[DATE] [Note] ["));
    }

    void aLaterPrintingKeepsNothingOfAnEarlierOne()
    {
        fillVisitDocument(*m_document, sampleCard(), m_seam.now());
        m_document->prepare();
        CardTexts card;
        card[static_cast<std::size_t>(Campo::Targa)] = QStringLiteral("AB123CD");
        // The same Report is filled again with only the plate set. Every field the first fill
        // wrote must therefore be overwritten, the note with empty text.
        fillVisitDocument(*m_document, card, QDateTime(QDate(2024, 3, 6), QTime(9, 0, 1)));
        m_document->prepare();
        const PreparedPage& page = m_document->preparedPages().pages.first();
        QCOMPARE(find(page, QStringLiteral("txtTarga_B"))->text(), QStringLiteral("AB123CD"));
        QCOMPARE(find(page, QStringLiteral("txtNote_A"))->text(), QString());
        QCOMPARE(find(page, QStringLiteral("txtCalce"))->text(),
                 QStringLiteral("Stampa eseguita in data 06/03/2024 alle ore 09:00:01"));
    }

    // The captions, titles and the longest foot fit their memos in the fonts installed for them.
    void textsFitTheirMemos()
    {
        fillVisitDocument(*m_document, CardTexts{}, QDateTime(QDate(2024, 12, 29), QTime(23, 59, 59)));
        m_document->prepare();
        // A 1x1 image serves only as a paint device at 1200 dots per inch, about 47244 dots per
        // metre, so font metrics come out at that resolution.
        QImage printerResolution(1, 1, QImage::Format_RGB32);
        printerResolution.setDotsPerMeterX(qRound(1200 / 0.0254));
        printerResolution.setDotsPerMeterY(qRound(1200 / 0.0254));
        // scale turns device pixels into report units: a width in pixels is divided by 1200 /
        // kReportUnitsPerInch.
        const double scale = 1200 / kReportUnitsPerInch;
        for (const PreparedObject& object : m_document->preparedPages().pages.first().objects) {
            const auto* memo = std::get_if<PreparedMemo>(&object.content);
            // Memos with a zero count are skipped.
            if (!memo || memo->count == 0)
                continue;
            const QFontMetricsF metrics(reportFont(memo->style), &printerResolution);
            const double width = metrics.horizontalAdvance(object.text()) / scale;
            // Both the text width and the line height must be strictly smaller than the memo's
            // rectangle.
            QVERIFY2(width < object.rect.width(), qPrintable(object.name));
            QVERIFY2(metrics.height() / scale < object.rect.height(), qPrintable(object.name));
        }
    }

    // A value wider than 144 mm stops at the value memo's right edge, short of the row's frame.
    void longValuesAreCutAtTheMemosEdge()
    {
        CardTexts card;
        // 250 capital W are far wider than the 144 mm memo.
        card[static_cast<std::size_t>(Campo::Note)] = QString(250, QLatin1Char('W'));
        fillVisitDocument(*m_document, card, m_seam.now());
        m_document->prepare();
        const PreparedPage& page = m_document->preparedPages().pages.first();
        const QRectF note = find(page, QStringLiteral("txtNote_B"))->rect;
        QVERIFY(std::abs(note.width() / kReportUnitsPerMm - 144) < 0.01);

        constexpr int dpi = 300;
        const double scale = dpi / kReportUnitsPerInch;
        // The image is 10 mm wide and one memo high at 300 dpi, about 118 by 41 pixels.
        QImage image(QSize(qRound(10 * kReportUnitsPerMm * scale), qRound(note.height() * scale)),
                     QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        // From 5 mm left of the memo's right edge to 5 mm right of it, over the memo's height.
        const QPointF corner =
            QPointF(note.right() - 5 * kReportUnitsPerMm, note.top()) + QPointF(10, 10) * kReportUnitsPerMm;
        // corner adds the 10 mm margins to the memo's position. Translating by its negative puts
        // the point 5 mm left of the memo's right edge at the image's left side.
        painter.translate(-corner * scale);
        renderPage(painter, page);
        painter.end();
        // edge is the memo's right edge in pixels: 5 mm at 300 dpi, qRound(59.06) = 59.
        const int edge = qRound(5 * kReportUnitsPerMm * scale);
        // The row frame ends at 1 + 188 = 189 mm, 1 mm past the memo's 44 + 144 = 188 mm. So frame
        // is 6 mm, 71 pixels, less 4 to keep the frame's stroke out of the scan: 67.
        const int frame = qRound(6 * kReportUnitsPerMm * scale) - 4;
        int inkInside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < frame; ++x) {
                // Any pixel darker than grey 200 counts as ink.
                const bool ink = qGray(image.pixel(x, y)) < 200;
                QVERIFY2(!ink || x <= edge, qPrintable(QStringLiteral("ink at %1, %2").arg(x).arg(y)));
                inkInside += ink ? 1 : 0;
            }
        }
        // Some ink must be found in the strip, so the text is drawn up to the edge and not dropped
        // entirely.
        QVERIFY(inkInside > 0);
    }

private:
    QTemporaryDir m_folder;
    // Declared after m_folder, so the folder exists when its path is passed to the seam.
    ScriptedSeam m_seam{m_folder.path()};
    std::optional<Report> m_document;
};

QTEST_MAIN(TestVisitDocument)
#include "tst_visitdocument.moc"
