/*
 * Reads and writes a yearly archive through one file descriptor, with pread and pwrite at record
 * offsets. m_index is the read/write point that seek, readNext and write share. Mapped reads go to
 * a MappedRecords made on first use; when it cannot map, readSpans falls back to pread and lookAt
 * returns false. Every failure throws ArchiveError with errno's text.
 */
#include "archive/YearArchive.h"

#include "archive/FileLock.h"
#include "archive/Text.h"

#include <QFile>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

bool isFourDigitYear(const QString& text)
{
    // Only ASCII digits count: full-width digits, a sign or surrounding spaces make it false.
    return text.size() == 4 && std::all_of(text.cbegin(), text.cend(), [](QChar character) {
               return character >= QLatin1Char('0') && character <= QLatin1Char('9');
           });
}

QString archivePath(const QString& programFolder, const QString& year)
{
    // No separator is added, so programFolder must end with one: "/data/" and " 2024 " give
    // "/data/2024.vis".
    return programFolder + trimText(year) + QStringLiteral(".vis");
}

// Serialises the writes of every program sharing the archive, for the length of one write.
class YearArchive::WriteLock {
public:
    // Throwing here stops the write before it starts unlocked; the lock is let go when the
    // WriteLock leaves the calling method's scope.
    explicit WriteLock(const YearArchive& archive) : m_lock(archive.m_fd)
    {
        if (!m_lock.held())
            archive.fail("lock");
    }

private:
    FileLock m_lock;
};

YearArchive::YearArchive(const QString& path) : m_path(trimText(path))
{
    // Only a regular file is an archive: a device such as /dev/null would swallow every card saved to it,
    // a pipe would hold the program. Non-blocking, so that nothing opened by mistake can hold the open.
    const QByteArray name = QFile::encodeName(m_path);
    struct stat info {};
    if (::stat(name.constData(), &info) == 0) {
        // It exists: open it as it is, or fail. It is never created anew over what is there.
        requireRegularFile(info);
        m_fd = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0)
            fail("open");
    } else {
        m_fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno == EEXIST) // another program created it a moment ago
            m_fd = ::open(name.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0)
            fail("create");
    }
    // Something else may have come to bear the name since it was looked at.
    struct stat opened {};
    // If fstat fails, opened stays zeroed, which is not a regular file, so requireRegularFile
    // throws with EINVAL.
    if (::fstat(m_fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(std::exchange(m_fd, -1));
        requireRegularFile(opened);
    }
}

YearArchive::~YearArchive()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void YearArchive::requireRegularFile(const struct stat& info) const
{
    if (S_ISREG(info.st_mode))
        return;
    // errno is set so that fail's message names the cause: EISDIR for a directory, EINVAL for any
    // other kind of file.
    errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    fail("open");
}

void YearArchive::fail(const char* what) const
{
    const int error = errno; // before anything else can change it
    throw ArchiveError(std::string(what) + " " + m_path.toStdString() + ": " + std::strerror(error));
}

qint64 YearArchive::recordCount() const
{
    struct stat info {};
    if (::fstat(m_fd, &info) != 0)
        fail("size");
    // Integer division drops a trailing partial record: 2733 bytes hold 2 whole records and 1 byte
    // over.
    return info.st_size / kRecordSize;
}

void YearArchive::seek(qint64 index)
{
    // An index equal to the count is allowed: it is where append writes.
    if (index < 0 || index > recordCount()) {
        errno = EINVAL;
        fail("seek");
    }
    m_index = index;
}

bool YearArchive::atEnd() const
{
    return m_index >= recordCount();
}

qint64 YearArchive::readBytes(qint64 offset, char* buffer, qint64 size) const
{
    qint64 done = 0;
    while (done < size) {
        // pread never moves the descriptor's file offset; short reads loop, EINTR retries, and 0
        // means end of file.
        const ssize_t got = ::pread(m_fd, buffer + done, size - done, offset + done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail("read");
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

TVisita YearArchive::readNext()
{
    TVisita record;
    if (readBytes(m_index * kRecordSize, record.bytes(), kRecordSize) != kRecordSize) {
        errno = EIO; // past the last whole record
        fail("read");
    }
    ++m_index;
    return record;
}

qint64 YearArchive::readBlock(qint64 index, char* buffer, qint64 maxRecords)
{
    const qint64 bytes = readBytes(index * kRecordSize, buffer, maxRecords * kRecordSize);
    return bytes / kRecordSize;
}

MappedRecords& YearArchive::mapped()
{
    if (!m_mapped)
        m_mapped = std::make_unique<MappedRecords>(m_fd);
    return *m_mapped;
}

qint64 YearArchive::readSpans(qint64 index, char* buffer, qint64 maxRecords, std::span<const RecordSpan> spans)
{
    // An index at or past the end gives 0 records; otherwise at most maxRecords.
    const qint64 count = std::clamp<qint64>(recordCount() - index, 0, maxRecords);
    switch (mapped().copySpans(index, count, spans, buffer)) {
    case MappedRecords::Copy::Done:
        return count;
    case MappedRecords::Copy::CannotMap:
        return readBlock(index, buffer, maxRecords);
    case MappedRecords::Copy::Failed:
        break;
    }
    errno = EIO;
    fail("read");
}

void YearArchive::readRecords(qint64 index, char* buffer, qint64 count) const
{
    if (readBytes(index * kRecordSize, buffer, count * kRecordSize) != count * kRecordSize) {
        errno = EIO; // the file shrank under the pass
        fail("read");
    }
}

bool YearArchive::lookAt(qint64 first, qint64 count, MappedRecords::Look look, void* context)
{
    switch (mapped().lookAt(first, count, look, context)) {
    case MappedRecords::Copy::Done:
        return true;
    case MappedRecords::Copy::CannotMap:
        return false;
    case MappedRecords::Copy::Failed:
        break;
    }
    errno = EIO;
    fail("read");
}

void YearArchive::write(const TVisita& record)
{
    const off_t offset = static_cast<off_t>(m_index) * kRecordSize;
    qint64 done = 0;
    while (done < kRecordSize) {
        const ssize_t put = ::pwrite(m_fd, record.bytes() + done, kRecordSize - done, offset + done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            // A write of zero bytes would loop forever, so it is reported as a full disk.
            if (put == 0)
                errno = ENOSPC;
            fail("write");
        }
        done += put;
    }
    // Advancing after the write makes positionAfterRead the 1-based position of the record just
    // written.
    ++m_index;
}

qint64 YearArchive::append(const TVisita& record)
{
    const WriteLock lock(*this);
    // The count is taken under the lock, so two programs appending at once write to different
    // records.
    seek(recordCount());
    write(record);
    // After the write, m_index is the 1-based position: an empty archive gives 1.
    return m_index;
}

void YearArchive::overwrite(qint64 position, const TVisita& record)
{
    const WriteLock lock(*this);
    writeOver(position, record);
}

bool YearArchive::overwriteIfUnchanged(qint64 position, const TVisita& asRead, const TVisita& record)
{
    const WriteLock lock(*this);
    if (!sameCard(readAt(position), asRead))
        return false;
    writeOver(position, record);
    return true;
}

void YearArchive::writeOver(qint64 position, const TVisita& record)
{
    // Unlike seek, count + 1 is refused here: only an existing record is overwritten.
    if (position < 1 || position > recordCount()) {
        errno = EINVAL;
        fail("overwrite");
    }
    seek(position - 1);
    write(record);
}

TVisita YearArchive::readAt(qint64 position)
{
    // Position count + 1 passes seek as the end, and readNext then refuses it with EIO; any higher
    // position fails in seek with EINVAL.
    if (position < 1) {
        errno = EINVAL;
        fail("read");
    }
    seek(position - 1);
    return readNext();
}

void YearArchive::close()
{
    m_mapped.reset();
    const int fd = m_fd;
    // m_fd is cleared before close, so a failing close that throws is not followed by a second
    // close in the destructor.
    m_fd = -1;
    if (fd >= 0 && ::close(fd) != 0)
        fail("close");
}
