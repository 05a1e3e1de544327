#pragma once

#include "lists/ArchiveLines.h"

class RegisterWindow;

// Calls the card of a list line up into the register window: reads the one record the line stands for
// and writes it into the register only when it still gives that line, so the card on screen is exactly
// the one clicked. Returns whether it wrote; a changed archive or any failure writes nothing.
bool RichiamaScheda(const RegisterWindow& registro, LineLayout layout, const ListItem& item);
