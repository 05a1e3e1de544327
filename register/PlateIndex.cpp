#include "register/PlateIndex.h"

#include "archive/CodePage.h"
#include "archive/YearArchive.h"
#include "lists/TextFold.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace {

// About 350 KB a read: as fast as a raw copy of the file, as a sequential pass.
constexpr qint64 kBlockRecords = 256;
// The fields an index looks at lie side by side in a record: the make, the plate and the driver.
constexpr std::array<RecordSpan, 1> kKeptSpan = [] {
    const FieldLayout first = fieldLayout(Campo::Veicolo);
    const FieldLayout last = fieldLayout(Campo::Conduttore);
    static_assert(fieldLayout(Campo::Targa).offset > fieldLayout(Campo::Veicolo).offset &&
                  fieldLayout(Campo::Targa).offset < fieldLayout(Campo::Conduttore).offset);
    return std::array{RecordSpan{first.offset, last.offset + 1 + last.capacity - first.offset}};
}();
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

// A plate's first eight characters, A to Z folded, as one number, all at once: the plate's field is followed
// by more of its record, so eight characters can always be read. With seven characters or fewer (nearly
// every plate) the number holds them and their count, and two plates are the same exactly when their numbers
// are; with eight or more it holds the first eight, and the rest must be compared too.
constexpr qsizetype kWholeInKey = 7;
quint64 plateKey(QByteArrayView plate)
{
    constexpr quint64 kEach = 0x0101010101010101ULL;
    constexpr quint64 kHighBits = 0x8080808080808080ULL;
    quint64 word;
    std::memcpy(&word, plate.data(), sizeof word);
    if (plate.size() <= kWholeInKey) {
        // The characters in the low bytes (little-endian), then the count in the highest.
        word &= (quint64(1) << (8 * plate.size())) - 1;
        word |= quint64(plate.size()) << 56;
    }
    // In each byte below 0x80, b + 0x80 - n sets the high bit when b >= n; bytes from 0x80 on are left as they are.
    const quint64 low = word & ~kHighBits;
    const quint64 capitals = (low + kEach * (0x80 - 'A')) & ~(low + kEach * (0x80 - 'Z' - 1)) & ~word & kHighBits;
    return word | (capitals >> 2);
}

// Well-mixed bits of the folded plate (from its key and, past its first eight characters, the rest): the
// finaliser of MurmurHash3. The highest bit tells whether the plate is longer than a key holds, so that two
// plates of the same key and hash are the same unless they are longer.
constexpr quint32 kLongPlate = 0x80000000;
quint32 foldedHash(quint64 key, QByteArrayView plate)
{
    const bool isLong = plate.size() > kWholeInKey;
    quint64 hash = key;
    for (qsizetype at = 8; isLong && at < plate.size(); ++at)
        hash = (hash ^ foldedByte(plate[at])) * 0x100000001B3ULL;
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDULL;
    hash ^= hash >> 33;
    return (static_cast<quint32>(hash >> 32) & ~kLongPlate) | (isLong ? kLongPlate : 0);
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

    // The records of a block, the last first; the first record's position is firstPosition.
    void meetBlock(const char* block, qint64 records, qint64 firstPosition);
    // The plates in their order.
    PlateIndex finish();

private:
    // A hash table of the plates met: the plate's key, the entry's index + 1 (0 for a free slot) and the
    // plate's hash. A plate already met is told by its slot alone, without a look at its kept text, unless it
    // is longer than a key holds.
    struct Slot {
        quint64 key;
        quint32 entry;
        quint32 hash;
    };
    // An entry and the first characters of its plate as a number (sortNumber).
    struct Keyed {
        quint64 number;
        PlateIndex::Entry entry;
    };
    static void sortByNumber(std::vector<Keyed>& items);
    void meet(const char* record, QByteArrayView plate, quint64 key, quint32 hash, qint64 position);
    void grow();
    void place(Slot slot);

    PlateIndex m_met; // in the order they were met
    std::vector<Slot> m_slots;
};

void PlateCollector::meetBlock(const char* block, qint64 records, qint64 firstPosition)
{
    // The plates' slots are looked for first, all at once, so that the processor fetches them from memory
    // side by side rather than one after the other: with many plates, the table is far larger than its caches.
    std::array<QByteArrayView, kBlockRecords> plates;
    std::array<quint64, kBlockRecords> keys;
    std::array<quint32, kBlockRecords> hashes;
    for (qint64 i = 0; i < records; ++i) {
        plates[i] = fieldBytes(block + i * kRecordSize, Campo::Targa);
        keys[i] = plateKey(plates[i]);
        hashes[i] = foldedHash(keys[i], plates[i]);
        __builtin_prefetch(m_slots.data() + (hashes[i] & (m_slots.size() - 1)));
    }
    for (qint64 i = records - 1; i >= 0; --i)
        meet(block + i * kRecordSize, plates[i], keys[i], hashes[i], firstPosition + i);
}

void PlateCollector::meet(const char* record, QByteArrayView plate, quint64 key, quint32 hash, qint64 position)
{
    if (plate.isEmpty() || m_met.m_texts.size() > kTextsLimit)
        return;
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = hash & mask;
    for (; m_slots[at].entry != 0; at = (at + 1) & mask) {
        const Slot slot = m_slots[at];
        if (slot.key == key && slot.hash == hash &&
            (!(hash & kLongPlate) || compareFolded(m_met.plateOf(m_met.m_entries[slot.entry - 1]), plate) == 0))
            return;
    }
    m_met.m_entries.push_back({m_met.keepTexts(record), static_cast<quint32>(position)});
    m_slots[at] = {key, static_cast<quint32>(m_met.m_entries.size()), hash};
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
    std::vector<PlateIndex::Entry>& entries = m_met.m_entries;
    std::vector<Keyed> keyed(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        keyed[i] = {sortNumber(m_met.plateOf(entries[i])), entries[i]};
    sortByNumber(keyed);
    // Plates that share their first eight characters are told apart by the rest.
    for (auto run = keyed.begin(); run != keyed.end();) {
        const auto runEnd =
            std::find_if(run, keyed.end(), [&](const Keyed& item) { return item.number != run->number; });
        std::sort(run, runEnd, [this](const Keyed& a, const Keyed& b) {
            return compareFolded(m_met.plateOf(a.entry), m_met.plateOf(b.entry)) < 0;
        });
        run = runEnd;
    }
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i] = keyed[i].entry;
    entries.shrink_to_fit();
    m_met.m_texts.shrink_to_fit();
    return std::move(m_met);
}

void PlateCollector::sortByNumber(std::vector<Keyed>& items)
{
    // A radix sort, the lowest byte first; a byte that every plate has alike (as the eighth of seven-character
    // plates) is passed over. All the bytes are counted in one sweep.
    std::array<std::array<std::size_t, 256>, 8> counts{};
    for (const Keyed& item : items) {
        for (int byte = 0; byte < 8; ++byte)
            ++counts[byte][(item.number >> (8 * byte)) & 0xFF];
    }
    std::vector<Keyed> sorted(items.size());
    for (int byte = 0; byte < 8; ++byte) {
        std::array<std::size_t, 256>& starts = counts[byte];
        if (std::find(starts.begin(), starts.end(), items.size()) != starts.end())
            continue;
        std::size_t start = 0;
        for (std::size_t& count : starts)
            start += std::exchange(count, start);
        for (const Keyed& item : items)
            sorted[starts[(item.number >> (8 * byte)) & 0xFF]++] = item;
        items.swap(sorted);
    }
}

PlateIndex PlateIndex::read(YearArchive& archive, const std::atomic<bool>& cancelled)
{
    const auto block = std::make_unique_for_overwrite<char[]>(kBlockRecords * kRecordSize);
    PlateCollector collector;
    qint64 end = std::min(archive.recordCount(), kLastPosition);
    while (end > 0 && !cancelled.load(std::memory_order_relaxed)) {
        const qint64 start = std::max<qint64>(0, end - kBlockRecords);
        collector.meetBlock(block.get(), archive.readSpans(start, block.get(), end - start, kKeptSpan), start + 1);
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
    const std::array<QByteArrayView, 3> texts = {fieldBytes(record, Campo::Targa), fieldBytes(record, Campo::Veicolo),
                                                 fieldBytes(record, Campo::Conduttore)};
    m_texts.resize(at + 3 + texts[0].size() + texts[1].size() + texts[2].size());
    char* out = m_texts.data() + at;
    for (const QByteArrayView text : texts) {
        *out++ = static_cast<char>(text.size());
        out = std::copy(text.begin(), text.end(), out);
    }
    return at;
}
