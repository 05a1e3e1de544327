#pragma once

#include "lists/ArchiveLines.h"

#include <optional>

// The card that a chosen list line calls up: its record position, when the one record of archive that the
// line stands for still gives that line, so the card called up is exactly the one chosen. Nothing when the
// archive changed meanwhile or cannot be read.
std::optional<qint64> RichiamaScheda(const QString& archive, LineLayout layout, const ListItem& item);
