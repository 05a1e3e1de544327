/*
 * Reads a report layout from JSON into the layout model, checking each value's type as it goes.
 * LayoutReader walks the document from the top down: pages, then their bands, then the objects of
 * both. Every problem throws a ReportError prefixed with the source name, so a layout is either
 * read whole or not returned at all. Object names are gathered across the whole layout to keep
 * them unique. Enumerated values such as paper, band kind or alignment are matched exactly against
 * small name tables.
 */
#include "report/ReportLayoutReader.h"

#include "report/ReportError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

// A text key of the layout file paired with the value it stands for; lookUp compares the names
// case-sensitively.
template <typename Value> struct Named {
    QLatin1String name;
    Value value;
};

constexpr Named<QPageSize::PageSizeId> kPapers[] = {
    {QLatin1String("A3"), QPageSize::A3},       {QLatin1String("A4"), QPageSize::A4},
    {QLatin1String("A5"), QPageSize::A5},       {QLatin1String("Letter"), QPageSize::Letter},
    {QLatin1String("Legal"), QPageSize::Legal},
};
constexpr Named<QPageLayout::Orientation> kOrientations[] = {
    {QLatin1String("portrait"), QPageLayout::Portrait},
    {QLatin1String("landscape"), QPageLayout::Landscape},
};
constexpr Named<ReportBand::Kind> kBandKinds[] = {
    {QLatin1String("reportTitle"), ReportBand::Kind::ReportTitle},
    {QLatin1String("masterData"), ReportBand::Kind::MasterData},
    {QLatin1String("footer"), ReportBand::Kind::Footer},
};
constexpr Named<Qt::AlignmentFlag> kHorizontalAlignments[] = {
    {QLatin1String("left"), Qt::AlignLeft},
    {QLatin1String("center"), Qt::AlignHCenter},
    {QLatin1String("right"), Qt::AlignRight},
};
constexpr Named<Qt::AlignmentFlag> kVerticalAlignments[] = {
    {QLatin1String("top"), Qt::AlignTop},
    {QLatin1String("center"), Qt::AlignVCenter},
    {QLatin1String("bottom"), Qt::AlignBottom},
};

// A memo's line pitch when the layout gives none: the font's size and a fifth of it between lines.
constexpr double kDefaultLineSpacing = 1.2;
// Converts a font size in points to units at 96/72, so a 10-point font is about 13.3 units and its
// default line pitch 16 units.
constexpr double kReportUnitsPerPoint = kReportUnitsPerInch / 72.0;

class LayoutReader {
public:
    explicit LayoutReader(const QString& source) : m_source(source) {}

    // Parses the bytes, then requires a root object with a text name and a non-empty pages array;
    // JSON errors are reported with Qt's message and their byte offset.
    ReportLayout layout(const QByteArray& json)
    {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(json, &error);
        if (error.error != QJsonParseError::NoError)
            fail(QStringLiteral("not valid JSON (%1 at offset %2)").arg(error.errorString()).arg(error.offset));
        if (!document.isObject())
            fail(QStringLiteral("not a JSON object"));
        const QJsonObject root = document.object();
        ReportLayout result{text(root, "name"), {}};
        for (const QJsonValue& page : array(root, "pages"))
            result.pages.push_back(readPage(object(page, "pages")));
        if (result.pages.empty())
            fail(QStringLiteral("it has no pages"));
        return result;
    }

private:
    [[noreturn]] void fail(const QString& problem) const
    {
        throw ReportError(QStringLiteral("Report layout %1: %2").arg(m_source, problem).toStdString());
    }

    // Pages, bands and objects share one name set, so a band and a memo may not share a name
    // either; an empty name fails.
    QString uniqueName(const QJsonObject& item)
    {
        const QString name = text(item, "name");
        if (name.isEmpty())
            fail(QStringLiteral("an object has an empty name"));
        if (m_names.contains(name))
            fail(QStringLiteral("the name \"%1\" is used twice").arg(name));
        m_names.insert(name);
        return name;
    }

    ReportPage readPage(const QJsonObject& page)
    {
        const QString name = uniqueName(page);
        // marginsMm must be an object holding all four numbers, in millimetres; paper and
        // orientation must be names from the tables.
        const QJsonObject margins = object(page.value(QLatin1String("marginsMm")), "marginsMm");
        return ReportPage(name, lookUp(kPapers, text(page, "paper"), "paper"),
                          lookUp(kOrientations, text(page, "orientation"), "orientation"),
                          QMarginsF(number(margins, "left"), number(margins, "top"), number(margins, "right"),
                                    number(margins, "bottom")),
                          readObjects(page), readBands(page));
    }

    std::vector<ReportBand> readBands(const QJsonObject& page)
    {
        std::vector<ReportBand> bands;
        // bands may be left out; when present it must be an array.
        if (!page.contains(QLatin1String("bands")))
            return bands;
        for (const QJsonValue& value : array(page, "bands")) {
            const QJsonObject band = object(value, "bands");
            const QString name = uniqueName(band);
            // Band height is a required number in units; allowSplit is false when absent.
            bands.emplace_back(lookUp(kBandKinds, text(band, "kind"), "kind"), name, number(band, "height"),
                               flag(band, "allowSplit"), readObjects(band));
        }
        return bands;
    }

    std::vector<ReportObject> readObjects(const QJsonObject& holder)
    {
        std::vector<ReportObject> objects;
        if (!holder.contains(QLatin1String("objects")))
            return objects;
        for (const QJsonValue& value : array(holder, "objects")) {
            const QJsonObject item = object(value, "objects");
            const QString type = text(item, "type");
            // The name and rectangle are checked before the type, so an unknown type is reported
            // with the object's name; x, y, width and height are all required numbers.
            const ReportItem place{uniqueName(item), QRectF(number(item, "x"), number(item, "y"), number(item, "width"),
                                                            number(item, "height"))};
            if (type == QLatin1String("memo"))
                objects.emplace_back(readMemo(item, place));
            else if (type == QLatin1String("rectangle"))
                objects.emplace_back(ReportShape{place, readShapeStyle(item)});
            else if (type == QLatin1String("line"))
                objects.emplace_back(ReportLine{place, readLineStyle(item)});
            else
                fail(QStringLiteral("\"%1\" has the unknown type \"%2\"").arg(place.name, type));
        }
        return objects;
    }

    ReportMemo readMemo(const QJsonObject& item, const ReportItem& place)
    {
        // font is required, with a family text and a size number; bold and italic are false when
        // absent.
        const QJsonObject font = object(item.value(QLatin1String("font")), "font");
        MemoStyle style;
        style.fontFamily = text(font, "family");
        style.pointSize = number(font, "size");
        style.bold = flag(font, "bold");
        style.italic = flag(font, "italic");
        style.color = optionalColour(item, "color", QColor(Qt::black));
        style.fill = optionalColour(item, "fill", QColor());
        // Horizontal and vertical alignment are separate keys or'ed into one flag set, defaulting
        // to left and top.
        style.alignment = optionalLookUp(kHorizontalAlignments, item, "align", Qt::AlignLeft) |
                          optionalLookUp(kVerticalAlignments, item, "valign", Qt::AlignTop);
        style.wordWrap = flag(item, "wordWrap");
        // An explicit lineHeight wins; otherwise it follows the font, e.g. 12 pt × 96/72 × 1.2 =
        // 19.2 units.
        style.lineHeight = item.contains(QLatin1String("lineHeight"))
                               ? number(item, "lineHeight")
                               : style.pointSize * kReportUnitsPerPoint * kDefaultLineSpacing;
        // A zero or negative pitch is rejected, whether it was given or derived from a
        // non-positive font size.
        if (style.lineHeight <= 0)
            fail(QStringLiteral("\"%1\" has no positive line height").arg(place.name));
        // Expressions stay off unless the item says true; a missing text gives a memo with no
        // lines.
        return ReportMemo(place, style, flag(item, "expressions"), optionalText(item, "text"));
    }

    ShapeStyle readShapeStyle(const QJsonObject& item)
    {
        ShapeStyle style;
        style.fill = optionalColour(item, "fill", QColor());
        // Without a frame key the shape has no outline; without fill it is not filled.
        if (item.contains(QLatin1String("frame")))
            style.frame = readPen(object(item.value(QLatin1String("frame")), "frame"));
        return style;
    }

    LineStyle readLineStyle(const QJsonObject& item)
    {
        LineStyle style;
        // A line without pen keeps the default pen: black, one unit wide.
        if (item.contains(QLatin1String("pen")))
            style.pen = readPen(object(item.value(QLatin1String("pen")), "pen"));
        style.arrowAtStart = flag(item, "arrowAtStart");
        style.arrowAtEnd = flag(item, "arrowAtEnd");
        return style;
    }

    Pen readPen(const QJsonObject& pen)
    {
        // Within a given pen, width is required while the colour defaults to black.
        return Pen{optionalColour(pen, "color", QColor(Qt::black)), number(pen, "width")};
    }

    QJsonObject object(const QJsonValue& value, const char* key) const
    {
        if (!value.isObject())
            fail(QStringLiteral("\"%1\" must be an object").arg(QLatin1String(key)));
        return value.toObject();
    }

    QJsonArray array(const QJsonObject& holder, const char* key) const
    {
        const QJsonValue value = holder.value(QLatin1String(key));
        if (!value.isArray())
            fail(QStringLiteral("\"%1\" must be an array").arg(QLatin1String(key)));
        return value.toArray();
    }

    QString text(const QJsonObject& holder, const char* key) const
    {
        const QJsonValue value = holder.value(QLatin1String(key));
        if (!value.isString())
            fail(QStringLiteral("\"%1\" must be a text").arg(QLatin1String(key)));
        return value.toString();
    }

    QString optionalText(const QJsonObject& holder, const char* key) const
    {
        // A key that is present must still hold a text; only its absence gives the empty default.
        return holder.contains(QLatin1String(key)) ? text(holder, key) : QString();
    }

    double number(const QJsonObject& holder, const char* key) const
    {
        const QJsonValue value = holder.value(QLatin1String(key));
        // Qt keeps every JSON number as a double, so integers pass, while numeric strings such as
        // "10" fail.
        if (!value.isDouble())
            fail(QStringLiteral("\"%1\" must be a number").arg(QLatin1String(key)));
        return value.toDouble();
    }

    bool flag(const QJsonObject& holder, const char* key) const
    {
        const QJsonValue value = holder.value(QLatin1String(key));
        // Only an absent key means false; null or any other non-boolean value fails.
        if (value.isUndefined())
            return false;
        if (!value.isBool())
            fail(QStringLiteral("\"%1\" must be true or false").arg(QLatin1String(key)));
        return value.toBool();
    }

    QColor optionalColour(const QJsonObject& holder, const char* key, const QColor& absent) const
    {
        if (!holder.contains(QLatin1String(key)))
            return absent;
        const QString name = text(holder, key);
        // Accepts whatever QColor::fromString parses, such as "#ff0000" or "red"; anything else
        // fails.
        const QColor colour = QColor::fromString(name);
        if (!colour.isValid())
            fail(QStringLiteral("\"%1\" is not a colour").arg(name));
        return colour;
    }

    template <typename Value, std::size_t Count>
    Value lookUp(const Named<Value> (&table)[Count], const QString& name, const char* key) const
    {
        // Linear search, exact and case-sensitive: "Portrait" is not a known orientation.
        const auto found = std::find_if(std::begin(table), std::end(table),
                                        [&name](const Named<Value>& entry) { return entry.name == name; });
        if (found == std::end(table))
            fail(QStringLiteral("\"%1\" is not a known %2").arg(name, QLatin1String(key)));
        return found->value;
    }

    template <typename Value, std::size_t Count>
    Value optionalLookUp(const Named<Value> (&table)[Count], const QJsonObject& holder, const char* key,
                         Value absent) const
    {
        // Absence gives the default, but a key that is present with an unknown name still fails.
        return holder.contains(QLatin1String(key)) ? lookUp(table, text(holder, key), key) : absent;
    }

    QString m_source;
    // Every name read so far; each parse makes a fresh reader, so names never carry over from one
    // layout to the next.
    QSet<QString> m_names;
};

} // namespace

// A file that cannot be opened throws with the file's own error text; otherwise the path names the
// source in any later parse error.
ReportLayout readReportLayout(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Report layout %1: %2").arg(path, file.errorString()).toStdString());
    return parseReportLayout(file.readAll(), path);
}

ReportLayout parseReportLayout(const QByteArray& json, const QString& source)
{
    return LayoutReader(source).layout(json);
}
