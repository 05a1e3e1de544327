/*
 * Checks the order that ListLines::sort gives, the case folding of containsFolded and the row
 * findLine picks. Sorting is expected to compare texts with only A to Z folded, compare every
 * other character by its code, and keep equal lines in the order they were added. Fixed rows pin
 * known orders. Seeded random rows build thousands of lines that tie over long stretches and check
 * the sort row by row, text and position, against a std::stable_sort over foldedAZ. Each helper
 * list gives its row i the position i + 1, so a position leads back to the input it came from.
 */
#include "tests/lists/ListFixture.h"

#include "archive/CodePage.h"
#include "archive/Text.h"
#include "lists/FindLine.h"
#include "lists/ListLines.h"
#include "lists/TextFold.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

// The order of the lists, the case folding of their searches, and where Trova lands.
class TestListOrder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sortOrder_data();
    void sortOrder();
    void equalLinesKeepTheirOrder();
    void sortAgreesWithAPlainComparison_data();
    void sortAgreesWithAPlainComparison();
    void sortOfEveryLayoutAgreesWithAPlainComparison_data();
    void sortOfEveryLayoutAgreesWithAPlainComparison();
    void sortOfAVehiclesManyVisitsAgreesWithAPlainComparison_data();
    void sortOfAVehiclesManyVisitsAgreesWithAPlainComparison();
    void sortsAgainWithTheLinesAddedSince();
    void containsFolded_data();
    void containsFolded();
    void findLine_data();
    void findLine();
};

// Registers LineLayout as a metatype so QTest::addColumn<LineLayout> and QFETCH can carry layouts
// in data rows.
Q_DECLARE_METATYPE(LineLayout)

namespace {

using namespace Qt::StringLiterals;

// Lines that are one field's text, whole.
constexpr LineColumn kWholeLine[] = {{""_L1, Campo::Note, kWholeField}};

// Hands the list the card's bytes, together with the position that position(row) reports for the
// line made from them.
void appendCard(ListLines& list, const TVisita& record, qint64 position)
{
    list.append(record.bytes(), position);
}

// A list of the given lines, in the order given, at positions 1, 2 and so on.
ListLines listOf(const QStringList& lines)
{
    // The single whole-field column of the note makes each line that card's note text, so the
    // input strings can be compared with list lines directly.
    ListLines list(kWholeLine);
    for (qsizetype i = 0; i < lines.size(); ++i)
        appendCard(list, card({{Campo::Note, lines[i]}}), i + 1);
    return list;
}

// Reads rows from 0 up, so the result shows the list's current order, sorted or not.
QStringList linesOf(const ListLines& list)
{
    QStringList lines;
    for (qsizetype row = 0; row < list.lineCount(); ++row)
        lines.append(list.line(row));
    return lines;
}

// The list's lines with their positions, in the order of a plain comparison of their texts with A to Z
// folded, every other character by its code; equal ones in the order added.
QList<std::pair<QString, qint64>> plainlySorted(const ListLines& list)
{
    QList<std::pair<QString, qint64>> sorted;
    for (qsizetype row = 0; row < list.size(); ++row)
        sorted.append({list.line(row), list.position(row)});
    // A stable sort keeps lines whose folded texts are equal in append order, which is the tie
    // rule the list must match; foldedAZ makes "Audi" compare as "audi" against "alfa".
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return foldedAZ(a.first) < foldedAZ(b.first); });
    return sorted;
}

// The expected order is computed before sort() runs, while rows are still in append order.
// Checking positions as well as texts catches a sort that moves texts without their positions or
// breaks ties differently.
void compareWithPlainSort(ListLines& list)
{
    const QList<std::pair<QString, qint64>> expected = plainlySorted(list);
    list.sort();
    QCOMPARE(list.size(), expected.size());
    for (qsizetype row = 0; row < list.size(); ++row) {
        QCOMPARE(list.line(row), expected[row].first);
        QCOMPARE(list.position(row), expected[row].second);
    }
}

// Decodes each of the 256 single bytes through CodePage and appends the results in byte order; the
// tests take left(0x80) and mid(0x80) of it as the lower and upper halves.
QString everyCharacter()
{
    QString characters;
    for (int byte = 0; byte < 256; ++byte) {
        const char character = static_cast<char>(byte);
        characters.append(CodePage::decode(&character, 1));
    }
    return characters;
}

} // namespace

void TestListOrder::sortOrder_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("sorted");
    // Folded, "alfa" precedes "Audi" because 'l' comes before 'u', and "BMW" compares as "bmw",
    // ahead of "fiat".
    QTest::newRow("A to Z without regard to case")
        << QStringList{QStringLiteral("fiat"), QStringLiteral("Audi"), QStringLiteral("BMW"), QStringLiteral("alfa")}
        << QStringList{QStringLiteral("alfa"), QStringLiteral("Audi"), QStringLiteral("BMW"), QStringLiteral("fiat")};
    // Folded, A is a (97): after the underscore (95), which unfolded it would precede (65).
    QTest::newRow("folded letters against other characters")
        << QStringList{QStringLiteral("Ax"), QStringLiteral("_x"), QStringLiteral("[x"), QStringLiteral("{x")}
        << QStringList{QStringLiteral("[x"), QStringLiteral("_x"), QStringLiteral("Ax"), QStringLiteral("{x")};
    // É and é are not folded and sort after every unaccented letter, É (0xC9) before é (0xE9),
    // while E and Z keep their places below 0x80.
    QTest::newRow("accented letters by character code, not folded")
        << QStringList{QStringLiteral("Éa"), QStringLiteral("éa"), QStringLiteral("Za"), QStringLiteral("Ea")}
        << QStringList{QStringLiteral("Ea"), QStringLiteral("Za"), QStringLiteral("Éa"), QStringLiteral("éa")};
    // In the QString the euro sign is U+20AC, above ÿ at U+00FF, so a plain comparison puts it
    // last.
    QTest::newRow("euro sign after every Latin-1 letter")
        << QStringList{QStringLiteral("€ 5"), QStringLiteral("ÿ 5"), QStringLiteral("1 5")}
        << QStringList{QStringLiteral("1 5"), QStringLiteral("ÿ 5"), QStringLiteral("€ 5")};
    // "FIAT" folds to a prefix of "fiat panda", and a prefix sorts before every longer line it
    // begins.
    QTest::newRow("a line before the longer lines it begins")
        << QStringList{QStringLiteral("Fiat Panda X"), QStringLiteral("Fiat Panda"), QStringLiteral("FIAT")}
        << QStringList{QStringLiteral("FIAT"), QStringLiteral("Fiat Panda"), QStringLiteral("Fiat Panda X")};
    // The three lines match up to the plate, and the plates decide: folded "aa" < "bb" < "cc",
    // whatever their case.
    QTest::newRow("lines alike up to the plate, beyond the first characters")
        << QStringList{QStringLiteral("Fiat Panda      Targa: CC333CC"),
                       QStringLiteral("Fiat Panda      Targa: aa111aa"),
                       QStringLiteral("Fiat Panda      Targa: BB222BB")}
        << QStringList{QStringLiteral("Fiat Panda      Targa: aa111aa"),
                       QStringLiteral("Fiat Panda      Targa: BB222BB"),
                       QStringLiteral("Fiat Panda      Targa: CC333CC")};
    // An empty list must sort to an empty list without failing.
    QTest::newRow("no lines") << QStringList{} << QStringList{};
}

void TestListOrder::sortOrder()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, sorted);
    ListLines list = listOf(lines);
    list.sort();
    QCOMPARE(linesOf(list), sorted);
    // Each row's position, less one, must index the input string it came from, so sorting moved
    // positions along with their lines.
    for (qsizetype row = 0; row < list.size(); ++row)
        QCOMPARE(lines[list.position(row) - 1], list.line(row));
}

void TestListOrder::equalLinesKeepTheirOrder()
{
    // Four of these lines fold to "fiat" and "b" sorts before them. The four must keep positions
    // 1, 3, 4, 5 in that order.
    ListLines list = listOf({QStringLiteral("Fiat"), QStringLiteral("b"), QStringLiteral("FIAT"),
                             QStringLiteral("fiat"), QStringLiteral("Fiat")});
    list.sort();
    QStringList order;
    for (qsizetype row = 0; row < list.size(); ++row)
        order.append(list.line(row) + QLatin1Char('@') + QString::number(list.position(row)));
    QCOMPARE(order, (QStringList{QStringLiteral("b@2"), QStringLiteral("Fiat@1"), QStringLiteral("FIAT@3"),
                                 QStringLiteral("fiat@4"), QStringLiteral("Fiat@5")}));
}

void TestListOrder::sortAgreesWithAPlainComparison_data()
{
    QTest::addColumn<QString>("start");    // each line begins with a part of it, of a random length
    QTest::addColumn<QString>("alphabet"); // then goes on with up to 30 random characters of this
    QTest::addColumn<int>("count");
    // The model is sixteen characters long, the span the sort takes at a time. Random prefixes of
    // it therefore end on both sides of that boundary.
    const QString model = QStringLiteral("Fiat Panda      ");
    // The alphabet mixes cases, a blank, an underscore, accented letters and the euro sign. Random
    // tails thus meet folded letters, codes between the cases and codes above 0x7F.
    QTest::newRow("alike over the first characters") << model << QStringLiteral("aAbB _éÉ€z") << 4000;
    // Seven copies give 112 matching characters plus a plate, so ties run through many
    // sixteen-character steps before lines differ.
    QTest::newRow("alike far beyond the first characters")
        << model.repeated(7) + QStringLiteral("Targa: AB123CD") << QStringLiteral("aAbB _éÉ€z") << 4000;
    // Lines of characters below 0x80 only are numbered eight characters at a time.
    QTest::newRow("every character below 0x80") << model.repeated(3) << everyCharacter().left(0x80) << 4000;
    // The whole code page, control bytes and upper half included, feeds the random tails.
    QTest::newRow("every character of the code page") << model.repeated(3) << everyCharacter() << 4000;
    // Lines of every length end at every place near the ends of the blocks the list keeps them in.
    QTest::newRow("lines of many blocks") << model.repeated(13) << QStringLiteral("aAbB _éÉ€z") << 40000;
}

// Many lines that tie over long stretches, of every length around the sixteen characters the sort takes at
// a time, against a plain comparison of the texts.
void TestListOrder::sortAgreesWithAPlainComparison()
{
    QFETCH(QString, start);
    QFETCH(QString, alphabet);
    QFETCH(int, count);
    // A fixed seed makes every run build the same lines, so a failure can be reproduced.
    QRandomGenerator random(20240305);
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        // bounded(size + 1) yields 0 to size characters of the start, so both the empty line and
        // the whole start occur.
        QString line = start.left(random.bounded(start.size() + 1));
        // Adds 0 to 29 further characters.
        const int more = random.bounded(30);
        for (int j = 0; j < more; ++j)
            line.append(alphabet[random.bounded(alphabet.size())]);
        lines.append(line);
    }
    ListLines list = listOf(lines);
    // Before sorting, rows are in append order, and each must equal trimText of its input. This
    // confirms the plain sort compares the same texts the list holds.
    for (qsizetype row = 0; row < lines.size(); ++row)
        QCOMPARE(list.line(row), trimText(lines[row]));
    compareWithPlainSort(list);
}

void TestListOrder::sortOfEveryLayoutAgreesWithAPlainComparison_data()
{
    QTest::addColumn<LineLayout>("layout");
    QTest::newRow("entered today") << LineLayouts::entratiOggi();
    QTest::newRow("exited today") << LineLayouts::uscitiOggi();
    QTest::newRow("not yet exited") << LineLayouts::nonUsciti();
    QTest::newRow("search") << LineLayouts::trovaVisite();
}

// Cards of a fleet as the sort meets it at its hardest: makes and models alike over their first 28 to 30
// characters and beyond, differing only in case, in characters from 0x80 on or in control characters; the
// same few plates and drivers again and again, alike but for their last characters; dates and times alike
// over their first characters, written without leading zeros, too long or with characters from 0x80 on;
// empty columns.
void TestListOrder::sortOfEveryLayoutAgreesWithAPlainComparison()
{
    QFETCH(LineLayout, layout);
    // The characters of bytes 0x80 to 0xFF.
    const QString upperHalf = everyCharacter().mid(0x80);
    const QString model = QStringLiteral("Mercedes-Benz Sprinter 316 CDI");
    // The model is 30 characters. The variants are empty, the whole model in three cases, prefixes
    // of 27 and 28 characters, a longer line, and \x01 in place of character 20. Two more put '_'
    // or '[' in front, characters that lie between the upper- and lower-case letters.
    QStringList vehicles{QString(),
                         model,
                         model.toUpper(),
                         model.toLower(),
                         model.left(27),
                         model.left(28) + QStringLiteral("x"),
                         model + QStringLiteral(" Furgone"),
                         model.left(20) + QStringLiteral("\x01") + model.mid(21),
                         QStringLiteral("_") + model,
                         QStringLiteral("[") + model};
    // Six 30-character variants replace three characters at index 12, 15, up to 27 with three
    // upper-half characters taken 21 apart. Each one therefore ties with the model up to a
    // different place.
    for (int i = 0; i < 6; ++i)
        vehicles.append(model.left(12 + 3 * i) + upperHalf.mid(i * 21, 3) + model.mid(15 + 3 * i));
    const QStringList plates{QString(),
                             QStringLiteral("AB123CD"),
                             QStringLiteral("ab123cd"),
                             QStringLiteral("AB123CE"),
                             QStringLiteral("AB123CD  X"),
                             QStringLiteral("AB 123 CD 456 EF"),
                             QStringLiteral("ÀB123CD"),
                             QStringLiteral("AB123C€")};
    const QStringList dates{QString(),
                            QStringLiteral("05/03/2024"),
                            QStringLiteral("05/03/2023"),
                            QStringLiteral("5/3/2024"),
                            QStringLiteral("15/03/2024"),
                            QStringLiteral("05/13/2024"),
                            QStringLiteral("05/03/20€4"),
                            QStringLiteral("05/03/2024 ieri")};
    const QStringList times{QString(),
                            QStringLiteral("08:30"),
                            QStringLiteral("8:30"),
                            QStringLiteral("08:31"),
                            QStringLiteral("18:30"),
                            QStringLiteral("08:3é")};
    const QStringList drivers{QString(),
                              QStringLiteral("Mario Rossi"),
                              QStringLiteral("MARIO ROSSI"),
                              QStringLiteral("Mario Rossi Jr"),
                              QStringLiteral("Mario Róssi"),
                              QStringLiteral("Mario Rossi\x7f"),
                              QStringLiteral("Giovanni Battista De Santis Bianchi, con Anna Maria Verdi")};
    QRandomGenerator random(20241212);
    // Picks one entry uniformly, empty entries included, so columns are sometimes blank.
    const auto any = [&random](const QStringList& texts) { return texts[random.bounded(texts.size())]; };
    ListLines list(layout);
    // Each field is drawn on its own for 6000 cards at positions 1 to 6000, so the same few values
    // recur in many combinations and lines tie over long runs.
    for (int i = 0; i < 6000; ++i) {
        appendCard(list,
                   card({{Campo::Veicolo, any(vehicles)},
                         {Campo::Targa, any(plates)},
                         {Campo::DataEnt, any(dates)},
                         {Campo::OraEnt, any(times)},
                         {Campo::DataUsc, any(dates)},
                         {Campo::OraUsc, any(times)},
                         {Campo::Conduttore, any(drivers)}}),
                   i + 1);
    }
    compareWithPlainSort(list);
}

void TestListOrder::sortOfAVehiclesManyVisitsAgreesWithAPlainComparison_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("order");
    QTest::newRow("over a year, in the order of their days") << 360 << QStringLiteral("as they came");
    QTest::newRow("over two years, in the order of their days") << 700 << QStringLiteral("as they came");
    QTest::newRow("the latest first") << 360 << QStringLiteral("reversed");
    QTest::newRow("in no order") << 360 << QStringLiteral("shuffled");
}

// The visits of one vehicle over so many days, a few a day at any time, some exits still open: many lines
// share their prefix, and their order comes from the dates and times after it.
void TestListOrder::sortOfAVehiclesManyVisitsAgreesWithAPlainComparison()
{
    QFETCH(int, days);
    QFETCH(QString, order);
    QRandomGenerator random(20241213);
    QList<TVisita> visits;
    for (int i = 0; i < 1200; ++i) {
        // Integer division spreads 1200 visits over the days in order. With 360 days, visits 0 to
        // 3 fall on day 0 and visit 1199 on day 359 (1199 * 360 / 1200 = 359.7, truncated).
        const QDate day = QDate(2024, 1, 1).addDays(i * days / 1200);
        // Hour and minute are padded to two digits, so only their values vary and never their
        // lengths.
        const QString time = QStringLiteral("%1:%2")
                                 .arg(random.bounded(24), 2, 10, QLatin1Char('0'))
                                 .arg(random.bounded(60), 2, 10, QLatin1Char('0'));
        // About one visit in ten is left open, with an empty exit date and time.
        const bool open = random.bounded(10) == 0;
        // Vehicle, plate and driver never change, so every line shares them. The dd/MM/yyyy dates
        // then order lines by day of the month before month or year.
        visits.append(card({{Campo::Veicolo, QStringLiteral("Iveco Daily 35C")},
                            {Campo::Targa, QStringLiteral("FL123XY")},
                            {Campo::DataEnt, day.toString(QStringLiteral("dd/MM/yyyy"))},
                            {Campo::OraEnt, time},
                            {Campo::DataUsc, open ? QString() : day.toString(QStringLiteral("dd/MM/yyyy"))},
                            {Campo::OraUsc, open ? QString() : time},
                            {Campo::Conduttore, QStringLiteral("Mario Rossi")}}));
    }
    // The append order changes the positions and so the order of tied lines; the shuffle uses the
    // seeded generator, so it is the same on every run.
    if (order == QLatin1String("reversed"))
        std::reverse(visits.begin(), visits.end());
    else if (order == QLatin1String("shuffled"))
        std::shuffle(visits.begin(), visits.end(), random);
    ListLines list(LineLayouts::trovaVisite());
    for (qsizetype i = 0; i < visits.size(); ++i)
        appendCard(list, visits[i], i + 1);
    compareWithPlainSort(list);
}

// Lines appended after a sort stay at the end in append order until the next sort, which must
// merge them as if all had been added at once.
void TestListOrder::sortsAgainWithTheLinesAddedSince()
{
    const QStringList first{QStringLiteral("Iveco"), QStringLiteral("fiat"), QStringLiteral("Alfa")};
    const QStringList then{QStringLiteral("FIAT"), QStringLiteral("Bmw")};
    ListLines list = listOf(first);
    // The expected order comes from a separate list of all five lines at positions 1 to 5, the
    // same positions the later appends give. FIAT at position 4 must therefore follow fiat at
    // position 2.
    const QList<std::pair<QString, qint64>> expected = plainlySorted(listOf(first + then));
    list.sort();
    for (qsizetype i = 0; i < then.size(); ++i)
        appendCard(list, card({{Campo::Note, then[i]}}), first.size() + i + 1);
    // After the first sort and the appends, the three sorted lines come first and the two new ones
    // follow unsorted.
    QCOMPARE(linesOf(list), (QStringList{QStringLiteral("Alfa"), QStringLiteral("fiat"), QStringLiteral("Iveco"),
                                         QStringLiteral("FIAT"), QStringLiteral("Bmw")}));
    list.sort();
    for (qsizetype row = 0; row < list.size(); ++row) {
        QCOMPARE(list.line(row), expected[row].first);
        QCOMPARE(list.position(row), expected[row].second);
    }
}

void TestListOrder::containsFolded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("found");
    QTest::newRow("AB finds ab") << QStringLiteral("xxabxx") << QStringLiteral("AB") << true;
    QTest::newRow("ab finds Ab") << QStringLiteral("xAbx") << QStringLiteral("ab") << true;
    // Only A to Z fold, so typed É never matches é in the text.
    QTest::newRow("upper-case accented letter does not find lower-case")
        << QStringLiteral("perché") << QStringLiteral("PERCHÉ") << false;
    // Both sides fold A to Z only: "PERCHÉ" and "perchÉ" both become "perchÉ".
    QTest::newRow("accented letter as typed") << QStringLiteral("PERCHÉ") << QStringLiteral("perchÉ") << true;
    // An empty typed text matches nothing, not every text.
    QTest::newRow("empty finds nothing") << QStringLiteral("abc") << QString() << false;
    // A trailing blank is part of the search, and no seven-character text can hold eight
    // characters.
    QTest::newRow("blanks are kept") << QStringLiteral("AB123CD") << QStringLiteral("AB123CD ") << false;
    QTest::newRow("inner blank found") << QStringLiteral("Fiat Panda") << QStringLiteral("T P") << true;
    QTest::newRow("longer than the text") << QStringLiteral("ab") << QStringLiteral("abc") << false;
    QTest::newRow("at the very end") << QStringLiteral("Mario Rossi") << QStringLiteral("SSI") << true;
    QTest::newRow("a character no card can hold finds nothing, not even a substitute")
        << QStringLiteral("AB?CD") << QStringLiteral("Ω") << false;
    // After the "a" at index 0 fails, the search must restart at index 1 and find "ab".
    QTest::newRow("a partial match then a whole one") << QStringLiteral("aab") << QStringLiteral("ab") << true;
    // Long texts, where the first character is looked for sixteen bytes at a time.
    const QString forty = QStringLiteral("Consegna materiale edile al cantiere #12");
    QTest::newRow("long: at the very end") << forty << QStringLiteral("#12") << true;
    QTest::newRow("long: the last character alone") << forty << QStringLiteral("2") << true;
    // "IALE ED" folds to "iale ed", which starts at index 14 and runs past index 15 into the
    // second sixteen bytes.
    QTest::newRow("long: across the first sixteen") << forty << QStringLiteral("IALE ED") << true;
    QTest::newRow("long: first character at the sixteenth place") << forty << QStringLiteral("e edile") << true;
    QTest::newRow("long: capitals in the text")
        << QStringLiteral("0123456789xyzwvuCDEFGH0123456789") << QStringLiteral("cd") << true;
    // 'y' is only the last of 42 characters, where a two-character match no longer fits.
    QTest::newRow("long: first character only in the last places, too late")
        << QStringLiteral("0123456789012345678901234567890123456789xy") << QStringLiteral("yz") << false;
    // Forty 'a's each start a false match of "aab" until the one at index 39 runs on into the
    // final "ab".
    QTest::newRow("long: many false starts")
        << QString(40, QLatin1Char('a')) + QStringLiteral("ab") << QStringLiteral("aab") << true;
    QTest::newRow("long: many false starts, none whole")
        << QString(40, QLatin1Char('a')) << QStringLiteral("ab") << false;
    // The euro sign leads the typed text and must be found as its code-page byte.
    QTest::newRow("long: euro sign first")
        << QStringLiteral("Pagamento di 120 € alla consegna del carico") << QStringLiteral("€ ALLA") << true;
    QTest::newRow("long: accented capital does not find the small letter")
        << QStringLiteral("0123456789abcdefè0123456789") << QStringLiteral("È") << false;
    // A text of exactly sixteen bytes, with the match in its last two.
    QTest::newRow("sixteen exactly, found at the end")
        << QStringLiteral("0123456789abcdeF") << QStringLiteral("ef") << true;
}

void TestListOrder::containsFolded()
{
    QFETCH(QString, text);
    QFETCH(QString, typed);
    QFETCH(bool, found);
    const std::optional<QByteArray> folded = foldedCodePage(typed);
    // foldedCodePage gives no value for text the code page cannot hold, and then the && yields
    // false without searching. Otherwise the text is searched as code-page bytes.
    QCOMPARE(folded && ::containsFolded(CodePage::encode(text), *folded), found);
}

void TestListOrder::findLine_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("sameSearch");
    QTest::addColumn<int>("found"); // -1: nothing found

    // Lines, in the list's order: 0 alfa, 1 FIAT panda, 2 fiat uno, 3 iveco, 4 lancia
    QTest::newRow("new search tests the first line at once") << 2 << QStringLiteral("alfa") << false << 0;
    QTest::newRow("new search from the top, not from the selection") << 3 << QStringLiteral("fiat") << false << 1;
    // The same search starts after the selected row.
    QTest::newRow("same search moves past the selected line") << 1 << QStringLiteral("fiat") << true << 2;
    // From row 2, the last "fiat" row, the search wraps to the first match, row 1.
    QTest::newRow("same search goes round from the last line") << 2 << QStringLiteral("fiat") << true << 1;
    // A lone match, searched again, comes back to itself.
    QTest::newRow("only match stays selected") << 3 << QStringLiteral("iveco") << true << 3;
    QTest::newRow("no match") << 2 << QStringLiteral("volvo") << false << -1;
    // Empty text finds nothing even when it is the same search.
    QTest::newRow("empty text finds nothing") << 4 << QString() << true << -1;
}

void TestListOrder::findLine()
{
    QFETCH(int, selected);
    QFETCH(QString, typed);
    QFETCH(bool, sameSearch);
    QFETCH(int, found);
    // "iveco" is added before "fiat uno", so sort() must run before the indices listed in
    // findLine_data hold.
    ListLines lines = listOf({QStringLiteral("alfa"), QStringLiteral("FIAT panda"), QStringLiteral("iveco"),
                              QStringLiteral("fiat uno"), QStringLiteral("lancia")});
    lines.sort();
    // value_or(-1) turns "nothing found" into the -1 the data rows use.
    QCOMPARE(::findLine(lines, selected, typed, sameSearch).value_or(-1), found);
}

QTEST_GUILESS_MAIN(TestListOrder)
#include "tst_listorder.moc"
