/*
 * Keeps each counted filter's text folded into the code page once, and finds a record only when
 * every filter's text occurs in its own field.
 */
#include "lists/SearchFilters.h"

#include "archive/Text.h"
#include "lists/TextFold.h"

void SearchFilters::add(Campo campo, const QString& typed)
{
    if (!trimText(typed).isEmpty())
        m_filters.push_back({campo, foldedCodePage(typed)});
}

CampoSet SearchFilters::campi() const
{
    CampoSet campi = 0;
    for (const Filter& filter : m_filters)
        campi |= campoBit(filter.campo);
    return campi;
}

bool SearchFilters::operator()(const char* record) const
{
    for (const Filter& filter : m_filters) {
        // A filter with no folded text matches no card, so the record is rejected.
        if (!filter.folded || !containsFolded(fieldBytes(record, filter.campo), *filter.folded))
            return false;
    }
    return true;
}
