#include "access/PasswordStore.h"

#include "access/Crypt.h"
#include "access/IniText.h"
#include "archive/FileLock.h"
#include "archive/Text.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PasswordStore {

namespace {

const QString kSection = QStringLiteral("Accesso");
const QString kKey = QStringLiteral("Valore");
// Far above any real store, which is a few dozen bytes: a file beyond it is not read into memory.
constexpr qint64 kMaxStoreSize = 128 * 1024 * 1024;
// A change writes the new store under this name beside it and renames it over the store. The same name
// every time: a change that was killed midway leaves this one file, which the next change takes over.
const QString kTemporarySuffix = QStringLiteral(".tmp");

// A file descriptor, closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

bool readAll(int fd, qint64 size, QByteArray& bytes)
{
    // One byte more than the size: a file that grew meanwhile beyond the limit shows.
    bytes.resize(std::min(size, kMaxStoreSize) + 1);
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        done += got;
    }
    bytes.truncate(done);
    return done <= kMaxStoreSize;
}

// The store as it stands, with its owner, group and mode. A missing file reads as an empty one, with no
// status; none when the file is there but cannot be read, or is not a regular file of a store's size (a
// pipe or a device would hold the program or fill its memory).
struct StoreFile {
    IniText text;
    std::optional<struct stat> status;
};

std::optional<StoreFile> readStore(const QString& path)
{
    // Opened at once rather than asked whether it exists: while another workstation renames a new store
    // into place, the name never goes missing, but asking and then opening could fall between the two.
    const Descriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.isOpen())
        return errno == ENOENT ? std::optional<StoreFile>(StoreFile{IniText(), std::nullopt}) : std::nullopt;
    struct stat status {};
    QByteArray bytes;
    if (::fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > kMaxStoreSize ||
        !readAll(fd.get(), status.st_size, bytes))
        return std::nullopt;
    return StoreFile{IniText(std::move(bytes)), status};
}

bool sameFile(const struct stat& one, const struct stat& other)
{
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Opens the temporary file and takes its lock, which serialises the changes of every workstation.
// While one waited, the change before it may have renamed the file it opened into the store: it then
// opens the file that now bears the name, until the one it locked is the one there.
bool lockTemporary(const QString& path, Descriptor& fd, std::optional<FileLock>& lock)
{
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        lock.reset();
        fd.reset(::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
        if (!fd.isOpen())
            return false;
        lock.emplace(fd.get());
        if (!lock->held())
            return false;
        struct stat locked {};
        struct stat named {};
        if (::fstat(fd.get(), &locked) != 0 || !S_ISREG(locked.st_mode))
            return false;
        if (::lstat(name.constData(), &named) == 0 && sameFile(locked, named))
            return true;
    }
    return false;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.constData() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += put;
    }
    return true;
}

// The new store gets the owner, group and mode of the one it replaces, as far as the system lets this
// process give them.
void takeOwnership(int fd, const struct stat& replaced)
{
    if (::fchown(fd, replaced.st_uid, replaced.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) != 0) {
        // Only root gives a file away, and only a member hands on a group: it keeps this process's.
    }
    ::fchmod(fd, replaced.st_mode & 07777);
}

// Renaming would also replace a read-only store, so that is refused first.
bool storeWritable(const QString& path)
{
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0 || errno == ENOENT;
}

// Under the temporary file's lock: reads the store, sets the value, writes the whole new store into the
// temporary file and renames it over the store, so the store never holds half a write.
bool changeStore(const QString& path, const QString& temporary, int fd, const QString& scrambled)
{
    std::optional<StoreFile> store = readStore(path);
    if (!store || !storeWritable(path))
        return false;
    store->text.setValue(kSection, kKey, scrambled);
    if (::ftruncate(fd, 0) != 0 || !writeAll(fd, store->text.bytes()))
        return false;
    if (store->status)
        takeOwnership(fd, *store->status);
    return ::fsync(fd) == 0 &&
           ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) == 0;
}

} // namespace

QString storePath(const QString& programFolder)
{
    return programFolder + QStringLiteral("unins000.dll");
}

QString preparePassword(QStringView typed)
{
    QString capitals = typed.toString();
    for (QChar& character : capitals) {
        if (character >= u'a' && character <= u'z')
            character = QChar(char16_t(character.unicode() - u'a' + u'A'));
    }
    return trimText(capitals);
}

bool fitsStore(QStringView prepared)
{
    return std::all_of(prepared.begin(), prepared.end(), [](QChar character) { return character.unicode() <= 0xFF; });
}

std::optional<QString> ReadStoredPassword(const QString& programFolder)
{
    const std::optional<StoreFile> store = readStore(storePath(programFolder));
    if (!store)
        return std::nullopt;
    const std::optional<QString> scrambled = store->text.value(kSection, kKey);
    if (!scrambled)
        return std::nullopt;
    const std::optional<QString> plain = Crypt::Decode(*scrambled);
    if (!plain)
        return std::nullopt;
    QString password = trimText(*plain);
    if (password.isEmpty())
        return std::nullopt;
    return password;
}

bool WriteStoredPassword(const QString& programFolder, const QString& prepared)
{
    const QString path = storePath(programFolder);
    const QString temporary = path + kTemporarySuffix;
    Descriptor fd;
    std::optional<FileLock> lock;
    if (!lockTemporary(temporary, fd, lock))
        return false;
    if (changeStore(path, temporary, fd.get(), Crypt::Encode(prepared)))
        return true;
    // Still under the lock: nobody else is writing it.
    ::unlink(QFile::encodeName(temporary).constData());
    return false;
}

} // namespace PasswordStore
