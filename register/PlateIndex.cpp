#include "register/PlateIndex.h"

#include "archive/CodePage.h"
#include "archive/YearArchive.h"
#include "lists/TextFold.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace {

// About 350 KB a read: as fast as a raw copy of the file, as a sequential pass.
constexpr qint64 kBlockRecords = 256;
// Positions are kept in 32 bits: an archive would need more than 5 TB to go beyond.
constexpr qint64 kLastPosition = std::numeric_limits<quint32>::max();
// The texts are found by a 32-bit offset; past this (some 30 million plates) new plates are left out.
constexpr std::size_t kTextsLimit = std::numeric_limits<quint32>::max() - 3 * 256;

unsigned char foldedByte(char c)
{
    return static_cast<unsigned char>(foldAZ(c));
}

// Compares two texts of the archive's code page by their bytes, A to Z folded.
int compareFolded(QByteArrayView a, QByteArrayView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (foldedByte(a[i]) != foldedByte(b[i]))
            return foldedByte(a[i]) < foldedByte(b[i]) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

bool beginsWithFolded(QByteArrayView text, QByteArrayView folded)
{
    if (text.size() < folded.size())
        return false;
    for (qsizetype i = 0; i < folded.size(); ++i) {
        if (foldAZ(text[i]) != folded[i])
            return false;
    }
    return true;
}

// 32 well-mixed bits of the folded plate: FNV-1a, then the finaliser of MurmurHash3.
quint32 foldedHash(QByteArrayView plate)
{
    quint64 hash = 0xCBF29CE484222325ULL;
    for (const char c : plate) {
        hash ^= foldedByte(c);
        hash *= 0x100000001B3ULL;
    }
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDULL;
    hash ^= hash >> 33;
    return static_cast<quint32>(hash >> 32);
}

// The first eight characters, folded, as one number that sorts as they do; ties are told by the whole plate.
quint64 sortNumber(QByteArrayView plate)
{
    quint64 number = 0;
    for (qsizetype i = 0; i < 8; ++i)
        number = (number << 8) | (i < plate.size() ? foldedByte(plate[i]) : 0);
    return number;
}

// A text kept as a length byte and its characters.
QByteArrayView keptText(const char* at)
{
    return {at + 1, static_cast<unsigned char>(*at)};
}

// The plate, make and driver kept at text, one after another.
std::array<QByteArrayView, 3> keptTexts(const char* at)
{
    const QByteArrayView plate = keptText(at);
    const QByteArrayView make = keptText(plate.data() + plate.size());
    return {plate, make, keptText(make.data() + make.size())};
}

QString decoded(QByteArrayView bytes)
{
    return CodePage::decode(bytes.data(), bytes.size());
}

} // namespace

// Gathers the plates of an archive read from its last card to its first: the first card met for a plate is
// its latest, and any later card of the same plate only needs looking up, not keeping.
class PlateCollector {
public:
    PlateCollector() : m_slots(1024) {}

    void meet(const char* record, qint64 position);
    // The plates in their order, their texts laid out in that order too, so that a look-up reads them in
    // one sweep.
    PlateIndex finish();

private:
    // A hash table of the plates met: the entry's index + 1 (0 for a free slot) and its hash.
    struct Slot {
        quint32 entry;
        quint32 hash;
    };
    void grow();
    void place(Slot slot);

    PlateIndex m_met; // in the order they were met
    std::vector<Slot> m_slots;
};

void PlateCollector::meet(const char* record, qint64 position)
{
    const QByteArrayView plate = fieldBytes(record, Campo::Targa);
    if (plate.isEmpty() || m_met.m_texts.size() > kTextsLimit)
        return;
    const quint32 hash = foldedHash(plate);
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = hash & mask;
    for (; m_slots[at].entry != 0; at = (at + 1) & mask) {
        const Slot slot = m_slots[at];
        if (slot.hash == hash && compareFolded(m_met.plateOf(m_met.m_entries[slot.entry - 1]), plate) == 0)
            return;
    }
    m_met.m_entries.push_back({m_met.keepTexts(record), static_cast<quint32>(position)});
    m_slots[at] = {static_cast<quint32>(m_met.m_entries.size()), hash};
    if (m_met.m_entries.size() * 2 > m_slots.size())
        grow();
}

void PlateCollector::grow()
{
    std::vector<Slot> old(m_slots.size() * 2);
    std::swap(old, m_slots);
    for (const Slot slot : old) {
        if (slot.entry != 0)
            place(slot);
    }
}

void PlateCollector::place(Slot slot)
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = slot.hash & mask;
    while (m_slots[at].entry != 0)
        at = (at + 1) & mask;
    m_slots[at] = slot;
}

PlateIndex PlateCollector::finish()
{
    m_slots = {};
    const std::vector<PlateIndex::Entry>& met = m_met.m_entries;
    std::vector<std::pair<quint64, quint32>> order(met.size());
    for (std::size_t i = 0; i < met.size(); ++i)
        order[i] = {sortNumber(m_met.plateOf(met[i])), static_cast<quint32>(i)};
    std::sort(order.begin(), order.end(), [this, &met](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return compareFolded(m_met.plateOf(met[a.second]), m_met.plateOf(met[b.second])) < 0;
    });

    PlateIndex sorted;
    sorted.m_texts.reserve(m_met.m_texts.size());
    sorted.m_entries.reserve(met.size());
    for (const auto& [number, index] : order) {
        const char* texts = m_met.m_texts.data() + met[index].text;
        const QByteArrayView driver = keptTexts(texts)[2];
        sorted.m_entries.push_back({static_cast<quint32>(sorted.m_texts.size()), met[index].position});
        sorted.m_texts.insert(sorted.m_texts.end(), texts, driver.data() + driver.size());
    }
    return sorted;
}

PlateIndex PlateIndex::read(YearArchive& archive, const std::atomic<bool>& cancelled)
{
    const auto block = std::make_unique_for_overwrite<char[]>(kBlockRecords * kRecordSize);
    PlateCollector collector;
    qint64 end = std::min(archive.recordCount(), kLastPosition);
    while (end > 0 && !cancelled.load(std::memory_order_relaxed)) {
        const qint64 start = std::max<qint64>(0, end - kBlockRecords);
        const qint64 read = archive.readBlock(start, block.get(), end - start);
        for (qint64 i = read - 1; i >= 0; --i)
            collector.meet(block.get() + i * kRecordSize, start + i + 1);
        end = start;
    }
    return collector.finish();
}

void PlateIndex::note(const TVisita& card, qint64 position)
{
    const QByteArrayView plate = fieldBytes(card.bytes(), Campo::Targa);
    if (plate.isEmpty() || position > kLastPosition || m_texts.size() > kTextsLimit)
        return;
    const auto at = std::partition_point(m_entries.begin(), m_entries.end(),
                                         [&](const Entry& entry) { return compareFolded(plateOf(entry), plate) < 0; });
    const bool known = at != m_entries.end() && compareFolded(plateOf(*at), plate) == 0;
    if (known && at->position > position)
        return;
    const Entry latest{keepTexts(card.bytes()), static_cast<quint32>(position)};
    if (known)
        *at = latest;
    else
        m_entries.insert(at, latest);
}

QList<PlateSuggestion> PlateIndex::suggestions(QStringView typed, int limit) const
{
    const std::optional<QByteArray> folded = foldedCodePage(typed);
    if (!folded || folded->isEmpty() || limit <= 0)
        return {};
    const auto [first, last] = beginningWith(*folded);
    // The latest ones so far, most recent first.
    std::vector<const Entry*> latest;
    latest.reserve(static_cast<std::size_t>(limit) + 1);
    for (const Entry* entry = first; entry != last; ++entry) {
        if (latest.size() == static_cast<std::size_t>(limit) && entry->position <= latest.back()->position)
            continue;
        const auto place =
            std::upper_bound(latest.begin(), latest.end(), entry->position,
                             [](quint32 position, const Entry* other) { return position > other->position; });
        latest.insert(place, entry);
        if (latest.size() > static_cast<std::size_t>(limit))
            latest.pop_back();
    }
    QList<PlateSuggestion> suggestions;
    for (const Entry* entry : latest) {
        const auto [plate, make, driver] = keptTexts(m_texts.data() + entry->text);
        suggestions.append({decoded(plate), decoded(make), decoded(driver), entry->position});
    }
    return suggestions;
}

std::size_t PlateIndex::memoryBytes() const
{
    return sizeof(*this) + m_texts.capacity() + m_entries.capacity() * sizeof(Entry);
}

QByteArrayView PlateIndex::plateOf(const Entry& entry) const
{
    return keptText(m_texts.data() + entry.text);
}

std::pair<const PlateIndex::Entry*, const PlateIndex::Entry*> PlateIndex::beginningWith(QByteArrayView folded) const
{
    const Entry* const begin = m_entries.data();
    const Entry* const end = begin + m_entries.size();
    const Entry* const first =
        std::partition_point(begin, end, [&](const Entry& entry) { return compareFolded(plateOf(entry), folded) < 0; });
    const Entry* const last =
        std::partition_point(first, end, [&](const Entry& entry) { return beginsWithFolded(plateOf(entry), folded); });
    return {first, last};
}

quint32 PlateIndex::keepTexts(const char* record)
{
    const auto at = static_cast<quint32>(m_texts.size());
    for (const Campo campo : {Campo::Targa, Campo::Veicolo, Campo::Conduttore}) {
        const QByteArrayView text = fieldBytes(record, campo);
        m_texts.push_back(static_cast<char>(text.size()));
        m_texts.insert(m_texts.end(), text.begin(), text.end());
    }
    return at;
}
