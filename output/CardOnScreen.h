#pragma once

#include "output/VisitDocument.h"

class QWidget;

// The card as a window shows it now in its sixteen edit boxes, found by name (txtDataEnt, txtTarga, ...).
// A box the window lacks, or a missing window, reads as empty.
CardTexts cardShownBy(const QWidget* window);
