/*
 * Builds list lines from one sequential pass over a yearly archive, and later reads back the one
 * card behind a line, returning it only if it still renders that same line.
 */
#include "lists/ArchiveLines.h"

#include "archive/SequentialPass.h"
#include "archive/Text.h"
#include "archive/YearArchive.h"
#include "lists/ListLines.h"

#include <QFileInfo>

void collectLines(const QString& path, const ListedCard& listed, ListLines& lines, CampoSet looked)
{
    // The layout's columns join the looked fields, since each accepted record's line is built from
    // them.
    for (const LineColumn& column : lines.layout())
        looked |= campoBit(column.campo);
    SequentialPass pass(path, looked);
    // At most a line a record: the room is only address space until lines fill it.
    lines.reserve(lines.size() + QFileInfo(trimText(path)).size() / kRecordSize);
    while (pass.next()) {
        if (listed(pass.bytes()))
            lines.append(pass.bytes(), pass.position());
    }
    pass.close();
}

std::optional<TVisita> cardOfLine(const QString& path, LineLayout layout, const ListItem& item)
{
    try {
        YearArchive archive(path);
        // Positions start at 1; any position out of range gives nothing.
        if (item.position < 1 || item.position > archive.recordCount())
            return std::nullopt;
        const TVisita card = archive.readAt(item.position);
        archive.close();
        if (trimText(RigaElenco(layout, card)) != trimText(item.line))
            return std::nullopt;
        return card;
    } catch (const ArchiveError&) {
        return std::nullopt;
    }
}
