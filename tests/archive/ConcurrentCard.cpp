/*
 * Builds the card a test worker writes as its number-th append, and recognises such a card again
 * from its plate, so a reader can rebuild the exact bytes it expects.
 */
#include "ConcurrentCard.h"

#include "archive/DateText.h"

#include <QDate>
#include <QRegularExpression>

TVisita concurrentCard(int worker, int number)
{
    const QString tag = QStringLiteral("W%1N%2").arg(worker).arg(number);
    TVisita record;
    for (Campo campo : allCampi()) {
        const int capacity = fieldLayout(campo).capacity;
        record.setCampo(
            campo, (tag + QLatin1Char('-') + campoName(campo) + QLatin1Char(' ')).repeated(capacity).left(capacity));
    }
    // Date and time are then overwritten with valid values: number 17 gives 2024-01-18, and worker
    // 2 with number 17 gives "02:17".
    record.setCampo(Campo::DataEnt, dateText(QDate(2024, 1, 1).addDays(number % 366)));
    record.setCampo(
        Campo::OraEnt,
        QStringLiteral("%1:%2").arg(worker, 2, 10, QLatin1Char('0')).arg(number % 60, 2, 10, QLatin1Char('0')));
    record.setCampo(Campo::Targa, tag);
    return record;
}

std::optional<CardTag> concurrentCardTag(const QString& plate)
{
    static const QRegularExpression tag(QStringLiteral("^W(\\d+)N(\\d+)$"));
    const QRegularExpressionMatch match = tag.match(plate);
    if (!match.hasMatch())
        return std::nullopt;
    return CardTag{match.captured(1).toInt(), match.captured(2).toInt()};
}

std::optional<TVisita> concurrentCardTagged(const QString& plate)
{
    const std::optional<CardTag> tag = concurrentCardTag(plate);
    if (!tag)
        return std::nullopt;
    return concurrentCard(tag->worker, tag->number);
}
