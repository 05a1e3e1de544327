/*
 * Checks the date and time texts. DataValida(text, year) takes the year as an argument, while
 * DataValida(text) takes the year from the clock of the installed seam, so the one-argument checks
 * depend on that seam. initTestCase installs m_seam, with its clock at 5 March 2024 08:30, for
 * every test, and the clock test swaps in its own seam for one call before putting m_seam back.
 * dateParts, dateText and timeText are checked on fixed texts. applyFormatSettings is checked by
 * its effect on the default QLocale.
 */
#include "tests/support/ScriptedSeam.h"

#include "archive/DateText.h"
#include "archive/FormatSettings.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

// Date and time texts: the validity test, the parts by position, and the texts the program writes.
class TestDateText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void dataValida_data();
    void dataValida();
    void dataValidaTakesTheYearFromTheClock_data();
    void dataValidaTakesTheYearFromTheClock();
    void datePartsByPosition_data();
    void datePartsByPosition();
    void dateAndTimeText_data();
    void dateAndTimeText();
    void formatSettingsUseDecimalComma();

private:
    QTemporaryDir m_folder;
    // Members are built in declaration order, so m_folder exists before m_seam reads its path.
    ScriptedSeam m_seam{m_folder.path(), QDateTime(QDate(2024, 3, 5), QTime(8, 30))};
};

void TestDateText::initTestCase()
{
    QVERIFY(m_folder.isValid());
    installSeam(&m_seam);
}

void TestDateText::cleanupTestCase()
{
    installSeam(nullptr);
}

void TestDateText::dataValida_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    // The current year is 2024.
    QTest::newRow("dd/mm/yyyy") << QStringLiteral("05/03/2024") << true;
    // The rows with no year pass only because both year sources in dataValida are 2024: the
    // argument and the seam's clock.
    QTest::newRow("d/m/yyyy") << QStringLiteral("5/3/2024") << true;
    QTest::newRow("29 February of a leap year") << QStringLiteral("29/02/2024") << true;
    QTest::newRow("blanks before every part and after") << QStringLiteral(" 5 / 3 / 2024 ") << true;
    QTest::newRow("no year: current year") << QStringLiteral("5/3") << true;
    QTest::newRow("no year, 29 February of the current year") << QStringLiteral("29/02") << true;
    QTest::newRow("separator without year") << QStringLiteral("5/3/") << true;
    QTest::newRow("separator and blank without year") << QStringLiteral("5/3/ ") << true;
    QTest::newRow("trailing separator and blank") << QStringLiteral("5/3/2024/ ") << true;
    // In these rows a one- or two-digit year lands in a century: "0" and "00" become 2000 and "72"
    // becomes 2072. A year of three or more digits is taken as written, so "000" is year 0, which
    // is rejected, and "100" is year 100, which is not a leap year because it divides by 100 but
    // not by 400.
    QTest::newRow("two-digit year 24") << QStringLiteral("5/3/24") << true;
    QTest::newRow("72 is 2072, a leap year") << QStringLiteral("29/02/72") << true;
    QTest::newRow("73 is 2073, not a leap year") << QStringLiteral("29/02/73") << false;
    QTest::newRow("00 is 2000, a leap year") << QStringLiteral("29/02/00") << true;
    QTest::newRow("one-digit year 0 is 2000") << QStringLiteral("29/02/0") << true;
    QTest::newRow("three-digit year 000 is year 0") << QStringLiteral("29/02/000") << false;
    QTest::newRow("three-digit year taken unchanged") << QStringLiteral("28/02/100") << true;
    QTest::newRow("year 100 is not a leap year") << QStringLiteral("29/02/100") << false;
    QTest::newRow("four-digit year 0004 is a leap year") << QStringLiteral("29/02/0004") << true;
    QTest::newRow("year 0000") << QStringLiteral("5/3/0000") << false;
    QTest::newRow("year 9999") << QStringLiteral("31/12/9999") << true;
    // Leading zeros do not count as digits. "00005" is day 5 and "02024" is year 2024, while the
    // rows "12345" further down fail for having five significant digits.
    QTest::newRow("leading zeros") << QStringLiteral("0005/03/2024") << true;
    QTest::newRow("leading zeros beyond four digits") << QStringLiteral("00005/0003/02024") << true;

    QTest::newRow("31 April") << QStringLiteral("31/04/2024") << false;
    QTest::newRow("29 February of a common year") << QStringLiteral("29/02/2023") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("blanks only") << QStringLiteral("   ") << false;
    QTest::newRow("letter after the date") << QStringLiteral("05/03/2024x") << false;
    QTest::newRow("blank and letter after the date") << QStringLiteral("05/03/2024 x") << false;
    QTest::newRow("dashes") << QStringLiteral("05-03-2024") << false;
    QTest::newRow("five significant digits in the day") << QStringLiteral("12345/3/2024") << false;
    QTest::newRow("five significant digits in the year") << QStringLiteral("5/3/12345") << false;
    QTest::newRow("two separators without year") << QStringLiteral("5/3//") << false;
    QTest::newRow("two separators after the year") << QStringLiteral("5/3/2024//") << false;
    // Only the plain blank may surround a part; a tab is rejected both between parts and at the
    // end.
    QTest::newRow("tab instead of blank") << QStringLiteral("5\t/3/2024") << false;
    QTest::newRow("trailing tab") << QStringLiteral("5/3/2024\t") << false;
    QTest::newRow("day 0") << QStringLiteral("0/3/2024") << false;
    QTest::newRow("month 0") << QStringLiteral("5/0/2024") << false;
    QTest::newRow("month 13") << QStringLiteral("5/13/2024") << false;
    QTest::newRow("day only") << QStringLiteral("5") << false;
    QTest::newRow("day and separator only") << QStringLiteral("5/") << false;
    QTest::newRow("no day") << QStringLiteral("/3/2024") << false;
    QTest::newRow("blanks between the numbers") << QStringLiteral("5 3 2024") << false;
    QTest::newRow("sign") << QStringLiteral("+5/3/2024") << false;
    // Only ASCII digits are expected to count: a digit of another script is rejected even though
    // it is a digit.
    QTest::newRow("digits of another script") << QStringLiteral("٥/3/2024") << false;
}

void TestDateText::dataValida()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    // Both overloads must give the same answer for every row, which holds only while the seam's
    // clock year equals the argument 2024.
    QCOMPARE(DataValida(text, 2024), valid);
    QCOMPARE(DataValida(text), valid); // the seam's clock stands in 2024
}

void TestDateText::dataValidaTakesTheYearFromTheClock_data()
{
    QTest::addColumn<int>("clockYear");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("no year in 2023") << 2023 << QStringLiteral("29/02") << false;
    QTest::newRow("no year in 2028") << 2028 << QStringLiteral("29/02") << true;
    // From 2051 on, 00 falls in 2100, which is not a leap year.
    QTest::newRow("00 in 2050") << 2050 << QStringLiteral("29/02/00") << true;
    QTest::newRow("00 in 2051") << 2051 << QStringLiteral("29/02/00") << false;
}

void TestDateText::dataValidaTakesTheYearFromTheClock()
{
    QFETCH(int, clockYear);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    // The local seam lives only in this function. The result is stored and m_seam reinstalled
    // before QCOMPARE, because a failing QCOMPARE returns at once and would otherwise leave a
    // pointer to the destroyed clock installed.
    ScriptedSeam clock(m_folder.path(), QDateTime(QDate(clockYear, 6, 1), QTime(12, 0)));
    installSeam(&clock);
    const bool result = DataValida(text);
    installSeam(&m_seam);
    QCOMPARE(result, valid);
}

void TestDateText::datePartsByPosition_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::newRow("full date") << QStringLiteral("05/03/2024") << QStringLiteral("05") << QStringLiteral("03")
                               << QStringLiteral("2024");
    // dateParts cuts at fixed places: characters 0–1, 3–4 and 6–9. For "5/3/2024" that gives "5/",
    // "/2" and "24", whatever the separators.
    QTest::newRow("short date, taken by position")
        << QStringLiteral("5/3/2024") << QStringLiteral("5/") << QStringLiteral("/2") << QStringLiteral("24");
    QTest::newRow("longer text") << QStringLiteral("05/03/2024 08:30") << QStringLiteral("05") << QStringLiteral("03")
                                 << QStringLiteral("2024");
    // A text too short for a part yields a short or empty part, not an error. For "05/0" the month
    // holds only character 3, "0", and the year is empty.
    QTest::newRow("cut short") << QStringLiteral("05/0") << QStringLiteral("05") << QStringLiteral("0") << QString();
    QTest::newRow("empty") << QString() << QString() << QString() << QString();
}

void TestDateText::datePartsByPosition()
{
    QFETCH(QString, text);
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, year);
    const DateParts parts = dateParts(text);
    QCOMPARE(parts.day.toString(), day);
    QCOMPARE(parts.month.toString(), month);
    QCOMPARE(parts.year.toString(), year);
}

void TestDateText::dateAndTimeText_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    // The seconds are dropped, not rounded: 08:30:59 is written as "08:30".
    QTest::newRow("morning") << QDateTime(QDate(2024, 3, 5), QTime(8, 30, 59)) << QStringLiteral("05/03/2024")
                             << QStringLiteral("08:30");
    QTest::newRow("afternoon") << QDateTime(QDate(2024, 12, 31), QTime(17, 5)) << QStringLiteral("31/12/2024")
                               << QStringLiteral("17:05");
    QTest::newRow("midnight") << QDateTime(QDate(2025, 1, 1), QTime(0, 0)) << QStringLiteral("01/01/2025")
                              << QStringLiteral("00:00");
}

void TestDateText::dateAndTimeText()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QCOMPARE(dateText(moment.date()), date);
    QCOMPARE(timeText(moment.time()), time);
    // What dateText writes must pass DataValida. Each of these texts has a four-digit year, so the
    // clock year does not decide the result.
    QVERIFY(DataValida(dateText(moment.date())));
}

void TestDateText::formatSettingsUseDecimalComma()
{
    // This copy holds the default locale as it was, so that the default can be put back after
    // applyFormatSettings changes it.
    const QLocale before;
    applyFormatSettings();
    // After applyFormatSettings, 1.5 is written with a decimal comma, while dateText keeps its
    // fixed day/month/year form.
    QCOMPARE(QLocale().toString(1.5, 'f', 1), QStringLiteral("1,5"));
    QCOMPARE(dateText(QDate(2024, 3, 5)), QStringLiteral("05/03/2024"));
    QLocale::setDefault(before);
}

QTEST_GUILESS_MAIN(TestDateText)
#include "tst_datetext.moc"
