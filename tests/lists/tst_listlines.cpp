/*
 * Checks how archive records become list lines. CampoFisso fits a text into a fixed-width column,
 * and RigaElenco lays out a card by a LineLayout. collectLines makes one pass over a yearly
 * archive, keeping the lines of the records a predicate accepts together with their 1-based
 * positions, and cardOfLine reads back the record a ListItem points to. Each test gets a fresh
 * temporary folder with a ScriptedSeam installed over it, so archive paths resolve inside that
 * folder.
 */
#include "tests/lists/ListFixture.h"
#include "tests/support/ScriptedSeam.h"

#include "archive/SequentialPass.h"
#include "archive/YearArchive.h"
#include "lists/ArchiveLines.h"
#include "lists/ListLines.h"
#include "lists/RigaElenco.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

// The list lines of a card, to the character, and the passes that build them from a yearly archive.
class TestListLines : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void campoFisso_data();
    void campoFisso();
    void lineOfEachLayout_data();
    void lineOfEachLayout();
    void passListsWhatItAccepts_data();
    void passListsWhatItAccepts();
    void damagedArchiveListsWhatCanBeReadAndChangesNothing();
    void cardOfLineReadsOnlyTheLinesOwnRecord();

private:
    // The archive path for the given year inside the seam's program folder; every test writes and
    // reads this one file.
    QString path() const { return archivePath(seam().programFolder(), QStringLiteral("2024")); }

    // Held in optionals so init can build a new folder and seam for each test, and cleanup can
    // destroy them in order.
    std::optional<QTemporaryDir> m_folder;
    std::optional<ScriptedSeam> m_seam;
};

// Registered so LineLayout and TVisita values can be data-table columns.
Q_DECLARE_METATYPE(LineLayout)
Q_DECLARE_METATYPE(TVisita)

namespace {

// The note is filled so the expected lines show that no layout includes it.
TVisita pandaCard()
{
    return card({{Campo::Veicolo, QStringLiteral("Fiat Panda")},
                 {Campo::Targa, QStringLiteral("AB123CD")},
                 {Campo::DataEnt, QStringLiteral("05/03/2024")},
                 {Campo::OraEnt, QStringLiteral("08:30")},
                 {Campo::DataUsc, QStringLiteral("05/03/2024")},
                 {Campo::OraUsc, QStringLiteral("17:05")},
                 {Campo::Conduttore, QStringLiteral("Mario Rossi")},
                 {Campo::Note, QStringLiteral("not in any line")}});
}

} // namespace

void TestListLines::init()
{
    m_folder.emplace();
    m_seam.emplace(m_folder->path());
    // Installed before any test computes a path, so path() resolves inside this folder.
    installSeam(&*m_seam);
}

void TestListLines::cleanup()
{
    // Uninstalled before the seam and the folder are destroyed, so nothing still points at them.
    installSeam(nullptr);
    m_seam.reset();
    m_folder.reset();
}

void TestListLines::campoFisso_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("column");
    // A column always ends up exactly width characters long: 7 characters in 12 get 5 trailing
    // blanks, and a 38-character text is cut to its first 30.
    QTest::newRow("shorter: padded") << QStringLiteral("AB123CD") << 12 << QStringLiteral("AB123CD     ");
    QTest::newRow("longer: cut") << QStringLiteral("Mercedes-Benz Sprinter 316 CDI Furgone") << 30
                                 << QStringLiteral("Mercedes-Benz Sprinter 316 CDI");
    QTest::newRow("exact width") << QStringLiteral("08:30") << 5 << QStringLiteral("08:30");
    // Blanks, tab, carriage return and newline are trimmed at both ends before padding; the 11
    // characters left get one blank to reach 12.
    QTest::newRow("blanks and controls trimmed, inner kept")
        << QStringLiteral(" \t Fiat  Panda\r\n ") << 12 << QStringLiteral("Fiat  Panda ");
    QTest::newRow("empty") << QString() << 10 << QStringLiteral("          ");
    // The ten characters of this name take one blank to fill 11, so width counts characters, not
    // encoded bytes.
    QTest::newRow("accented letters count once") << QStringLiteral("Citroën C3") << 11 << QStringLiteral("Citroën C3 ");
}

void TestListLines::campoFisso()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, column);
    QCOMPARE(CampoFisso(text, width), column);
}

void TestListLines::lineOfEachLayout_data()
{
    QTest::addColumn<LineLayout>("layout");
    QTest::addColumn<TVisita>("record");
    QTest::addColumn<QString>("line");

    const TVisita panda = pandaCard();
    // Every day-list layout gives make and model 30 columns and the plate 12, each followed by two
    // blanks; only the search layout narrows make and model to 28.
    QTest::newRow("entered today") << LineLayouts::entratiOggi() << panda
                                   << QStringLiteral(
                                          "Fiat Panda                      Targa: AB123CD       Ora entrata: "
                                          "08:30  Uscita: 05/03/2024  Ora: 17:05  Conduttore: Mario Rossi");
    QTest::newRow("exited today") << LineLayouts::uscitiOggi() << panda
                                  << QStringLiteral("Fiat Panda                      Targa: AB123CD       Ora uscita: "
                                                    "17:05  Entrata: 05/03/2024  Ora: 08:30  Conduttore: Mario Rossi");
    QTest::newRow("not yet exited") << LineLayouts::nonUsciti() << panda
                                    << QStringLiteral("Fiat Panda                      Targa: AB123CD       Entrata: "
                                                      "05/03/2024  Ora: 08:30  Conduttore: Mario Rossi");
    QTest::newRow("search") << LineLayouts::trovaVisite() << panda
                            << QStringLiteral("Fiat Panda                    Targa: AB123CD       Entrata: 05/03/2024  "
                                              "Ora: 08:30  Uscita: 05/03/2024  Ora: 17:05  Conduttore: Mario Rossi");

    const TVisita open = card({{Campo::Veicolo, QStringLiteral("Iveco Daily")},
                               {Campo::Targa, QStringLiteral("ZZ999ZZ")},
                               {Campo::DataEnt, QStringLiteral("05/03/2024")},
                               {Campo::OraEnt, QStringLiteral("7:05")}});
    // Empty exit date and time still take their 10 and 5 columns, and the 4-character entry time
    // gets an extra blank, so later columns keep their places; the empty driver, last, adds
    // nothing.
    QTest::newRow("open card, entered today: empty columns padded, empty driver")
        << LineLayouts::entratiOggi() << open
        << QStringLiteral("Iveco Daily                     Targa: ZZ999ZZ       Ora entrata: 7:05   Uscita: "
                          "            Ora:        Conduttore: ");

    const TVisita longOne = card({{Campo::Veicolo, QStringLiteral("Mercedes-Benz Sprinter 316 CDI Furgone")},
                                  {Campo::Targa, QStringLiteral("AB 123 CD 456 EF")},
                                  {Campo::DataEnt, QStringLiteral("05/03/2024")},
                                  {Campo::OraEnt, QStringLiteral("08:30")},
                                  {Campo::Conduttore, QStringLiteral("Giovanni Battista De Santis Bianchi")}});
    // The last field, the driver, is never cut; only the fields before it are.
    QTest::newRow("day list: make and model cut to 30, plate to 12, driver whole")
        << LineLayouts::nonUsciti() << longOne
        << QStringLiteral("Mercedes-Benz Sprinter 316 CDI  Targa: AB 123 CD 45  Entrata: 05/03/2024  Ora: 08:30  "
                          "Conduttore: Giovanni Battista De Santis Bianchi");
    QTest::newRow("search: make and model cut to 28")
        << LineLayouts::trovaVisite() << longOne
        << QStringLiteral("Mercedes-Benz Sprinter 316 C  Targa: AB 123 CD 45  Entrata: 05/03/2024  Ora: 08:30  "
                          "Uscita:             Ora:        Conduttore: Giovanni Battista De Santis Bianchi");
}

void TestListLines::lineOfEachLayout()
{
    QFETCH(LineLayout, layout);
    QFETCH(TVisita, record);
    QFETCH(QString, line);
    QCOMPARE(RigaElenco(layout, record), line);
}

void TestListLines::passListsWhatItAccepts_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("a few cards") << 5;
    // Many batches of cards, taken where they lie in the file, the last from a copy.
    QTest::newRow("many cards") << 1001;
}

void TestListLines::passListsWhatItAccepts()
{
    QFETCH(int, count);
    QList<TVisita> cards;
    for (int i = 1; i <= count; ++i)
        cards.append(fullCard(QString::number(i)));
    QVERIFY(writeFile(path(), bytesOf(cards)));

    ListLines lines(LineLayouts::trovaVisite());
    // The odd cards, told by the number that ends each of their fields.
    collectLines(
        path(), [](const char* record) { return (fieldBytes(record, Campo::Targa).back() - '0') % 2 == 1; }, lines);

    // Numbers 1 to count, odd ones only: 5 cards give 3 lines, and 1001 give 501.
    QCOMPARE(lines.size(), (count + 1) / 2);
    for (qsizetype row = 0; row < lines.size(); ++row) {
        // Positions are 1-based record numbers, so the accepted line at row r is card 2r + 1, and
        // the expected line is rebuilt from that card.
        QCOMPARE(lines.position(row), 2 * row + 1);
        QCOMPARE(lines.line(row), RigaElenco(LineLayouts::trovaVisite(), cards[lines.position(row) - 1]));
    }
}

// A last record cut short and length bytes above the field's capacity: the whole records are listed,
// each field at most as long as its capacity, and the file is left exactly as it was.
void TestListLines::damagedArchiveListsWhatCanBeReadAndChangesNothing()
{
    TVisita damaged = card({{Campo::Veicolo, QStringLiteral("Fiat Panda")}, {Campo::Targa, QStringLiteral("AB123CD")}});
    // The plate's first byte is its length, here raised past the field's capacity of 30.
    damaged.bytes()[fieldLayout(Campo::Targa).offset] = char(200); // the plate holds at most 30
    QByteArray bytes = bytesOf({pandaCard(), damaged});
    // 700 bytes of a third card form a cut-short tail that must not give a line.
    bytes.append(bytesOf({pandaCard()}).left(700));
    QVERIFY(writeFile(path(), bytes));

    ListLines lines(LineLayouts::nonUsciti());
    collectLines(
        path(), [](const char*) { return true; }, lines);

    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.position(1), 2);
    // Clamped to its capacity, the plate still reads AB123CD, and the rest of its 12 columns are
    // blanks.
    QVERIFY(lines.line(1).startsWith(QStringLiteral("Fiat Panda                      Targa: AB123CD     ")));
    // The pass only reads: the file stays byte for byte as written, including the cut-short tail.
    QCOMPARE(readFile(path()), bytes);
}

void TestListLines::cardOfLineReadsOnlyTheLinesOwnRecord()
{
    const TVisita first = fullCard(QStringLiteral("1"));
    const TVisita second = fullCard(QStringLiteral("2"));
    QVERIFY(writeFile(path(), bytesOf({first, second, first})));
    const LineLayout layout = LineLayouts::nonUsciti();
    // Pairs the first card's line with record 3, which holds an identical copy of that card.
    const ListItem firstAtThree{RigaElenco(layout, first), 3};

    const std::optional<TVisita> read = cardOfLine(path(), layout, firstAtThree);
    QVERIFY(read);
    QCOMPARE(QByteArray(read->bytes(), kRecordSize), QByteArray(first.bytes(), kRecordSize));
    // A card comes back only if the record at that position lays out to the same line, and record
    // 2 holds another card.
    QVERIFY2(!cardOfLine(path(), layout, {firstAtThree.line, 2}), "the record at 2 gives another line");
    QVERIFY2(!cardOfLine(path(), layout, {firstAtThree.line, 4}), "there is no record 4");
    // Record 1 holds the same card as record 3, and the blanks around the line are ignored, so it
    // matches.
    QVERIFY2(cardOfLine(path(), layout, {QStringLiteral("  ") + firstAtThree.line + QStringLiteral(" "), 1}),
             "lines compare without leading and trailing blanks");
    // A folder path gives no card.
    QVERIFY2(!cardOfLine(m_folder->path(), layout, firstAtThree), "a folder is no archive");
}

QTEST_GUILESS_MAIN(TestListLines)
#include "tst_listlines.moc"
