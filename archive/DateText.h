#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>

// Dates are "dd/mm/yyyy" and times "hh:nn" (24-hour clock). The separator is always "/".

QString dateText(const QDate& date);
QString timeText(const QTime& time);

// The parts of a date text, taken by character position: day = characters 1-2, month = 4-5, year = 7-10.
struct DateParts {
    QStringView day;
    QStringView month;
    QStringView year;
};
DateParts dateParts(QStringView text);

// True when the text reads as a real date: day, "/", month, optionally "/" and year, then nothing but an
// optional "/" and blanks; blanks may stand before every number and separator; numbers have at most four
// significant digits. No year is the current year; a one- or two-digit year falls in the hundred years
// that start 50 years before the current year. The current year comes from the clock.
bool DataValida(const QString& text);
// The same, with the current year given.
bool DataValida(QStringView text, int currentYear);
// The date that a text reads as, by the same rules; nothing when it does not read as a date.
std::optional<QDate> readDate(QStringView text, int currentYear);
