/*
 * Implements the layout model: each memo holds its text as a shared line source, and lookups by
 * name walk every page's objects and bands. m_ownLines is the memo's own editable copy, and it
 * equals m_lines until setLines points the memo at lines kept elsewhere.
 */
#include "report/ReportLayout.h"

#include <utility>

namespace {

QStringList linesOf(const QString& text)
{
    // An empty text yields no lines rather than one empty line, which split would give.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

ReportMemo* findMemoIn(std::vector<ReportObject>& objects, const QString& name)
{
    for (ReportObject& object : objects) {
        if (auto* memo = std::get_if<ReportMemo>(&object); memo && memo->name == name)
            return memo;
    }
    return nullptr;
}

} // namespace

ReportMemo::ReportMemo(const ReportItem& item, const MemoStyle& style, bool expressions, const QString& designedText)
    : ReportItem(item), m_style(style), m_expressions(expressions),
      m_ownLines(std::make_shared<TextLines>(linesOf(designedText)))
{
    m_lines = m_ownLines;
}

void ReportMemo::setText(const QString& text)
{
    // Any text set here marks the memo as program-set, which turns off expression evaluation in
    // evaluatesExpressions.
    m_textSetByProgram = true;
    m_ownLines = std::make_shared<TextLines>(linesOf(text));
    m_lines = m_ownLines;
}

void ReportMemo::clearLines()
{
    setText(QString());
}

// Prepared pages may share the memo's lines: those stay as they were prepared.
void ReportMemo::appendLine(const QString& line)
{
    m_textSetByProgram = true;
    // A copy is made when the memo reads lines kept elsewhere, or when anything beyond m_lines and
    // m_ownLines holds its own lines. A use count of exactly 2 means only this memo holds them.
    if (m_lines != m_ownLines || m_ownLines.use_count() > 2) {
        m_ownLines = std::make_shared<TextLines>(allLines(*m_lines));
        m_lines = m_ownLines;
    }
    m_ownLines->append(line);
}

void ReportMemo::setLines(std::shared_ptr<const LineSource> lines)
{
    m_textSetByProgram = true;
    m_ownLines.reset();
    m_lines = std::move(lines);
}

const ReportItem& reportItem(const ReportObject& object)
{
    return std::visit([](const ReportItem& item) -> const ReportItem& { return item; }, object);
}

ReportBand::ReportBand(Kind kind, const QString& name, double height, bool allowSplit,
                       std::vector<ReportObject> objects)
    : m_kind(kind), m_name(name), m_height(height), m_allowSplit(allowSplit), m_objects(std::move(objects))
{
}

ReportPage::ReportPage(const QString& name, QPageSize::PageSizeId paper, QPageLayout::Orientation orientation,
                       const QMarginsF& marginsMm, std::vector<ReportObject> objects, std::vector<ReportBand> bands)
    : m_name(name), m_paper(paper), m_orientation(orientation), m_marginsMm(marginsMm), m_objects(std::move(objects)),
      m_bands(std::move(bands))
{
}

QPageLayout ReportPage::pageLayout() const
{
    return QPageLayout(QPageSize(m_paper), m_orientation, m_marginsMm, QPageLayout::Millimeter);
}

QSizeF ReportPage::printableSize() const
{
    const QRectF printable = pageLayout().paintRect(QPageLayout::Millimeter);
    // paintRect is the paper minus its margins, e.g. A4 portrait with 10 mm margins gives 190 ×
    // 277 mm, about 718 × 1047 units.
    return printable.size() * kReportUnitsPerMm;
}

ReportMemo* ReportLayout::findMemo(const QString& name)
{
    // Pages are searched in order, each page's own objects before its bands; the first match is
    // returned.
    for (ReportPage& page : pages) {
        if (ReportMemo* memo = findMemoIn(page.objects(), name))
            return memo;
        for (ReportBand& band : page.bands()) {
            if (ReportMemo* memo = findMemoIn(band.objects(), name))
                return memo;
        }
    }
    return nullptr;
}

ReportBand* ReportLayout::findBand(const QString& name)
{
    for (ReportPage& page : pages) {
        for (ReportBand& band : page.bands()) {
            if (band.name() == name)
                return &band;
        }
    }
    return nullptr;
}
