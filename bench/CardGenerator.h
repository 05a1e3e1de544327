#pragma once

#include "archive/Visita.h"

#include <QtGlobal>

// Realistic cards of one year, the same on every run: entries spread over the year in time order,
// Italian names, common vehicles and plates, optional fields filled now and then, and the last few
// cards still open (no exit yet).
class CardGenerator {
public:
    CardGenerator(qint64 cardCount, int year);

    // The card of 0-based index; cards must be asked for in order.
    const TVisita& card(qint64 index);

private:
    quint64 random();
    int below(int bound) { return static_cast<int>(random() % static_cast<quint64>(bound)); }
    bool chance(int percent) { return below(100) < percent; }
    QString plate();
    QString person();

    qint64 m_count;
    int m_year;
    quint64 m_state = 0x5EED2024;
    TVisita m_card;
};
