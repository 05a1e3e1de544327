#pragma once

#include "archive/Visita.h"
#include "lists/RigaElenco.h"

#include <QByteArray>
#include <QString>

// What sets one day list apart from the others of its family: everything else they share.
struct DayList {
    QString caption;
    // The banner picture, with the list's subject in large capitals.
    QString banner;
    // A card is listed when this field is today's date, or, when listedToday is false, when it is empty.
    Campo ruleField;
    bool listedToday;
    LineLayout layout;
    // The printed list's title; today's date follows it when dated.
    QString printTitle;
    bool printTitleDated;
};

namespace DayLists {
const DayList& entratiOggi();
const DayList& uscitiOggi();
const DayList& nonUsciti();
} // namespace DayLists

// Today's date as the lists compare and print it: always dd/mm/yyyy with "/", whatever the system's settings.
QString todayText();

// Tells whether a card belongs to a day list, for one pass over the archive.
class DayListRule {
public:
    DayListRule(const DayList& list, const QString& today);
    // Whether the card of a record belongs to the list.
    bool operator()(const char* record) const;
    // The one field the rule looks at.
    CampoSet campi() const { return campoBit(m_field); }

private:
    Campo m_field;
    QByteArray m_wanted;
};
