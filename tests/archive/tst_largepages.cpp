/*
 * Checks the large-page memory: LargeVector keeps its items while it grows and is moved, and both
 * it and allocateLargePages return addresses aligned to kLargePageSize.
 */
#include "archive/LargePages.h"

#include <QTest>

#include <cstdint>
#include <numeric>

// Arrays on large pages: what is kept in them stays as it grows, and large ones start on a large page.
class TestLargePages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void arrayKeepsItsItemsAsItGrowsOntoLargePages();
    void roomOfNoWholeNumberOfPagesIsUsableToItsEnd_data();
    void roomOfNoWholeNumberOfPagesIsUsableToItsEnd();
};

void TestLargePages::arrayKeepsItsItemsAsItGrowsOntoLargePages()
{
    LargeVector<quint32> items;
    // Three large pages' worth of items plus 5, so the vector has to grow past several pages.
    const quint32 count = 3 * kLargePageSize / sizeof(quint32) + 5;
    for (quint32 i = 0; i < count; ++i)
        items.push_back(i * 7);
    QCOMPARE(reinterpret_cast<std::uintptr_t>(items.data()) % kLargePageSize, std::uintptr_t(0));
    for (quint32 i = 0; i < count; ++i)
        QCOMPARE(items[i], i * 7);
    // The moved-to vector must hold every item, with the same size and the same last item.
    LargeVector<quint32> moved = std::move(items);
    QCOMPARE(moved.size(), size_t(count));
    QCOMPARE(moved.back(), (count - 1) * 7);
}

void TestLargePages::roomOfNoWholeNumberOfPagesIsUsableToItsEnd_data()
{
    QTest::addColumn<qulonglong>("size");
    QTest::newRow("one large page") << qulonglong(kLargePageSize);
    QTest::newRow("a byte more") << qulonglong(kLargePageSize + 1);
    QTest::newRow("a large page and a half, less a byte") << qulonglong(3 * kLargePageSize / 2 - 1);
}

void TestLargePages::roomOfNoWholeNumberOfPagesIsUsableToItsEnd()
{
    QFETCH(qulonglong, size);
    char* const room = allocateLargePages(size);
    QCOMPARE(reinterpret_cast<std::uintptr_t>(room) % kLargePageSize, std::uintptr_t(0));
    room[0] = 1;
    // Writing the last requested byte shows the memory is usable up to the end, even when the size
    // is not a whole number of pages.
    room[size - 1] = 2;
    QCOMPARE(room[0] + room[size - 1], 3);
    // The memory is freed with the same size it was allocated with.
    freeLargePages(room, size);
}

QTEST_GUILESS_MAIN(TestLargePages)
#include "tst_largepages.moc"
