/*
 * Table-driven checks of Crypt::Encode and Crypt::Decode. They cover fixed known encodings, round
 * trips up to U+00FF, the loss of all bits above the low eight, and how Decode treats letter case,
 * odd lengths and bad digit pairs.
 */
#include "access/Crypt.h"

#include <QRegularExpression>
#include <QTest>

// Scrambling of the password store. The known values were worked out by hand from the algorithm and the
// program's constants: a change to either locks every user out of the store delivered so far.
class TestCrypt : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void encodesKnownValues_data();
    void encodesKnownValues();
    void roundTrip_data();
    void roundTrip();
    void keepsOnlyLowEightBits();
    void decodesStoredVariants_data();
    void decodesStoredVariants();
};

void TestCrypt::encodesKnownValues_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("scrambled");
    // Empty input encodes to empty output.
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("one letter") << QStringLiteral("A") << QStringLiteral("D0");
    // The second byte differs from the first although the letters are equal: the key has moved on.
    QTest::newRow("repeated letter") << QStringLiteral("AA") << QStringLiteral("D0B6");
    QTest::newRow("initial password") << QStringLiteral("CANCELLOPRONTO")
                                      << QStringLiteral("D297F71BE38F4115EBAF3151D8CE");
    // Five characters give ten hex digits, two per character; only the ASCII letters are in
    // capitals, while the accented letter stays as it is.
    QTest::newRow("accented letter") << QStringLiteral("CITTà") << QStringLiteral("D29F67F2FB");
}

void TestCrypt::encodesKnownValues()
{
    QFETCH(QString, plain);
    QFETCH(QString, scrambled);
    QCOMPARE(Crypt::Encode(plain), scrambled);
}

void TestCrypt::roundTrip_data()
{
    QTest::addColumn<QString>("plain");
    QTest::newRow("empty") << QString();
    QTest::newRow("initial password") << QStringLiteral("CANCELLOPRONTO");
    QTest::newRow("inner blanks and symbols") << QStringLiteral("A B-C_d!%&/()=?^");
    QTest::newRow("Latin-1 letters") << QStringLiteral("àèéìòùÀÈÉ ÿ ß");
    QString everyByte;
    // char16_t counts to 0xFF inclusive without wrapping, so all 256 codes, NUL included, go into
    // one string.
    for (char16_t code = 0; code <= 0xFF; ++code)
        everyByte.append(QChar(code));
    QTest::newRow("every code up to U+00FF") << everyByte;
    QTest::newRow("same character many times") << QString(300, QLatin1Char('Z'));
}

void TestCrypt::roundTrip()
{
    QFETCH(QString, plain);
    const QString scrambled = Crypt::Encode(plain);
    // Every character becomes exactly two uppercase hex digits, so the length doubles: 14
    // characters give 28 digits.
    QCOMPARE(scrambled.size(), plain.size() * 2);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]*$")).match(scrambled).hasMatch());
    // A second call with the same input must give the same output.
    QCOMPARE(Crypt::Encode(plain), scrambled);
    QCOMPARE(Crypt::Decode(scrambled), std::optional<QString>(plain));
}

void TestCrypt::keepsOnlyLowEightBits()
{
    const QString euro = QStringLiteral("€");
    // The euro sign is U+20AC; only its low byte 0xAC is kept, so decoding gives U+00AC instead of
    // the euro.
    QCOMPARE(Crypt::Encode(euro), QStringLiteral("3D"));
    QCOMPARE(Crypt::Decode(Crypt::Encode(euro)), std::optional<QString>(QStringLiteral("\u00AC")));
}

void TestCrypt::decodesStoredVariants_data()
{
    QTest::addColumn<QString>("scrambled");
    QTest::addColumn<std::optional<QString>>("plain");
    const std::optional<QString> initial = QStringLiteral("CANCELLOPRONTO");
    // Decode takes hex digits in either case, so these must equal the uppercase stored form.
    QTest::newRow("lowercase digits") << QStringLiteral("d297f71be38f4115ebaf3151d8ce") << initial;
    QTest::newRow("mixed case digits") << QStringLiteral("D297f71BE38f4115EBaf3151d8CE") << initial;
    // A trailing odd digit is dropped, and "D" on its own decodes to an empty string rather than
    // to no value.
    QTest::newRow("odd last digit ignored") << QStringLiteral("D297F71BE38F4115EBAF3151D8CE7") << initial;
    QTest::newRow("single digit") << QStringLiteral("D") << std::optional<QString>(QString());
    // One bad pair anywhere makes the whole result empty, even after pairs that decode well.
    QTest::newRow("G1 in first pair") << QStringLiteral("G1") << std::optional<QString>();
    QTest::newRow("G1 after good pairs") << QStringLiteral("D297G1") << std::optional<QString>();
    // A blank or a sign inside a pair is refused, so each pair must be two hex digits exactly.
    QTest::newRow("blank inside a pair") << QStringLiteral("D 97") << std::optional<QString>();
    QTest::newRow("sign inside a pair") << QStringLiteral("+1") << std::optional<QString>();
    // The odd last digit is dropped before any check, so the bad "X" does not spoil the valid
    // "D0", which gives "A".
    QTest::newRow("bad odd last digit ignored") << QStringLiteral("D0X") << std::optional<QString>(QStringLiteral("A"));
}

void TestCrypt::decodesStoredVariants()
{
    QFETCH(QString, scrambled);
    QFETCH(std::optional<QString>, plain);
    QCOMPARE(Crypt::Decode(scrambled), plain);
}

QTEST_APPLESS_MAIN(TestCrypt)
#include "tst_crypt.moc"
