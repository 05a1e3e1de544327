/*
 * Table tests for two text helpers. messageForScreen turns the paragraph break of messages
 * ("\n\r\n\r") and that of help text ("\r\n\r\n") into one empty line and leaves a single line
 * unchanged. urlToOpen turns a quoted local path with blanks into a file URL and keeps a web
 * address as it is.
 */
#include "app/MessageText.h"
#include "app/ShellTarget.h"

#include <QTest>

class TestSeamText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paragraphBreaksReadAsEmptyLines_data();
    void paragraphBreaksReadAsEmptyLines();
    void targetsReachTheOpener_data();
    void targetsReachTheOpener();
};

void TestSeamText::paragraphBreaksReadAsEmptyLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("message break") << QStringLiteral("Attenzione: uno.\n\r\n\rDue.")
                                   << QStringLiteral("Attenzione: uno.\n\nDue.");
    QTest::newRow("help break") << QStringLiteral("Uno.\r\n\r\nDue.") << QStringLiteral("Uno.\n\nDue.");
    QTest::newRow("single line") << QStringLiteral("Solo una riga.") << QStringLiteral("Solo una riga.");
}

void TestSeamText::paragraphBreaksReadAsEmptyLines()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(messageForScreen(text), shown);
}

void TestSeamText::targetsReachTheOpener_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QUrl>("url");
    // The double quotes are not part of the path: the expected URL is built from the bare path, so
    // urlToOpen must strip them.
    QTest::newRow("quoted path with blanks")
        << QStringLiteral("\"/srv/Programmi portineria/Guida.pdf\"")
        << QUrl::fromLocalFile(QStringLiteral("/srv/Programmi portineria/Guida.pdf"));
    QTest::newRow("web address") << QStringLiteral("https://www.portivex.example.org")
                                 << QUrl(QStringLiteral("https://www.portivex.example.org"));
}

void TestSeamText::targetsReachTheOpener()
{
    QFETCH(QString, target);
    QFETCH(QUrl, url);
    QCOMPARE(urlToOpen(target), url);
}

// No widget is created, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestSeamText)
#include "tst_seamtext.moc"
