#include "lists/ListLines.h"

#include "archive/CodePage.h"
#include "lists/TextFold.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {

constexpr qsizetype kBlockSize = qsizetype(1) << 20;

// Each byte of the code page as a number that orders the characters as the lists do: A to Z folded, then
// by character code (the bytes 0x80 to 0x9F hold characters such as the euro sign, whose codes are higher
// than those of the Latin-1 letters). 0 is kept for "past the end", so a line sorts before the longer
// lines it begins.
const std::array<quint8, 256>& sortRanks()
{
    static const std::array<quint8, 256> ranks = [] {
        std::array<char16_t, 256> codes{};
        for (int byte = 0; byte < 256; ++byte) {
            const char folded = foldAZ(static_cast<char>(byte));
            codes[byte] = CodePage::decode(&folded, 1).front().unicode();
        }
        std::array<char16_t, 256> ordered = codes;
        std::sort(ordered.begin(), ordered.end());
        const auto distinctEnd = std::unique(ordered.begin(), ordered.end());
        std::array<quint8, 256> result{};
        for (int byte = 0; byte < 256; ++byte)
            result[byte] = static_cast<quint8>(
                1 + (std::lower_bound(ordered.begin(), distinctEnd, codes[byte]) - ordered.begin()));
        return result;
    }();
    return ranks;
}

// Sixteen characters of a line as numbers in the lists' order, most significant first. Without initial
// values, so that room for many is left as it comes until written.
struct Chunk {
    quint64 high;
    quint64 low;
    bool operator==(const Chunk&) const = default;
    auto operator<=>(const Chunk&) const = default;
    unsigned byte(int index) const
    {
        const quint64 half = index < 8 ? high : low;
        return static_cast<unsigned>(half >> (56 - 8 * (index % 8))) & 0xFF;
    }
};

constexpr int kChunkSize = 16;
// The levels of every line that are made as it is added, while its characters are at hand: 48 characters,
// enough to take in the make and model and the plate, which tell most lines apart.
constexpr int kKeptLevels = 3;

// Eight characters as their numbers, the first in the highest byte. Eight characters below 0x80, most
// often the case, are numbered all at once: the code page keeps them as their codes, and none of its other
// characters has a code below 0x80, so their numbers run from 1 in the order of the codes, A to Z folded
// onto a to z and left out.
quint64 rankWord(const std::array<quint8, 256>& ranks, const unsigned char* text)
{
    constexpr quint64 kEach = 0x0101010101010101;
    constexpr quint64 kHighBits = 0x8080808080808080;
    const quint64 word = qFromBigEndian<quint64>(text);
    if ((word & kHighBits) == 0) {
        // In each character c, c + 0x80 - n sets the high bit when c >= n, and carries into no other.
        const quint64 capitals = (word + kEach * (0x80 - 'A')) & ~(word + kEach * (0x80 - 'Z' - 1)) & kHighBits;
        const quint64 folded = word + (capitals >> 2);
        const quint64 afterZ = (folded + kEach * (0x80 - 'Z' - 1)) & kHighBits;
        return folded + kEach - (afterZ >> 7) * 26;
    }
    quint64 numbers = 0;
    for (int i = 0; i < 8; ++i)
        numbers = (numbers << 8) | ranks[text[i]];
    return numbers;
}

// The sixteen characters of a line from level * 16 on; past its end, 0.
Chunk chunkOf(const char* line, qsizetype length, qsizetype level)
{
    const std::array<quint8, 256>& ranks = sortRanks();
    const auto* text = reinterpret_cast<const unsigned char*>(line);
    const qsizetype start = level * kChunkSize;
    if (length - start >= kChunkSize)
        return {rankWord(ranks, text + start), rankWord(ranks, text + start + 8)};
    Chunk chunk{};
    for (qsizetype i = start; i < start + kChunkSize; ++i) {
        quint64& half = i < start + kChunkSize / 2 ? chunk.high : chunk.low;
        half = (half << 8) | (i < length ? ranks[text[i]] : 0);
    }
    return chunk;
}

} // namespace

// The characters of a line's kept levels after the first.
struct ListLines::LaterChunks : std::array<Chunk, kKeptLevels - 1> {};

// A line to be sorted: its characters at the level reached, and its place among the lines as added,
// which breaks the ties.
struct ListLines::SortKey {
    Chunk chunk;
    quint32 row;
    // The line's length, so that the ties are told without going back to the lines.
    quint32 length;
    bool operator<(const SortKey& other) const { return chunk != other.chunk ? chunk < other.chunk : row < other.row; }
};

ListLines::ListLines() = default;
ListLines::~ListLines() = default;
// A moved-from list is empty and has no room left in blocks it no longer owns.
ListLines::ListLines(ListLines&& other) noexcept
    : m_blocks(std::move(other.m_blocks)), m_free(std::exchange(other.m_free, 0)),
      m_next(std::exchange(other.m_next, nullptr)), m_rows(std::move(other.m_rows)), m_order(std::move(other.m_order)),
      m_keys(std::move(other.m_keys)), m_laterChunks(std::move(other.m_laterChunks))
{
}

ListLines& ListLines::operator=(ListLines&& other) noexcept
{
    ListLines taken(std::move(other));
    std::swap(m_blocks, taken.m_blocks);
    std::swap(m_free, taken.m_free);
    std::swap(m_next, taken.m_next);
    std::swap(m_rows, taken.m_rows);
    std::swap(m_order, taken.m_order);
    std::swap(m_keys, taken.m_keys);
    std::swap(m_laterChunks, taken.m_laterChunks);
    return *this;
}

QString ListLines::line(qsizetype row) const
{
    const QByteArrayView text = bytes(row);
    return CodePage::decode(text.data(), text.size());
}

QStringList ListLines::lines() const
{
    QStringList all;
    all.reserve(size());
    for (qsizetype row = 0; row < size(); ++row)
        all.append(line(row));
    return all;
}

void ListLines::reserve(qsizetype count)
{
    m_rows.reserve(static_cast<size_t>(count));
    m_keys.reserve(static_cast<size_t>(count));
    m_laterChunks.reserve(static_cast<size_t>(count));
}

void ListLines::append(QStringView line, qint64 position)
{
    const QByteArray encoded = CodePage::encode(line);
    append(encoded.size(), position, [&encoded](char* out) { std::memcpy(out, encoded.constData(), encoded.size()); });
}

qint64 ListLines::position(qsizetype row) const
{
    qint64 position;
    std::memcpy(&position, lineAt(row).text - sizeof position, sizeof position);
    return position;
}

char* ListLines::appendBytes(qsizetype length, qint64 position)
{
    char* text = space(static_cast<qsizetype>(sizeof position) + length);
    std::memcpy(text, &position, sizeof position);
    text += sizeof position;
    m_rows.push_back({text, length});
    return text;
}

void ListLines::addSortKey(size_t row)
{
    const Row& line = m_rows[row];
    m_keys.push_back(
        {chunkOf(line.text, line.length, 0), static_cast<quint32>(row), static_cast<quint32>(line.length)});
    LaterChunks later;
    for (int level = 1; level < kKeptLevels; ++level)
        later[level - 1] = chunkOf(line.text, line.length, level);
    m_laterChunks.push_back(later);
}

// Lines never move once written: a line longer than a block gets a block of its own.
char* ListLines::space(qsizetype length)
{
    if (length > m_free) {
        const qsizetype size = std::max(length, kBlockSize);
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
        m_next = m_blocks.back().get();
        m_free = size;
    }
    char* text = m_next;
    m_next += length;
    m_free -= length;
    return text;
}

namespace {

// Sorts the keys at from by their chunks, one character at a time from the given one, moving them over to
// the other buffer, to, at each character: they end sorted at from when inKeys, at to otherwise. Characters
// that all the keys share are skipped; a few keys are sorted by comparing them, rows breaking the ties.
template <typename Key> void radixSort(Key* from, Key* to, size_t count, int byte, bool inKeys)
{
    constexpr size_t kFewKeys = 48;
    const auto finish = [&] {
        if (!inKeys)
            std::copy(from, from + count, to);
    };
    if (count <= kFewKeys) {
        std::sort(from, from + count);
        finish();
        return;
    }
    Chunk differing{};
    for (size_t i = 1; i < count; ++i) {
        differing.high |= from[i].chunk.high ^ from[0].chunk.high;
        differing.low |= from[i].chunk.low ^ from[0].chunk.low;
    }
    while (byte < kChunkSize && differing.byte(byte) == 0)
        ++byte;
    if (byte == kChunkSize) {
        finish();
        return;
    }
    std::array<size_t, 256> ends{};
    for (size_t i = 0; i < count; ++i)
        ++ends[from[i].chunk.byte(byte)];
    std::array<size_t, 256> starts;
    size_t start = 0;
    for (int bucket = 0; bucket < 256; ++bucket) {
        starts[bucket] = start;
        start += std::exchange(ends[bucket], start);
    }
    for (size_t i = 0; i < count; ++i)
        to[ends[from[i].chunk.byte(byte)]++] = from[i];
    for (int bucket = 0; bucket < 256; ++bucket) {
        if (const size_t size = ends[bucket] - starts[bucket])
            radixSort(to + starts[bucket], from + starts[bucket], size, byte + 1, !inKeys);
    }
}

} // namespace

// Sorts by sixteen characters at a time, a level: first every line by its first sixteen, then each group
// of lines that tie there by the next sixteen, and so on, until no two lines tie; lines that tie throughout
// keep their order. The kept levels were made as the lines were added. Beyond them, the characters of a
// level are read for all the tied lines at once in the order the lines were added, so memory is read
// forwards and not at random, which on a million lines is what makes a sort fast or slow. A group whose
// next characters are all alike is not sorted at all.
void ListLines::sort()
{
    struct Group {
        size_t begin;
        size_t end;
        bool alike = true;
    };
    const size_t count = m_rows.size();
    if (m_keys.size() != count) { // sorted before, and the keys were let go
        m_keys.clear();
        m_laterChunks.clear();
        for (size_t row = 0; row < count; ++row)
            addSortKey(row);
    }
    SortKey* const keys = m_keys.data();
    // Memory that is written before it is read is left as it comes.
    const auto scratch = std::make_unique_for_overwrite<SortKey[]>(count);
    radixSort(keys, scratch.get(), count, 0, true);

    // The groups of lines that tie up to the end of a level and go on beyond it.
    const auto tiesAfter = [&](const Group& within, qsizetype level, std::vector<Group>& ties) {
        const qsizetype reached = (level + 1) * kChunkSize;
        for (size_t first = within.begin; first < within.end;) {
            size_t last = first + 1;
            bool goesOn = keys[first].length > reached;
            while (last < within.end && keys[last].chunk == keys[first].chunk) {
                goesOn = goesOn || keys[last].length > reached;
                ++last;
            }
            if (last - first > 1 && goesOn)
                ties.push_back({first, last});
            first = last;
        }
    };
    std::vector<Group> groups;
    tiesAfter({0, count}, 0, groups);
    // Beyond the kept levels, the level at which each line was last in a tie.
    std::vector<quint32> tiedAt;
    for (quint32 level = 1; !groups.empty(); ++level) {
        const bool kept = level < kKeptLevels;
        if (!kept) {
            tiedAt.resize(count);
            for (const Group& group : groups) {
                for (size_t k = group.begin; k < group.end; ++k)
                    tiedAt[keys[k].row] = level;
            }
            // The characters of the tied lines, read in the order the lines were added, by row into the
            // scratch space; it is free again once they are in the keys, before the groups are sorted.
            for (size_t row = 0; row < count; ++row) {
                if (tiedAt[row] == level)
                    scratch[row].chunk = chunkOf(m_rows[row].text, m_rows[row].length, level);
            }
        }
        for (Group& group : groups) {
            for (size_t k = group.begin; k < group.end; ++k) {
                const quint32 row = keys[k].row;
                keys[k].chunk = kept ? m_laterChunks[row][level - 1] : scratch[row].chunk;
                group.alike = group.alike && keys[k].chunk == keys[group.begin].chunk;
            }
        }
        std::vector<Group> furtherTies;
        for (const Group& group : groups) {
            if (!group.alike)
                radixSort(keys + group.begin, scratch.get() + group.begin, group.end - group.begin, 0, true);
            tiesAfter(group, level, furtherTies);
        }
        groups = std::move(furtherTies);
    }

    m_order.resize(count);
    for (size_t k = 0; k < count; ++k)
        m_order[k] = keys[k].row;
    m_keys = {};
    m_laterChunks = {};
}
