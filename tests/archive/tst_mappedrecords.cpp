#include "archive/MappedRecords.h"
#include "archive/YearArchive.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

// Reading one span of each record in place, through a mapping of the archive.
class TestMappedRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void spansAreTheRecordsBytes_data();
    void spansAreTheRecordsBytes();
    void lookAtHandsTheRecordWhereItLies();
    void fileShrunkUnderTheMappingFailsTheCopy();

private:
    QString archive() const { return m_folder->filePath(QStringLiteral("2024.vis")); }
    // Records whose every byte tells its record and place, and a partial record after them.
    QByteArray writeArchive(qint64 records);

    std::unique_ptr<QTemporaryDir> m_folder;
};

constexpr RecordSpan kSpan{68, 133};
constexpr std::array<RecordSpan, 1> kSpans{kSpan};
constexpr qint64 kBlock = 256;
constexpr char kUntouched = char(0xEE);

void TestMappedRecords::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
}

QByteArray TestMappedRecords::writeArchive(qint64 records)
{
    QByteArray bytes(records * kRecordSize + 100, Qt::Uninitialized);
    for (qint64 at = 0; at < bytes.size(); ++at)
        bytes[at] = char((at / kRecordSize * 31 + at % kRecordSize) & 0xFF);
    QFile file(archive());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the archive");
    return bytes;
}

void TestMappedRecords::spansAreTheRecordsBytes_data()
{
    QTest::addColumn<bool>("backward");
    QTest::addColumn<qint64>("records");
    // More records than one window of the file holds, read either way, and an archive of a few.
    QTest::newRow("forward, several windows") << false << qint64(4000);
    QTest::newRow("backward, several windows") << true << qint64(4000);
    QTest::newRow("forward, a few records") << false << qint64(3);
    QTest::newRow("backward, a few records") << true << qint64(3);
}

void TestMappedRecords::spansAreTheRecordsBytes()
{
    QFETCH(bool, backward);
    QFETCH(qint64, records);
    const QByteArray file = writeArchive(records);
    YearArchive year(archive());
    QCOMPARE(year.recordCount(), records);
    std::vector<char> block(kBlock * kRecordSize);
    const qint64 blocks = (records + kBlock - 1) / kBlock;
    for (qint64 k = 0; k < blocks; ++k) {
        const qint64 first = (backward ? blocks - 1 - k : k) * kBlock;
        std::fill(block.begin(), block.end(), kUntouched);
        const qint64 read = year.readSpans(first, block.data(), kBlock, kSpans);
        QCOMPARE(read, std::min(kBlock, records - first));
        for (qint64 i = 0; i < read; ++i) {
            const char* record = block.data() + i * kRecordSize;
            const QByteArrayView expected(file.constData() + (first + i) * kRecordSize + kSpan.first, kSpan.size);
            QCOMPARE(QByteArrayView(record + kSpan.first, kSpan.size), expected);
            QCOMPARE(record[kSpan.first - 1], kUntouched);
            QCOMPARE(record[kSpan.first + kSpan.size], kUntouched);
        }
    }
    QCOMPARE(year.readSpans(records, block.data(), kBlock, kSpans), 0);
    year.close();
}

// The record handed over is the record's bytes, forward and backward across several windows of the file.
void TestMappedRecords::lookAtHandsTheRecordWhereItLies()
{
    const QByteArray file = writeArchive(4000);
    const int fd = ::open(QFile::encodeName(archive()).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    {
        MappedRecords mapped(fd);
        QByteArray seen;
        const auto look = [](const char* record, void* into) {
            std::memcpy(static_cast<QByteArray*>(into)->data(), record, kRecordSize);
        };
        for (const qint64 index : {qint64(0), qint64(1), qint64(1600), qint64(3998), qint64(1535), qint64(2)}) {
            seen = QByteArray(kRecordSize, kUntouched);
            QCOMPARE(mapped.lookAt(index, 1, look, &seen), MappedRecords::Copy::Done);
            QCOMPARE(seen, file.mid(index * kRecordSize, kRecordSize));
        }
        // Ten records at once, across the end of a window.
        struct Into {
            char* at;
        };
        QByteArray ten(10 * kRecordSize, kUntouched);
        Into into{ten.data()};
        const auto each = [](const char* record, void* into) {
            std::memcpy(static_cast<Into*>(into)->at, record, kRecordSize);
            static_cast<Into*>(into)->at += kRecordSize;
        };
        QCOMPARE(mapped.lookAt(1530, 10, each, &into), MappedRecords::Copy::Done);
        QCOMPARE(ten, file.mid(1530 * kRecordSize, 10 * kRecordSize));
    }
    ::close(fd);
}

void TestMappedRecords::fileShrunkUnderTheMappingFailsTheCopy()
{
    // Another program empties the archive while the pass has it mapped: the pages are gone, and reading
    // them must fail the copy rather than end the program.
    writeArchive(1000);
    const int fd = ::open(QFile::encodeName(archive()).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(fd >= 0);
    std::vector<char> block(kBlock * kRecordSize);
    {
        MappedRecords mapped(fd);
        QCOMPARE(mapped.copySpans(0, kBlock, kSpans, block.data()), MappedRecords::Copy::Done);
        QVERIFY(QFile::resize(archive(), 0));
        QCOMPARE(mapped.copySpans(0, kBlock, kSpans, block.data()), MappedRecords::Copy::Failed);
        QCOMPARE(mapped.copySpans(kBlock, kBlock, kSpans, block.data()), MappedRecords::Copy::Failed);
        // A look that reads the vanished record ends midway, again and again.
        int looked = 0;
        const auto look = [](const char* record, void* count) {
            *static_cast<int*>(count) += record[0] == 0x7F ? 2 : 1;
        };
        QCOMPARE(mapped.lookAt(3, 1, look, &looked), MappedRecords::Copy::Failed);
        QCOMPARE(mapped.lookAt(900, 50, look, &looked), MappedRecords::Copy::Failed);
        QCOMPARE(looked, 0);
    }
    ::close(fd);
}

QTEST_GUILESS_MAIN(TestMappedRecords)
#include "tst_mappedrecords.moc"
