#pragma once

#include "report/LineSource.h"

#include <QColor>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <variant>
#include <vector>

// A report layout designed beforehand and filled by object name. Positions and sizes are in report
// units of 1/96 inch, measured from the top-left corner of the page's printable area or of the band
// that holds the object.

inline constexpr double kReportUnitsPerInch = 96.0;
inline constexpr double kReportUnitsPerMm = kReportUnitsPerInch / 25.4;

struct MemoStyle {
    QString fontFamily;
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    QColor color = Qt::black;
    QColor fill; // invalid: transparent
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    // Distance between the tops of two lines, in units.
    double lineHeight = 12;
};

// A frame or a line: its colour and width in units. Widths are explicit so they show at any printer
// resolution.
struct Pen {
    QColor color = Qt::black;
    double width = 1;
};

struct ShapeStyle {
    QColor fill; // invalid: not filled
    std::optional<Pen> frame;
};

struct LineStyle {
    Pen pen;
    bool arrowAtStart = false;
    bool arrowAtEnd = false;
};

// What every object has: a name unique within its layout and a place.
struct ReportItem {
    QString name;
    QRectF rect;
};

// A text box. Its text is a list of lines; expressions in brackets are evaluated only in the text the
// layout was designed with, never in text the program sets, so what users typed prints as typed.
class ReportMemo : public ReportItem {
public:
    ReportMemo(const ReportItem& item, const MemoStyle& style, bool expressions, const QString& designedText);

    const MemoStyle& style() const { return m_style; }
    const LineSource& lines() const { return *m_lines; }
    // The lines, to be shared by the prepared pages.
    std::shared_ptr<const LineSource> sharedLines() const { return m_lines; }
    // True while the memo holds its designed text and expressions are enabled in it.
    bool evaluatesExpressions() const { return m_expressions && !m_textSetByProgram; }

    // Line breaks in the text start new lines; an empty text has no lines.
    void setText(const QString& text);
    void clearLines();
    void appendLine(const QString& line);
    // Lines kept elsewhere, printed from where they are: a long list is not copied.
    void setLines(std::shared_ptr<const LineSource> lines);
    void setHeight(double units) { rect.setHeight(units); }

private:
    MemoStyle m_style;
    bool m_expressions;
    bool m_textSetByProgram = false;
    std::shared_ptr<const LineSource> m_lines;
    // The memo's own lines, which appendLine adds to; the same as m_lines while they are the memo's own.
    std::shared_ptr<TextLines> m_ownLines;
};

// A rectangle, outlined, filled or both.
struct ReportShape : ReportItem {
    ShapeStyle style;
};

// A straight line from the rectangle's top-left corner to its bottom-right one; a width or height of
// zero makes it vertical or horizontal.
struct ReportLine : ReportItem {
    LineStyle style;
};

using ReportObject = std::variant<ReportMemo, ReportShape, ReportLine>;

const ReportItem& reportItem(const ReportObject& object);

// A horizontal strip as wide as the printable area. Each band prints once: the report title at the top
// of the first page, then the master data (row count 1, no data source), then its footer.
class ReportBand {
public:
    enum class Kind { ReportTitle, MasterData, Footer };

    ReportBand(Kind kind, const QString& name, double height, bool allowSplit, std::vector<ReportObject> objects);

    Kind kind() const { return m_kind; }
    const QString& name() const { return m_name; }
    double height() const { return m_height; }
    // A band that may split runs over as many pages as it needs, broken between the lines of its memos.
    bool allowSplit() const { return m_allowSplit; }
    const std::vector<ReportObject>& objects() const { return m_objects; }
    std::vector<ReportObject>& objects() { return m_objects; }

    void setHeight(double units) { m_height = units; }

private:
    Kind m_kind;
    QString m_name;
    double m_height;
    bool m_allowSplit;
    std::vector<ReportObject> m_objects;
};

// A page of the layout: paper, orientation and margins, objects lying directly on it (printed on every
// page it yields) and its bands.
class ReportPage {
public:
    ReportPage(const QString& name, QPageSize::PageSizeId paper, QPageLayout::Orientation orientation,
               const QMarginsF& marginsMm, std::vector<ReportObject> objects, std::vector<ReportBand> bands);

    const QString& name() const { return m_name; }
    QPageLayout pageLayout() const;
    // The printable area, in units, for the current orientation.
    QSizeF printableSize() const;
    const std::vector<ReportObject>& objects() const { return m_objects; }
    std::vector<ReportObject>& objects() { return m_objects; }
    const std::vector<ReportBand>& bands() const { return m_bands; }
    std::vector<ReportBand>& bands() { return m_bands; }

    void setOrientation(QPageLayout::Orientation orientation) { m_orientation = orientation; }

private:
    QString m_name;
    QPageSize::PageSizeId m_paper;
    QPageLayout::Orientation m_orientation;
    QMarginsF m_marginsMm;
    std::vector<ReportObject> m_objects;
    std::vector<ReportBand> m_bands;
};

struct ReportLayout {
    QString name;
    std::vector<ReportPage> pages;

    // Null when no memo (or band) of that name exists.
    ReportMemo* findMemo(const QString& name);
    ReportBand* findBand(const QString& name);
};
