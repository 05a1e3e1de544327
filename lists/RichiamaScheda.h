#pragma once

#include "lists/ArchiveLines.h"

class TfrmRegistro;

// Calls the card of a list line up into the register window: reads the one record of archive that the line
// stands for and puts it on the register's screen only when it still gives that line, so the card on
// screen is exactly the one clicked. A changed archive or any failure leaves the register as it was.
void RichiamaScheda(TfrmRegistro& registro, const QString& archive, LineLayout layout, const ListItem& item);
