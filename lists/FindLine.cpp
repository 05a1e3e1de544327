/*
 * Finds the next list line holding a folded text, going round the list once from the start row.
 */
#include "lists/FindLine.h"

#include "lists/ListLines.h"
#include "lists/TextFold.h"

std::optional<int> findLine(const ListLines& lines, int selected, const QString& text, bool sameSearch)
{
    const std::optional<QByteArray> folded = foldedCodePage(text);
    if (!folded)
        return std::nullopt;
    const int count = static_cast<int>(lines.size());
    ListLines::LineBuffer buffer;
    const auto matches = [&](int row) { return containsFolded(lines.bytes(row, buffer), *folded); };
    const int start = sameSearch ? selected : 0;
    if (!sameSearch && matches(start))
        return start;
    int row = start;
    do {
        // The modulo wraps the last row to 0: with 5 lines and start 3, the rows tested are 4, 0,
        // 1, 2, then 3.
        row = (row + 1) % count;
        if (matches(row))
            return row;
    } while (row != start);
    return std::nullopt;
}
