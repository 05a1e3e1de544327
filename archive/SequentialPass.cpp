#include "archive/SequentialPass.h"

#include "archive/CodePage.h"

#include <cstring>

namespace {
// About 350 KB: few enough system calls to read at the speed of a raw copy, small enough to stay in cache.
constexpr qint64 kBlockRecords = 256;
} // namespace

SequentialPass::SequentialPass(const QString& path)
    : m_archive(path), m_block(std::make_unique<char[]>(kBlockRecords * kRecordSize))
{
}

SequentialPass::~SequentialPass() = default;

bool SequentialPass::next()
{
    if (m_position - m_blockStart < m_blockRecords) { // the next record is in the block already
        ++m_position;
        return true;
    }
    const qint64 read = m_archive.readBlock(m_position, m_block.get(), kBlockRecords);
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
    char16_t* target = m_text.data();
    for (const Campo campo : allCampi()) {
        const QByteArrayView bytes = fieldBytes(current(), campo);
        CodePage::decodeTo(bytes.data(), bytes.size(), target);
        m_campi[static_cast<int>(campo)] = QStringView(target, bytes.size());
        target += bytes.size();
    }
    return m_campi;
}

TVisita SequentialPass::record() const
{
    TVisita record;
    std::memcpy(record.bytes(), current(), kRecordSize);
    return record;
}

void SequentialPass::close()
{
    m_archive.close();
}
