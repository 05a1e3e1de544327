#pragma once

#include "archive/Visita.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

// Copies a field of size bytes, at most capacity, in whole groups of kCopyGroup and at least kCopySlack bytes,
// so that a short text costs a move or two rather than a loop or a call: up to kCopySlack bytes beyond size
// are read from source and written to target, and both must have them.
inline constexpr qsizetype kCopyGroup = 16;
inline constexpr qsizetype kCopySlack = 2 * kCopyGroup;
template <int capacity> inline void copyField(char* target, const char* source, qsizetype size)
{
    std::memcpy(target, source, kCopySlack);
    if constexpr (capacity > kCopySlack) {
        for (qsizetype at = kCopySlack; at < size; at += kCopyGroup)
            std::memcpy(target + at, source + at, kCopyGroup);
    }
}

// The cards of a yearly archive as the export grid holds them: each card's sixteen fields, trimmed, in the
// archive's own bytes. A million cards take little more room than their characters: the bytes lie one after
// another in large blocks, and a card keeps only where its bytes start and the length of each field.
class CardFieldStore {
public:
    // Makes room for this many cards at once, rather than growing step by step.
    void reserve(qint64 cards) { m_cards.reserve(static_cast<size_t>(cards)); }
    // Room for count more cards, so that adding them allocates nothing.
    void makeRoom(qint64 count);
    // Adds the card of a record of the archive (its 1366 bytes, followed by at least kCopySlack readable bytes)
    // where makeRoom made room for it, allocating nothing, so that a card may be added straight from the record
    // where it lies in the file (see MappedRecords::lookAt).
    void appendInRoom(const char* record);

    qint64 size() const { return static_cast<qint64>(m_cards.size()); }
    QByteArrayView field(qint64 card, Campo campo) const;
    // The card's sixteen fields one after another, with nothing between them. At least kCopySlack bytes may be
    // read after them.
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

    // Memory in large blocks, each on pages of its own size where the system has them: filling a million cards
    // then takes a few hundred page faults instead of tens of thousands.
    static constexpr qint64 kBlockSize = 2 << 20;
    // Whole blocks for at least size bytes.
    static char* allocateBlocks(size_t size);
    struct FreeBlock {
        void operator()(char* block) const;
    };
    using Block = std::unique_ptr<char[], FreeBlock>;
    // The cards themselves on the same pages as their bytes.
    template <typename T> struct OnLargePages {
        using value_type = T;
        OnLargePages() = default;
        template <typename U> OnLargePages(const OnLargePages<U>&) {}
        T* allocate(size_t count) { return reinterpret_cast<T*>(allocateBlocks(count * sizeof(T))); }
        void deallocate(T* cards, size_t) { FreeBlock()(reinterpret_cast<char*>(cards)); }
        bool operator==(const OnLargePages&) const = default;
    };

    const char* start(const Card& card) const;

    std::vector<Block> m_blocks;
    std::vector<Card, OnLargePages<Card>> m_cards;
    qint64 m_blockUsed = kBlockSize; // no block yet: the first card opens one
};

// Reads every card of the archive, first to last, into cards. Opening a year without a file creates it empty.
// A failure throws ArchiveError; the cards read until then stay in cards.
void readCards(const QString& archive, CardFieldStore& cards);
