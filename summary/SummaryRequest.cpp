/*
 * Checks the texts of a summary request before any archive is read and turns them into start and
 * end date texts. checkRequest tests, in order, the four-digit year, the four day and month boxes
 * for blanks, whether each assembled date reads as a date, and that the start does not follow the
 * end. The first failure becomes a refusal holding a message kind, the Italian text and the box to
 * focus. Days come from dayTexts, and month names are matched after foldedAZ against monthNames.
 */
#include "summary/SummaryRequest.h"

#include "archive/DateText.h"
#include "archive/Text.h"
#include "archive/YearArchive.h"
#include "lists/TextFold.h"

namespace {

// Separates a message's two paragraphs.
const QString kBreak = QStringLiteral("\n\r\n\r");

// The month's number as a date holds it, "/03/" for March; empty for a text that names no month.
QString monthNumber(QStringView month)
{
    // Example: " Marzo " is trimmed and folded, matches index 2 and gives "/03/".
    const QString name = foldedAZ(trimText(month));
    for (qsizetype index = 0; index < monthNames().size(); ++index) {
        if (foldedAZ(monthNames()[index]) == name)
            return QStringLiteral("/%1/").arg(index + 1, 2, 10, QLatin1Char('0'));
    }
    return {};
}

QString dateOf(const QString& day, const QString& month, const QString& year)
{
    const QString number = monthNumber(month);
    // Example: day "05", month "Marzo" and a year text give "05/03/" followed by that year; an
    // unknown month gives an empty text.
    return number.isEmpty() ? QString() : trimText(day) + number + trimText(year);
}

// Message for a blank box: a warning that asks to pick the value from the drop-down list.
RequestRefusal missing(const char* what, RequestFocus focus)
{
    return {Seam::MessageKind::Warning,
            QStringLiteral("Attenzione: indicare ") + QLatin1String(what) +
                QStringLiteral(" intervallo selezionandolo dall'elenco a cascata."),
            focus};
}

// Message for a date that does not read as one: a plain message naming the date and which end of
// the interval it is.
RequestRefusal noSuchDate(const QString& date, const char* which, RequestFocus focus)
{
    return {Seam::MessageKind::Plain,
            QStringLiteral("Attenzione: la data ") + trimText(date) + QLatin1Char(' ') + QLatin1String(which) +
                QStringLiteral(" intervallo non esiste.") + kBreak +
                QStringLiteral("Per poter visualizzare il riepilogo è necessario indicare una data valida."),
            focus};
}

} // namespace

const QStringList& dayTexts()
{
    // Built once: "01" to "31", always two digits, so isDayText accepts only zero-padded days
    // after trimming.
    static const QStringList days = [] {
        QStringList all;
        for (int day = 1; day <= 31; ++day)
            all.append(QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0')));
        return all;
    }();
    return days;
}

const QStringList& monthNames()
{
    static const QStringList months = {
        QStringLiteral("Gennaio"), QStringLiteral("Febbraio"), QStringLiteral("Marzo"),
        QStringLiteral("Aprile"),  QStringLiteral("Maggio"),   QStringLiteral("Giugno"),
        QStringLiteral("Luglio"),  QStringLiteral("Agosto"),   QStringLiteral("Settembre"),
        QStringLiteral("Ottobre"), QStringLiteral("Novembre"), QStringLiteral("Dicembre")};
    return months;
}

bool isDayText(QStringView text)
{
    // Any day up to 31 passes here, whatever the month; readDate in checkRequest decides whether
    // the date exists.
    return dayTexts().contains(trimText(text));
}

bool isMonthName(QStringView text)
{
    return !monthNumber(text).isEmpty();
}

CheckedRequest checkRequest(const RequestTexts& texts, int currentYear)
{
    CheckedRequest checked;
    // The year names the archive file: four digits and nothing else, whatever reached the box.
    if (!isFourDigitYear(texts.year)) {
        // A bad year is reported before any other box is checked.
        checked.refusal = {Seam::MessageKind::Warning,
                           QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."),
                           RequestFocus::Anno};
        return checked;
    }
    // Only the first blank box is reported, in the order start day, start month, end day, end
    // month.
    if (trimText(texts.startDay).isEmpty())
        checked.refusal = missing("il giorno di inizio", RequestFocus::GiornoInizio);
    else if (trimText(texts.startMonth).isEmpty())
        checked.refusal = missing("il mese di inizio", RequestFocus::MeseInizio);
    else if (trimText(texts.endDay).isEmpty())
        checked.refusal = missing("il giorno di fine", RequestFocus::GiornoFine);
    else if (trimText(texts.endMonth).isEmpty())
        checked.refusal = missing("il mese di fine", RequestFocus::MeseFine);
    if (checked.refusal)
        return checked;

    // The dates take their years from startYear and endYear; texts.year only has to pass the
    // four-digit test.
    checked.start = dateOf(texts.startDay, texts.startMonth, texts.startYear);
    const std::optional<QDate> start = readDate(checked.start, currentYear);
    if (!start) {
        checked.refusal = noSuchDate(checked.start, "di inizio", RequestFocus::GiornoInizio);
        return checked;
    }
    checked.end = dateOf(texts.endDay, texts.endMonth, texts.endYear);
    const std::optional<QDate> end = readDate(checked.end, currentYear);
    if (!end) {
        checked.refusal = noSuchDate(checked.end, "di fine", RequestFocus::GiornoFine);
        return checked;
    }
    // Equal start and end dates pass, giving a one-day interval; this refusal leaves the focus
    // where it is.
    if (*start > *end)
        checked.refusal = {Seam::MessageKind::Plain,
                           QStringLiteral("Attenzione: la data di fine intervallo (") + trimText(checked.end) +
                               QStringLiteral(") non può essere anteriore a quella di inizio intervallo (") +
                               trimText(checked.start) + QStringLiteral(").") + kBreak +
                               QStringLiteral("Per poter visualizzare il riepilogo è necessario indicare un "
                                              "intervallo di tempo valido."),
                           RequestFocus::Unchanged};
    return checked;
}

// Shown by callers when the yearly archive cannot be opened or read.
QString summaryAccessErrorText()
{
    return QStringLiteral("Attenzione: il file di archivio non risulta accessibile.");
}
