#include "output/CardFieldStore.h"

#include "archive/RecordsInPlace.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <numeric>
#include <sys/mman.h>

void CardFieldStore::FreeBlock::operator()(char* block) const
{
    std::free(block);
}

char* CardFieldStore::allocateBlocks(size_t size)
{
    const size_t rounded = (size + kBlockSize - 1) / kBlockSize * kBlockSize;
    char* blocks = static_cast<char*>(std::aligned_alloc(kBlockSize, rounded));
    if (!blocks)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    ::madvise(blocks, rounded, MADV_HUGEPAGE);
#endif
    return blocks;
}

void CardFieldStore::makeRoom(qint64 count)
{
    // A card's fields never take more than its record: cards copied in groups never run over the end of a block,
    // and a block always has room to read a copy's slack beyond its last card.
    if (kBlockSize - m_blockUsed < count * kRecordSize + kCopySlack) {
        m_blocks.push_back(Block(allocateBlocks(kBlockSize)));
        m_blockUsed = 0;
    }
    if (m_cards.capacity() - m_cards.size() < static_cast<size_t>(count))
        m_cards.reserve(std::max(2 * m_cards.capacity(), m_cards.size() + static_cast<size_t>(count)));
}

void CardFieldStore::appendInRoom(const char* record)
{
    Card card{static_cast<quint64>(m_blocks.size() - 1) * kBlockSize + static_cast<quint64>(m_blockUsed), {}};
    char* target = m_blocks.back().get() + m_blockUsed;
    forEachCampo([&](auto campo) {
        constexpr Campo kCampo = decltype(campo)::value;
        const QByteArrayView bytes = fieldBytes(record, kCampo);
        copyField<fieldLayout(kCampo).capacity>(target, bytes.data(), bytes.size());
        target += bytes.size();
        card.lengths[static_cast<size_t>(kCampo)] = static_cast<quint8>(bytes.size());
    });
    m_blockUsed = target - m_blocks.back().get();
    m_cards.push_back(card);
}

const char* CardFieldStore::start(const Card& card) const
{
    return m_blocks[card.start / kBlockSize].get() + card.start % kBlockSize;
}

QByteArrayView CardFieldStore::field(qint64 card, Campo campo) const
{
    const Card& stored = m_cards[static_cast<size_t>(card)];
    const auto index = static_cast<size_t>(campo);
    const int offset = std::accumulate(stored.lengths.begin(), stored.lengths.begin() + index, 0);
    return QByteArrayView(start(stored) + offset, stored.lengths[index]);
}

QByteArrayView CardFieldStore::fields(qint64 card) const
{
    const Card& stored = m_cards[static_cast<size_t>(card)];
    return QByteArrayView(start(stored), std::accumulate(stored.lengths.begin(), stored.lengths.end(), 0));
}

void readCards(const QString& archive, CardFieldStore& cards)
{
    // The last field's copy reads at most a group past the record's end.
    static_assert(kCopyGroup <= MappedRecords::kLookRoom);
    cards.reserve(cards.size() + QFileInfo(archive).size() / kRecordSize);
    // A few cards at a time: a store's block keeps room for that many whole records.
    lookAtEveryRecord(
        archive, 64, [&cards](qint64 count) { cards.makeRoom(count); },
        [](const char* record, void* store) { static_cast<CardFieldStore*>(store)->appendInRoom(record); }, &cards);
}
