/*
 * Tests IniText, which reads and writes INI text following the Windows profile rules. readsValue
 * covers what a key reads as: matching of names in any case, trimming, quotes, the first match
 * winning, and when there is no value at all. setsValueKeepingOtherBytes checks that setValue
 * changes only the bytes of the one value and adds a section or key with fitting line endings when
 * it is missing. A large input checks that reading and writing also work after millions of lines.
 */
#include "access/IniText.h"

#include <QTest>

// INI text with the Windows profile rules: what a key reads as, and which bytes a change touches.
class TestIniText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsValue_data();
    void readsValue();
    void setsValueKeepingOtherBytes_data();
    void setsValueKeepingOtherBytes();
    void manyLinesBeforeTheSection();
};

void TestIniText::readsValue_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<std::optional<QString>>("value");
    const std::optional<QString> abc = QStringLiteral("ABC");
    const std::optional<QString> none;
    QTest::newRow("plain") << QByteArray("[Accesso]\r\nValore=ABC\r\n") << abc;
    QTest::newRow("LF endings") << QByteArray("[Accesso]\nValore=ABC\n") << abc;
    QTest::newRow("no final line ending") << QByteArray("[Accesso]\r\nValore=ABC") << abc;
    QTest::newRow("names in other case") << QByteArray("[aCCESSO]\r\nVALORE=ABC\r\n") << abc;
    // Blanks and tabs around the brackets, the section name, the key and the value are all
    // trimmed.
    QTest::newRow("blanks around names and value") << QByteArray("  [ Accesso ]  \r\n\t Valore \t=  ABC \t\r\n") << abc;
    // A matching pair of quotes around the value is removed; a lone opening quote is kept as part
    // of the value.
    QTest::newRow("value in double quotes") << QByteArray("[Accesso]\r\nValore=\"ABC\"\r\n") << abc;
    QTest::newRow("value in single quotes") << QByteArray("[Accesso]\r\nValore='ABC'\r\n") << abc;
    QTest::newRow("unmatched quote kept")
        << QByteArray("[Accesso]\r\nValore=\"ABC\r\n") << std::optional<QString>(QStringLiteral("\"ABC"));
    QTest::newRow("inner blanks kept") << QByteArray("[Accesso]\r\nValore=A B C\r\n")
                                       << std::optional<QString>(QStringLiteral("A B C"));
    // The line is split at its first equals sign, so later ones belong to the value.
    QTest::newRow("second equals sign in value")
        << QByteArray("[Accesso]\r\nValore=A=B\r\n") << std::optional<QString>(QStringLiteral("A=B"));
    // A key with nothing after the equals sign gives an empty string, not no value.
    QTest::newRow("empty value") << QByteArray("[Accesso]\r\nValore=\r\n") << std::optional<QString>(QString());
    QTest::newRow("among other sections and comments")
        << QByteArray("; impostazioni\r\n[Altro]\r\nValore=XYZ\r\n\r\n[Accesso]\r\n; la password\r\n"
                      "Chiave=1\r\nValore=ABC\r\n[Fine]\r\nValore=Z\r\n")
        << abc;
    // Only the first section of a name is searched, and in it only the first key of a name counts.
    QTest::newRow("first section of a name wins")
        << QByteArray("[Accesso]\r\nValore=ABC\r\n[Accesso]\r\nValore=DEF\r\n") << abc;
    QTest::newRow("first key of a name wins") << QByteArray("[Accesso]\r\nValore=ABC\r\nValore=DEF\r\n") << abc;
    QTest::newRow("empty file") << QByteArray() << none;
    QTest::newRow("missing section") << QByteArray("[Altro]\r\nValore=ABC\r\n") << none;
    QTest::newRow("missing key") << QByteArray("[Accesso]\r\nValori=ABC\r\n") << none;
    // The search for a key stops at the next section header.
    QTest::newRow("key in the next section") << QByteArray("[Accesso]\r\n[Altro]\r\nValore=ABC\r\n") << none;
    QTest::newRow("key before any section") << QByteArray("Valore=ABC\r\n[Accesso]\r\n") << none;
    QTest::newRow("commented key") << QByteArray("[Accesso]\r\n;Valore=ABC\r\n") << none;
    QTest::newRow("line without equals sign") << QByteArray("[Accesso]\r\nValore\r\n") << none;
}

void TestIniText::readsValue()
{
    QFETCH(QByteArray, text);
    QFETCH(std::optional<QString>, value);
    // Section and key names are passed as UTF-16 literals.
    QCOMPARE(IniText(text).value(u"Accesso", u"Valore"), value);
}

void TestIniText::setsValueKeepingOtherBytes_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // Empty input gets a new section and key, each line ending in CRLF.
    QTest::newRow("new file") << QByteArray() << QByteArray("[Accesso]\r\nValore=NEW\r\n");
    QTest::newRow("replace value") << QByteArray("[Accesso]\r\nValore=OLD\r\n")
                                   << QByteArray("[Accesso]\r\nValore=NEW\r\n");
    // The key's spelling and the blanks before the value are kept; the blanks after the old value
    // go.
    QTest::newRow("line keeps its key and blanks before the value")
        << QByteArray("[ACCESSO]\r\n  valore = OLD  \r\n") << QByteArray("[ACCESSO]\r\n  valore = NEW\r\n");
    // All other lines, including their mixed LF and CRLF endings, must come out unchanged.
    QTest::newRow("other lines byte for byte")
        << QByteArray(
               "; Portivex\r\n[Altro]\nValore=X\n\r\n[Accesso]\r\nPrima=1\r\nValore=OLD\r\nDopo=2\n[Fine]\r\nZ=3")
        << QByteArray(
               "; Portivex\r\n[Altro]\nValore=X\n\r\n[Accesso]\r\nPrima=1\r\nValore=NEW\r\nDopo=2\n[Fine]\r\nZ=3");
    QTest::newRow("last line without ending")
        << QByteArray("[Accesso]\r\nValore=OLD") << QByteArray("[Accesso]\r\nValore=NEW");
    QTest::newRow("only the first of two keys") << QByteArray("[Accesso]\r\nValore=OLD\r\nValore=OTHER\r\n")
                                                << QByteArray("[Accesso]\r\nValore=NEW\r\nValore=OTHER\r\n");
    // The new key goes after the section's last line that is not blank, so the blank line before
    // the next section stays in place.
    QTest::newRow("key added after the section's last line")
        << QByteArray("[Accesso]\r\nPrima=1\r\n\r\n[Altro]\r\nValore=X\r\n")
        << QByteArray("[Accesso]\r\nPrima=1\r\nValore=NEW\r\n\r\n[Altro]\r\nValore=X\r\n");
    // The missing key is joined with the LF the file uses, and no line ending is added at the end.
    QTest::newRow("key added to a section at the end without ending")
        << QByteArray("[Altro]\nZ=1\n[Accesso]") << QByteArray("[Altro]\nZ=1\n[Accesso]\nValore=NEW");
    // A lone CR does not end the line, so CRLF is written after it before the new key.
    QTest::newRow("key added after a last line ending in a lone CR")
        << QByteArray("[Accesso]\r\nPrima=1\r") << QByteArray("[Accesso]\r\nPrima=1\r\r\nValore=NEW");
    QTest::newRow("key added after a section header ending in a lone CR")
        << QByteArray("[Accesso]\r") << QByteArray("[Accesso]\r\r\nValore=NEW");
    // A missing section is added at the end, with the file's LF endings and a final one.
    QTest::newRow("section added, LF file")
        << QByteArray("[Altro]\nZ=1\n") << QByteArray("[Altro]\nZ=1\n[Accesso]\nValore=NEW\n");
    // With no line ending in the file to copy, CRLF is used, and one is first added to close the
    // last line.
    QTest::newRow("section added after a last line without ending")
        << QByteArray("; solo un commento") << QByteArray("; solo un commento\r\n[Accesso]\r\nValore=NEW\r\n");
}

void TestIniText::setsValueKeepingOtherBytes()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    IniText text(before);
    // Read before the change so the check below shows that "Prima" reads the same afterwards, or
    // stays missing.
    const std::optional<QString> other = text.value(u"Accesso", u"Prima");
    text.setValue(u"Accesso", u"Valore", u"NEW");
    QCOMPARE(text.bytes(), after);
    QCOMPARE(text.value(u"Accesso", u"Valore"), std::optional<QString>(QStringLiteral("NEW")));
    QCOMPARE(text.value(u"Accesso", u"Prima"), other);
}

// Millions of lines are read once through, as a file of a few lines is.
void TestIniText::manyLinesBeforeTheSection()
{
    // 8 MiB of LF bytes makes 8,388,608 empty lines before the section.
    QByteArray bytes(8 * 1024 * 1024, '\n');
    bytes.append("[Accesso]\r\nValore=ABC\r\n");
    IniText text(bytes);
    QCOMPARE(text.value(u"Accesso", u"Valore"), std::optional<QString>(QStringLiteral("ABC")));
    text.setValue(u"Accesso", u"Valore", u"NEW");
    // "ABC" and "NEW" are both three bytes, so the size cannot change.
    QCOMPARE(text.bytes().size(), bytes.size());
    QVERIFY(text.bytes().endsWith("Valore=NEW\r\n"));
}

QTEST_APPLESS_MAIN(TestIniText)
#include "tst_initext.moc"
