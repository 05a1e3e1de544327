#pragma once

#include <QWidget>

class QFrame;

// What the login and the change-password window share: a fixed size, centred on the screen, the
// steel-blue to white background, and no close box; only the window's own buttons close it
// (WindowConventions).
class AccessWindow : public QWidget {
    Q_OBJECT

protected:
    explicit AccessWindow(QWidget* parent = nullptr);

    // Once the controls are in place: the background, the two panels behind the picture and behind the
    // boxes, and the designed size, centred on the screen.
    void finishLook(QFrame* shpTitolo, QFrame* shpSfondo);
    // Runs when the window closes, before it disappears.
    virtual void FormClose() {}

    void closeEvent(QCloseEvent* event) final;
};
