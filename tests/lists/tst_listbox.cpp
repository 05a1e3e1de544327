/*
 * Exercises ListBox over a QStringListModel of 5000 numbered lines in a shown, active window. The
 * tests cover row placement, the scroll range, hit testing, keyboard paging and mouse selection,
 * repainting after a scroll, and the accessibility tree. init builds the model and the box anew
 * for each test, and cleanup destroys the box before the model it views. The helpers take the
 * height of row 0 as the height of every line, and inSight tests only whether a row fits
 * vertically in the viewport.
 */
#include "lists/ListBox.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QRegion>
#include <QScrollBar>
#include <QStringListModel>
#include <QTest>

#include <memory>

// The list box of the list windows places its lines itself, one under another: what a user and a screen reader
// see of a long list, wherever it is scrolled.
class TestListBox : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void linesStandOneUnderAnotherAcrossTheList();
    void keysMoveTheFocusedLineAndKeepItInSight_data();
    void keysMoveTheFocusedLineAndKeepItInSight();
    void scrollingDrawsTheLinesScrolledTo();
    void aClickSelectsTheLineUnderIt();
    void screenReadersFindTheFocusedLineByItsRow();

private:
    // Far more lines than the 240-pixel window shows, so scrolling, paging and End move over a
    // long range.
    static constexpr int kLines = 5000;

    // Row 0 stands for all rows; the placement test checks that every row shares this height.
    int lineHeight() const { return m_box->visualRect(line(0)).height(); }
    QModelIndex line(int row) const { return m_model->index(row, 0); }
    bool inSight(int row) const
    {
        const QRect area = m_box->visualRect(line(row));
        // Only the vertical extent counts, so a line wider than the viewport is still in sight.
        return area.top() >= 0 && area.bottom() <= m_box->viewport()->rect().bottom();
    }

    std::unique_ptr<QStringListModel> m_model;
    std::unique_ptr<ListBox> m_box;
};

void TestListBox::init()
{
    QStringList lines;
    // Row 42 gives "Riga 00042  Targa: AB042CD". Row 1042 repeats plate AB042CD, so plates repeat
    // every 1000 rows while the row numbers keep every line distinct.
    for (int row = 0; row < kLines; ++row)
        lines << QStringLiteral("Riga %1  Targa: AB%2CD")
                     .arg(row, 5, 10, QLatin1Char('0'))
                     .arg(row % 1000, 3, 10, QLatin1Char('0'));
    m_model = std::make_unique<QStringListModel>(lines);
    m_box = std::make_unique<ListBox>();
    m_box->setModel(m_model.get());
    // Rows are checked to be at least this wide, and at least as wide as the viewport.
    m_box->setItemWidth(m_box->widthOfLine(60));
    m_box->resize(400, 240);
    m_box->show();
    m_box->activateWindow();
    // Keyboard and focus checks need the window active, so init fails if it never becomes so.
    QVERIFY(QTest::qWaitForWindowActive(m_box.get()));
}

void TestListBox::cleanup()
{
    // The box goes first, while the model it points to still exists.
    m_box.reset();
    m_model.reset();
}

void TestListBox::linesStandOneUnderAnotherAcrossTheList()
{
    const int height = lineHeight();
    QVERIFY(height > 0);
    for (const int row : {0, 1, 7, kLines - 1}) {
        const QRect area = m_box->visualRect(line(row));
        // Row r starts at r times the line height: row 7 at 7h, the last row at 4999h.
        QCOMPARE(area.top(), row * height);
        QCOMPARE(area.height(), height);
        QVERIFY(area.width() >= m_box->widthOfLine(60));
        QVERIFY(area.width() >= m_box->viewport()->width());
    }
    // The scroll bar reaches the last line, and no further.
    QCOMPARE(m_box->verticalScrollBar()->maximum(), kLines * height - m_box->viewport()->height());
    // Scrolled to the maximum, the last row must be fully in sight, and indexAt must map its
    // centre and the top and bottom edges of row 4995 back to those rows.
    m_box->verticalScrollBar()->setValue(m_box->verticalScrollBar()->maximum());
    QVERIFY(inSight(kLines - 1));
    QCOMPARE(m_box->indexAt(m_box->visualRect(line(kLines - 1)).center()), line(kLines - 1));
    QCOMPARE(m_box->indexAt(m_box->visualRect(line(kLines - 5)).topLeft()), line(kLines - 5));
    QCOMPARE(m_box->indexAt(m_box->visualRect(line(kLines - 5)).bottomLeft()), line(kLines - 5));

    // Below the last line of a short list there is none.
    m_model->setStringList({QStringLiteral("una"), QStringLiteral("due")});
    QCOMPARE(m_box->indexAt(m_box->visualRect(line(1)).center()), line(1));
    // Two line heights below the second line's centre lies past the end of the model, so indexAt
    // gives an invalid index.
    QVERIFY(!m_box->indexAt(m_box->visualRect(line(1)).center() + QPoint(0, 2 * height)).isValid());
}

void TestListBox::keysMoveTheFocusedLineAndKeepItInSight_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("expected"); // -1: a page down from the first line

    using Keys = QList<int>;
    QTest::newRow("down three") << Keys{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << 3;
    QTest::newRow("up at the first line") << Keys{Qt::Key_Up} << 0;
    QTest::newRow("a page down") << Keys{Qt::Key_PageDown} << -1;
    QTest::newRow("end") << Keys{Qt::Key_End} << kLines - 1;
    QTest::newRow("down at the last line") << Keys{Qt::Key_End, Qt::Key_Down} << kLines - 1;
    QTest::newRow("end, then up two") << Keys{Qt::Key_End, Qt::Key_Up, Qt::Key_Up} << kLines - 3;
    QTest::newRow("end, then home") << Keys{Qt::Key_End, Qt::Key_Home} << 0;
    // Right and Left leave the row where Down put it.
    QTest::newRow("sideways goes nowhere") << Keys{Qt::Key_Down, Qt::Key_Right, Qt::Key_Left} << 1;
}

void TestListBox::keysMoveTheFocusedLineAndKeepItInSight()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, expected);
    // A page is the lines in sight, less the one kept in sight.
    const int page = m_box->viewport()->height() / lineHeight() - 1;
    // For example, a viewport 10 lines tall gives a page of 9, so PageDown from row 0 lands on row
    // 9.
    if (expected < 0)
        expected = page;

    m_box->setFocus();
    m_box->selectRow(0);
    for (const int key : keys)
        QTest::keyClick(m_box.get(), Qt::Key(key));
    QCOMPARE(m_box->currentIndex().row(), expected);
    // The current index and the selected row must agree, and the line moved to must be scrolled
    // into sight.
    QCOMPARE(m_box->selectedRow(), expected);
    QVERIFY(inSight(expected));

    if (keys == QList<int>{Qt::Key_End}) { // and a page up from the last line
        QTest::keyClick(m_box.get(), Qt::Key_PageUp);
        // With a page of 9, PageUp from row 4999 lands on row 4990.
        QCOMPARE(m_box->selectedRow(), kLines - 1 - page);
        QVERIFY(inSight(kLines - 1 - page));
    }
}

// Every line in sight after a scroll is drawn where it now stands, not left where it was.
void TestListBox::scrollingDrawsTheLinesScrolledTo()
{
    // Collects the union of every region painted on the viewport; returning false lets each paint
    // go on.
    struct PaintedRegion : QObject {
        QRegion region;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                region += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } painted;
    m_box->viewport()->installEventFilter(&painted);

    m_box->verticalScrollBar()->setValue(100 * lineHeight());
    // QTRY_VERIFY waits for the repaint: after a jump of 100 lines the whole viewport must be
    // redrawn and row 100 must start at y = 0.
    QTRY_VERIFY(painted.region.contains(m_box->viewport()->rect()));
    QCOMPARE(m_box->indexAt(QPoint(5, 1)), line(100));
    QCOMPARE(m_box->visualRect(line(100)).top(), 0);

    painted.region = {};
    // A half-line scroll: with h = 20, row 100 spans y from -10 to 9 and row 101 from 10 to 29, so
    // y = 1 hits row 100 and y = 20 hits row 101.
    m_box->verticalScrollBar()->setValue(100 * lineHeight() + lineHeight() / 2);
    QTRY_VERIFY(!painted.region.isEmpty());
    QCOMPARE(m_box->indexAt(QPoint(5, 1)), line(100));
    QCOMPARE(m_box->indexAt(QPoint(5, lineHeight())), line(101));
}

void TestListBox::aClickSelectsTheLineUnderIt()
{
    // With row 2500 at the top, row 2503 is the fourth line in sight, and its centre lies in the
    // viewport.
    m_box->scrollTo(line(2500), QAbstractItemView::PositionAtTop);
    QVERIFY(inSight(2500));
    const QPoint onLine = m_box->visualRect(line(2503)).center();
    QTest::mouseClick(m_box->viewport(), Qt::LeftButton, {}, onLine);
    QCOMPARE(m_box->selectedRow(), 2503);
    QCOMPARE(m_box->currentIndex().row(), 2503);
}

// What a screen reader finds: the focused line, by its place in the list, with its text, where it is shown.
void TestListBox::screenReadersFindTheFocusedLineByItsRow()
{
    m_box->setFocus();
    m_box->selectRow(0);
    // End makes the last row both current and selected, so its accessible child should report
    // focus and selection.
    QTest::keyClick(m_box.get(), Qt::Key_End);

    const int last = kLines - 1;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(m_box.get());
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    // One accessible child per model row, reached by row number, even though only a few rows are
    // on screen.
    QCOMPARE(list->childCount(), kLines);
    QAccessibleInterface* focused = list->child(last);
    QVERIFY(focused);
    QCOMPARE(focused->text(QAccessible::Name), m_model->stringList().at(last));
    QVERIFY(focused->state().focused);
    QVERIFY(focused->state().selected);
    const QRect shown = m_box->visualRect(line(last));
    // The child's rectangle is the row's visual rectangle mapped to screen coordinates, and
    // childAt its centre returns the same child.
    QCOMPARE(focused->rect().topLeft(), m_box->viewport()->mapToGlobal(shown.topLeft()));
    QCOMPARE(focused->rect().height(), shown.height());
    QCOMPARE(list->childAt(focused->rect().center().x(), focused->rect().center().y()), focused);
}

QTEST_MAIN(TestListBox)
#include "tst_listbox.moc"
