#include "archive/DailyBackup.h"

#include "archive/FileLock.h"
#include "archive/Visita.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

BackupError::BackupError(const char* step, const QString& path, int error)
    : std::runtime_error(std::string(step) + " " + path.toStdString() + ": " + std::strerror(error)), m_path(path),
      m_error(error)
{
}

namespace DailyBackup {

namespace {

// The copy goes through memory in large blocks, and is written past the page cache where the file system
// allows it: the archive's bytes are then copied once, from the page cache, as a plain read would.
constexpr qint64 kBlock = qint64(8) << 20;
constexpr qint64 kAlignment = 4096;
constexpr qint64 kHugePage = qint64(2) << 20;

QByteArray nativeName(const QString& path)
{
    return QFile::encodeName(path);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    // Closes now, so that a failure to close is seen.
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

// The temporary file a copy is written to: removed when it goes, unless it was renamed into place.
class TemporaryCopy {
public:
    explicit TemporaryCopy(QString path) : m_path(std::move(path)), m_name(nativeName(m_path)) {}
    ~TemporaryCopy()
    {
        if (!m_renamed)
            ::unlink(m_name.constData());
    }
    TemporaryCopy(const TemporaryCopy&) = delete;
    TemporaryCopy& operator=(const TemporaryCopy&) = delete;

    const QString& path() const { return m_path; }
    const char* name() const { return m_name.constData(); }
    void renamedTo(const QString& path)
    {
        if (::rename(m_name.constData(), nativeName(path).constData()) != 0)
            throw BackupError("rename", path, errno);
        m_renamed = true;
    }

private:
    QString m_path;
    QByteArray m_name;
    bool m_renamed = false;
};

struct AlignedFree {
    void operator()(char* block) const { std::free(block); }
};

// Writes size bytes at offset; false when the file system refuses a write past the page cache as it stands.
bool writeBytes(int target, const char* bytes, qint64 size, qint64 offset, const QString& targetPath)
{
    for (qint64 written = 0; written < size;) {
        const ssize_t put = ::pwrite(target, bytes + written, size - written, offset + written);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0 && errno == EINVAL && (::fcntl(target, F_GETFL) & O_DIRECT))
            return false;
        if (put <= 0)
            throw BackupError("write", targetPath, put == 0 ? ENOSPC : errno);
        written += put;
    }
    return true;
}

// Stops writing past the page cache: for the last bytes, which fill no whole block of the disk, and on file
// systems that take no such writes.
void writeThroughCache(int target, const QString& targetPath)
{
    const int flags = ::fcntl(target, F_GETFL);
    if (flags < 0 || ::fcntl(target, F_SETFL, flags & ~O_DIRECT) != 0)
        throw BackupError("write", targetPath, errno);
}

// Copies length bytes from the start of source into target in large blocks. False when stopped.
bool copyBytes(int source, int target, qint64 length, const QString& sourcePath, const QString& targetPath,
               const std::atomic_bool& stop)
{
    const std::unique_ptr<char, AlignedFree> block(static_cast<char*>(std::aligned_alloc(kHugePage, kBlock)));
    if (!block)
        throw BackupError("copy", targetPath, ENOMEM);
    // Huge pages spare the processor much of the work of handing the block to the disk.
    ::madvise(block.get(), kBlock, MADV_HUGEPAGE);
    for (qint64 done = 0; done < length;) {
        if (stop)
            return false;
        const ssize_t got = ::pread(source, block.get(), std::min(length - done, kBlock), done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw BackupError("read", sourcePath, errno);
        if (got == 0) // the archive is shorter than it was a moment ago: it never shrinks
            throw BackupError("read", sourcePath, EIO);
        const qint64 whole = got / kAlignment * kAlignment;
        if (whole != got)
            writeThroughCache(target, targetPath);
        if (!writeBytes(target, block.get(), whole, done, targetPath)) {
            writeThroughCache(target, targetPath);
            continue; // the same block again
        }
        writeBytes(target, block.get() + whole, got - whole, done + whole, targetPath);
        done += got;
    }
    return true;
}

// Makes the rename of a copy last through a power cut.
void syncFolder(const QString& folder)
{
    const Descriptor directory(::open(nativeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0)
        ::fsync(directory.get());
}

void deleteExpiredCopies(const QString& folder, const QString& year, QDate today, int keptDays)
{
    const QRegularExpression copy(
        QStringLiteral("^%1_(\\d{4}-\\d{2}-\\d{2})\\.vis$").arg(QRegularExpression::escape(year)));
    QList<QDate> days;
    const QStringList names = QDir(folder).entryList(QDir::Files);
    for (const QString& name : names) {
        const QRegularExpressionMatch match = copy.match(name);
        const QDate day = QDate::fromString(match.captured(1), Qt::ISODate);
        if (match.hasMatch() && day.isValid())
            days.append(day);
    }
    // A copy that cannot be deleted is one copy too many, never a loss: it is tried again next time.
    for (const QDate day : expiredCopies(days, today, keptDays))
        ::unlink(nativeName(QDir(folder).filePath(copyName(year, day))).constData());
}

} // namespace

QString copyName(const QString& year, QDate day)
{
    return year + QLatin1Char('_') + day.toString(Qt::ISODate) + QStringLiteral(".vis");
}

QList<QDate> expiredCopies(QList<QDate> days, QDate today, int keptDays)
{
    std::sort(days.begin(), days.end());
    QList<QDate> expired;
    for (qsizetype i = 0; i < days.size(); ++i) {
        const QDate day = days[i];
        const bool recent = day.daysTo(today) < keptDays;
        const bool firstOfMonth = i == 0 || days[i - 1].year() != day.year() || days[i - 1].month() != day.month();
        if (!recent && !firstOfMonth)
            expired.append(day);
    }
    return expired;
}

Outcome makeCopy(const QString& archivePath, const QString& folder, QDate today, int keptDays,
                 const std::atomic_bool& stop)
{
    // Opened for writing only because the writers' lock needs it; nothing is written.
    const Descriptor archive(::open(nativeName(archivePath).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
    if (archive.get() < 0) {
        if (errno == ENOENT)
            return Outcome::NothingToCopy;
        throw BackupError("open", archivePath, errno);
    }
    struct stat info {};
    if (::fstat(archive.get(), &info) != 0)
        throw BackupError("size", archivePath, errno);
    if (!S_ISREG(info.st_mode))
        throw BackupError("open", archivePath, EINVAL);

    const FileLock lock(archive.get());
    if (!lock.held())
        throw BackupError("lock", archivePath, errno);

    const QString year = QFileInfo(archivePath).completeBaseName();
    const QString copyPath = QDir(folder).filePath(copyName(year, today));
    if (QFileInfo::exists(copyPath))
        return Outcome::AlreadyThere;
    if (::fstat(archive.get(), &info) != 0)
        throw BackupError("size", archivePath, errno);
    const qint64 length = info.st_size / kRecordSize * kRecordSize; // a trailing partial card is not a card
    if (length == 0)
        return Outcome::NothingToCopy;

    QDir().mkpath(folder); // when it cannot be made, creating the copy says why
    TemporaryCopy temporary(QDir(folder).filePath(year + QStringLiteral(".vis.tmp")));
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    Descriptor target(::open(temporary.name(), flags | O_DIRECT, 0666));
    if (target.get() < 0 && errno == EINVAL) // a file system that writes through its cache only
        target.reset(::open(temporary.name(), flags, 0666));
    if (target.get() < 0)
        throw BackupError("create", temporary.path(), errno);
    if (!copyBytes(archive.get(), target.get(), length, archivePath, temporary.path(), stop))
        return Outcome::Abandoned;
    if (::fdatasync(target.get()) != 0)
        throw BackupError("flush", temporary.path(), errno);
    if (!target.close())
        throw BackupError("close", temporary.path(), errno);
    temporary.renamedTo(copyPath);
    syncFolder(folder);

    deleteExpiredCopies(folder, year, today, keptDays);
    return Outcome::Made;
}

} // namespace DailyBackup
