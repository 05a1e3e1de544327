/*
 * Gives back the item's position only when cardOfLine accepts the line for that archive.
 */
#include "lists/RichiamaScheda.h"

std::optional<qint64> RichiamaScheda(const QString& archive, LineLayout layout, const ListItem& item)
{
    if (!cardOfLine(archive, layout, item))
        return std::nullopt;
    return item.position;
}
