/*
 * Defines the three day lists as static descriptions and the rule that picks their cards: a record
 * matches when one field's bytes equal today's date text, or, for the undated list, an empty byte
 * string.
 */
#include "lists/DayList.h"

#include "app/Seam.h"
#include "archive/DateText.h"
#include "archive/Visita.h"

namespace DayLists {

const DayList& entratiOggi()
{
    // Built on the first call and shared by every later caller, so the returned reference stays
    // valid.
    static const DayList list{QStringLiteral(" Veicoli entrati oggi"),
                              QStringLiteral(":/lists/artwork/entrati-oggi.svg"),
                              Campo::DataEnt,
                              true,
                              LineLayouts::entratiOggi(),
                              QStringLiteral("Veicoli entrati in data "),
                              true};
    return list;
}

const DayList& uscitiOggi()
{
    static const DayList list{QStringLiteral(" Veicoli usciti oggi"),
                              QStringLiteral(":/lists/artwork/usciti-oggi.svg"),
                              Campo::DataUsc,
                              true,
                              LineLayouts::uscitiOggi(),
                              QStringLiteral("Veicoli usciti in data "),
                              true};
    return list;
}

const DayList& nonUsciti()
{
    // Unlike the two dated lists, this one matches an empty exit date and prints its title without
    // a date.
    static const DayList list{QStringLiteral(" Veicoli non ancora usciti"),
                              QStringLiteral(":/lists/artwork/non-usciti.svg"),
                              Campo::DataUsc,
                              false,
                              LineLayouts::nonUsciti(),
                              QStringLiteral("Veicoli non ancora usciti"),
                              false};
    return list;
}

} // namespace DayLists

QString todayText()
{
    return dateText(seam().now().date());
}

DayListRule::DayListRule(const DayList& list, const QString& today)
    : m_field(list.ruleField), m_wanted(list.listedToday ? today.toLatin1() : QByteArray())
{
}

bool DayListRule::operator()(const char* record) const
{
    // One comparison for each record of a pass, against the bytes prepared in the constructor.
    return fieldBytes(record, m_field) == m_wanted;
}
