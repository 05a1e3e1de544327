#include "lists/ListBox.h"

#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>

// Gives every item the list's item width, whatever its text.
class ListBox::WideItems : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (m_width > 0)
            size.setWidth(m_width);
        return size;
    }

    int m_width = 0;
};

ListBox::ListBox(QWidget* parent) : QListView(parent), m_items(new WideItems(this))
{
    setItemDelegate(m_items);
    // Every line has the same height and width: the view never measures a hundred thousand lines one by one.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setTextElideMode(Qt::ElideNone);
    QFont font(QStringLiteral("Courier New"), 12);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
}

void ListBox::setItemWidth(int width)
{
    m_items->m_width = width;
    scheduleDelayedItemsLayout();
}

int ListBox::widthOfLine(int characters) const
{
    // The item's own margins on both sides, as the style draws them.
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    return fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('M'))) + margins;
}

int ListBox::selectedRow() const
{
    if (!selectionModel())
        return -1;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ListBox::selectRow(int row)
{
    const QModelIndex index = model()->index(row, 0);
    setCurrentIndex(index);
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListView::mouseDoubleClickEvent(event);
    Q_EMIT doubleClickedAnywhere();
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The line with the focus is the one meant, even when the focus landed on it without selecting it.
        if (selectedRow() < 0 && currentIndex().isValid())
            selectRow(currentIndex().row());
        Q_EMIT enterPressed();
        return;
    }
    QListView::keyPressEvent(event);
}
