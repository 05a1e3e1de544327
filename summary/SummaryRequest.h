#pragma once

#include "app/Seam.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The day and month lists of the summary request: "01" to "31", and the twelve month names.
const QStringList& dayTexts();
const QStringList& monthNames();
// Whether a day or month box may keep its text when it is left: a day of two digits from the list, or a
// month name in any case; both trimmed.
bool isDayText(QStringView text);
bool isMonthName(QStringView text);

// The boxes of the summary request as they stand when Visualizza riepilogo is pressed.
struct RequestTexts {
    QString year; // as typed, not trimmed
    QString startDay;
    QString startMonth;
    QString endDay;
    QString endMonth;
    // The year labels of the two dates, which follow the year box.
    QString startYear;
    QString endYear;
};

// Where a refused request puts the focus.
enum class RequestFocus { Anno, GiornoInizio, MeseInizio, GiornoFine, MeseFine, Unchanged };

struct RequestRefusal {
    Seam::MessageKind kind;
    QString text;
    RequestFocus focus;
};

struct CheckedRequest {
    // The two dates dd/mm/yyyy as far as the checks built them; empty when not reached or when the month
    // is not a month name.
    QString start;
    QString end;
    // The first check that failed, if any.
    std::optional<RequestRefusal> refusal;
};

// The checks of a summary request, in their order: a four-digit year, the four boxes filled, two real
// dates, the start not after the end. A one- or two-digit year in a date falls around currentYear.
CheckedRequest checkRequest(const RequestTexts& texts, int currentYear);

// The message of a summary that could not be read.
QString summaryAccessErrorText();
