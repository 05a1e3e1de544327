/*
 * Builds archive paths that cannot be used, puts wrong files in the archive's place and has the
 * system refuse a write, then checks what YearArchive and SequentialPass do with each. init gives
 * every test a fresh temporary folder with a ScriptedSeam over it. Write access is taken away by
 * permissions, or for root by the immutable attribute, and each path denied is recorded for
 * restoreAccess.
 */
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScriptedSeam.h"

#include "archive/SequentialPass.h"
#include "archive/YearArchive.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// Files that cannot be opened, created or written, and files that are not what they should be: each is an
// ArchiveError for the caller, never a crash, and no card already in the archive is lost or changed.
class TestArchiveFailures : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void cannotOpenOrCreate_data();
    void cannotOpenOrCreate();
    void notARegularFile_data();
    void notARegularFile();
    void randomBytesReadAsWholeRecords();
    void failedWriteIsAnError();

private:
    QString folder() const { return seam().programFolder(); }
    QString path() const { return archivePath(folder(), QStringLiteral("2024")); }
    bool denyWriting(const QString& path);
    void restoreAccess();

    // Optional so each test can build a new folder and seam, and cleanup can destroy them in
    // order.
    std::optional<QTemporaryDir> m_folder;
    std::optional<ScriptedSeam> m_seam;
    QStringList m_denied;
};

namespace {

bool setImmutable(const QString& path, bool immutable)
{
    // O_NONBLOCK keeps the open from waiting, as it would on a named pipe; a folder opens
    // read-only as well.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Only the immutable bit changes; the other flags read back are written as they were.
        flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// What lies at a path, to tell that a failed attempt left it as it was.
QByteArray stateOf(const QString& path)
{
    const QFileInfo info(path);
    // Each state starts with its own word, so a file whose content is "missing" still reads "file:
    // missing".
    if (!info.exists())
        return "missing";
    if (info.isDir())
        return "folder: " +
               QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(QLatin1Char(' ')).toUtf8();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? "file: " + file.readAll() : "unreadable";
}

QByteArray threeCards()
{
    QByteArray bytes;
    for (int number = 1; number <= 3; ++number) {
        TVisita record;
        // Plates AB001CD, AB002CD and AB003CD; every other field is as a new TVisita leaves it.
        record.setCampo(Campo::Targa, QStringLiteral("AB00%1CD").arg(number));
        bytes.append(record.bytes(), kRecordSize);
    }
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // WriteOnly empties a file already there; false when it cannot be opened or takes fewer bytes.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

void TestArchiveFailures::init()
{
    m_folder.emplace();
    QVERIFY(m_folder->isValid());
    m_seam.emplace(m_folder->path());
    installSeam(&*m_seam);
}

void TestArchiveFailures::cleanup()
{
    // Access comes back first, because an immutable file or a folder without write permission
    // could not be removed with the temporary folder.
    restoreAccess();
    installSeam(nullptr);
    m_seam.reset();
    m_folder.reset();
}

// Takes write access away, for root too: root ignores permissions but not the immutable attribute.
bool TestArchiveFailures::denyWriting(const QString& path)
{
    // Without root, a folder keeps read and search for its owner, so it can be listed but not
    // written; a file gets no permission at all.
    const bool denied = ::geteuid() != 0
                            ? QFile::setPermissions(path, QFileInfo(path).isDir() ? QFile::ReadOwner | QFile::ExeOwner
                                                                                  : QFileDevice::Permissions())
                            : setImmutable(path, true);
    if (denied)
        m_denied.append(path);
    return denied;
}

void TestArchiveFailures::restoreAccess()
{
    for (const QString& path : std::as_const(m_denied)) {
        if (::geteuid() == 0)
            setImmutable(path, false);
        else
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Emptied so that the call in cleanup, after a test's own call, does nothing.
    m_denied.clear();
}

void TestArchiveFailures::cannotOpenOrCreate_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("program folder is a file") << QStringLiteral("folder is a file");
    QTest::newRow("program folder is missing") << QStringLiteral("folder is missing");
    QTest::newRow("program folder without write permission") << QStringLiteral("folder is locked");
    QTest::newRow("archive is a folder") << QStringLiteral("archive is a folder");
    QTest::newRow("archive exists but cannot be opened") << QStringLiteral("archive is locked");
}

void TestArchiveFailures::cannotOpenOrCreate()
{
    QFETCH(QString, situation);
    QString archive = path();
    // In the folder situations the archive lies inside watched, which must stay as it was.
    QString watched = archive; // what must be left as it was
    if (situation == QLatin1String("folder is a file")) {
        watched = folder() + QStringLiteral("file.txt");
        QVERIFY(writeFile(watched, "not a folder"));
        archive = archivePath(watched + QLatin1Char('/'), QStringLiteral("2024"));
    } else if (situation == QLatin1String("folder is missing")) {
        watched = folder() + QStringLiteral("missing");
        // Never created: opening must not make the folder, so its state stays "missing".
        archive = archivePath(watched + QLatin1Char('/'), QStringLiteral("2024"));
    } else if (situation == QLatin1String("folder is locked")) {
        watched = folder() + QStringLiteral("locked");
        QVERIFY(QDir().mkdir(watched));
        archive = archivePath(watched + QLatin1Char('/'), QStringLiteral("2024"));
    } else if (situation == QLatin1String("archive is a folder")) {
        QVERIFY(QDir().mkdir(archive));
        QVERIFY(writeFile(archive + QStringLiteral("/inside.txt"), "kept"));
    } else {
        // The last situation, archive is locked: three cards whose access denyWriting then takes
        // away.
        QVERIFY(writeFile(archive, threeCards()));
    }
    // Taken before access is denied, while a locked file can still be read.
    const QByteArray before = stateOf(watched);
    if (situation.endsWith(QLatin1String("is locked")) && !denyWriting(watched))
        QSKIP("cannot take write access away here");

    QVERIFY_THROWS_EXCEPTION(ArchiveError, YearArchive{archive});
    QVERIFY_THROWS_EXCEPTION(ArchiveError, SequentialPass{archive});

    // Done before comparing, so a file without permissions is read back instead of showing as
    // unreadable.
    restoreAccess();
    QCOMPARE(stateOf(watched), before);
    if (watched != archive)
        QVERIFY(!QFile::exists(archive));
}

void TestArchiveFailures::notARegularFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("link to /dev/null") << QStringLiteral("/dev/null");
    QTest::newRow("link to /dev/zero") << QStringLiteral("/dev/zero");
    // An empty target makes the test create a named pipe instead of a link.
    QTest::newRow("named pipe") << QString();
}

// A device would take every card and keep none, a pipe would hold the program: neither is an archive.
void TestArchiveFailures::notARegularFile()
{
    QFETCH(QString, target);
    const QByteArray name = QFile::encodeName(path());
    if (target.isEmpty())
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    else
        QVERIFY(QFile::link(target, path()));

    QVERIFY_THROWS_EXCEPTION(ArchiveError, YearArchive{path()});
    QVERIFY_THROWS_EXCEPTION(ArchiveError, SequentialPass{path()});
    // lstat looks at the path itself, not at what a link points to: the pipe or the link must
    // still be there, not replaced by a regular file.
    struct stat info {};
    QCOMPARE(::lstat(name.constData(), &info), 0);
    QVERIFY(target.isEmpty() ? S_ISFIFO(info.st_mode) : S_ISLNK(info.st_mode));
}

void TestArchiveFailures::randomBytesReadAsWholeRecords()
{
    // Seven whole records and 1000 bytes more, which the checks below require to be less than one
    // record.
    QByteArray noise(7 * kRecordSize + 1000, Qt::Uninitialized);
    QRandomGenerator random(20240305);
    // Only whole 4-byte words are filled. Any last bytes left uninitialized fall in the partial
    // tail, which no check reads and the append writes over.
    random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / sizeof(quint32));
    QVERIFY(writeFile(path(), noise));

    SequentialPass pass(path());
    QString text;
    while (pass.next()) {
        // position() counts from 1, so record n lies at (n - 1) * kRecordSize.
        QCOMPARE(QByteArray(pass.record().bytes(), kRecordSize),
                 noise.mid((pass.position() - 1) * kRecordSize, kRecordSize));
        for (Campo campo : allCampi()) {
            pass.campoInto(campo, text);
            // Whatever the bytes, a field's text never exceeds its capacity.
            QVERIFY(text.size() <= fieldLayout(campo).capacity);
        }
    }
    QCOMPARE(pass.position(), 7);
    pass.close();

    YearArchive archive(path());
    QCOMPARE(archive.recordCount(), 7);
    QCOMPARE(QByteArray(archive.readAt(7).bytes(), kRecordSize), noise.mid(6 * kRecordSize, kRecordSize));
    TVisita card;
    card.setCampo(Campo::Targa, QStringLiteral("AB123CD"));
    // The append lands as record 8 at 7 * kRecordSize, over the 1000 trailing bytes, leaving
    // exactly eight records.
    QCOMPARE(archive.append(card), 8);
    archive.close();

    QFile file(path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    QCOMPARE(after.size(), 8 * kRecordSize);
    QCOMPARE(after.left(7 * kRecordSize), noise.left(7 * kRecordSize));
}

// A write the system refuses, here beyond the file-size limit as on a disk that fills up, is an error, and
// the cards already there stay as they were.
void TestArchiveFailures::failedWriteIsAnError()
{
    QVERIFY(writeFile(path(), threeCards()));
    {
        // Three cards plus 100 bytes, so a fourth card cannot be written whole; the block lifts
        // the limit before the archive is opened again.
        const FileSizeLimit limit(3 * kRecordSize + 100);
        YearArchive archive(path());
        QVERIFY_THROWS_EXCEPTION(ArchiveError, archive.append(TVisita()));
        archive.close();
    }
    YearArchive archive(path());
    QCOMPARE(archive.recordCount(), 3);
    archive.close();
    // 6 is the length of "file: ". Only the first three records are compared, so any bytes after
    // them do not matter.
    QCOMPARE(stateOf(path()).left(6 + 3 * kRecordSize), "file: " + threeCards());
}

QTEST_GUILESS_MAIN(TestArchiveFailures)
#include "tst_archivefailures.moc"
