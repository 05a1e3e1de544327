#pragma once

#include "report/PreparedReport.h"

class QPainter;

// Draws a prepared page on any painter whose origin is the paper's top-left corner (a printer in
// full-page mode, a PDF, an image), scaled to the resolution of the painter's device. Memos clip their
// text at their own edges; frames and lines keep their width in units at every resolution.
void renderPage(QPainter& painter, const PreparedPage& page);
