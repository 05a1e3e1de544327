#include "lists/ListLines.h"

#include "archive/CodePage.h"
#include "lists/TextFold.h"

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

} // namespace

ListLines::ListLines() = default;
ListLines::~ListLines() = default;
// A moved-from list is empty and has no room left in blocks it no longer owns.
ListLines::ListLines(ListLines&& other) noexcept
    : m_blocks(std::move(other.m_blocks)), m_free(std::exchange(other.m_free, 0)),
      m_next(std::exchange(other.m_next, nullptr)), m_rows(std::move(other.m_rows))
{
}

ListLines& ListLines::operator=(ListLines&& other) noexcept
{
    ListLines taken(std::move(other));
    std::swap(m_blocks, taken.m_blocks);
    std::swap(m_free, taken.m_free);
    std::swap(m_next, taken.m_next);
    std::swap(m_rows, taken.m_rows);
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
}

void ListLines::append(QStringView line, qint64 position)
{
    const QByteArray encoded = CodePage::encode(line);
    std::memcpy(appendBytes(encoded.size(), position), encoded.constData(), encoded.size());
}

qint64 ListLines::position(qsizetype row) const
{
    qint64 position;
    std::memcpy(&position, m_rows[row].text - sizeof position, sizeof position);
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

// Sixteen characters of a line as numbers in the lists' order, most significant first.
struct Chunk {
    quint64 high = 0;
    quint64 low = 0;
    bool operator==(const Chunk&) const = default;
    auto operator<=>(const Chunk&) const = default;
    unsigned byte(int index) const
    {
        const quint64 half = index < 8 ? high : low;
        return static_cast<unsigned>(half >> (56 - 8 * (index % 8))) & 0xFF;
    }
};

// A line to be sorted: its characters at the step reached, and its place among the lines as added.
struct SortKey {
    Chunk chunk;
    quint32 row;
    bool operator<(const SortKey& other) const { return chunk != other.chunk ? chunk < other.chunk : row < other.row; }
};

// Sorts keys by their chunks, one character at a time from the first; keys with equal chunks keep their
// order. Characters that all the keys share are skipped.
void radixSort(SortKey* keys, SortKey* scratch, size_t count, int byte = 0)
{
    constexpr size_t kFewKeys = 32;
    if (count <= kFewKeys) {
        std::stable_sort(keys, keys + count, [](const SortKey& a, const SortKey& b) { return a.chunk < b.chunk; });
        return;
    }
    Chunk differing;
    for (size_t i = 1; i < count; ++i) {
        differing.high |= keys[i].chunk.high ^ keys[0].chunk.high;
        differing.low |= keys[i].chunk.low ^ keys[0].chunk.low;
    }
    for (; byte < 16; ++byte) {
        if (differing.byte(byte) == 0)
            continue;
        std::array<size_t, 256> starts{};
        for (size_t i = 0; i < count; ++i)
            ++starts[keys[i].chunk.byte(byte)];
        if (starts[keys[0].chunk.byte(byte)] == count)
            continue;
        size_t start = 0;
        for (size_t& bucket : starts)
            start += std::exchange(bucket, start);
        const std::array<size_t, 256> bucketStarts = starts;
        for (size_t i = 0; i < count; ++i)
            scratch[starts[keys[i].chunk.byte(byte)]++] = keys[i];
        std::copy(scratch, scratch + count, keys);
        for (int bucket = 0; bucket < 256; ++bucket) {
            const size_t size = starts[bucket] - bucketStarts[bucket];
            if (size > 1)
                radixSort(keys + bucketStarts[bucket], scratch + bucketStarts[bucket], size, byte + 1);
        }
        return;
    }
}

} // namespace

// Sorts by sixteen characters at a time: first every line by its first sixteen, then each group of lines
// that tie there by the next sixteen, and so on, until no two lines tie. The characters of a step are
// read for all the lines at once in the order the lines were added, so memory is read forwards and not
// at random, which on a million lines is what makes a sort fast or slow; a group whose next characters are
// all alike is not sorted at all. Lines that tie throughout keep their order.
void ListLines::sort()
{
    struct Group {
        size_t begin;
        size_t end;
    };
    constexpr qsizetype kStep = 16;
    const std::array<quint8, 256>& ranks = sortRanks();
    const auto chunkOf = [&](const Row& line, qsizetype level) {
        Chunk chunk;
        const qsizetype start = level * kStep;
        for (qsizetype i = start; i < start + kStep; ++i) {
            quint64& half = i < start + kStep / 2 ? chunk.high : chunk.low;
            half = (half << 8) | (i < line.length ? ranks[static_cast<unsigned char>(line.text[i])] : 0);
        }
        return chunk;
    };

    // Memory that every key is written to before it is read is left as it comes.
    const size_t count = m_rows.size();
    const auto keys = std::make_unique_for_overwrite<SortKey[]>(count);
    const auto scratch = std::make_unique_for_overwrite<SortKey[]>(count);
    for (quint32 row = 0; row < count; ++row)
        keys[row] = {chunkOf(m_rows[row], 0), row};
    if (count > 1)
        radixSort(keys.get(), scratch.get(), count);

    // The groups of lines that tie up to the end of a level and go on beyond it.
    const auto tiesAfter = [&](const Group& within, qsizetype level, std::vector<Group>& ties) {
        const qsizetype reached = (level + 1) * kStep;
        for (size_t first = within.begin; first < within.end;) {
            size_t last = first + 1;
            bool goesOn = m_rows[keys[first].row].length > reached;
            while (last < within.end && keys[last].chunk == keys[first].chunk) {
                goesOn = goesOn || m_rows[keys[last].row].length > reached;
                ++last;
            }
            if (last - first > 1 && goesOn)
                ties.push_back({first, last});
            first = last;
        }
    };
    std::vector<Group> groups;
    tiesAfter({0, count}, 0, groups);
    const auto next = std::make_unique_for_overwrite<Chunk[]>(groups.empty() ? 0 : count);
    std::vector<quint8> tied(groups.empty() ? 0 : count);
    for (qsizetype level = 1; !groups.empty(); ++level) {
        for (const Group& group : groups) {
            for (size_t k = group.begin; k < group.end; ++k)
                tied[keys[k].row] = static_cast<quint8>(level);
        }
        for (size_t row = 0; row < count; ++row) {
            if (tied[row] == static_cast<quint8>(level))
                next[row] = chunkOf(m_rows[row], level);
        }
        std::vector<Group> furtherTies;
        for (const Group& group : groups) {
            bool alike = true;
            for (size_t k = group.begin; k < group.end; ++k) {
                keys[k].chunk = next[keys[k].row];
                alike = alike && keys[k].chunk == keys[group.begin].chunk;
            }
            if (!alike)
                radixSort(keys.get() + group.begin, scratch.get() + group.begin, group.end - group.begin);
            tiesAfter(group, level, furtherTies);
        }
        groups = std::move(furtherTies);
    }

    std::vector<Row> sorted;
    sorted.reserve(count);
    for (size_t k = 0; k < count; ++k)
        sorted.push_back(m_rows[keys[k].row]);
    m_rows = std::move(sorted);
}
