/*
 * Collects the text of an SVG's text elements by reading its XML.
 */
#include "app/PictureText.h"

#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

QString pictureText(const QString& resource)
{
    QFile file(resource);
    // An empty name or a file that cannot be opened gives an empty string.
    if (resource.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QStringList words;
    QXmlStreamReader svg(&file);
    // The depth count keeps characters inside nested elements such as a tspan within a text
    // element. Whitespace-only runs are skipped, and each run has its inner blanks collapsed.
    int textDepth = 0;
    while (!svg.atEnd()) {
        svg.readNext();
        if (svg.isStartElement() && svg.name() == QLatin1String("text"))
            ++textDepth;
        else if (svg.isEndElement() && svg.name() == QLatin1String("text"))
            --textDepth;
        else if (svg.isCharacters() && textDepth > 0 && !svg.isWhitespace())
            words.append(svg.text().toString().simplified());
    }
    return words.join(QLatin1Char(' '));
}
