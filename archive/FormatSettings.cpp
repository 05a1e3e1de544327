#include "archive/FormatSettings.h"

#include <QLocale>

void applyFormatSettings()
{
    // Italian: "," as decimal separator, day before month. Dates themselves are always written by
    // dateText() as dd/mm/yyyy, whatever the system's settings.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}
