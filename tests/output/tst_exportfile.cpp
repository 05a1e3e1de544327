/*
 * Tests the export path from archive to file. A case writes cards to a 2024.vis archive, reads
 * them with readCards into a CardFieldStore, moves the store into an ExportGridModel, and writes
 * the export with writeExportFile. The store cases check the trimmed bytes of each field. Other
 * cases compare the written file with the golden export, check its disk usage, or check that a
 * failed write keeps the earlier file and leaves no extra entries. init() runs before every test
 * function and every data row, so each one starts in a new empty folder.
 */
#include "tests/output/ExportFixture.h"
#include "tests/support/FileSizeLimit.h"

#include "archive/YearArchive.h"
#include "output/CardFieldStore.h"
#include "output/ExportFile.h"
#include "output/ExportGridModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <optional>
#include <sys/stat.h>

using namespace ExportFixture;

// The export file written from the grid's model, byte for byte, and the store that holds the cards.
class TestExportFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void storeKeepsEachCardsTrimmedFieldsAcrossBlocks();
    void storeKeepsEveryCardToTheArchivesLastByte_data();
    void storeKeepsEveryCardToTheArchivesLastByte();
    void smallArchiveMatchesTheGoldenFile();
    void emptyArchiveGivesTheHeaderAndTenEmptyRows();
    void exportTakesNoRoomBeyondItsBytes();
    void failedWriteLeavesTheEarlierExport_data();
    void failedWriteLeavesTheEarlierExport();

private:
    QString archive() const { return m_folder->filePath(QStringLiteral("2024.vis")); }
    // exportFilePath takes the folder with a trailing slash; the entry lists below show the file
    // name it adds.
    QString exportPath() const { return exportFilePath(m_folder->path() + QLatin1Char('/')); }
    void load(ExportGridModel& grid, const QList<TVisita>& cards);

    // This is optional so that init() can emplace a new folder each time; emplacing destroys the
    // previous QTemporaryDir, which removes its folder and contents.
    std::optional<QTemporaryDir> m_folder;
};

void TestExportFile::init()
{
    // The archive and the export are both written inside this folder, so the entry-list checks
    // only ever see this test's files.
    m_folder.emplace();
}

void TestExportFile::load(ExportGridModel& grid, const QList<TVisita>& cards)
{
    // A failing QVERIFY returns only from load. The calling test then goes on with an empty grid
    // and fails at a later check.
    QVERIFY(writeFile(archive(), bytesOf(cards)));
    CardFieldStore store;
    readCards(archive(), store);
    // The store is moved into the grid, so load must run after the archive is written and only
    // once per grid.
    grid.setCards(std::move(store));
}

void TestExportFile::storeKeepsEachCardsTrimmedFieldsAcrossBlocks()
{
    // Long fields fill several blocks of the store; a damaged length byte reads as the field's capacity.
    QList<TVisita> cards;
    // Each Persone text is 200 copies of one letter plus the index. For i = 5, 'a' + 5 is 'f',
    // which gives the 200 'f' plus "5" checked at the end.
    for (int i = 0; i < 3000; ++i) {
        TVisita record = card({{Campo::DataEnt, QStringLiteral("01/01/2024")},
                               {Campo::Persone, QString(200, QLatin1Char('a' + i % 26)) + QString::number(i)},
                               {Campo::Note, QStringLiteral(" nota %1 ").arg(i)}});
        if (i == 1234) {
            // The length byte 255 is larger than the field can hold. Only 50 bytes are filled with
            // 'Q', and the check below expects exactly those 50.
            record.bytes()[fieldLayout(Campo::Conduttore).offset] = char(255);
            std::memset(record.bytes() + fieldLayout(Campo::Conduttore).offset + 1, 'Q', 50);
        }
        cards.append(record);
    }
    QVERIFY(writeFile(archive(), bytesOf(cards)));
    CardFieldStore store;
    readCards(archive(), store);

    QCOMPARE(store.size(), 3000);
    for (const int i : {0, 777, 1234, 2999}) {
        QCOMPARE(store.field(i, Campo::Persone), (QByteArray(200, char('a' + i % 26)) + QByteArray::number(i)));
        // The note was stored with a blank at each end, and the store returns it trimmed.
        QCOMPARE(store.field(i, Campo::Note), QByteArray("nota ") + QByteArray::number(i));
        QCOMPARE(store.field(i, Campo::DataEnt), QByteArrayView("01/01/2024"));
        // A field never set reads as an empty view.
        QCOMPARE(store.field(i, Campo::OperatoreUsc), QByteArrayView());
    }
    QCOMPARE(store.field(1234, Campo::Conduttore), QByteArray(50, 'Q'));
    // fields() joins the card's trimmed fields in field order with no separator: the date, then
    // Persone, then the trimmed note.
    QCOMPARE(store.fields(5), QByteArray("01/01/2024") + QByteArray(200, 'f') + "5nota 5");
}

void TestExportFile::storeKeepsEveryCardToTheArchivesLastByte_data()
{
    // Each row gives the number of cards in the archive.
    QTest::addColumn<int>("count");
    QTest::newRow("one") << 1;
    QTest::newRow("65") << 65;
    // 2048 cards end at a page's end, where nothing may be read past the last card.
    QTest::newRow("ending at a page's end") << 2048;
    QTest::newRow("3001") << 3001;
}

// Every field of every card, where the cards are read in place as where they are read from a copy, the last
// card's last field full to the archive's last byte.
void TestExportFile::storeKeepsEveryCardToTheArchivesLastByte()
{
    QFETCH(int, count);
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        TVisita record;
        for (const Campo campo : allCampi()) {
            // For card 12, field 3 this gives "12-3". It is repeated (i + field) % 4 + 1 times and
            // cut to the field's capacity, so lengths differ and some fields are full.
            const QString text = QStringLiteral("%1-%2").arg(i).arg(static_cast<int>(campo));
            record.setCampo(campo,
                            text.repeated((i + static_cast<int>(campo)) % 4 + 1).left(fieldLayout(campo).capacity));
        }
        if (i == count - 1)
            record.setCampo(Campo::OperatoreUsc, QString(fieldLayout(Campo::OperatoreUsc).capacity, QLatin1Char('z')));
        // The records are appended as raw kRecordSize slots, so the archive is exactly count ×
        // kRecordSize bytes.
        bytes.append(record.bytes(), kRecordSize);
    }
    QVERIFY(writeFile(archive(), bytes));
    CardFieldStore store;
    readCards(archive(), store);

    QCOMPARE(store.size(), count);
    for (int i = 0; i < count; ++i) {
        for (const Campo campo : allCampi())
            QCOMPARE(store.field(i, campo), fieldBytes(bytes.constData() + qsizetype(i) * kRecordSize, campo));
    }
    QCOMPARE(store.field(count - 1, Campo::OperatoreUsc), QByteArray(fieldLayout(Campo::OperatoreUsc).capacity, 'z'));
}

void TestExportFile::smallArchiveMatchesTheGoldenFile()
{
    ExportGridModel grid;
    load(grid, smallArchive());
    // The edit must be accepted before writing, because the golden file holds the edited note in
    // that row.
    QVERIFY(grid.setData(grid.index(kEditedRow, ExportGridModel::colNote), editedNote()));

    QVERIFY(writeExportFile(exportPath(), grid));
    QCOMPARE(readFile(exportPath()), golden("export_small.xls"));
    // Nothing but the export is left in the program folder.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files),
             (QStringList{QStringLiteral("2024.vis"), QStringLiteral("Ingressi_e_Uscite_Veicoli.xls")}));
}

void TestExportFile::emptyArchiveGivesTheHeaderAndTenEmptyRows()
{
    ExportGridModel grid;
    load(grid, {});
    QVERIFY(writeExportFile(exportPath(), grid));

    const QByteArray small = golden("export_small.xls");
    // The header is the golden text up to and including the first "</tr>"; the + 5 is that tag's
    // length.
    const QByteArray header = small.left(small.indexOf("</tr>") + 5);
    QByteArray emptyRow = "<tr>";
    // There are 16 cells, one per field, each an empty left-aligned text cell.
    for (int cell = 0; cell < 16; ++cell)
        emptyRow += "<td class=testo style=\"text-align: left;\"></td>";
    emptyRow += "</tr>";
    // Even with no cards, the export has ten empty rows before the closing tags.
    QCOMPARE(readFile(exportPath()), header + emptyRow.repeated(10) + "</table></body></html>");
}

void TestExportFile::exportTakesNoRoomBeyondItsBytes()
{
    // Room for the file is taken before writing, as long as the loaded cards need; typing shorter texts in
    // their place leaves some of it unused, which must be given back.
    QList<TVisita> cards;
    // 2000 notes of 200 characters set how much room is taken before writing. Shortening 1000 of
    // them to "breve" leaves room that must be released.
    for (int i = 0; i < 2000; ++i)
        cards.append(card({{Campo::Note, QString(200, QLatin1Char('n'))}}));
    ExportGridModel grid;
    load(grid, cards);
    for (int row = 0; row < 1000; ++row)
        QVERIFY(grid.setData(grid.index(row, ExportGridModel::colNote), QStringLiteral("breve")));

    QVERIFY(writeExportFile(exportPath(), grid));
    struct stat written {};
    QCOMPARE(::stat(QFile::encodeName(exportPath()).constData(), &written), 0);
    // st_blocks counts 512-byte units. The 64 KiB allowance covers the filesystem's rounding to
    // its block size.
    QVERIFY2(qint64(written.st_blocks) * 512 < written.st_size + 64 * 1024,
             qPrintable(
                 QStringLiteral("%1 bytes on disk for %2").arg(qint64(written.st_blocks) * 512).arg(written.st_size)));
}

void TestExportFile::failedWriteLeavesTheEarlierExport_data()
{
    QTest::addColumn<QString>("situation");
    QTest::newRow("read-only export") << QStringLiteral("read-only");
    QTest::newRow("folder in its place") << QStringLiteral("folder");
    QTest::newRow("disk full part way") << QStringLiteral("disk full");
}

void TestExportFile::failedWriteLeavesTheEarlierExport()
{
    QFETCH(QString, situation);
    QList<TVisita> cards;
    for (int i = 0; i < 2000; ++i)
        cards.append(card({{Campo::Note, QString(200, QLatin1Char('n'))}}));
    ExportGridModel grid;
    load(grid, cards);
    // This content must still be there after each failed write.
    const QByteArray earlier = "<html>earlier export</html>";
    if (situation == QLatin1String("folder")) {
        // A directory takes the export's name, so the file cannot be written in its place.
        QVERIFY(QDir().mkdir(exportPath()));
    } else {
        QVERIFY(writeFile(exportPath(), earlier));
        if (situation == QLatin1String("read-only"))
            QVERIFY(QFile::setPermissions(exportPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    }

    {
        // Room for a few blocks of the new file, not for all of it.
        std::optional<FileSizeLimit> limit;
        if (situation == QLatin1String("disk full"))
            limit.emplace(1 << 20);
        // The write must report failure in every situation.
        QVERIFY(!writeExportFile(exportPath(), grid));
    }

    if (situation == QLatin1String("folder"))
        QVERIFY(QFileInfo(exportPath()).isDir());
    else
        QCOMPARE(readFile(exportPath()), earlier);
    // AllEntries with NoDotAndDotDot also lists directories and hidden names, so any leftover
    // temporary file or folder would show up. In the folder case, the export's entry is that
    // directory.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             (QStringList{QStringLiteral("2024.vis"), QStringLiteral("Ingressi_e_Uscite_Veicoli.xls")}));
}

QTEST_GUILESS_MAIN(TestExportFile)
#include "tst_exportfile.moc"
