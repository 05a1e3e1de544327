#pragma once

#include "archive/Visita.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The search's filters: each is a piece of text to be found in one card field, the case of A to Z aside.
// A filter counts when it holds more than blanks and control characters; it is then matched as typed,
// blanks included. A card is found when every filter that counts is found in its field, so a filter of
// blanks only neither restricts nor widens the results, and with no filter every card is found.
class SearchFilters {
public:
    void add(Campo campo, const QString& typed);
    int filledCount() const { return static_cast<int>(m_filters.size()); }
    // The fields the filters look at.
    CampoSet campi() const;

    // Whether the card of a record is found.
    bool operator()(const char* record) const;

private:
    struct Filter {
        Campo campo;
        // Folded, in the archive's code page; nothing when no card can hold the text.
        std::optional<QByteArray> folded;
    };
    std::vector<Filter> m_filters;
};
