#include "summary/Riepilogo.h"

#include "archive/CodePage.h"
#include "archive/DateText.h"
#include "archive/Text.h"
#include "archive/YearArchive.h"
#include "lists/ArchiveLines.h"
#include "lists/TextFold.h"

#include <optional>

namespace {

// A date as one number that orders as the dates do.
constexpr int dayNumber(int year, int month, int day)
{
    return year * 10000 + month * 100 + day;
}

int dayNumber(const QDate& date)
{
    return dayNumber(date.year(), date.month(), date.day());
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The entry date as a day number. Nearly every card holds "dd/mm/yyyy", read here straight from its bytes;
// any other text is read by the date rules of the whole program.
std::optional<int> entryDay(QByteArrayView text, int currentYear)
{
    const char* c = text.data();
    if (text.size() == 10 && c[2] == '/' && c[5] == '/' && isDigit(c[0]) && isDigit(c[1]) && isDigit(c[3]) &&
        isDigit(c[4]) && isDigit(c[6]) && isDigit(c[7]) && isDigit(c[8]) && isDigit(c[9])) {
        const int day = (c[0] - '0') * 10 + (c[1] - '0');
        const int month = (c[3] - '0') * 10 + (c[4] - '0');
        const int year = (c[6] - '0') * 1000 + (c[7] - '0') * 100 + (c[8] - '0') * 10 + (c[9] - '0');
        if (year < 1 || !QDate::isValid(year, month, day))
            return std::nullopt;
        return dayNumber(year, month, day);
    }
    const std::optional<QDate> date = readDate(CodePage::decode(text.data(), text.size()), currentYear);
    if (!date)
        return std::nullopt;
    return dayNumber(*date);
}

} // namespace

// The same columns as the archive search's results.
LineLayout riepilogoLayout()
{
    return LineLayouts::trovaVisite();
}

QString plateLabel(const QString& plate)
{
    const QString trimmed = trimText(plate);
    return trimmed.isEmpty() ? QStringLiteral("Tutte le targhe") : trimmed;
}

SummaryPrint::SummaryPrint(const ListLines& lines, const QString& interval, const QString& total)
    : m_lines(lines), m_foot{QStringLiteral("- - - - - - - - - - - - - - - -"),
                             QStringLiteral("INTERVALLO SELEZIONATO:    ") + trimText(interval),
                             QStringLiteral("TOTALE ACCESSI:  ") + trimText(total)}
{
}

QString SummaryPrint::line(qsizetype index) const
{
    return index < m_lines.size() ? m_lines.line(index) : m_foot[index - m_lines.size()];
}

SummaryOutcome collectSummary(const QString& path, const SummaryFilter& filter, ListLines& lines)
{
    SummaryOutcome outcome;
    const bool everyPlate = trimText(filter.plate).isEmpty();
    // A plate text with a character no card can hold is found in no plate.
    const std::optional<QByteArray> plate = foldedCodePage(filter.plate);
    const int first = dayNumber(filter.start);
    const int last = dayNumber(filter.end);
    try {
        collectLines(
            path,
            [&](const char* record) {
                if (!everyPlate) {
                    const QByteArrayView targa = fieldBytes(record, Campo::Targa);
                    if (targa.isEmpty())
                        return false;
                    outcome.plateLabelled = true;
                    if (!plate || !containsFolded(targa, *plate))
                        return false;
                }
                outcome.plateLabelled = true;
                const std::optional<int> day = entryDay(fieldBytes(record, Campo::DataEnt), filter.currentYear);
                return day && *day >= first && *day <= last;
            },
            lines, campoBit(Campo::Targa) | campoBit(Campo::DataEnt));
    } catch (const ArchiveError&) {
        outcome.failed = true;
    }
    return outcome;
}
