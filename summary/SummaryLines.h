#pragma once

#include "lists/RigaElenco.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// The lines of an access summary, which may list every card of a year. A line is kept as its card's
// position and the characters of its columns, each already cut to its width, in the archive's code page;
// the labels and the padding are put back only when a line is shown, found or printed.
class SummaryLines {
public:
    explicit SummaryLines(LineLayout layout);
    ~SummaryLines();
    SummaryLines(SummaryLines&&) noexcept;
    SummaryLines& operator=(SummaryLines&&) noexcept;

    qsizetype size() const { return static_cast<qsizetype>(m_starts.size()); }
    // Room for count lines; the room is only address space until lines fill it.
    void reserve(qsizetype count) { m_starts.reserve(static_cast<size_t>(count)); }
    // Adds the line of a record (its 1366 bytes) at the end.
    void append(const char* record, qint64 position);

    qint64 position(qsizetype row) const;
    // The whole line in the archive's code page, written into scratch, valid until scratch changes.
    QByteArrayView bytes(qsizetype row, QByteArray& scratch) const;
    QString line(qsizetype row) const;
    QStringList lines() const;

private:
    const unsigned char* entry(qsizetype row) const;
    unsigned char* space(qsizetype length);

    LineLayout m_layout;
    // The labels and every column blank, and where each column starts in it.
    QByteArray m_blankLine;
    std::vector<qsizetype> m_columnStarts;
    // Each entry: the position (4 bytes), one length byte a column, then the columns' characters. Entries
    // never cross a block, so an entry is found by one 32-bit number: its block, then its place there.
    std::vector<std::unique_ptr<unsigned char[]>> m_blocks;
    qsizetype m_used = 0;
    std::vector<quint32> m_starts;
};
