#pragma once

#include "archive/Visita.h"
#include "archive/YearArchive.h"

#include <QString>
#include <QStringView>

#include <array>
#include <memory>
#include <vector>

// A pass over a whole yearly archive, first record to last: the file is read in large blocks and the
// records are handed out one by one; only the fields the caller asks for are decoded.
class SequentialPass {
public:
    // Opens the archive (creating it empty when there is none). A pass that looks at only a few fields
    // names them: of each record, only those are read, and the bytes of the others are not the record's
    // (campi() and record() need every field).
    explicit SequentialPass(const QString& path, CampoSet looked = kEveryCampo);
    ~SequentialPass();

    // Moves to the next record; false after the last one.
    bool next();

    // The current record's field, decoded and trimmed.
    QString campo(Campo campo) const;
    // The same into a string of the caller's, reusing its storage: a pass over many records allocates nothing.
    // Inline: a pass calls it for every field of every record.
    void campoInto(Campo campo, QString& out) const { decodeField(current(), campo, out); }
    // All sixteen fields of the current record, decoded and trimmed, as views into the pass's own buffer
    // that hold until the next move: a pass that needs every field decodes them in one go, allocating nothing.
    const std::array<QStringView, kCampiCount>& campi();
    TVisita record() const;
    // The current record's 1366 bytes, as they stand in the file, until the next move.
    const char* bytes() const { return current(); }
    // The current record's position (1-based).
    qint64 position() const { return m_position; }

    void close();

private:
    // Room past the end of the block and of the text buffer for the sixteen-byte groups that decode fields.
    static constexpr qsizetype kGroupRoom = 16;

    // The current record's bytes, read with the rest of its block the first time they are asked for.
    const char* current() const
    {
        if (!m_blockRead)
            readBlockNow();
        return m_block.get() + (m_position - 1 - m_blockStart) * kRecordSize;
    }
    void readBlockNow() const;
    void decode(const char* record);
    static void decodeInPlace(const char* record, void* pass);

    YearArchive m_archive;
    std::unique_ptr<char[]> m_block;
    // A record's fields never hold more characters than its bytes.
    std::array<char16_t, kRecordSize + kGroupRoom> m_text;
    std::array<QStringView, kCampiCount> m_campi;
    qint64 m_blockStart = 0; // index of the block's first record
    qint64 m_blockRecords = 0;
    qint64 m_position = 0;
    // The parts of a record read, when not the whole record.
    std::vector<RecordSpan> m_spans;
    // Whole records are read only when their bytes are asked for: campi() decodes them where they lie in the
    // file, where the system can map it, and a pass that needs their bytes reads them a block at a time.
    mutable bool m_inPlace;
    mutable bool m_blockRead = false;
    qint64 m_recordsCounted = 0; // in the file, when the block was counted
};
