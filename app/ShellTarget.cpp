/*
 * Normalises a target string into a URL.
 */
#include "app/ShellTarget.h"

QUrl urlToOpen(const QString& target)
{
    QString text = target.trimmed();
    // The length check keeps a lone '"' from being stripped. Only one surrounding pair is removed:
    // "\"C:/a b.pdf\"" becomes the local file C:/a b.pdf.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    static const QLatin1String schemes[] = {QLatin1String("http://"), QLatin1String("https://"),
                                            QLatin1String("mailto:")};
    for (const QLatin1String& scheme : schemes) {
        // Schemes are matched in any case, and the text is then passed on unchanged.
        if (text.startsWith(scheme, Qt::CaseInsensitive))
            return QUrl(text);
    }
    if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QUrl(QStringLiteral("http://") + text);
    return QUrl::fromLocalFile(text);
}
