/*
 * Keeps summary lines compactly in blocks of 1 MiB and rebuilds each line's text only when asked.
 * The constructor lays out one blank line of labels and padded columns. append stores a 4-byte
 * position, one length byte per column and the column characters, each cut to its width. bytes
 * pastes those characters back over the blank line at the recorded column starts. Each entry is
 * reached through a 32-bit start number: its block in the high bits, its offset in the low 20.
 */
#include "summary/SummaryLines.h"

#include "archive/CodePage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace {
// 20 bits of offset leave 12 bits of a 32-bit start for the block, so starts reach up to 4096
// blocks.
constexpr int kBlockBits = 20;
constexpr qsizetype kBlockSize = qsizetype(1) << kBlockBits;
constexpr qsizetype kPositionSize = 4;
constexpr size_t kMaxColumns = 8;
} // namespace

SummaryLines::SummaryLines(LineLayout layout) : m_layout(layout)
{
    Q_ASSERT(layout.size() <= kMaxColumns);
    for (const LineColumn& column : m_layout) {
        m_blankLine.append(column.label);
        // The column's characters begin right after its label; a kWholeField column adds no blanks
        // here.
        m_columnStarts.push_back(m_blankLine.size());
        if (column.width != kWholeField)
            m_blankLine.append(column.width, ' ');
    }
}

SummaryLines::~SummaryLines() = default;
SummaryLines::SummaryLines(SummaryLines&&) noexcept = default;
SummaryLines& SummaryLines::operator=(SummaryLines&&) noexcept = default;

void SummaryLines::append(const char* record, qint64 position)
{
    const qsizetype columns = static_cast<qsizetype>(m_layout.size());
    std::array<QByteArrayView, kMaxColumns> fields;
    // Example: three columns holding 7, 10 and 0 bytes need 4 + 3 + 17 = 24 bytes.
    qsizetype length = kPositionSize + columns;
    for (qsizetype i = 0; i < columns; ++i) {
        const LineColumn& column = m_layout[i];
        fields[i] = fieldBytes(record, column.campo);
        if (column.width != kWholeField)
            fields[i] = fields[i].first(std::min<qsizetype>(fields[i].size(), column.width));
        length += fields[i].size();
    }
    unsigned char* out = space(length);
    const auto stored = static_cast<quint32>(position);
    std::memcpy(out, &stored, kPositionSize);
    unsigned char* characters = out + kPositionSize + columns;
    for (qsizetype i = 0; i < columns; ++i) {
        out[kPositionSize + i] = static_cast<unsigned char>(fields[i].size());
        std::memcpy(characters, fields[i].data(), fields[i].size());
        characters += fields[i].size();
    }
}

qint64 SummaryLines::position(qsizetype row) const
{
    quint32 stored;
    std::memcpy(&stored, entry(row), kPositionSize);
    return stored;
}

// Each column's characters into the blank line, which is CampoFisso for a column of a width: the
// characters were trimmed and cut when the line was added, the blanks stay after them.
QByteArrayView SummaryLines::bytes(qsizetype row, QByteArray& scratch) const
{
    const unsigned char* at = entry(row) + kPositionSize;
    const unsigned char* characters = at + m_layout.size();
    const bool endsWhole = !m_layout.empty() && m_layout.back().width == kWholeField;
    // Only a last column without a width makes the line longer than the blank line, by its stored
    // length.
    const qsizetype last = endsWhole ? at[m_layout.size() - 1] : 0;
    scratch.resize(m_blankLine.size() + last);
    char* out = scratch.data();
    std::memcpy(out, m_blankLine.constData(), m_blankLine.size());
    for (size_t i = 0; i < m_layout.size(); ++i) {
        std::memcpy(out + m_columnStarts[i], characters, at[i]);
        characters += at[i];
    }
    return scratch;
}

QString SummaryLines::line(qsizetype row) const
{
    QByteArray scratch;
    const QByteArrayView text = bytes(row, scratch);
    return CodePage::decode(text.data(), text.size());
}

QStringList SummaryLines::lines() const
{
    QStringList all;
    all.reserve(size());
    for (qsizetype row = 0; row < size(); ++row)
        all.append(line(row));
    return all;
}

const unsigned char* SummaryLines::entry(qsizetype row) const
{
    const quint32 start = m_starts[row];
    // Example: start 0x00300010 is block 3 (0x300010 >> 20), byte 0x10 within it.
    return m_blocks[start >> kBlockBits].get() + (start & (kBlockSize - 1));
}

unsigned char* SummaryLines::space(qsizetype length)
{
    // A new block starts when there is none or the entry would pass the block's end, so no entry
    // is split across blocks.
    if (m_blocks.empty() || m_used + length > kBlockSize) {
        m_blocks.push_back(std::make_unique_for_overwrite<unsigned char[]>(kBlockSize));
        m_used = 0;
    }
    const qsizetype block = static_cast<qsizetype>(m_blocks.size()) - 1;
    m_starts.push_back(static_cast<quint32>((block << kBlockBits) | m_used));
    unsigned char* out = m_blocks.back().get() + m_used;
    m_used += length;
    return out;
}
