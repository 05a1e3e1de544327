#pragma once

#include "archive/Visita.h"

#include <QString>

#include <optional>

// The card that workstation process `worker` writes as its `number`-th append: every field is filled and
// tells the two apart, so a card torn or mixed with another one shows.
TVisita concurrentCard(int worker, int number);

// The worker and number a card's plate tells ("W2N17"), if it is the plate of such a card.
struct CardTag {
    int worker;
    int number;
};
std::optional<CardTag> concurrentCardTag(const QString& plate);
// The card whose plate that is, as it was written.
std::optional<TVisita> concurrentCardTagged(const QString& plate);
