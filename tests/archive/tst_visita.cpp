/*
 * Checks TVisita's fixed-size record bytes: setCampo must produce the bytes of hand-made fixtures,
 * and campo and decodeField must read fixture fields back. Characters map to single bytes of a
 * code page. Each field is a length byte followed by up to its capacity of text bytes, as codePage
 * shows with field[0] holding the length. recordFrom copies a fixture over a TVisita, so the
 * reading side sees exactly the fixture's bytes.
 */
#include "ByteFixture.h"

#include "archive/Visita.h"

#include <QTest>

#include <array>
#include <cstring>

// The record's bytes against fixtures written by hand from the field table.
class TestVisita : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesGoldenBytes();
    void settingEveryFieldClearsEarlierRemains();
    void readsFields_data();
    void readsFields();
    void codePage_data();
    void codePage();
    void decodesEveryLengthWithTheUpperHalfAnywhere();
    void cutCountsCharactersNotCodeUnits();
    void reusedStringTakesEachFieldExactly();
};

namespace {

QByteArray fixture(const char* name)
{
    return readByteFixture(QStringLiteral(PORTIVEX_TEST_DATA "/") + QLatin1String(name));
}

QByteArray bytesOf(const TVisita& record)
{
    return QByteArray(record.bytes(), kRecordSize);
}

// Copies exactly kRecordSize bytes, the whole record, over a default one.
TVisita recordFrom(const QByteArray& bytes)
{
    TVisita record;
    std::memcpy(record.bytes(), bytes.constData(), kRecordSize);
    return record;
}

// The texts of card_open.hex as the register hands them over, untrimmed and too long where it shows.
std::array<QString, kCampiCount> openCardTexts()
{
    // The order follows the Campo values, because setEveryField indexes by them. Blanks, a tab and
    // a newline, a two-blank lead before sixty digits, and characters outside the code page are
    // left in for setCampo to trim, cut and replace.
    return {QStringLiteral("05/03/2024"),
            QStringLiteral("08:30"),
            QStringLiteral("Rossi"),
            QStringLiteral("Fiat Panda"),
            QStringLiteral("AB123CD"),
            QStringLiteral("Niccolò Bianchi"),
            QString(),
            QStringLiteral("Caffè, 5 € al kg"),
            QStringLiteral("  ") + QStringLiteral("0123456789").repeated(6),
            QStringLiteral("\t 12, 13 \n"),
            QStringLiteral("Magazzino “Nord”"),
            QStringLiteral("333 1234567"),
            QStringLiteral("Ritiro 東京 ok 😀"),
            QStringLiteral(" "),
            QString(),
            QString()};
}

void setEveryField(TVisita& record, const std::array<QString, kCampiCount>& texts)
{
    for (Campo campo : allCampi())
        record.setCampo(campo, texts[static_cast<int>(campo)]);
}

} // namespace

void TestVisita::writesGoldenBytes()
{
    const QByteArray golden = fixture("card_open.hex");
    QCOMPARE(golden.size(), kRecordSize);
    TVisita record;
    setEveryField(record, openCardTexts());
    // Setting every field on a default record must give exactly the fixture's bytes.
    QCOMPARE(bytesOf(record), golden);
}

void TestVisita::settingEveryFieldClearsEarlierRemains()
{
    const QByteArray golden = fixture("card_open.hex");
    const QByteArray remains = fixture("card_remains.hex");
    QCOMPARE(remains.size(), kRecordSize);
    // Starting from a record full of old bytes, setting every field must give the same bytes as
    // starting from a default record. So setCampo rewrites the whole of each field, not only the
    // part its text covers.
    TVisita record = recordFrom(remains);
    setEveryField(record, openCardTexts());
    QCOMPARE(bytesOf(record), golden);
}

void TestVisita::readsFields_data()
{
    QTest::addColumn<QByteArray>("fixtureName");
    QTest::addColumn<Campo>("campo");
    QTest::addColumn<QString>("text");

    const QByteArray open = "card_open.hex";
    QTest::newRow("date of entry") << open << Campo::DataEnt << QStringLiteral("05/03/2024");
    QTest::newRow("time of entry") << open << Campo::OraEnt << QStringLiteral("08:30");
    QTest::newRow("o grave") << open << Campo::Conduttore << QStringLiteral("Niccolò Bianchi");
    QTest::newRow("e grave and euro") << open << Campo::Merce << QStringLiteral("Caffè, 5 € al kg");
    QTest::newRow("cut to capacity") << open << Campo::Foglio << QStringLiteral("0123456789").repeated(5);
    QTest::newRow("trimmed when stored") << open << Campo::Tessere << QStringLiteral("12, 13");
    QTest::newRow("curly quotes") << open << Campo::Luogo << QStringLiteral("Magazzino “Nord”");
    // Each character outside the code page reads back as one '?', the emoji included, although it
    // is two UTF-16 code units.
    QTest::newRow("substitutes read back") << open << Campo::Note << QStringLiteral("Ritiro ?? ok ?");
    QTest::newRow("empty exit date") << open << Campo::DataUsc << QString();
    QTest::newRow("empty exit operator") << open << Campo::OperatoreUsc << QString();

    const QByteArray remains = "card_remains.hex";
    QTest::newRow("remains of a longer name") << remains << Campo::OperatoreEnt << QStringLiteral("Rossi");
    QTest::newRow("remains of a longer model") << remains << Campo::Veicolo << QStringLiteral("Fiat");
    // A length of 0xFF over Targa's capacity of 30 reads only the 30 characters of the capacity,
    // and the next field still reads correctly.
    QTest::newRow("length FF reads capacity only")
        << remains << Campo::Targa << QStringLiteral("TARGA-DANNEGGIATA-0123456789AB");
    QTest::newRow("field after the damaged one") << remains << Campo::Conduttore << QStringLiteral("Mario Bianchi");
    // A length byte one over Persone's capacity of 250 still reads as 250 characters.
    QTest::newRow("length N+1 reads capacity only") << remains << Campo::Persone << QString(250, QLatin1Char('A'));
    QTest::newRow("field after length N+1")
        << remains << Campo::Merce << QStringLiteral("Consegna di tre bancali per il magazzino");
    QTest::newRow("empty over remains") << remains << Campo::Foglio << QString();
    // Bytes such as the no-break space and the undefined 0x81 are kept, not trimmed.
    QTest::newRow("codes above 32 kept") << remains << Campo::Luogo << QStringLiteral("\u00A0Portineria\u0081");
    QTest::newRow("only blanks and zeros") << remains << Campo::TelCel << QString();
    QTest::newRow("high half of the code page") << remains << Campo::Note << QStringLiteral("€Šœèòÿ");
    QTest::newRow("exit time") << remains << Campo::OraUsc << QStringLiteral("17:05");
    QTest::newRow("length equal to capacity")
        << remains << Campo::OperatoreUsc << QStringLiteral("0123456789").repeated(5);
}

void TestVisita::readsFields()
{
    QFETCH(QByteArray, fixtureName);
    QFETCH(Campo, campo);
    QFETCH(QString, text);
    const QByteArray bytes = fixture(fixtureName.constData());
    QCOMPARE(bytes.size(), kRecordSize);

    QCOMPARE(recordFrom(bytes).campo(campo), text);
}

void TestVisita::codePage_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("euro") << QStringLiteral("€") << 0x80 << QStringLiteral("€");
    QTest::newRow("left single quote") << QStringLiteral("‘") << 0x91 << QStringLiteral("‘");
    QTest::newRow("y diaeresis Ÿ") << QStringLiteral("Ÿ") << 0x9F << QStringLiteral("Ÿ");
    QTest::newRow("undefined 81 round trip") << QStringLiteral("\u0081") << 0x81 << QStringLiteral("\u0081");
    QTest::newRow("no-break space") << QStringLiteral("\u00A0") << 0xA0 << QStringLiteral("\u00A0");
    QTest::newRow("e grave") << QStringLiteral("è") << 0xE8 << QStringLiteral("è");
    QTest::newRow("y diaeresis ÿ") << QStringLiteral("ÿ") << 0xFF << QStringLiteral("ÿ");
    // U+0085 has no byte of its own, because 0x85 stands for the ellipsis, so the control
    // character is stored as '?'.
    QTest::newRow("Latin-1 control 0x85 is not ellipsis")
        << QStringLiteral("\u0085") << int('?') << QStringLiteral("?");
    QTest::newRow("ellipsis") << QStringLiteral("…") << 0x85 << QStringLiteral("…");
    QTest::newRow("Cyrillic") << QStringLiteral("Ж") << int('?') << QStringLiteral("?");
    QTest::newRow("CJK") << QStringLiteral("東") << int('?') << QStringLiteral("?");
    QTest::newRow("outside the basic plane") << QStringLiteral("😀") << int('?') << QStringLiteral("?");
}

void TestVisita::codePage()
{
    QFETCH(QString, character);
    QFETCH(int, byte);
    QFETCH(QString, readBack);
    // Between letters so that trimming has no say.
    TVisita record;
    // "a", the character, "z" are three characters, so the length byte is 3 and the character's
    // byte sits at field[2], after the length and 'a'. An emoji counts as one character here.
    record.setCampo(Campo::Note, QLatin1Char('a') + character + QLatin1Char('z'));
    const FieldLayout note = fieldLayout(Campo::Note);
    const auto* field = reinterpret_cast<const unsigned char*>(record.bytes() + note.offset);

    QCOMPARE(int(field[0]), 3);
    QCOMPARE(int(field[2]), byte);
    QCOMPARE(record.campo(Campo::Note), QLatin1Char('a') + readBack + QLatin1Char('z'));
}

// Short and long texts go through the decoder in groups; a byte of the upper half may stand in any of them.
void TestVisita::decodesEveryLengthWithTheUpperHalfAnywhere()
{
    const FieldLayout note = fieldLayout(Campo::Note);
    // 40 lengths, each with the euro absent (euroAt -1) or at each of its places: 2 + 3 + … + 41 =
    // 860 records, with lengths on both sides of 16 and 32.
    for (int length = 1; length <= 40; ++length) {
        for (int euroAt = -1; euroAt < length; ++euroAt) {
            TVisita record;
            char* field = record.bytes() + note.offset;
            field[0] = static_cast<char>(length);
            QString expected;
            for (int i = 0; i < length; ++i) {
                const bool euro = i == euroAt;
                // Every other byte is a plain letter, so the euro's 0x80 is the only upper-half
                // byte in the field.
                field[1 + i] = euro ? '\x80' : static_cast<char>('a' + i % 26);
                expected.append(euro ? QChar(0x20AC) : QChar(u'a' + i % 26));
            }
            // The string starts with stale text longer than the short fields, so decodeField must
            // replace its whole content rather than append to it or keep a tail.
            QString text = QStringLiteral("left from before");
            decodeField(record.bytes(), Campo::Note, text);
            QVERIFY2(text == expected,
                     qPrintable(QStringLiteral("length %1, euro at %2: %3").arg(length).arg(euroAt).arg(text)));
        }
    }
}

void TestVisita::cutCountsCharactersNotCodeUnits()
{
    TVisita record;
    // 40 emoji are 80 UTF-16 code units. Cutting to Targa's 30 characters keeps 30 of them, each
    // stored as '?'; counting code units would have kept 15.
    record.setCampo(Campo::Targa, QStringLiteral("😀").repeated(40));
    QCOMPARE(record.campo(Campo::Targa), QString(30, QLatin1Char('?')));
}

void TestVisita::reusedStringTakesEachFieldExactly()
{
    const TVisita record = recordFrom(fixture("card_remains.hex"));
    QString text;
    // Persone reads 250 characters from this fixture, so the same string must then shrink to the 5
    // of OraUsc and to empty for Foglio.
    decodeField(record.bytes(), Campo::Persone, text);
    decodeField(record.bytes(), Campo::OraUsc, text);
    QCOMPARE(text, QStringLiteral("17:05"));
    decodeField(record.bytes(), Campo::Foglio, text);
    QVERIFY(text.isEmpty());
}

QTEST_GUILESS_MAIN(TestVisita)
#include "tst_visita.moc"
