#include "archive/SequentialPass.h"

#include "archive/CodePage.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// About 350 KB: few enough system calls to read at the speed of a raw copy, small enough to stay in cache.
constexpr qint64 kBlockRecords = 256;

// Decodes a field's characters sixteen at a time, each group widened whole, which decodes it when all its
// characters are below 0x80; a group with one from 0x80 on goes through the code page. A group may read and
// write up to 15 places past size: the block and the text buffer have that much room at their ends.
template <int capacity> Q_ALWAYS_INLINE void decodeInGroups(const char* bytes, qsizetype size, char16_t* target)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Widens the group at `at`; true when one of its first count bytes is from 0x80 on.
    const auto widen = [&](qsizetype at, int count) {
        const __m128i group = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + at), _mm_unpacklo_epi8(group, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + at + 8), _mm_unpackhi_epi8(group, zero));
        return (_mm_movemask_epi8(group) & ((1 << count) - 1)) != 0;
    };
    qsizetype at = 0;
    if constexpr (capacity >= 16) {
        for (; at + 16 <= size; at += 16) {
            if (widen(at, 16))
                CodePage::decodeTo(bytes + at, 16, target + at);
        }
    }
    const int rest = static_cast<int>(size - at);
    if (rest > 0 && widen(at, rest))
        CodePage::decodeTo(bytes + at, rest, target + at);
#else
    CodePage::decodeTo(bytes, size, target);
#endif
}

// The parts of a record that hold the looked-at fields, each field with its length byte, neighbours joined;
// none when they take so much of the record that reading it whole costs no more.
std::vector<RecordSpan> spansOf(CampoSet looked)
{
    std::vector<RecordSpan> spans;
    int bytes = 0;
    for (const Campo campo : allCampi()) {
        if (!(looked & campoBit(campo)))
            continue;
        const FieldLayout layout = kFieldLayouts[static_cast<int>(campo)];
        if (!spans.empty() && spans.back().first + spans.back().size == layout.offset)
            spans.back().size += 1 + layout.capacity;
        else
            spans.push_back({layout.offset, 1 + layout.capacity});
        bytes += 1 + layout.capacity;
    }
    if (bytes > kRecordSize / 4)
        return {};
    return spans;
}

} // namespace

SequentialPass::SequentialPass(const QString& path, CampoSet looked)
    : m_archive(path), m_block(std::make_unique<char[]>(kBlockRecords * kRecordSize + kGroupRoom)),
      m_spans(spansOf(looked)), m_inPlace(m_spans.empty())
{
}

SequentialPass::~SequentialPass() = default;

bool SequentialPass::next()
{
    if (m_position - m_blockStart < m_blockRecords) { // the next record is in the block already
        ++m_position;
        return true;
    }
    qint64 read = 0;
    if (m_inPlace) {
        m_recordsCounted = m_archive.recordCount();
        read = std::clamp<qint64>(m_recordsCounted - m_position, 0, kBlockRecords);
        m_blockRead = false;
    } else {
        read = m_spans.empty() ? m_archive.readBlock(m_position, m_block.get(), kBlockRecords)
                               : m_archive.readSpans(m_position, m_block.get(), kBlockRecords, m_spans);
        m_blockRead = true;
    }
    if (read == 0)
        return false;
    m_blockStart = m_position;
    m_blockRecords = read;
    ++m_position;
    return true;
}

QString SequentialPass::campo(Campo campo) const
{
    QString text;
    decodeField(current(), campo, text);
    return text;
}

const std::array<QStringView, kCampiCount>& SequentialPass::campi()
{
    Q_ASSERT(m_spans.empty());
    static_assert(kGroupRoom <= MappedRecords::kLookRoom);
    // In place when a record follows in the file, into which a group of the last field may read.
    if (!m_blockRead && m_position < m_recordsCounted) {
        if (m_archive.lookAt(m_position - 1, 1, &SequentialPass::decodeInPlace, this))
            return m_campi;
        m_inPlace = false; // the file cannot be mapped: its records are read from here on
    }
    decode(current());
    return m_campi;
}

// Writes only into the pass's own buffers, allocating nothing, as a record decoded in place must.
void SequentialPass::decode(const char* record)
{
    char16_t* target = m_text.data();
    forEachCampo([&](auto campo) {
        constexpr Campo kCampo = decltype(campo)::value;
        const QByteArrayView bytes = fieldBytes(record, kCampo);
        decodeInGroups<fieldLayout(kCampo).capacity>(bytes.data(), bytes.size(), target);
        m_campi[static_cast<int>(kCampo)] = QStringView(target, bytes.size());
        target += bytes.size();
    });
}

void SequentialPass::decodeInPlace(const char* record, void* pass)
{
    static_cast<SequentialPass*>(pass)->decode(record);
}

TVisita SequentialPass::record() const
{
    Q_ASSERT(m_spans.empty());
    TVisita record;
    std::memcpy(record.bytes(), current(), kRecordSize);
    return record;
}

void SequentialPass::readBlockNow() const
{
    m_archive.readRecords(m_blockStart, m_block.get(), m_blockRecords);
    m_blockRead = true;
    m_inPlace = false; // a pass that asks for the bytes reads whole blocks from here on
}

void SequentialPass::close()
{
    m_archive.close();
}
