#pragma once

#include "archive/Visita.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <memory>
#include <vector>

// The cards of a yearly archive as the export grid holds them: each card's sixteen fields, trimmed, in the
// archive's own bytes. A million cards take little more room than their characters: the bytes lie one after
// another in large blocks, and a card keeps only where its bytes start and the length of each field.
class CardFieldStore {
public:
    // Adds the card of a record of the archive (its 1366 bytes).
    void append(const char* record);

    qint64 size() const { return static_cast<qint64>(m_cards.size()); }
    QByteArrayView field(qint64 card, Campo campo) const;
    // The card's sixteen fields one after another, with nothing between them.
    QByteArrayView fields(qint64 card) const;
    // The length of each of the card's fields, in the order of the fields.
    const std::array<quint8, kCampiCount>& lengths(qint64 card) const
    {
        return m_cards[static_cast<size_t>(card)].lengths;
    }

private:
    struct Card {
        quint64 start; // block number * kBlockSize + offset in the block
        std::array<quint8, kCampiCount> lengths;
    };

    static constexpr qint64 kBlockSize = 1 << 20;

    const char* start(const Card& card) const;

    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::vector<Card> m_cards;
    qint64 m_blockUsed = kBlockSize; // no block yet: the first card opens one
};

// Reads every card of the archive, first to last, into cards. Opening a year without a file creates it empty.
// A failure throws ArchiveError; the cards read until then stay in cards.
void readCards(const QString& archive, CardFieldStore& cards);
