#include "lists/ListBox.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QStyle>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>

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
    // Lines are placed by pixels: a scroll bar that counted lines would need every line's place.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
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

// Only the size of a line is needed: the list view would place every line here, one by one.
void ListBox::doItemsLayout()
{
    // Showing a scroll bar resizes the list, which must not lay it out again meanwhile.
    const State before = state();
    setState(ExpandingState);
    const int rows = rowCount();
    m_lineSize = QSize();
    if (rows > 0) {
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QModelIndex last = indexOfRow(rows - 1);
        m_lineSize = itemDelegateForIndex(last)->sizeHint(option, last);
    }
    resizeContents(m_lineSize.width(), rows * m_lineSize.height());
    QAbstractItemView::doItemsLayout();
    setState(before);
}

// A line reaches across the whole list when the list is wider than the line, as in a list box.
QRect ListBox::visualRect(const QModelIndex& index) const
{
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != modelColumn())
        return {};
    const_cast<ListBox*>(this)->executeDelayedItemsLayout();
    return QRect(-horizontalOffset(), index.row() * m_lineSize.height() - verticalOffset(),
                 std::max(m_lineSize.width(), viewport()->width()), m_lineSize.height());
}

QModelIndex ListBox::indexAt(const QPoint& point) const
{
    const_cast<ListBox*>(this)->executeDelayedItemsLayout();
    const int row = rowAtHeight(point.y());
    if (row < 0 || row >= rowCount())
        return {};
    const QModelIndex index = indexOfRow(row);
    return visualRect(index).contains(point) ? index : QModelIndex();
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

// The lines in sight, drawn as the list view draws them.
void ListBox::paintEvent(QPaintEvent* event)
{
    const int rows = rowCount();
    if (rows == 0 || m_lineSize.height() <= 0)
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QStyle::State listState = option.state;
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    QStylePainter painter(viewport());
    const int last = std::min(rows - 1, rowAtHeight(event->rect().bottom()));
    for (int row = std::max(0, rowAtHeight(event->rect().top())); row <= last; ++row) {
        const QModelIndex index = indexOfRow(row);
        option.rect = visualRect(index);
        option.state = listState;
        option.state.setFlag(QStyle::State_Selected, selectionModel() && selectionModel()->isSelected(index));
        if (listState & QStyle::State_Enabled) {
            const bool enabled = model()->flags(index) & Qt::ItemIsEnabled;
            option.state.setFlag(QStyle::State_Enabled, enabled);
            option.palette.setCurrentColorGroup(enabled ? QPalette::Normal : QPalette::Disabled);
        }
        option.state.setFlag(QStyle::State_HasFocus, focus && index == current);
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

// The list view moves only the lines it laid out itself.
void ListBox::scrollContentsBy(int dx, int dy)
{
    QAbstractItemView::scrollContentsBy(isRightToLeft() ? -dx : dx, dy);
}

// Up and down go line by line as in the list view; a page is the lines in sight less the one kept in sight.
QModelIndex ListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const int rows = rowCount();
    const QModelIndex current = currentIndex();
    if (rows == 0 || !current.isValid() || m_lineSize.height() <= 0)
        return QListView::moveCursor(action, modifiers);
    const int page = std::max(1, viewport()->height() / m_lineSize.height() - 1);
    switch (action) {
    case MoveHome:
        return indexOfRow(0);
    case MoveEnd:
        return indexOfRow(rows - 1);
    case MovePageUp:
        return indexOfRow(std::max(0, current.row() - page));
    case MovePageDown:
        return indexOfRow(std::min(rows - 1, current.row() + page));
    case MoveLeft:
    case MoveRight:
        return current; // one line across: nothing beside it
    default:
        return QListView::moveCursor(action, modifiers);
    }
}

// The lines a rectangle of the viewport (a click, or a drag) reaches.
void ListBox::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel())
        return;
    const QRect area = rect.normalized();
    const int first = std::max(0, rowAtHeight(area.top()));
    const int last = std::min(rowCount() - 1, rowAtHeight(area.bottom()));
    QItemSelection selection;
    if (first <= last && area.right() >= -horizontalOffset())
        selection.select(indexOfRow(first), indexOfRow(last));
    selectionModel()->select(selection, command);
}

// Screen readers are told of a line by its row, where the list view would look for the place it laid it out at.
void ListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QAbstractItemView::currentChanged(current, previous);
    if (current.isValid() && hasFocus())
        tellScreenReaders(QAccessible::Focus, current);
}

void ListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    const QModelIndex added = selected.indexes().value(0);
    if (added.isValid())
        tellScreenReaders(QAccessible::SelectionAdd, added);
    const QModelIndex removed = deselected.indexes().value(0);
    if (removed.isValid())
        tellScreenReaders(QAccessible::SelectionRemove, removed);
    QAbstractItemView::selectionChanged(selected, deselected);
}

int ListBox::rowCount() const
{
    return model() && model()->columnCount(rootIndex()) > 0 ? model()->rowCount(rootIndex()) : 0;
}

int ListBox::rowAtHeight(int y) const
{
    const int height = y + verticalOffset();
    return height < 0 || m_lineSize.height() <= 0 ? -1 : height / m_lineSize.height();
}

QModelIndex ListBox::indexOfRow(int row) const
{
    return model()->index(row, modelColumn(), rootIndex());
}

void ListBox::tellScreenReaders(QAccessible::Event event, const QModelIndex& index)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent told(this, event);
    told.setChild(index.row());
    QAccessible::updateAccessibility(&told);
}
