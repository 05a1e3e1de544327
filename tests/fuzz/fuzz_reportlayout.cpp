// The report layout reader: what it accepts is JSON whose pages, bands and objects it keeps one for one,
// under names used once; anything that is not a JSON object is refused.
#include "FuzzCheck.h"

#include "report/ReportError.h"
#include "report/ReportLayoutReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace {

// The names and the count of objects a layout's JSON describes, read from the JSON alone.
struct Described {
    QStringList names;
    int objects = 0;
};

void describeObjects(const QJsonArray& objects, Described& described)
{
    for (const QJsonValue& object : objects) {
        described.names.append(object.toObject().value(QLatin1String("name")).toString());
        ++described.objects;
    }
}

Described describe(const QJsonObject& layout)
{
    Described described;
    for (const QJsonValue& page : layout.value(QLatin1String("pages")).toArray()) {
        described.names.append(page.toObject().value(QLatin1String("name")).toString());
        describeObjects(page.toObject().value(QLatin1String("objects")).toArray(), described);
        for (const QJsonValue& band : page.toObject().value(QLatin1String("bands")).toArray()) {
            described.names.append(band.toObject().value(QLatin1String("name")).toString());
            describeObjects(band.toObject().value(QLatin1String("objects")).toArray(), described);
        }
    }
    return described;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray json(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QJsonDocument document = QJsonDocument::fromJson(json);
    try {
        const ReportLayout layout = parseReportLayout(json, QStringLiteral("fuzz"));
        fuzzCheck(document.isObject(), "accepted only a JSON object");
        const Described described = describe(document.object());
        int objects = 0;
        int pages = 0;
        for (const ReportPage& page : layout.pages) {
            ++pages;
            objects += static_cast<int>(page.objects().size());
            for (const ReportBand& band : page.bands())
                objects += static_cast<int>(band.objects().size());
        }
        fuzzCheck(pages == document.object().value(QLatin1String("pages")).toArray().size(), "pages kept");
        fuzzCheck(objects == described.objects, "objects kept");
        fuzzCheck(QSet<QString>(described.names.begin(), described.names.end()).size() == described.names.size(),
                  "names used once");
    } catch (const ReportError&) {
    }
    return 0;
}
