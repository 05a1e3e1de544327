/*
 * Shows a list of known plates under a line edit while the box keeps the focus and gets every
 * keystroke. The widget filters the box's events: key presses go through boxKeyPress, which sends
 * Up, Down, Esc and Enter on a chosen row to moveChoice, hide and pick, and lets every other key
 * through. A focus loss, or a text that differs from m_offeredFor, hides the rows. offer keeps the
 * suggestions in row order so that pick can map a row index back to its PlateSuggestion. While the
 * rows are shown, a ClickAway filter on the whole application hides them on a press elsewhere;
 * showEvent installs it and hideEvent removes it.
 */
#include "register/PlateSuggestions.h"

#include "app/Looks.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

// Keys held with Ctrl, Alt or Meta belong to the window's commands, not to the rows.
bool hasCommandModifier(const QKeyEvent* event)
{
    // The three modifiers are masked together, so any one of them is enough; Shift alone does not
    // count.
    return event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

} // namespace

// Watches the whole application while the rows are shown: a click on any other control closes them.
class PlateSuggestions::ClickAway : public QObject {
public:
    // Parented to the rows, so it is deleted with them.
    explicit ClickAway(PlateSuggestions* rows) : QObject(rows), m_rows(rows) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* clicked = qobject_cast<const QWidget*>(watched);
            // A press in the viewport counts as the rows' own through isMine; a press in the box
            // itself counts as elsewhere and hides the rows.
            if (clicked && !m_rows->isMine(clicked))
                m_rows->hide();
        }
        // Returning false lets every press reach its widget, so the click that closes the rows
        // still does its own work.
        return false;
    }

private:
    PlateSuggestions* m_rows;
};

// Parented to the box's window, not to the box, so the rows can reach past the box's edges;
// placeUnderBox works in that window's coordinates.
PlateSuggestions::PlateSuggestions(QLineEdit* box)
    : QTreeWidget(box->window()), m_box(box), m_clickAway(new ClickAway(this))
{
    setObjectName(QStringLiteral("lstTarghe"));
    setAccessibleName(QStringLiteral("Targhe già in archivio"));
    setAccessibleDescription(
        QStringLiteral("Frecce su e giù per scegliere, Invio per riprendere i dati della targa, Esc per chiudere."));
    // The box keeps the focus: the rows never take it, not even on a click.
    setFocusPolicy(Qt::NoFocus);
    // The viewport is a widget of its own that gets the mouse presses, so it needs the same
    // policy.
    viewport()->setFocusPolicy(Qt::NoFocus);
    setColumnCount(3);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // No scroll bars: placeUnderBox makes the rows tall enough for every row, and as wide as the
    // columns need, up to the window's width.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Mouse tracking lets the hover colours follow the pointer without a button held.
    setMouseTracking(true);
    QFont rows = box->font();
    rows.setBold(false);
    setFont(rows);
    // A selected or hovered row swaps the two colours: blue background and white text.
    setStyleSheet(QStringLiteral("#lstTarghe { background: %1; border: 2px solid %2; }"
                                 "#lstTarghe::item { padding: 3px 10px; border: none; }"
                                 "#lstTarghe::item:selected, #lstTarghe::item:hover { padding: 3px 10px; border: none; "
                                 "background: %2; color: %1; }")
                      .arg(Palette::kWhite.name(), Palette::kBlue.name()));
    hide();

    // The box's events give the keys and the focus loss; the window's events give its resizes.
    box->installEventFilter(this);
    parentWidget()->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, [this] {
        // Any change counts, including one made by code, so the rows stay only while the box holds
        // exactly the text they were offered for.
        if (m_box->text() != m_offeredFor)
            hide();
    });
    connect(this, &QTreeWidget::itemClicked, this, &PlateSuggestions::pick);
}

void PlateSuggestions::offer(const QList<PlateSuggestion>& suggestions)
{
    // Kept in the order of the rows, so that a row's index in pick is its index here.
    m_suggestions = suggestions;
    m_offeredFor = m_box->text();
    clear();
    // An empty list still updates m_offeredFor and the kept list, then hides the rows.
    if (suggestions.isEmpty()) {
        hide();
        return;
    }
    QFont plateFont = font();
    plateFont.setBold(true);
    for (const PlateSuggestion& suggestion : suggestions) {
        auto* row = new QTreeWidgetItem(this, {suggestion.targa, suggestion.veicolo, suggestion.conduttore});
        row->setFont(0, plateFont);
    }
    // No row is chosen at first, so Enter goes on to the box until Up or Down chooses one.
    setCurrentItem(nullptr);
    placeUnderBox();
    // Placed before it is shown, so it never appears in the wrong place; raise puts it over the
    // window's other children.
    show();
    raise();
}

bool PlateSuggestions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_box) {
        // Returning true from boxKeyPress swallows the key, so the box never sees it.
        if (event->type() == QEvent::KeyPress)
            return boxKeyPress(static_cast<QKeyEvent*>(event));
        // The keys of the rows reach the box as keys, even where the window has a shortcut for them.
        if (event->type() == QEvent::ShortcutOverride && isRowKey(static_cast<QKeyEvent*>(event))) {
            // An accepted ShortcutOverride makes Qt deliver the key as a key press instead of
            // firing the window's shortcut.
            event->accept();
            return true;
        }
        // The rows never take the focus, so a click on them does not hide them through this.
        if (event->type() == QEvent::FocusOut)
            hide();
    } else if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        // The window's layout moves the box once the resize is done.
        QMetaObject::invokeMethod(this, &PlateSuggestions::placeUnderBox, Qt::QueuedConnection);
    }
    return QTreeWidget::eventFilter(watched, event);
}

void PlateSuggestions::showEvent(QShowEvent* event)
{
    QTreeWidget::showEvent(event);
    // The application-wide filter is installed only while the rows are shown.
    qApp->installEventFilter(m_clickAway);
}

void PlateSuggestions::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(m_clickAway);
    QTreeWidget::hideEvent(event);
}

bool PlateSuggestions::boxKeyPress(const QKeyEvent* event)
{
    // With the rows hidden, only a plain Down does anything: wanted lets its receiver call offer,
    // and isVisible afterwards tells whether rows came up; the Down is swallowed only if they did.
    if (!isVisible()) {
        if (event->key() != Qt::Key_Down || hasCommandModifier(event))
            return false;
        Q_EMIT wanted();
        return isVisible();
    }
    if (!isRowKey(event)) {
        // Enter with no row chosen: the rows go, and Enter does what it always does.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            hide();
        return false;
    }
    switch (event->key()) {
    case Qt::Key_Up:
        moveChoice(-1);
        break;
    case Qt::Key_Down:
        moveChoice(1);
        break;
    case Qt::Key_Escape:
        hide();
        break;
    default: // Enter on a chosen row
        // isRowKey let Enter through only with a chosen row, so currentItem is not null here.
        pick(currentItem());
    }
    return true;
}

bool PlateSuggestions::isRowKey(const QKeyEvent* event) const
{
    // With hidden rows or a command modifier, no key is a row key, so Ctrl with an arrow goes on
    // to the window's commands.
    if (!isVisible() || hasCommandModifier(event))
        return false;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Escape:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return currentItem() != nullptr;
    default:
        return false;
    }
}

void PlateSuggestions::moveChoice(int step)
{
    // The rows and, before the first and after the last, no choice at all: back to what was typed.
    const int states = topLevelItemCount() + 1;
    const int chosen = currentItem() ? indexOfTopLevelItem(currentItem()) : -1;
    // With 3 rows, states is 4 and no choice is -1. Down from no choice gives (0 + 1 + 4) % 4 - 1
    // = 0, the first row; Up from no choice gives (0 - 1 + 4) % 4 - 1 = 2, the last row; Down from
    // row 2 gives 8 % 4 - 1 = -1, no choice. Adding states keeps the left operand of % from going
    // negative.
    const int next = (chosen + 1 + step + states) % states - 1;
    setCurrentItem(next < 0 ? nullptr : topLevelItem(next));
}

void PlateSuggestions::pick(QTreeWidgetItem* item)
{
    const int row = indexOfTopLevelItem(item);
    // An item that is not a top-level row, or none, picks nothing.
    if (row < 0)
        return;
    // A local copy: the reference sent with picked does not point into m_suggestions, which a
    // receiver may replace by calling offer.
    const PlateSuggestion suggestion = m_suggestions.at(row);
    hide();
    Q_EMIT picked(suggestion);
}

void PlateSuggestions::placeUnderBox()
{
    const QWidget* window = parentWidget();
    int width = 2 * frameWidth();
    for (int column = 0; column < columnCount(); ++column) {
        resizeColumnToContents(column);
        width += columnWidth(column);
    }
    // For example, columns of 90, 120 and 100 with a 2-pixel frame give 314; a box 200 wide and a
    // window 800 wide leave 314.
    width = std::min(std::max(width, m_box->width()), window->width());
    // Every row is as tall as row 0, because of the uniform row heights.
    const int height = 2 * frameWidth() + topLevelItemCount() * sizeHintForRow(0);
    const QPoint below = m_box->mapTo(window, QPoint(0, m_box->height()));
    // The left edge is kept between 0 and window width minus width, so rows that would pass the
    // window's right edge are moved left to end at it.
    setGeometry(std::clamp(below.x(), 0, window->width() - width), below.y(), width, height);
}

bool PlateSuggestions::isMine(const QWidget* widget) const
{
    // Takes in the rows' own children, such as the viewport.
    return widget == this || isAncestorOf(widget);
}
