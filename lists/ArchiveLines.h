#pragma once

#include "lists/RigaElenco.h"

#include <QString>

#include <functional>
#include <optional>

class ListLines;

// One line of a list and the record position of the card it stands for.
struct ListItem {
    QString line;
    qint64 position = 0;
};

// Whether a card (its record's 1366 bytes) belongs in a list.
using ListedCard = std::function<bool(const char* record)>;

// One pass over the yearly archive at path (created empty when there is none): every card that listed accepts
// adds its line, in the layout of lines, and its record position to lines. listed looks at the fields named in
// looked, and at no other. A failure to open or read throws ArchiveError; the lines added before it stay.
void collectLines(const QString& path, const ListedCard& listed, ListLines& lines, CampoSet looked = kEveryCampo);

// Reads the one record that a list line stands for and returns it when it still gives that line (compared
// without leading and trailing blanks); nothing when the archive changed meanwhile or cannot be read.
std::optional<TVisita> cardOfLine(const QString& path, LineLayout layout, const ListItem& item);
