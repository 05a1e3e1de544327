#pragma once

#include <QListView>

class QStyledItemDelegate;

// The list box of the list windows: one line per item in "Courier New" 12, black, so that the columns line
// up; one line selected at a time; items as wide as set, each line shown whole, the list scrolling sideways.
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

Q_SIGNALS:
    // A double click anywhere in the list, on a line or not.
    void doubleClickedAnywhere();
    // Enter or Return, which the list keeps from its window's buttons; the line with the focus is selected.
    void enterPressed();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class WideItems;
    WideItems* m_items;
};
