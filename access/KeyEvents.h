#pragma once

#include <QKeyEvent>
#include <QObject>

class QWidget;

// Hands a control's key-down and key-up events to its window's handlers; the control still gets them.
class KeyEvents : public QObject {
    Q_OBJECT

public:
    static KeyEvents* watch(QWidget* control);

Q_SIGNALS:
    void keyDown(QKeyEvent* event);
    void keyUp(QKeyEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit KeyEvents(QWidget* control);
};

// Return or the keypad's Enter: the one key code the windows' handlers look for.
bool isReturn(const QKeyEvent* event);
