/*
 * Turns each designed page of a layout into printed pages. PagePreparer sorts the page's bands
 * into print order, turns each into a BandPiece of prepared objects, and place() stacks the pieces
 * down the printable height. Whenever the next piece does not fit, it starts a fresh printed page
 * that carries the designed page's own objects. A piece that may split is cut at breakPoint();
 * before() and after() both use linesAbove(), so the lines kept above and the lines carried below
 * always add up to the memo's range. All preparers append to the one list of pages held by
 * prepareReport.
 */
#include "report/ReportPreparer.h"

#include "archive/DateText.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Positions are sums of decimal fractions of units; a line that fits exactly must count as fitting.
constexpr double kTolerance = 1e-6;

// Every line of the memo, shared with the memo unless expressions are evaluated in them.
PreparedMemo preparedMemo(const ReportMemo& memo, const QDate& printDate)
{
    const qsizetype count = memo.lines().lineCount();
    // Without expressions the prepared memo points at the memo's own shared lines, with first 0
    // and count covering them all.
    if (!memo.evaluatesExpressions())
        return {memo.style(), memo.sharedLines(), 0, count};
    // With expressions on, [DATE] is replaced in each line and the result is held in a new
    // TextLines that belongs to this prepared memo alone.
    QStringList lines;
    for (qsizetype index = 0; index < count; ++index)
        lines.append(memo.lines().line(index).replace(QLatin1String("[DATE]"), dateText(printDate)));
    return {memo.style(), std::make_shared<TextLines>(std::move(lines)), 0, count};
}

PreparedObject preparedObject(const ReportObject& object, const QDate& printDate)
{
    // Memos become a PreparedMemo; rectangles and lines pass their style on unchanged as the
    // content.
    return std::visit(
        [&printDate](const auto& item) {
            using Item = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<Item, ReportMemo>)
                return PreparedObject{item.name, item.rect, preparedMemo(item, printDate)};
            else
                return PreparedObject{item.name, item.rect, item.style};
        },
        object);
}

// Only a memo whose lines run from its top and do not wrap can be cut between two of its lines.
const PreparedMemo* splittableMemo(const PreparedObject& object)
{
    const auto* memo = std::get_if<PreparedMemo>(&object.content);
    // Only exact top alignment qualifies: the renderer shifts centred or bottom lines by the free
    // space, so cutting them would move the lines that remain. A wrapped memo has no fixed line
    // ends to cut at.
    const bool fromTop = memo && (memo->style.alignment & Qt::AlignVertical_Mask) == Qt::AlignTop;
    return fromTop && !memo->style.wordWrap ? memo : nullptr;
}

enum class Side { Above, Across, Below };

Side sideOf(const PreparedObject& object, double at)
{
    // An object starting at or just below the break is wholly below it, and one ending at or just
    // above it is wholly above; anything else straddles it. For an object from 40 to 60, a break
    // at 50 is Across and a break at 60 is Above.
    if (object.rect.top() >= at - kTolerance)
        return Side::Below;
    return object.rect.bottom() <= at + kTolerance ? Side::Above : Side::Across;
}

// How many of a memo's lines end above a break.
qsizetype linesAbove(const PreparedObject& object, const PreparedMemo& memo, double at)
{
    // For top 10, line height 12 and a break at 40: 30/12 = 2.5, floored to 2 lines. The tolerance
    // keeps an exact fit such as 24/12 from rounding down to 1. The clamp gives 0 for a break
    // above the memo and count for one below its last line.
    const double fitting = std::floor((at - object.rect.top()) / memo.style.lineHeight + kTolerance);
    return std::clamp<qsizetype>(static_cast<qsizetype>(fitting), 0, memo.count);
}

// A band, or what is left of it after a page break, with its objects placed from its own top.
struct BandPiece {
    QString name;
    double height;
    bool allowSplit;
    QList<PreparedObject> objects;

    // The lowest place at or above space where no object is cut, except splittable memos between lines.
    double breakPoint(double space) const
    {
        // Starts at the space left and moves up. Each straddling object pulls the break to its
        // top, or a splittable memo pulls it to the end of its last whole line. A move can make
        // another object straddle, so passes repeat until one moves nothing. For example, with
        // space 100, a memo at 20 with 12-unit lines and a rectangle from 90 to 110, the break
        // goes 100 → 92 → 90 → 80. The result is 0 when an object straddles from the piece's top.
        double at = space;
        for (bool moved = true; moved;) {
            moved = false;
            for (const PreparedObject& object : objects) {
                if (sideOf(object, at) != Side::Across)
                    continue;
                double lowest = object.rect.top();
                if (const PreparedMemo* memo = splittableMemo(object))
                    lowest += linesAbove(object, *memo, at) * memo->style.lineHeight;
                if (lowest < at - kTolerance) {
                    at = lowest;
                    moved = true;
                }
            }
        }
        return at;
    }

    BandPiece before(double at) const
    {
        // Objects below the break are left out of this part.
        BandPiece part{name, at, allowSplit, {}};
        for (const PreparedObject& object : objects) {
            const Side side = sideOf(object, at);
            if (side == Side::Above) {
                part.objects.append(object);
            } else if (side == Side::Across) {
                // A straddling object here must be a splittable memo, since at comes from
                // breakPoint(). Any other straddler would make std::get throw.
                PreparedObject top = object;
                auto& memo = std::get<PreparedMemo>(top.content);
                memo.count = linesAbove(object, memo, at);
                top.rect.setBottom(at);
                part.objects.append(top);
            }
        }
        return part;
    }

    BandPiece after(double at) const
    {
        // The remainder keeps the band's name and split flag, and its height is what lies below
        // the break.
        BandPiece rest{name, height - at, allowSplit, {}};
        for (const PreparedObject& object : objects) {
            const Side side = sideOf(object, at);
            if (side == Side::Below) {
                rest.objects.append(object);
                // Objects below the break move up by at, so they are measured from the new piece's
                // top.
                rest.objects.last().rect.translate(0, -at);
            } else if (side == Side::Across) {
                PreparedObject bottom = object;
                auto& memo = std::get<PreparedMemo>(bottom.content);
                const qsizetype above = linesAbove(object, memo, at);
                // The cut memo continues with the lines after the ones printed above. With a break
                // at 80 and 5 lines above, it starts at line first+5 at the new top.
                memo.first += above;
                memo.count -= above;
                bottom.rect = QRectF(object.rect.left(), 0, object.rect.width(), object.rect.bottom() - at);
                rest.objects.append(bottom);
            }
        }
        // Objects may extend past the band's designed height, so the remainder grows to contain
        // the lowest of them.
        for (const PreparedObject& object : rest.objects)
            rest.height = std::max(rest.height, object.rect.bottom());
        return rest;
    }
};

// Footer, and any kind not listed, gets 2 and prints last; the stable sort keeps the designed
// order within a kind.
int printOrder(ReportBand::Kind kind)
{
    switch (kind) {
    case ReportBand::Kind::ReportTitle:
        return 0;
    case ReportBand::Kind::MasterData:
        return 1;
    case ReportBand::Kind::Footer:
        break;
    }
    return 2;
}

// Lays out one designed page. It holds references to the page, the progress and the shared page
// list, so it must not outlive them.
class PagePreparer {
public:
    PagePreparer(const ReportPage& page, const QDate& printDate, const PreparationProgress& progress,
                 QList<PreparedPage>& pages)
        : m_page(page), m_printDate(printDate), m_progress(progress), m_pages(pages), m_printable(page.printableSize())
    {
    }

    // False when the progress stopped it.
    bool prepare()
    {
        // The first printed page exists before any band is placed, so print() always has
        // m_pages.last().
        startPage();
        std::vector<const ReportBand*> bands;
        for (const ReportBand& band : m_page.bands()) {
            bands.push_back(&band);
            // The summed designed heights are the denominator of the progress share.
            m_heightToPlace += band.height();
        }
        std::stable_sort(bands.begin(), bands.end(), [](const ReportBand* a, const ReportBand* b) {
            return printOrder(a->kind()) < printOrder(b->kind());
        });
        for (const ReportBand* band : bands) {
            if (!place(pieceOf(*band)))
                return false;
        }
        return true;
    }

private:
    BandPiece pieceOf(const ReportBand& band) const
    {
        BandPiece piece{band.name(), band.height(), band.allowSplit(), {}};
        for (const ReportObject& object : band.objects())
            piece.objects.append(preparedObject(object, m_printDate));
        return piece;
    }

    void startPage()
    {
        PreparedPage page{m_page.pageLayout(), {}};
        for (const ReportObject& object : m_page.objects())
            page.objects.append(preparedObject(object, m_printDate));
        m_pages.append(page);
        m_y = 0;
    }

    bool place(BandPiece piece)
    {
        for (;;) {
            const double space = m_printable.height() - m_y;
            // A piece that fits, within tolerance, prints where m_y stands.
            if (piece.height <= space + kTolerance)
                break;
            // A band that may not split gets 0, which either sends it whole to a new page or, at
            // the top of a page, prints it as it is.
            const double at = piece.allowSplit ? piece.breakPoint(space) : 0;
            // A positive break prints the part above it here, and the loop retries the remainder
            // on a new page. A remainder that is still too tall is cut again there.
            if (at > kTolerance) {
                print(piece.before(at));
                piece = piece.after(at);
            } else if (m_y <= kTolerance) {
                break; // taller than a whole page with nowhere to break: it runs past the bottom margin
            }
            // Progress is asked before every new page. For example, 250 placed out of 1000 gives
            // 0.25; the max avoids dividing by zero when all bands have height 0.
            if (m_progress && !m_progress(m_heightPlaced / std::max(m_heightToPlace, 1.0)))
                return false;
            startPage();
        }
        print(piece);
        return true;
    }

    void print(const BandPiece& piece)
    {
        QList<PreparedObject>& printed = m_pages.last().objects;
        // Each piece first records its band as an empty PreparedBand spanning the printable width.
        // Its objects then move from piece coordinates to page coordinates by m_y.
        printed.append(PreparedObject{piece.name, QRectF(0, m_y, m_printable.width(), piece.height), PreparedBand{}});
        for (PreparedObject object : piece.objects) {
            object.rect.translate(0, m_y);
            printed.append(object);
        }
        m_y += piece.height;
        m_heightPlaced += piece.height;
    }

    const ReportPage& m_page;
    QDate m_printDate;
    const PreparationProgress& m_progress;
    QList<PreparedPage>& m_pages;
    QSizeF m_printable;
    double m_y = 0;
    // How far the bands are placed, for the progress.
    double m_heightToPlace = 0;
    double m_heightPlaced = 0;
};

} // namespace

std::optional<PreparedReport> prepareReport(const ReportLayout& layout, const QDate& printDate,
                                            const PreparationProgress& progress)
{
    PreparedReport report{layout.name, {}};
    for (const ReportPage& page : layout.pages) {
        // The first stopped page ends preparation; pages already laid out are dropped with the
        // report.
        if (!PagePreparer(page, printDate, progress, report.pages).prepare())
            return std::nullopt;
    }
    return report;
}
