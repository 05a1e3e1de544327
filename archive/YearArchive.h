#pragma once

#include "archive/MappedRecords.h"
#include "archive/Visita.h"

#include <QString>

#include <memory>
#include <stdexcept>

struct stat;

// Any failure to open, create, read, write or close a yearly archive. It ends the current action;
// each window reports it in its own words.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A year that names an archive file: exactly four digits 0-9.
bool isFourDigitYear(const QString& text);

// The yearly archive of a year: program folder + year (trimmed) + ".vis".
QString archivePath(const QString& programFolder, const QString& year);

// One yearly archive, open for one user action: nothing but 1366-byte records one after another.
// Opening a path with no file creates it empty; a file that exists but cannot be opened is an error and
// is never created anew; only a regular file is opened. Other programs may read and write the same file
// meanwhile: appends and overwrites take an exclusive lock on the file (FileLock) for that one write only.
class YearArchive {
public:
    explicit YearArchive(const QString& path);
    ~YearArchive();
    YearArchive(const YearArchive&) = delete;
    YearArchive& operator=(const YearArchive&) = delete;

    // Whole records only: a trailing partial record is not counted and is never read.
    qint64 recordCount() const;
    // Puts the read/write point before the record of 0-based index; index = count is the end.
    void seek(qint64 index);
    TVisita readNext();
    // Records before the read point: the position of the record just read or written.
    qint64 positionAfterRead() const { return m_index; }
    bool atEnd() const;
    void write(const TVisita& record);

    // Writes the card after the last whole record and returns its position.
    qint64 append(const TVisita& record);
    // Writes the card over the record at position (1-based), which must exist.
    void overwrite(qint64 position, const TVisita& record);
    // Writes the card over the record at position only if that record still holds the card asRead, as
    // sameCard tells; false, with nothing written, when another program changed it since it was read.
    // Reading and writing happen under one lock, so no other write can come between them.
    [[nodiscard]] bool overwriteIfUnchanged(qint64 position, const TVisita& asRead, const TVisita& record);
    // Reads the record at position (1-based).
    TVisita readAt(qint64 position);

    // Reads as many whole records as fit, from the record of 0-based index on, into buffer, in one
    // pass of the file system; returns how many it read (0 at the end).
    qint64 readBlock(qint64 index, char* buffer, qint64 maxRecords);
    // The same for a pass that looks only at some spans of each record: only the spans of each record read
    // are put in their places in buffer, and the rest of the buffer is left as it was. Where the system can
    // map the file, only those bytes are brought from it.
    qint64 readSpans(qint64 index, char* buffer, qint64 maxRecords, std::span<const RecordSpan> spans);
    // Reads exactly count whole records from the record of 0-based index on into buffer; throws ArchiveError
    // when the file no longer holds them all.
    void readRecords(qint64 index, char* buffer, qint64 count) const;
    // Hands look each of count records from the record of 0-based index first on where they lie in the file,
    // without a copy, where the system can map the file (see MappedRecords::lookAt for what look may do); false
    // where it cannot. The records and the bytes look may read past them must have been counted in the file;
    // throws ArchiveError when they can no longer be read.
    bool lookAt(qint64 first, qint64 count, MappedRecords::Look look, void* context);

    void close();

private:
    [[noreturn]] void fail(const char* what) const;
    void requireRegularFile(const struct stat& info) const;
    // Overwrites the record at position (1-based), which must exist; the caller holds the write lock.
    void writeOver(qint64 position, const TVisita& record);
    // Reads up to size bytes at offset; fewer only at the end of the file.
    qint64 readBytes(qint64 offset, char* buffer, qint64 size) const;
    class WriteLock;

    QString m_path;
    int m_fd = -1;
    qint64 m_index = 0;
    std::unique_ptr<MappedRecords> m_mapped; // made for the first read through a mapping
    MappedRecords& mapped();
};
