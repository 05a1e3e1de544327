#include "lists/ListLines.h"

#include "archive/CodePage.h"
#include "archive/YearArchive.h"
#include "lists/TextFold.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>
#include <utility>

namespace {

constexpr int kBlockBits = 20;
constexpr qsizetype kBlockSize = qsizetype(1) << kBlockBits;
// Lines are found by a 32-bit number: the block in its high bits, the place in the block in the low ones.
constexpr size_t kMostBlocks = size_t(1) << (32 - kBlockBits);
// Before its columns' texts, a line keeps its card's position and the length of each text.
constexpr qsizetype kPositionSize = sizeof(quint32);
// Texts up to this long are copied in one fixed move, which may write as far beyond them: the blocks have
// that much room at their ends.
constexpr qsizetype kShortText = 32;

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

// Eight characters as their numbers, the first in the highest byte. Eight characters below 0x80, most
// often the case, are numbered all at once: the code page keeps them as their codes, and none of its other
// characters has a code below 0x80, so their numbers run from 1 in the order of the codes, A to Z folded
// onto a to z and left out.
quint64 rankWord(const char* characters)
{
    constexpr quint64 kEach = 0x0101010101010101;
    constexpr quint64 kHighBits = 0x8080808080808080;
    const auto* text = reinterpret_cast<const unsigned char*>(characters);
    const quint64 word = qFromBigEndian<quint64>(text);
    if ((word & kHighBits) == 0) {
        // In each character c, c + 0x80 - n sets the high bit when c >= n, and carries into no other.
        const quint64 capitals = (word + kEach * (0x80 - 'A')) & ~(word + kEach * (0x80 - 'Z' - 1)) & kHighBits;
        const quint64 folded = word + (capitals >> 2);
        const quint64 afterZ = (folded + kEach * (0x80 - 'Z' - 1)) & kHighBits;
        return folded + kEach - (afterZ >> 7) * 26;
    }
    const std::array<quint8, 256>& ranks = sortRanks();
    quint64 numbers = 0;
    for (int i = 0; i < 8; ++i)
        numbers = (numbers << 8) | ranks[text[i]];
    return numbers;
}

// The numbers of the first count characters of a word, the others 0.
quint64 firstOf(quint64 word, qsizetype count)
{
    if (count >= 8)
        return word;
    return count <= 0 ? 0 : word & (~quint64(0) << (64 - 8 * count));
}

// The lines are sorted by their sort text: the texts of the columns padded to their widths, the last
// column whole, without the labels, which are the same on every line and at the same places, since every
// column before them has its fixed width. Lines order as their sort texts do.
//
// Writes count characters of a line's sort text from `from` on at out; returns how many there are, fewer
// past its end.
qsizetype sortText(LineLayout layout, const LineFields& fields, qsizetype from, qsizetype count, char* out)
{
    qsizetype start = 0;
    qsizetype written = 0;
    for (size_t i = 0; i < layout.size() && written < count; ++i) {
        const QByteArrayView field = fields[i];
        const qsizetype end = start + (layout[i].width == kWholeField ? field.size() : layout[i].width);
        const qsizetype at = from + written - start;
        if (end > from + written) {
            const qsizetype take = std::min(end, from + count) - (from + written);
            const qsizetype copied = std::clamp<qsizetype>(field.size() - at, 0, take);
            if (copied > 0)
                std::memcpy(out + written, field.data() + at, copied);
            std::memset(out + written + copied, ' ', take - copied);
            written += take;
        }
        start = end;
    }
    return written;
}

// Sixteen characters of a sort text as numbers, the first most significant.
struct Tail {
    quint64 high;
    quint64 low;
    auto operator<=>(const Tail&) const = default;
};

Tail tailOf(LineLayout layout, const LineFields& fields, qsizetype from)
{
    char text[16] = {};
    const qsizetype count = sortText(layout, fields, from, 16, text);
    return {firstOf(rankWord(text), count), firstOf(rankWord(text + 8), count - 8)};
}

// A line's sort text from `from` to its end as numbers, which compare as the characters do.
QByteArray rankedFrom(LineLayout layout, const LineFields& fields, qsizetype from)
{
    ListLines::LineBuffer text;
    const qsizetype count = sortText(layout, fields, from, static_cast<qsizetype>(text.size()), text.data());
    const std::array<quint8, 256>& ranks = sortRanks();
    QByteArray ranked(count, Qt::Uninitialized);
    for (qsizetype i = 0; i < count; ++i)
        ranked[i] = static_cast<char>(ranks[static_cast<unsigned char>(text[i])]);
    return ranked;
}

// A mask of the first count bytes of a word read little-endian, all of them from eight on.
quint64 lowBytes(qsizetype count)
{
    return count >= 8 ? ~quint64(0) : (quint64(1) << (8 * count)) - 1;
}

quint64 mixed(quint64 hash, quint64 value)
{
    hash = (hash ^ value) * 0xBF58476D1CE4E5B9ULL;
    return hash ^ (hash >> 31);
}

// Sorts lines that are nearly in order by moving each back past the few before it that should follow it;
// false, with the lines in some order, once that takes more moves than a sort would.
template <typename Line, typename Before> bool sortNearlyOrdered(Line* lines, size_t count, Before before)
{
    size_t moves = 4 * count;
    for (size_t k = 1; k < count; ++k) {
        const Line line = lines[k];
        size_t at = k;
        for (; at > 0 && before(line, lines[at - 1]); --at) {
            if (moves-- == 0) {
                lines[at] = line;
                return false;
            }
            lines[at] = lines[at - 1];
        }
        lines[at] = line;
    }
    return true;
}

// The sort text is sorted in three parts. Its first columns, the make and model and the plate, are
// alike on the many lines of a vehicle that comes again and again: those columns, up to this many
// characters, are told apart once for each vehicle rather than once for each line.
constexpr qsizetype kMostPrefix = 48;
constexpr int kPrefixWords = kMostPrefix / 8;
// Then sixteen characters (the date and the time), made into numbers as each line is added; the rest is
// read again only for the few lines still alike after these.
constexpr qsizetype kTailSize = 16;
// So few lines of a prefix are simply sorted.
constexpr size_t kFewTied = 64;

} // namespace

// What sorting needs of each line, made as it is added: a hash of its prefix.
struct ListLines::SortKeys {
    explicit SortKeys(LineLayout layout) : columns(static_cast<qsizetype>(layout.size()))
    {
        for (const LineColumn& column : layout) {
            if (column.width == kWholeField || prefixWidth + column.width > kMostPrefix)
                break;
            ++prefixColumns;
            prefixWidth += column.width;
        }
        qsizetype start = 0;
        for (size_t i = prefixColumns; i < layout.size() && start < kTailSize; ++i) {
            const qsizetype width = layout[i].width == kWholeField ? kTailSize : layout[i].width;
            tailNeeds[tailColumns++] = static_cast<quint8>(std::min(width, kTailSize - start));
            start += width;
        }
        tailFits = start >= kTailSize;
    }

    // Where the sixteen characters after the prefix begin among a line's texts when the columns they fall
    // in are full, so that they lie one after another; -1 when they do not.
    qsizetype tailStart(const unsigned char* lengths) const
    {
        bool full = tailFits;
        for (size_t i = 0; i < tailColumns; ++i)
            full &= lengths[prefixColumns + i] >= tailNeeds[i];
        if (!full)
            return -1;
        qsizetype start = 0;
        for (size_t i = 0; i < prefixColumns; ++i)
            start += lengths[i];
        return start;
    }

    // The hash of a kept line's prefix: the lengths of its first columns' texts, then those texts one after
    // another, eight bytes at a time. Reads up to eight bytes past them, which the blocks have room for.
    quint64 hashOf(const char* line) const
    {
        const char* lengths = line + kPositionSize;
        quint64 hash = mixed(0x9E3779B97F4A7C15ULL,
                             qFromLittleEndian<quint64>(lengths) & lowBytes(static_cast<qsizetype>(prefixColumns)));
        qsizetype length = 0;
        for (size_t i = 0; i < prefixColumns; ++i)
            length += static_cast<unsigned char>(lengths[i]);
        const char* text = lengths + columns;
        for (qsizetype at = 0; at < length; at += 8)
            hash = mixed(hash, qFromLittleEndian<quint64>(text + at) & lowBytes(length - at));
        return hash;
    }

    qsizetype columns;
    size_t prefixColumns = 0;
    qsizetype prefixWidth = 0;
    // How many characters the sixteen after the prefix take from each column they fall in.
    std::array<quint8, kTailSize> tailNeeds{};
    size_t tailColumns = 0;
    bool tailFits = false;
    std::vector<quint64> hashes;
};

ListLines::ListLines(LineLayout layout, LineOrder order)
    : m_shape(layout), m_keys(order == LineOrder::Sorted ? std::make_unique<SortKeys>(layout) : nullptr)
{
    for (size_t i = 0; i < layout.size(); ++i) {
        const FieldLayout field = fieldLayout(layout[i].campo);
        m_shortCopies[i] = field.offset + 1 + field.capacity + kShortText <= kRecordSize;
    }
}

ListLines::~ListLines() = default;
ListLines::ListLines(ListLines&&) noexcept = default;
ListLines& ListLines::operator=(ListLines&&) noexcept = default;

const char* ListLines::lineAt(qsizetype row) const
{
    const quint32 place = m_rows[static_cast<size_t>(row)];
    return m_blocks[place >> kBlockBits].get() + (place & (kBlockSize - 1));
}

LineFields ListLines::fieldsAt(const char* line) const
{
    LineFields fields;
    const auto* lengths = reinterpret_cast<const unsigned char*>(line + kPositionSize);
    const char* text = line + kPositionSize + m_shape.columnCount();
    for (size_t i = 0; i < m_shape.columnCount(); ++i) {
        fields[i] = QByteArrayView(text, lengths[i]);
        text += lengths[i];
    }
    return fields;
}

QByteArrayView ListLines::bytes(qsizetype row, LineBuffer& buffer) const
{
    const LineFields fields = fieldsAt(lineAt(row));
    m_shape.write(fields, buffer.data());
    return QByteArrayView(buffer.data(), m_shape.length(fields));
}

QString ListLines::line(qsizetype row) const
{
    LineBuffer buffer;
    const QByteArrayView text = bytes(row, buffer);
    return CodePage::decode(text.data(), text.size());
}

qint64 ListLines::position(qsizetype row) const
{
    quint32 position;
    std::memcpy(&position, lineAt(row), sizeof position);
    return position;
}

void ListLines::reserve(qsizetype count)
{
    m_rows.reserve(static_cast<size_t>(count));
    if (m_keys) {
        m_keys->hashes.reserve(static_cast<size_t>(count));
    }
}

void ListLines::append(const char* record, qint64 position)
{
    const LineFields fields = m_shape.fieldsOf(record);
    const size_t columns = m_shape.columnCount();
    qsizetype length = kPositionSize + static_cast<qsizetype>(columns);
    for (size_t i = 0; i < columns; ++i)
        length += fields[i].size();
    char* line = space(length);
    // Four bytes: an archive of 2^32 cards would be more than five terabytes.
    const auto kept = static_cast<quint32>(position);
    std::memcpy(line, &kept, sizeof kept);
    char* text = line + kPositionSize + columns;
    for (size_t i = 0; i < columns; ++i) {
        line[kPositionSize + i] = static_cast<char>(fields[i].size());
        // A short text in one fixed move, where the record goes on far enough past its field to read it.
        if (fields[i].size() <= kShortText && m_shortCopies[i])
            std::memcpy(text, fields[i].data(), kShortText);
        else
            std::memcpy(text, fields[i].data(), fields[i].size());
        text += fields[i].size();
    }
    if (m_keys)
        m_keys->hashes.push_back(m_keys->hashOf(line));
}

// Lines never move once written, and never cross from one block into the next.
char* ListLines::space(qsizetype length)
{
    if (m_blocks.empty() || m_used + length > kBlockSize) {
        if (m_blocks.size() == kMostBlocks)
            throw ArchiveError("too many lines for one list");
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize + kShortText));
        m_used = 0;
    }
    const size_t block = m_blocks.size() - 1;
    m_rows.push_back(static_cast<quint32>((block << kBlockBits) | static_cast<size_t>(m_used)));
    char* line = m_blocks.back().get() + m_used;
    m_used += length;
    return line;
}

// The distinct prefixes, each with the row of the first line that has it, and the prefix of each line.
struct ListLines::Prefixes {
    std::vector<quint32> firstRows;
    std::vector<quint32> ofRow;
};

// Lines whose prefixes have the same hash are taken to share a prefix here; sort() checks it. The hashes
// are let go after, so that what sorting needs next takes their room.
ListLines::Prefixes ListLines::distinctPrefixes()
{
    const std::vector<quint64>& hashes = m_keys->hashes;
    const size_t count = m_rows.size();
    Prefixes prefixes;
    prefixes.ofRow.resize(count);
    struct Slot {
        quint32 tag;    // the hash's high half; its low one chose the slot
        quint32 prefix; // 0 when free, otherwise the prefix's index + 1
    };
    std::vector<Slot> slots(64, Slot{0, 0});
    const auto slotOf = [&slots](quint64 hash) {
        const size_t mask = slots.size() - 1;
        size_t slot = hash & mask;
        while (slots[slot].prefix != 0 && slots[slot].tag != static_cast<quint32>(hash >> 32))
            slot = (slot + 1) & mask;
        return slot;
    };
    // The slots are fetched a few lines ahead: with many prefixes the table is larger than the caches.
    constexpr size_t kAhead = 16;
    for (size_t row = 0; row < count; ++row) {
        if (row + kAhead < count)
            __builtin_prefetch(&slots[hashes[row + kAhead] & (slots.size() - 1)]);
        if (2 * (prefixes.firstRows.size() + 1) > slots.size()) { // half full: twice the room
            slots.assign(2 * slots.size(), Slot{0, 0});
            for (quint32 prefix = 0; prefix < prefixes.firstRows.size(); ++prefix) {
                const quint64 hash = hashes[prefixes.firstRows[prefix]];
                slots[slotOf(hash)] = {static_cast<quint32>(hash >> 32), prefix + 1};
            }
        }
        const quint64 hash = hashes[row];
        Slot& slot = slots[slotOf(hash)];
        if (slot.prefix == 0) {
            prefixes.firstRows.push_back(static_cast<quint32>(row));
            slot = {static_cast<quint32>(hash >> 32), static_cast<quint32>(prefixes.firstRows.size())};
        }
        prefixes.ofRow[row] = slot.prefix - 1;
    }
    m_keys->hashes = {};
    return prefixes;
}

// A line's prefix is kept as the lengths of its first columns' texts, then those texts, one after another.
bool ListLines::samePrefix(const char* line, const char* other) const
{
    const size_t columns = m_keys->prefixColumns;
    const auto* lengths = reinterpret_cast<const unsigned char*>(line + kPositionSize);
    if (std::memcmp(lengths, other + kPositionSize, columns) != 0)
        return false;
    size_t length = 0;
    for (size_t i = 0; i < columns; ++i)
        length += lengths[i];
    const qsizetype textStart = kPositionSize + static_cast<qsizetype>(m_shape.columnCount());
    return std::memcmp(line + textStart, other + textStart, length) == 0;
}

// Each distinct prefix's place in the lists' order, and how many places there are; prefixes that differ
// only in the case of A to Z share theirs.
std::pair<std::vector<quint32>, size_t> ListLines::placesOf(const Prefixes& distinct) const
{
    struct Prefix {
        std::array<quint64, kPrefixWords> words;
        quint32 index;
    };
    std::vector<Prefix> prefixes(distinct.firstRows.size());
    // The first lines of the prefixes lie far apart: each is fetched a few prefixes ahead.
    constexpr quint32 kAhead = 8;
    for (quint32 index = 0; index < prefixes.size(); ++index) {
        if (index + kAhead < prefixes.size())
            __builtin_prefetch(lineAt(distinct.firstRows[index + kAhead]));
        char text[kMostPrefix] = {};
        sortText(m_shape.layout(), fieldsAt(lineAt(distinct.firstRows[index])), 0, m_keys->prefixWidth, text);
        for (int word = 0; word < kPrefixWords; ++word)
            prefixes[index].words[word] = rankWord(text + 8 * word);
        prefixes[index].index = index;
    }
    std::sort(prefixes.begin(), prefixes.end(), [](const Prefix& a, const Prefix& b) { return a.words < b.words; });
    std::vector<quint32> placeOf(prefixes.size());
    size_t places = 0;
    for (size_t i = 0; i < prefixes.size(); ++i) {
        if (i > 0 && prefixes[i].words != prefixes[i - 1].words)
            ++places;
        placeOf[prefixes[i].index] = static_cast<quint32>(places);
    }
    return {std::move(placeOf), prefixes.empty() ? 0 : places + 1};
}

// Should two prefixes ever share a hash, the lines are sorted by their whole sort texts, slowly but right.
void ListLines::sortAsText()
{
    std::vector<std::pair<QByteArray, quint32>> texts;
    for (qsizetype row = 0; row < size(); ++row)
        texts.push_back({rankedFrom(m_shape.layout(), fieldsAt(lineAt(row)), 0), m_rows[row]});
    std::sort(texts.begin(), texts.end());
    for (size_t k = 0; k < texts.size(); ++k)
        m_rows[k] = texts[k].second;
}

// A line with its sixteen characters after the prefix, as it waits among the lines of its prefix.
struct ListLines::Tied {
    Tail tail;
    quint32 row;
};

// Sorts the lines of one prefix, kept in the order added: by the sixteen characters after the prefix,
// then the few still alike by the rest of their text.
void ListLines::sortTied(Tied* lines, size_t count, qsizetype restFrom, std::vector<Tied>& room) const
{
    const auto before = [](const Tied& a, const Tied& b) { return a.tail != b.tail ? a.tail < b.tail : a.row < b.row; };
    if (count < kFewTied || !orderByFirstTwo(lines, count, room) || !sortNearlyOrdered(lines, count, before))
        std::sort(lines, lines + count, before);
    for (size_t first = 0; first < count;) {
        size_t last = first + 1;
        while (last < count && lines[last].tail == lines[first].tail)
            ++last;
        if (last - first > 1) {
            std::vector<std::pair<QByteArray, quint32>> rest;
            for (size_t k = first; k < last; ++k)
                rest.push_back({rankedFrom(m_shape.layout(), fieldsAt(lineAt(lines[k].row)), restFrom), lines[k].row});
            std::stable_sort(rest.begin(), rest.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (size_t k = first; k < last; ++k)
                lines[k].row = rest[k - first].second;
        }
        first = last;
    }
}

// The lines of a vehicle come mostly in the order of their days, and in a list the day of the month comes
// first: ordered by their first two characters alone, in a stable count, they are then nearly in order,
// only the visits of the same day told apart by their times. Returns false, with the lines as they were,
// when there are too many of them to count them out in 32 bits.
bool ListLines::orderByFirstTwo(Tied* lines, size_t count, std::vector<Tied>& room) const
{
    if (count > std::numeric_limits<quint32>::max())
        return false;
    const auto second = [](const Tied& line) { return (line.tail.high >> 48) & 0xFF; };
    const auto first = [](const Tied& line) { return line.tail.high >> 56; };
    // Both characters counted in one pass; the lines counted out by the second into room, then by the first
    // back: each count keeps the order of the one before among equals.
    std::array<quint32, 256> bySecond{};
    std::array<quint32, 256> byFirst{};
    for (size_t k = 0; k < count; ++k) {
        ++bySecond[second(lines[k])];
        ++byFirst[first(lines[k])];
    }
    std::exclusive_scan(bySecond.begin(), bySecond.end(), bySecond.begin(), quint32(0));
    std::exclusive_scan(byFirst.begin(), byFirst.end(), byFirst.begin(), quint32(0));
    room.resize(std::max(room.size(), count));
    for (size_t k = 0; k < count; ++k)
        room[bySecond[second(lines[k])]++] = lines[k];
    for (size_t k = 0; k < count; ++k)
        lines[byFirst[first(room[k])]++] = room[k];
    return true;
}

// First the distinct prefixes are sorted, a few thousand where a fleet comes and goes; then the lines are
// counted out by their prefix's place in that order, the lines of each prefix in the order they were
// added; then the lines of each prefix are sorted by the sixteen characters after it, and the few still
// alike by the rest of their text.
void ListLines::sort()
{
    const size_t count = m_rows.size();
    if (!m_keys || m_keys->hashes.size() != count) { // sorted before: start again from the order added
        std::sort(m_rows.begin(), m_rows.end());
        m_keys = std::make_unique<SortKeys>(m_shape.layout());
        m_keys->hashes.reserve(count);
        for (size_t row = 0; row < count; ++row)
            m_keys->hashes.push_back(m_keys->hashOf(lineAt(static_cast<qsizetype>(row))));
    }
    Prefixes distinct = distinctPrefixes();
    const auto [placeOf, places] = placesOf(distinct);

    // One pass over the lines in the order they are kept checks each line's prefix against the first line
    // with its hash and takes the sixteen characters after it.
    const qsizetype prefixWidth = m_keys->prefixWidth;
    const qsizetype textStart = kPositionSize + static_cast<qsizetype>(m_shape.columnCount());
    std::vector<Tail> tails(count);
    for (size_t row = 0; row < count; ++row) {
        const char* line = lineAt(static_cast<qsizetype>(row));
        const quint32 first = distinct.firstRows[distinct.ofRow[row]];
        if (first != row && !samePrefix(line, lineAt(first))) {
            tails = {};
            sortAsText();
            m_keys.reset();
            return;
        }
        const auto* lengths = reinterpret_cast<const unsigned char*>(line + kPositionSize);
        const qsizetype tailStart = m_keys->tailStart(lengths);
        if (tailStart >= 0) {
            const char* tail = line + textStart + tailStart;
            tails[row] = {rankWord(tail), rankWord(tail + 8)};
        } else {
            tails[row] = tailOf(m_shape.layout(), fieldsAt(line), prefixWidth);
        }
    }
    m_keys.reset();

    std::vector<quint32> starts(places + 1, 0);
    for (size_t row = 0; row < count; ++row)
        ++starts[placeOf[distinct.ofRow[row]] + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    std::vector<quint32> order(count);
    for (size_t row = 0; row < count; ++row)
        order[starts[placeOf[distinct.ofRow[row]]]++] = static_cast<quint32>(row);
    distinct = {};
    // starts[place] is now where the place after it begins. The lines are taken in that order from far
    // apart: each is fetched a few lines ahead.
    constexpr size_t kAhead = 16;
    std::vector<Tied> group;
    std::vector<Tied> room;
    size_t begin = 0;
    for (size_t place = 0; place < places; ++place) {
        const size_t end = starts[place];
        if (end - begin > 1) {
            group.clear();
            for (size_t k = begin; k < end; ++k) {
                if (k + kAhead < count)
                    __builtin_prefetch(&tails[order[k + kAhead]]);
                group.push_back({tails[order[k]], order[k]});
            }
            sortTied(group.data(), group.size(), prefixWidth + kTailSize, room);
            for (size_t k = begin; k < end; ++k)
                order[k] = group[k - begin].row;
        }
        begin = end;
    }
    tails = {};

    std::vector<quint32> rows(count);
    for (size_t k = 0; k < count; ++k) {
        if (k + kAhead < count)
            __builtin_prefetch(&m_rows[order[k + kAhead]]);
        rows[k] = m_rows[order[k]];
    }
    m_rows = std::move(rows);
}
