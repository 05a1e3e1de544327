/*
 * Turns the answer typed at the copies prompt into a copy count: one for blank or non-digit
 * answers, nothing when the digits overflow an int.
 */
#include "stats/PrintCopies.h"

#include "archive/Text.h"

#include <algorithm>

std::optional<int> copiesAsked(const QString& answer)
{
    const bool digitsOnly = std::all_of(answer.cbegin(), answer.cend(), [](QChar character) {
        return character >= QLatin1Char('0') && character <= QLatin1Char('9');
    });
    if (trimText(answer).isEmpty() || !digitsOnly)
        return 1;
    bool converted = false;
    const int copies = answer.toInt(&converted);
    if (!converted)
        return std::nullopt;
    return copies;
}
