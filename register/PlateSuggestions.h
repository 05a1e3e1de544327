#pragma once

#include "register/PlateIndex.h"

#include <QList>
#include <QString>
#include <QTreeWidget>

class QKeyEvent;
class QLineEdit;

// The plates offered under a plate box while it is typed into: plate, make and driver, one a row. The box
// keeps the focus and every key except Up and Down (move in the rows), Enter on a chosen row (pick it)
// and Esc (close); Enter with no row chosen closes the rows and goes on to the box. A click picks a row.
// The rows close when the box loses the focus, when its text changes from what they were offered for,
// and on a click elsewhere.
class PlateSuggestions : public QTreeWidget {
    Q_OBJECT

public:
    // Lies over the box's window, just under the box.
    explicit PlateSuggestions(QLineEdit* box);

    // Shows the rows for the box's text as it stands; none hides them.
    void offer(const QList<PlateSuggestion>& suggestions);

Q_SIGNALS:
    void picked(const PlateSuggestion& suggestion);
    // Down was pressed in the box while no rows were shown.
    void wanted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool boxKeyPress(const QKeyEvent* event);
    // A key the shown rows take: Up, Down, Esc, and Enter on a chosen row.
    bool isRowKey(const QKeyEvent* event) const;
    void moveChoice(int step);
    void pick(QTreeWidgetItem* item);
    void placeUnderBox();
    bool isMine(const QWidget* widget) const;

    class ClickAway;
    QLineEdit* m_box;
    ClickAway* m_clickAway;
    QList<PlateSuggestion> m_suggestions;
    QString m_offeredFor;
};
