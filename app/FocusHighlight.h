#pragma once

#include <QObject>

class QWidget;

// The yellow rectangle behind an edit box, 4 points larger on every side, shown while the box has the
// focus. Named "eff" plus the box's name without its "txt" prefix (effTarga behind txtTarga).
class FocusHighlight : public QObject {
    Q_OBJECT

public:
    // Creates the rectangle as the box's sibling and keeps it in place; returns it.
    static QWidget* attach(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FocusHighlight(QWidget* box, QWidget* highlight);
    void follow();

    QWidget* m_box;
    QWidget* m_highlight;
};
