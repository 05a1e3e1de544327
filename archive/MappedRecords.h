#pragma once

#include <QtGlobal>

#include <span>

// The part of each record a pass looks at: bytes first to first + size - 1 of the record.
struct RecordSpan {
    int first;
    int size;
};

// An archive's records seen in place, through a read-only mapping of the file: a pass that looks at a few
// bytes of each record takes only those from the system's file cache, where a read copies every byte.
// A window of the file is mapped at a time, so a pass over a large archive holds little of it at once.
class MappedRecords {
public:
    // The file stays the caller's; it must stay open while this is used.
    explicit MappedRecords(int fd);
    ~MappedRecords();
    MappedRecords(const MappedRecords&) = delete;
    MappedRecords& operator=(const MappedRecords&) = delete;

    enum class Copy {
        Done,
        // The system cannot map this file (some network file systems): read it instead.
        CannotMap,
        // The file shrank under the mapping, or the disk or the network failed while a page was brought in.
        Failed,
    };
    // Copies the spans of each of count records from the record of 0-based index first on into target, at
    // the places the records would take there one after another. The records must lie within the file.
    Copy copySpans(qint64 first, qint64 count, std::span<const RecordSpan> spans, char* target);

    // Hands look each of count records from the record of 0-based index first on, where they lie in the mapping,
    // with context, so that a pass that takes every byte of a record needs no copy of it. A page that cannot be
    // read ends look midway (Failed): look must leave nothing behind that needs undoing, reading the records and
    // writing only into memory it was given, allocating nothing. look may read up to kLookRoom bytes past the
    // last record, which must lie within the file with the records.
    static constexpr qint64 kLookRoom = 16;
    using Look = void (*)(const char* record, void* context);
    Copy lookAt(qint64 first, qint64 count, Look look, void* context);

private:
    // Maps a window of the file that holds the bytes [begin, end), toward which the pass is moving.
    bool cover(qint64 begin, qint64 end);

    int m_fd;
    char* m_window = nullptr;
    qint64 m_windowStart = 0;
    qint64 m_windowLength = 0;
};
