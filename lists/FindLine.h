#pragma once

#include <QString>

#include <optional>

class ListLines;

// The line that Trova moves to, in a list that has lines and a selected row. A new search starts from the
// first line and tests it at once; the same search once more starts from the selected line and tests it
// last. The search goes round the list once: from the last line it goes on from the first. A line matches
// when it holds the text anywhere, the letters A to Z folded in both; an empty text matches no line.
std::optional<int> findLine(const ListLines& lines, int selected, const QString& text, bool sameSearch);
