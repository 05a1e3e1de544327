#pragma once

#include "archive/Visita.h"

#include <QString>
#include <QtGlobal>

#include <vector>

// Realistic cards of one year, the same on every run with the same seed: entries spread over the year in
// time order, Italian names, common vehicles and plates, optional fields filled now and then, and the last
// few cards still open (no exit yet). As at a real gate, most cards come from a recurring fleet of a few
// thousand vehicles, each with its own plate and most often the same driver, on many days; the rest are
// visitors seen once.
class CardGenerator {
public:
    static constexpr quint64 kDefaultSeed = 0x5EED2024;

    CardGenerator(qint64 cardCount, int year, quint64 seed = kDefaultSeed);

    // The card of 0-based index; cards must be asked for in order.
    const TVisita& card(qint64 index);

private:
    quint64 random();
    int below(int bound) { return static_cast<int>(random() % static_cast<quint64>(bound)); }
    bool chance(int percent) { return below(100) < percent; }
    QString plate();
    QString person();
    QString vehicle();

    struct FleetVehicle {
        QString vehicle;
        QString plate;
        QString driver;
    };

    qint64 m_count;
    int m_year;
    quint64 m_state;
    std::vector<FleetVehicle> m_fleet;
    TVisita m_card;
};
