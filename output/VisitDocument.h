#pragma once

#include "archive/Visita.h"

#include <QDateTime>
#include <QString>

#include <array>

class Report;

// The visit document: one A4 sheet holding the card twice, a copy for the driver above the cut line and
// a copy for the company below it, with the moment of printing at the foot.

// The document's layout, shipped with the program.
QString visitDocumentLayoutPath();

// The card as printed: one text per field, in the order of the fields.
using CardTexts = std::array<QString, kCampiCount>;

// Fills both copies with the card's texts, trimmed and printed literally, and the foot with the moment.
void fillVisitDocument(Report& document, const CardTexts& card, const QDateTime& printed);

// "Stampa eseguita in data dd/mm/yyyy alle ore hh:mm:ss".
QString visitDocumentFoot(const QDateTime& printed);
