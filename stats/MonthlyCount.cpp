/*
 * Counts a year archive's cards by the month of their entry date. countMonths reads only the entry
 * date field of each card in one sequential pass, and countingMonth reads each date by fixed
 * character positions to find the month it counts in, or none.
 */
#include "stats/MonthlyCount.h"

#include "archive/CodePage.h"
#include "archive/SequentialPass.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr qsizetype kDateLength = 10;
constexpr qsizetype kPadding = 10;

// Trimmed as texts are: every character of code 32 or lower goes at both ends.
QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && static_cast<unsigned char>(text.front()) <= 32)
        text = text.sliced(1);
    while (!text.isEmpty() && static_cast<unsigned char>(text.back()) <= 32)
        text.chop(1);
    return text;
}

bool isDigit(char character)
{
    return character >= '0' && character <= '9';
}

} // namespace

int countingMonth(QByteArrayView entryDate, QByteArrayView year)
{
    const QByteArrayView date = trimmed(entryDate);
    // The trimmed date, cut to ten bytes and padded with blanks, always has positions 3 to 9. For
    // 5/3/2024 the month slice is "3/", so the date counts nowhere.
    char padded[kDateLength + kPadding];
    const qsizetype length = std::min(date.size(), kDateLength);
    std::copy_n(date.data(), length, padded); // an empty date may have no data at all: memcpy must not see it
    std::memset(padded + length, ' ', sizeof padded - length);

    // The year slice is trimmed before comparing, so 05/03/24 gives "24" and does not match 2024.
    if (trimmed(QByteArrayView(padded + 6, 4)) != year)
        return 0;
    const QByteArrayView month = trimmed(QByteArrayView(padded + 3, 2));
    if (month.size() != 2 || !isDigit(month[0]) || !isDigit(month[1]))
        return 0;
    const int number = (month[0] - '0') * 10 + (month[1] - '0');
    return number >= 1 && number <= 12 ? number : 0;
}

MonthCounts countMonths(const QString& path, const QString& year)
{
    const QByteArray yearText = CodePage::encode(year);
    MonthCounts counts{};
    SequentialPass pass(path, campoBit(Campo::DataEnt));
    while (pass.next()) {
        if (const int month = countingMonth(fieldBytes(pass.bytes(), Campo::DataEnt), yearText))
            ++counts[month - 1];
    }
    // The pass is closed explicitly, so a failure to close reaches the caller as ArchiveError.
    pass.close();
    return counts;
}
