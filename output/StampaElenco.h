#pragma once

#include <QString>
#include <QStringList>

// Prints a list window's title and lines through the list report, after the print dialog; a cancelled
// dialog prints nothing. A failure to print is reported in an error box and nothing else changes.
void StampaElenco(const QString& title, const QStringList& lines);
