/*
 * Fills the visit document report: the card's texts go into two memo sets, suffixed _A and _B, and
 * the foot memo gets the moment of printing in words.
 */
#include "output/VisitDocument.h"

#include "archive/DateText.h"
#include "archive/Text.h"
#include "report/Report.h"

QString visitDocumentLayoutPath()
{
    return QStringLiteral(":/output/layouts/repDocumento.json");
}

void fillVisitDocument(Report& document, const CardTexts& card, const QDateTime& printed)
{
    document.page(0).setOrientation(QPageLayout::Portrait);
    for (const QLatin1String copy : {QLatin1String("_A"), QLatin1String("_B")}) {
        for (const Campo campo : allCampi()) {
            // A field named X fills the memos txtX_A and txtX_B.
            const QString memo = QLatin1String("txt") + campoName(campo) + copy;
            // The card is indexed by the field's enum value.
            document.memo(memo).setText(trimText(card[static_cast<std::size_t>(campo)]));
        }
    }
    document.memo(QStringLiteral("txtCalce")).setText(visitDocumentFoot(printed));
}

QString visitDocumentFoot(const QDateTime& printed)
{
    // The time is written with seconds and hours from 00 to 23, for example "alle ore 14:05:09".
    return QLatin1String("Stampa eseguita in data ") + dateText(printed.date()) + QLatin1String(" alle ore ") +
           printed.time().toString(QStringLiteral("hh:mm:ss"));
}
