/*
 * Formats dates and times as fixed text and reads date text back. dateParts cuts a text by fixed
 * character positions. readDate drives a DateScanner cursor through day, separator, month and an
 * optional year. windowedYear widens a short year, and QDate::isValid rejects impossible days.
 * Both DataValida forms only test readDate; the one-argument form takes the current year from
 * seam()'s clock.
 */
#include "archive/DateText.h"

#include "app/Seam.h"

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QString timeText(const QTime& time)
{
    return time.toString(QStringLiteral("hh:mm"));
}

DateParts dateParts(QStringView text)
{
    auto part = [text](qsizetype from, qsizetype length) {
        // A start past the end gives an empty view, and mid clamps a length that runs past the
        // end: "1/2" gives day "1/", with month and year empty.
        return from < text.size() ? text.mid(from, length) : QStringView();
    };
    return {part(0, 2), part(3, 2), part(6, 4)};
}

namespace {

constexpr QChar kSeparator = QLatin1Char('/');
constexpr int kCenturyWindow = 50;

// Reads the date text left to right, the way the date conversion of the original format settings does.
class DateScanner {
public:
    explicit DateScanner(QStringView text) : m_text(text) {}

    struct Number {
        int value;
        int digits;
    };

    void skipBlanks()
    {
        while (m_at < m_text.size() && m_text[m_at] == QLatin1Char(' '))
            ++m_at;
    }

    // A run of digits with at most four significant ones; reading stops at the fifth.
    std::optional<Number> number()
    {
        skipBlanks();
        const qsizetype start = m_at;
        int value = 0;
        // The value < 1000 test stops reading after four significant digits. Leading zeros count
        // in digits but not in value, so "00012345" reads as 1234 with 7 digits and leaves the
        // "5", which then fails atEnd.
        while (m_at < m_text.size() && isDigit(m_text[m_at]) && value < 1000) {
            value = value * 10 + (m_text[m_at].unicode() - '0');
            ++m_at;
        }
        if (m_at == start)
            return std::nullopt;
        return Number{value, static_cast<int>(m_at - start)};
    }

    bool separator()
    {
        skipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == kSeparator) {
            ++m_at;
            return true;
        }
        return false;
    }

    bool atEnd()
    {
        skipBlanks();
        return m_at == m_text.size();
    }

private:
    static bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

    QStringView m_text;
    qsizetype m_at = 0;
};

int windowedYear(const DateScanner::Number& year, int currentYear)
{
    // Three or more written digits, leading zeros included, are taken as they stand: "024" is the
    // year 24. With current year 2024 the window starts at 1974, so "30" gives 1930, which is
    // below the start and becomes 2030; "80" stays 1980.
    if (year.digits > 2)
        return year.value;
    const int windowStart = currentYear - kCenturyWindow;
    int full = year.value + windowStart / 100 * 100;
    if (full < windowStart)
        full += 100;
    return full;
}

} // namespace

std::optional<QDate> readDate(QStringView text, int currentYear)
{
    DateScanner scanner(text);
    const auto day = scanner.number();
    if (!day || !scanner.separator())
        return std::nullopt;
    const auto month = scanner.number();
    if (!month)
        return std::nullopt;
    int year = currentYear;
    if (scanner.separator()) {
        if (const auto written = scanner.number()) {
            year = windowedYear(*written, currentYear);
            // After a written year, one more separator may follow; with no year, the text may end
            // right after the month's separator.
            scanner.separator();
        }
    }
    if (!scanner.atEnd() || year < 1 || year > 9999 || !QDate::isValid(year, month->value, day->value))
        return std::nullopt;
    return QDate(year, month->value, day->value);
}

bool DataValida(QStringView text, int currentYear)
{
    return readDate(text, currentYear).has_value();
}

bool DataValida(const QString& text)
{
    return DataValida(QStringView(text), seam().now().date().year());
}
