/*
 * Turns stored line breaks into plain LF. Example: "A\n\r\n\rB" and "A\r\n\r\nB" both become
 * "A\n\nB".
 */
#include "app/MessageText.h"

QString messageForScreen(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\n\r\n\r"), QStringLiteral("\n\n"));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Any CR left over after the two replacements is dropped.
    shown.remove(QLatin1Char('\r'));
    return shown;
}
