#include "output/CardFieldStore.h"

#include "archive/SequentialPass.h"

#include <QFileInfo>

#include <cstdlib>
#include <cstring>
#include <new>
#include <numeric>
#include <sys/mman.h>

void CardFieldStore::FreeBlock::operator()(char* block) const
{
    std::free(block);
}

CardFieldStore::Block CardFieldStore::newBlock()
{
    char* block = static_cast<char*>(std::aligned_alloc(kBlockSize, kBlockSize));
    if (!block)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    ::madvise(block, kBlockSize, MADV_HUGEPAGE);
#endif
    return Block(block);
}

void CardFieldStore::append(const char* record)
{
    // A card's fields never take more than its record: a card, copied in groups, never runs over the end of a
    // block, and a block always has room to read a group beyond its last card.
    if (kBlockSize - m_blockUsed < kRecordSize + 2 * kCopyGroup) {
        m_blocks.push_back(newBlock());
        m_blockUsed = 0;
    }
    Card card{static_cast<quint64>(m_blocks.size() - 1) * kBlockSize + static_cast<quint64>(m_blockUsed), {}};
    char* target = m_blocks.back().get() + m_blockUsed;
    const char* const recordEnd = record + kRecordSize;
    for (const Campo campo : allCampi()) {
        const QByteArrayView bytes = fieldBytes(record, campo);
        if (bytes.data() + bytes.size() + kCopyGroup <= recordEnd)
            copyInGroups(target, bytes.data(), bytes.size());
        else // the record's last bytes: nothing may be read beyond them
            std::memcpy(target, bytes.data(), static_cast<size_t>(bytes.size()));
        target += bytes.size();
        card.lengths[static_cast<size_t>(campo)] = static_cast<quint8>(bytes.size());
    }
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
    SequentialPass pass(archive);
    cards.reserve(cards.size() + QFileInfo(archive).size() / kRecordSize);
    while (pass.next())
        cards.append(pass.bytes());
    pass.close();
}
