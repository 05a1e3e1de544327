/*
 * Writes year archives of generated records into a temporary folder and checks that SequentialPass
 * hands them back one by one. Each test builds the file with writeArchive or by hand, opens a pass
 * on path() and loops on next(). It reads the current record through position(), record(),
 * campo(), campoInto() or campi(). A pass may also be built with a CampoSet that limits the fields
 * it gives. init installs a ScriptedSeam over a fresh temporary folder before every test, and
 * path() resolves through that seam, so no test touches a real program folder.
 */
#include "tests/support/ScriptedSeam.h"

#include "archive/SequentialPass.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

// A pass over the whole archive hands out every whole record once, in order, with its position.
class TestSequentialPass : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void handsOutEveryRecordInOrder_data();
    void handsOutEveryRecordInOrder();
    void decodesEachFieldIntoReusedStrings();
    void allFieldsDecodeAsEachFieldDoes();
    void decodedInPlaceAcrossBlocksAndToTheLastByte_data();
    void decodedInPlaceAcrossBlocksAndToTheLastByte();
    void passOverSomeFieldsGivesThemAsAWholePass_data();
    void passOverSomeFieldsGivesThemAsAWholePass();
    void missingArchiveIsCreatedAndGivesNoRecord();

private:
    // The archive for year 2024 in the seam's program folder; it resolves only while init has the
    // seam installed.
    QString path() const { return archivePath(seam().programFolder(), QStringLiteral("2024")); }

    // Both are optionals so that init can build a fresh folder and seam for each test and cleanup
    // can destroy them between tests.
    std::optional<QTemporaryDir> m_folder;
    std::optional<ScriptedSeam> m_seam;
};

namespace {

// Every field differs from card to card, and long and short texts alternate so that reused strings
// have to grow and shrink.
QString fieldText(int number, Campo campo)
{
    const int field = static_cast<int>(campo);
    const int capacity = fieldLayout(campo).capacity;
    const QString text = QStringLiteral("%1.%2").arg(number).arg(field);
    // Example: number 4 with field 2 gives "4.2", and 4 + 2 divides by 3, so the text repeats
    // capacity / 3 times: ten times, 30 characters, for a capacity of 30. Number 5 keeps "5.2",
    // cut only where the capacity is shorter.
    return (number + field) % 3 == 0 ? text.repeated(capacity / text.size()) : text.left(capacity);
}

TVisita card(int number)
{
    TVisita record;
    for (Campo campo : allCampi())
        record.setCampo(campo, fieldText(number, campo));
    return record;
}

// Writes cards 1 to count back to back, then trailingBytes bytes of 0x0A that make no whole
// record; with trailingBytes 0 nothing follows the last card.
void writeArchive(const QString& path, int count, int trailingBytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (int number = 1; number <= count; ++number)
        file.write(card(number).bytes(), kRecordSize);
    file.write(QByteArray(trailingBytes, '\x0A'));
}

} // namespace

void TestSequentialPass::init()
{
    m_folder.emplace();
    QVERIFY(m_folder->isValid());
    m_seam.emplace(m_folder->path());
    installSeam(&*m_seam);
}

void TestSequentialPass::cleanup()
{
    // The seam is uninstalled before it is destroyed, and the folder goes last because the seam
    // was built on its path.
    installSeam(nullptr);
    m_seam.reset();
    m_folder.reset();
}

void TestSequentialPass::handsOutEveryRecordInOrder_data()
{
    // Counts sit on both sides of 256 and 512 records, the sizes the rows call blocks. A record is
    // 1366 bytes (8 records make 10928 in tst_yeararchive), so 1365 trailing bytes are one byte
    // short of a record and must give none.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("trailingBytes");
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("partial record only") << 0 << 1365;
    QTest::newRow("one record") << 1 << 0;
    QTest::newRow("one block less one") << 255 << 0;
    QTest::newRow("one block") << 256 << 0;
    QTest::newRow("one block and one") << 257 << 0;
    QTest::newRow("two blocks and a partial record") << 512 << 700;
    QTest::newRow("600 records") << 600 << 0;
    QTest::newRow("600 records and a partial record") << 600 << 1;
}

void TestSequentialPass::handsOutEveryRecordInOrder()
{
    QFETCH(int, count);
    QFETCH(int, trailingBytes);
    writeArchive(path(), count, trailingBytes);

    SequentialPass pass(path());
    int seen = 0;
    // Positions count from 1, so the n-th record handed out must match card n byte for byte.
    while (pass.next()) {
        ++seen;
        QCOMPARE(pass.position(), seen);
        const TVisita expected = card(seen);
        QVERIFY2(std::memcmp(pass.record().bytes(), expected.bytes(), kRecordSize) == 0,
                 qPrintable(QStringLiteral("record %1").arg(seen)));
    }
    // A pass already at its end keeps answering false.
    QVERIFY(!pass.next());
    pass.close();
    // Trailing bytes never add a record: 600 records and 1 byte still give 600.
    QCOMPARE(seen, count);
}

void TestSequentialPass::decodesEachFieldIntoReusedStrings()
{
    writeArchive(path(), 600, 0);
    SequentialPass pass(path());
    // One string per field, kept across records, so campoInto has to grow and shrink it as
    // fieldText alternates long and short texts.
    std::array<QString, kCampiCount> fields;
    while (pass.next()) {
        const int number = static_cast<int>(pass.position());
        for (Campo campo : allCampi()) {
            QString& field = fields[static_cast<int>(campo)];
            pass.campoInto(campo, field);
            QCOMPARE(field, fieldText(number, campo));
        }
        // campi() gives views that are turned into strings to compare, and campo() gives a string
        // of its own; all three ways must agree.
        const auto& campi = pass.campi();
        for (Campo campo : allCampi())
            QCOMPARE(campi[static_cast<int>(campo)].toString(), fieldText(number, campo));
        QCOMPARE(pass.campo(Campo::Targa), fieldText(number, Campo::Targa));
    }
    pass.close();
}

// Raw records as a damaged or foreign file may hold them: every byte from 0x80 on at every place of the
// sixteen-byte groups the pass decodes in, fields full to their capacity up to the record's last byte,
// empty fields, blanks and control characters to trim, and length bytes above the capacity.
void TestSequentialPass::allFieldsDecodeAsEachFieldDoes()
{
    QByteArray file;
    for (int variant = 0; variant < 4; ++variant) {
        QByteArray record(kRecordSize, '\0');
        for (int i = 0; i < kRecordSize; ++i)
            record[i] = static_cast<char>(0x20 + (i * 7 + variant * 13) % 0xE0);
        for (const Campo campo : allCampi()) {
            const FieldLayout layout = fieldLayout(campo);
            const int number = static_cast<int>(campo) + variant;
            // Variant 0 fills each field to capacity, 1 leaves it empty, 2 claims 1 to 50 more
            // than the capacity, and 3 takes a short length from 0 to 16. For variant 2 and a
            // field numbered 3, number is 5 and the length is capacity + 6.
            const int lengths[] = {layout.capacity, 0, layout.capacity + 1 + number % 50, number % 17};
            // A length byte holds at most 255, so over-capacity lengths are clamped there.
            record[layout.offset] = static_cast<char>(std::min(lengths[variant], 255));
            if (number % 3 == 0)
                record[layout.offset + 1] = ' ';
            if (number % 5 == 0)
                record[layout.offset + std::max(1, std::min(lengths[variant], layout.capacity))] = '\t';
        }
        file += record;
    }
    QFile archive(path());
    QVERIFY(archive.open(QIODevice::WriteOnly));
    archive.write(file);
    archive.close();

    // A pass that only decodes takes the records where they lie; one that asks for fields reads their bytes.
    std::vector<QString> decoded;
    SequentialPass decoding(path());
    while (decoding.next()) {
        for (const QStringView field : decoding.campi())
            decoded.push_back(field.toString());
    }
    decoding.close();
    SequentialPass reading(path());
    size_t at = 0;
    while (reading.next()) {
        for (Campo campo : allCampi())
            QCOMPARE(decoded.at(at++), reading.campo(campo));
    }
    reading.close();
    // Both passes must cover the same four records and every field of them.
    QCOMPARE(at, decoded.size());
}

void TestSequentialPass::decodedInPlaceAcrossBlocksAndToTheLastByte_data()
{
    // 2048 records are 2048 × 1366 = 2797568 bytes, exactly 683 pages of 4096 bytes.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("trailingBytes");
    QTest::newRow("one record") << 1 << 0;
    QTest::newRow("one block and one") << 257 << 0;
    QTest::newRow("600 records and a partial record") << 600 << 700;
    // 2048 records end at a page's end, where nothing may be read past the last record.
    QTest::newRow("ending at a page's end") << 2048 << 0;
}

// Every field of every record as written, the last record's last field full to the record's last byte, when the
// pass only decodes (a pass that also asks for bytes is decodesEachFieldIntoReusedStrings).
void TestSequentialPass::decodedInPlaceAcrossBlocksAndToTheLastByte()
{
    QFETCH(int, count);
    QFETCH(int, trailingBytes);
    // All but the last record are ordinary cards, with no trailing bytes, so the last card follows
    // directly.
    writeArchive(path(), count - 1, 0);
    TVisita last = card(count);
    // OperatoreUsc filled with 'z' to its full capacity makes the record's final byte a text byte.
    last.setCampo(Campo::OperatoreUsc, QString(fieldLayout(Campo::OperatoreUsc).capacity, QLatin1Char('z')));
    QFile file(path());
    QVERIFY(file.open(QIODevice::Append));
    file.write(last.bytes(), kRecordSize);
    // Bytes after the last whole record must not leak into its last field.
    file.write(QByteArray(trailingBytes, 'x'));
    file.close();

    SequentialPass pass(path());
    int seen = 0;
    while (pass.next()) {
        ++seen;
        const auto& campi = pass.campi();
        for (Campo campo : allCampi()) {
            const QString expected = seen == count && campo == Campo::OperatoreUsc
                                         ? QString(fieldLayout(campo).capacity, QLatin1Char('z'))
                                         : fieldText(seen, campo);
            QCOMPARE(campi[static_cast<int>(campo)].toString(), expected);
        }
    }
    pass.close();
    QCOMPARE(seen, count);
}

void TestSequentialPass::passOverSomeFieldsGivesThemAsAWholePass_data()
{
    QTest::addColumn<CampoSet>("looked");
    QTest::newRow("a list's fields") << CampoSet(
        campoBit(Campo::DataEnt) | campoBit(Campo::OraEnt) | campoBit(Campo::Veicolo) | campoBit(Campo::Targa) |
        campoBit(Campo::Conduttore) | campoBit(Campo::DataUsc) | campoBit(Campo::OraUsc));
    QTest::newRow("the plate") << campoBit(Campo::Targa);
    QTest::newRow("the last field") << campoBit(Campo::OperatoreUsc);
    QTest::newRow("the long texts") << CampoSet(campoBit(Campo::Persone) | campoBit(Campo::Merce) |
                                                campoBit(Campo::Note));
    // With no field looked at, the pass must still step through every position.
    QTest::newRow("none") << CampoSet(0);
}

void TestSequentialPass::passOverSomeFieldsGivesThemAsAWholePass()
{
    QFETCH(CampoSet, looked);
    writeArchive(path(), 600, 700);
    SequentialPass whole(path());
    // A pass limited to the looked fields, run in step with a pass over every field on the same
    // file.
    SequentialPass some(path(), looked);
    while (whole.next()) {
        QVERIFY(some.next());
        QCOMPARE(some.position(), whole.position());
        for (Campo campo : allCampi()) {
            // Fields outside looked are left unchecked.
            if (looked & campoBit(campo))
                QCOMPARE(some.campo(campo), whole.campo(campo));
        }
    }
    // The limited pass must stop where the whole pass stops, after 600 records, with the 700
    // trailing bytes ignored.
    QVERIFY(!some.next());
    whole.close();
    some.close();
}

void TestSequentialPass::missingArchiveIsCreatedAndGivesNoRecord()
{
    // Nothing was written, so the pass starts on a missing file.
    SequentialPass pass(path());
    QVERIFY(!pass.next());
    pass.close();
    // Opening the pass created the file with zero bytes.
    QVERIFY(QFile::exists(path()));
    QCOMPARE(QFile(path()).size(), 0);
}

QTEST_GUILESS_MAIN(TestSequentialPass)
#include "tst_sequentialpass.moc"
