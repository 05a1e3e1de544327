/*
 * Table-driven test of countingMonth. It gives the month 1 to 12 in which a card with the given
 * entry date counts for the given year, or 0 when it does not count. The rows pin down the rule:
 * blanks are trimmed first, then the month is read from the two characters after the first three,
 * and the four characters after the next separator must equal the year.
 */
#include "stats/MonthlyCount.h"

#include <QTest>

// Which month a card counts in: its entry date read by character positions.
class TestMonthlyCount : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void countingMonth_data();
    void countingMonth();
};

void TestMonthlyCount::countingMonth_data()
{
    QTest::addColumn<QByteArray>("entryDate");
    QTest::addColumn<QByteArray>("year");
    QTest::addColumn<int>("month");
    QTest::newRow("05/03/2024") << QByteArray("05/03/2024") << QByteArray("2024") << 3;
    QTest::newRow("last day of the year") << QByteArray("31/12/2024") << QByteArray("2024") << 12;
    // Surrounding blanks and tabs are trimmed before the positions are read, so this row counts
    // like "05/03/2024".
    QTest::newRow("blanks around") << QByteArray(" \t05/03/2024 ") << QByteArray("2024") << 3;
    // A date from another year never counts, even when its month is valid.
    QTest::newRow("another year") << QByteArray("15/12/2023") << QByteArray("2024") << 0;
    QTest::newRow("its own year") << QByteArray("15/12/2023") << QByteArray("2023") << 12;
    // Dates without zero padding put other characters at the month's and year's positions, so they
    // count nowhere.
    QTest::newRow("one-digit day and month") << QByteArray("5/3/2024") << QByteArray("2024") << 0;
    QTest::newRow("one-digit month") << QByteArray("05/3/2024") << QByteArray("2024") << 0;
    QTest::newRow("blank in the month") << QByteArray("05/ 3/2024") << QByteArray("2024") << 0;
    QTest::newRow("two-digit year") << QByteArray("05/03/24") << QByteArray("2024") << 0;
    // The month must lie between 1 and 12. Both 13 and 00 give 0.
    QTest::newRow("month 13") << QByteArray("05/13/2024") << QByteArray("2024") << 0;
    QTest::newRow("month 00") << QByteArray("05/00/2024") << QByteArray("2024") << 0;
    QTest::newRow("the day is not looked at") << QByteArray("xx/07/2024") << QByteArray("2024") << 7;
    QTest::newRow("nor the separators") << QByteArray("05-03-2024") << QByteArray("2024") << 3;
    // Year "0000" is compared as text like any other year.
    QTest::newRow("year 0000") << QByteArray("01/01/0000") << QByteArray("0000") << 1;
    // Empty or short input gives 0 rather than reading past its end.
    QTest::newRow("empty") << QByteArray() << QByteArray("2024") << 0;
    QTest::newRow("month alone") << QByteArray("05/03") << QByteArray("2024") << 0;
}

void TestMonthlyCount::countingMonth()
{
    QFETCH(QByteArray, entryDate);
    QFETCH(QByteArray, year);
    // QTEST compares the result with the row's "month" column.
    QTEST(::countingMonth(entryDate, year), "month");
}

QTEST_MAIN(TestMonthlyCount)
#include "tst_monthlycount.moc"
