/*
 * Drives PasswordStore's static calls against real store files in temporary StoreFolder instances:
 * preparePassword and fitsStore on plain strings, ReadStoredPassword and WriteStoredPassword on a
 * program folder path. Each data-driven slot pairs with a _data table and fetches one row at a
 * time, and rows that touch the disk create their own StoreFolder. The write tests check the
 * resulting bytes and that strayFiles() is empty afterwards. Where a write fails, they also check
 * that the old bytes are still there. The last test runs two writing threads and one reading
 * thread on one folder.
 */
#include "access/PasswordStore.h"

#include "StoreFolder.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <atomic>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The password store on disk: what a store reads as, how a new password is written, and that a write
// that cannot finish leaves the old store exactly as it was.
class TestPasswordStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void preparesPassword_data();
    void preparesPassword();
    void fitsOnlyUpToLatin1_data();
    void fitsOnlyUpToLatin1();
    void readsStore_data();
    void readsStore();
    void unreadableStoreIsNoPassword();
    void notAStoreFile_data();
    void notAStoreFile();
    void createsMissingStore();
    void writesOverInitialStore();
    void failedWriteKeepsStore_data();
    void failedWriteKeepsStore();
    void writeKeepsOwnerGroupAndMode();
    void leftoverOfAKilledChangeIsTakenOver();
    void changesAtOnceKeepTheStoreReadable();
};

void TestPasswordStore::preparesPassword_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("prepared");
    // The rows show the rule by example: blanks and control characters at either end go, inner
    // blanks stay, and only ASCII letters become capitals, so "città È" becomes "CITTà È".
    QTest::newRow("lowercase") << QStringLiteral("cancellopronto") << QStringLiteral("CANCELLOPRONTO");
    QTest::newRow("mixed case") << QStringLiteral("CancelloPronto") << QStringLiteral("CANCELLOPRONTO");
    QTest::newRow("blanks and controls around") << QStringLiteral(" \t\x01 pass \r\n") << QStringLiteral("PASS");
    QTest::newRow("inner blanks kept") << QStringLiteral("  a b  ") << QStringLiteral("A B");
    QTest::newRow("accented letters keep their case") << QStringLiteral("città È") << QStringLiteral("CITTà È");
    QTest::newRow("digits and symbols") << QStringLiteral("x1-y2_z3!") << QStringLiteral("X1-Y2_Z3!");
    // A password of blanks alone prepares to an empty string; QCOMPARE on QString treats null and
    // empty as equal, so either passes.
    QTest::newRow("only blanks") << QStringLiteral("   ") << QString();
}

void TestPasswordStore::preparesPassword()
{
    QFETCH(QString, typed);
    QFETCH(QString, prepared);
    QCOMPARE(PasswordStore::preparePassword(typed), prepared);
}

void TestPasswordStore::fitsOnlyUpToLatin1_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("fits");
    // The boundary is U+00FF: "Àÿ§" lies inside it, while € (U+20AC) and Ω (U+03A9) lie above it.
    QTest::newRow("ASCII") << QStringLiteral("PORTONE 1") << true;
    QTest::newRow("up to U+00FF") << QStringLiteral("Àÿ§") << true;
    QTest::newRow("euro sign") << QStringLiteral("CASSA€") << false;
    QTest::newRow("Greek letter") << QStringLiteral("Ω") << false;
}

void TestPasswordStore::fitsOnlyUpToLatin1()
{
    QFETCH(QString, password);
    QFETCH(bool, fits);
    QCOMPARE(PasswordStore::fitsStore(password), fits);
}

void TestPasswordStore::readsStore_data()
{
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<std::optional<QString>>("password");
    // Most rows encode the same initial password and vary only how the store is written, so the
    // reader must accept each variation.
    const std::optional<QString> initial = QStringLiteral("CANCELLOPRONTO");
    const std::optional<QString> none;
    QTest::newRow("as delivered") << StoreFolder::kInitialStore << initial;
    QTest::newRow("lowercase digits") << StoreFolder::storeWithValue("d297f71be38f4115ebaf3151d8ce") << initial;
    // The extra trailing digit has no partner; the row expects it to be ignored rather than the
    // whole value rejected.
    QTest::newRow("odd number of digits") << StoreFolder::storeWithValue("D297F71BE38F4115EBAF3151D8CE7") << initial;
    QTest::newRow("blanks around the value")
        << StoreFolder::storeWithValue("  D297F71BE38F4115EBAF3151D8CE \t") << initial;
    // Section and key names match regardless of case, and LF line ends read like the CR LF ends
    // used in other rows.
    QTest::newRow("names in other case, LF")
        << QByteArray("[accesso]\nVALORE=D297F71BE38F4115EBAF3151D8CE\n") << initial;
    // "  CANCELLOPRONTO \t" scrambled: the blanks around the password are not part of it.
    QTest::newRow("blanks around the password")
        << StoreFolder::storeWithValue("B15DBCFE7FDE388B9D9CD321B226B11E1208") << initial;
    // From here on each row expects no password: the section or key is missing, or the value is
    // empty, too short, blanks once prepared, or holds a pair such as G1 that is not hexadecimal.
    QTest::newRow("missing section") << QByteArray("[Altro]\r\nValore=D297F71BE38F4115EBAF3151D8CE\r\n") << none;
    QTest::newRow("missing key") << QByteArray("[Accesso]\r\nChiave=D297F71BE38F4115EBAF3151D8CE\r\n") << none;
    QTest::newRow("empty value") << StoreFolder::storeWithValue("") << none;
    QTest::newRow("one digit only") << StoreFolder::storeWithValue("D") << none;
    QTest::newRow("only blanks stored") << StoreFolder::storeWithValue("B15DDF") << none; // three blanks
    QTest::newRow("pair G1") << StoreFolder::storeWithValue("D297F71BE38F41G1EBAF3151D8CE") << none;
}

void TestPasswordStore::readsStore()
{
    QFETCH(QByteArray, store);
    QFETCH(std::optional<QString>, password);
    StoreFolder folder;
    folder.writeStore(store);
    // ReadStoredPassword takes the program folder, not the store file; StoreFolder decides where
    // the store lies inside it.
    QCOMPARE(PasswordStore::ReadStoredPassword(folder.path()), password);
}

void TestPasswordStore::unreadableStoreIsNoPassword()
{
    StoreFolder folder;
    // First with no store at all, then with a directory where the store file should be; both give
    // an empty optional.
    QCOMPARE(PasswordStore::ReadStoredPassword(folder.path()), std::optional<QString>());
    QVERIFY(QDir().mkdir(folder.storePath()));
    QCOMPARE(PasswordStore::ReadStoredPassword(folder.path()), std::optional<QString>());
}

void TestPasswordStore::notAStoreFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << QStringLiteral("pipe");
    QTest::newRow("link to /dev/zero") << QStringLiteral("/dev/zero");
    QTest::newRow("link to /dev/null") << QStringLiteral("/dev/null");
    QTest::newRow("beyond any real store") << QStringLiteral("huge");
}

// Neither holds the login (a pipe with no writer) nor fills the memory (an endless device, a huge file):
// each reads as a store that cannot be read, and a change leaves it as it is.
void TestPasswordStore::notAStoreFile()
{
    QFETCH(QString, kind);
    StoreFolder folder;
    const QByteArray name = QFile::encodeName(folder.storePath());
    if (kind == QLatin1String("pipe")) {
        // A FIFO with no writer blocks an ordinary open for reading until a writer appears, which
        // is the hang this row guards against.
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    } else if (kind == QLatin1String("huge")) {
        folder.writeStore(StoreFolder::kInitialStore);
        // The size is 128 MiB plus one byte; resize extends the file with a hole, so only the size
        // grows.
        QVERIFY(QFile::resize(folder.storePath(), qint64(128) * 1024 * 1024 + 1)); // sparse: costs no disk
    } else {
        // Here kind is the device path, so the store becomes a symbolic link to that device.
        QVERIFY(QFile::link(kind, folder.storePath()));
    }
    QCOMPARE(PasswordStore::ReadStoredPassword(folder.path()), std::optional<QString>());
    // The write must fail too, and it must not replace the odd file with a regular one.
    QVERIFY(!PasswordStore::WriteStoredPassword(folder.path(), QStringLiteral("PORTONE")));
    QCOMPARE(folder.strayFiles(), QStringList());
    struct stat info {};
    // lstat does not follow links, so the link rows confirm that the store is still the link
    // itself, not the device.
    QCOMPARE(::lstat(name.constData(), &info), 0);
    QVERIFY(kind == QLatin1String("pipe")   ? S_ISFIFO(info.st_mode)
            : kind == QLatin1String("huge") ? S_ISREG(info.st_mode)
                                            : S_ISLNK(info.st_mode));
}

void TestPasswordStore::createsMissingStore()
{
    StoreFolder folder;
    // Writing the initial password into an empty folder must give exactly the delivered store
    // bytes.
    QVERIFY(PasswordStore::WriteStoredPassword(folder.path(), QStringLiteral("CANCELLOPRONTO")));
    QCOMPARE(folder.storeBytes(), StoreFolder::kInitialStore);
    QCOMPARE(folder.strayFiles(), QStringList());
}

void TestPasswordStore::writesOverInitialStore()
{
    StoreFolder folder;
    folder.writeStore(StoreFolder::kInitialStore);
    const QString password = QStringLiteral("PORTONE");
    QVERIFY(PasswordStore::WriteStoredPassword(folder.path(), password));
    // leftoverOfAKilledChangeIsTakenOver expects the same bytes after writing PORTONE, and reading
    // them back must give PORTONE.
    QCOMPARE(folder.storeBytes(), StoreFolder::storeWithValue("C13E05795E7BFE"));
    QCOMPARE(PasswordStore::ReadStoredPassword(folder.path()), std::optional<QString>(password));
}

void TestPasswordStore::failedWriteKeepsStore_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("store is a folder") << QStringLiteral("folder");
    QTest::newRow("program folder is gone") << QStringLiteral("gone");
    QTest::newRow("disk full") << QStringLiteral("full");
    QTest::newRow("read-only store") << QStringLiteral("read-only store");
    QTest::newRow("read-only folder") << QStringLiteral("read-only folder");
}

void TestPasswordStore::failedWriteKeepsStore()
{
    QFETCH(QString, obstacle);
    // The read-only rows rely on permissions refusing the write; when permissionsBind() is false,
    // as for root, the row is skipped rather than failed.
    if (obstacle.startsWith(QLatin1String("read-only")) && !permissionsBind())
        QSKIP("file permissions do not stop root");
    StoreFolder folder;
    folder.writeStore(StoreFolder::kInitialStore);
    QFile store(folder.storePath());
    QString programFolder = folder.path();
    bool written = true;
    if (obstacle == QLatin1String("folder")) {
        // The store is replaced by an empty directory of the same name, so its bytes are not
        // compared below; it must still be a directory after the failed write.
        QVERIFY(store.remove() && QDir().mkdir(folder.storePath()));
        written = PasswordStore::WriteStoredPassword(programFolder, QStringLiteral("PORTONE"));
        QVERIFY(QFileInfo(folder.storePath()).isDir());
    } else if (obstacle == QLatin1String("gone")) {
        // The program folder plus a subfolder that does not exist; the real folder's store is then
        // checked as unchanged.
        written =
            PasswordStore::WriteStoredPassword(folder.path() + QStringLiteral("assente/"), QStringLiteral("PORTONE"));
    } else if (obstacle == QLatin1String("full")) {
        // limit exists only inside this branch, around the one write, which the row expects to
        // fail while the old store survives.
        const FileSizeLimit limit(4);
        written = PasswordStore::WriteStoredPassword(programFolder, QStringLiteral("PORTONE"));
    } else {
        const QString locked = obstacle == QLatin1String("read-only store") ? folder.storePath() : folder.path();
        const QFileDevice::Permissions permissions = QFile::permissions(locked);
        // The owner may only read and enter: the store cannot be written or, in the folder row, no
        // entry can be created or renamed in the folder.
        QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        written = PasswordStore::WriteStoredPassword(programFolder, QStringLiteral("PORTONE"));
        // Restored before any check, because a failing QVERIFY returns at once and would leave the
        // path locked for the later reads and the folder's removal.
        QFile::setPermissions(locked, permissions);
    }
    QVERIFY(!written);
    if (obstacle != QLatin1String("folder"))
        QCOMPARE(folder.storeBytes(), StoreFolder::kInitialStore);
    QCOMPARE(folder.strayFiles(), QStringList());
}

// The store may belong to an administrator's account and group with their own mode: a change by
// another account keeps them where the system lets it.
void TestPasswordStore::writeKeepsOwnerGroupAndMode()
{
    StoreFolder folder;
    folder.writeStore(StoreFolder::kInitialStore);
    const QByteArray name = QFile::encodeName(folder.storePath());
    // The write must carry this mode over to the new file.
    QCOMPARE(::chmod(name.constData(), 0640), 0);
    struct stat before {};
    QCOMPARE(::stat(name.constData(), &before), 0);
    // Only root can give the file to another owner and group; others keep their own.
    const uid_t owner = ::geteuid() == 0 ? 4321 : before.st_uid;
    const gid_t group = ::geteuid() == 0 ? 8765 : before.st_gid;
    QCOMPARE(::chown(name.constData(), owner, group), 0);

    QVERIFY(PasswordStore::WriteStoredPassword(folder.path(), QStringLiteral("PORTONE")));
    struct stat after {};
    QCOMPARE(::stat(name.constData(), &after), 0);
    QVERIFY(after.st_ino != before.st_ino); // replaced, not written over
    // Masking with 07777 drops the file-type bits, so only the permission, setuid, setgid and
    // sticky bits are compared.
    QCOMPARE(after.st_mode & 07777, 0640u);
    QCOMPARE(after.st_uid, owner);
    QCOMPARE(after.st_gid, group);
    QCOMPARE(PasswordStore::ReadStoredPassword(folder.path()), std::optional<QString>(QStringLiteral("PORTONE")));
}

void TestPasswordStore::leftoverOfAKilledChangeIsTakenOver()
{
    StoreFolder folder;
    folder.writeStore(StoreFolder::kInitialStore);
    // A stale .tmp sits next to the store; its 5000 bytes would show up in the result if the write
    // appended to it instead of starting afresh.
    QFile leftover(folder.storePath() + QStringLiteral(".tmp"));
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    QVERIFY(leftover.write(QByteArray(5000, 'x')) == 5000);
    leftover.close();

    QVERIFY(PasswordStore::WriteStoredPassword(folder.path(), QStringLiteral("PORTONE")));
    QCOMPARE(folder.storeBytes(), StoreFolder::storeWithValue("C13E05795E7BFE"));
    // An empty strayFiles() means the leftover was taken over and not left beside the new store.
    QCOMPARE(folder.strayFiles(), QStringList());
}

// Workstations change the password while others log in: every login reads a password, and no change
// loses the store's other lines.
void TestPasswordStore::changesAtOnceKeepTheStoreReadable()
{
    StoreFolder folder;
    // Another section's lines sit before the store's own, and every change must carry them over.
    const QByteArray others = "; installazione\r\n[Altro]\r\nChiave=1\r\n";
    folder.writeStore(others + StoreFolder::kInitialStore);
    const QStringList passwords{QStringLiteral("CANCELLOPRONTO"), QStringLiteral("PORTONE"), QStringLiteral("SBARRA")};
    std::atomic<int> failedChanges = 0;
    std::atomic<int> failedLogins = 0;
    std::atomic<bool> changing = true;
    std::vector<std::thread> changers;
    // Changers 1 and 2 write passwords[1] and passwords[2], PORTONE and SBARRA; index 0 is the
    // delivered password, which a login may read before the first change lands.
    for (int changer = 1; changer <= 2; ++changer) {
        changers.emplace_back([&, changer] {
            for (int round = 0; round < 150; ++round) {
                // Each thread makes 150 rounds, so 300 writes race one another and the reader.
                if (!PasswordStore::WriteStoredPassword(folder.path(), passwords[changer]))
                    ++failedChanges;
            }
        });
    }
    std::thread login([&] {
        // The reader loops until changing is cleared; a read that gives nothing, or anything other
        // than the three listed passwords, counts as a failed login.
        while (changing) {
            const std::optional<QString> read = PasswordStore::ReadStoredPassword(folder.path());
            if (!read || !passwords.contains(*read))
                ++failedLogins;
        }
    });
    for (std::thread& changer : changers)
        changer.join();
    // Cleared only after both joins, so the reader keeps reading until the last write is done.
    changing = false;
    login.join();

    QCOMPARE(failedChanges.load(), 0);
    QCOMPARE(failedLogins.load(), 0);
    // The store's own section must still follow the other lines, so no change dropped or reordered
    // them.
    QVERIFY(folder.storeBytes().startsWith(others + "[Accesso]\r\nValore="));
    QCOMPARE(folder.strayFiles(), QStringList());
}

QTEST_APPLESS_MAIN(TestPasswordStore)
#include "tst_passwordstore.moc"
