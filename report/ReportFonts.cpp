/*
 * Maps a designed font family to one installed on this system and builds unhinted memo fonts from
 * it. The designed name is kept when the font database lists it; otherwise the table's candidates
 * are tried in order. Each answer is cached per designed name for the rest of the run.
 */
#include "report/ReportFonts.h"

#include <QFontDatabase>
#include <QHash>

#include <array>

namespace {

struct Substitutes {
    QLatin1String designed;
    std::array<QLatin1String, 2> installed;
};

constexpr Substitutes kSubstitutes[] = {
    {QLatin1String("Arial"), {QLatin1String("Liberation Sans"), QLatin1String("Arimo")}},
    {QLatin1String("Courier New"), {QLatin1String("Liberation Mono"), QLatin1String("Cousine")}},
    {QLatin1String("Times New Roman"), {QLatin1String("Liberation Serif"), QLatin1String("Tinos")}},
    {QLatin1String("Verdana"), {QLatin1String("DejaVu Sans"), QLatin1String("Liberation Sans")}},
    {QLatin1String("Tahoma"), {QLatin1String("DejaVu Sans"), QLatin1String("Liberation Sans")}},
};

QString findInstalledFamily(const QString& designedFamily)
{
    const QStringList families = QFontDatabase::families();
    if (families.contains(designedFamily, Qt::CaseInsensitive))
        return designedFamily;
    // Candidates are tried in table order, so Arial with both Liberation Sans and Arimo installed
    // gives Liberation Sans.
    for (const Substitutes& substitutes : kSubstitutes) {
        if (substitutes.designed.compare(designedFamily, Qt::CaseInsensitive) != 0)
            continue;
        for (QLatin1String candidate : substitutes.installed) {
            if (families.contains(candidate, Qt::CaseInsensitive))
                return candidate;
        }
    }
    // With no installed candidate the designed name comes back unchanged, leaving the choice to
    // Qt's own font matching.
    return designedFamily;
}

} // namespace

QString installedFamily(const QString& designedFamily)
{
    // The font database does not change while the program runs; asking it for every memo of every page
    // would build its family list each time.
    static QHash<QString, QString> resolved;
    auto found = resolved.find(designedFamily);
    if (found == resolved.end())
        found = resolved.insert(designedFamily, findInstalledFamily(designedFamily));
    return found.value();
}

QFont reportFont(const MemoStyle& style)
{
    QFont font(installedFamily(style.fontFamily));
    font.setPointSizeF(style.pointSize);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}
