#pragma once

#include <QAccessible>
#include <QListView>

class QStyledItemDelegate;

// The list box of the list windows: one line per item in "Courier New" 12, black, so that the columns line
// up; one line selected at a time; items as wide as set, each line shown whole, the list scrolling sideways.
//
// Every line has the same height, so a line's place is its row times that height: the list places its lines
// itself, by arithmetic, where the list view would lay out every line one by one each time the list fills,
// which costs more than sorting the lines of a list of a million.
class ListBox : public QListView {
    Q_OBJECT

public:
    explicit ListBox(QWidget* parent = nullptr);

    // Every item's width in pixels; lines longer than the list scroll sideways.
    void setItemWidth(int width);
    // The width in pixels of a line of that many characters.
    int widthOfLine(int characters) const;
    // The selected row, or -1.
    int selectedRow() const;
    void selectRow(int row);

    void doItemsLayout() override;
    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;

Q_SIGNALS:
    // A double click anywhere in the list, on a line or not.
    void doubleClickedAnywhere();
    // Enter or Return, which the list keeps from its window's buttons; the line with the focus is selected.
    void enterPressed();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    class WideItems;

    int rowCount() const;
    // The row whose line covers the given height in the viewport, which may lie outside the rows.
    int rowAtHeight(int y) const;
    QModelIndex indexOfRow(int row) const;
    void tellScreenReaders(QAccessible::Event event, const QModelIndex& index);

    WideItems* m_items;
    // Every line's size, taken from the last line (the longest, when lines grow) as the list is laid out.
    QSize m_lineSize;
};
