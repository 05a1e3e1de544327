#pragma once

#include <QObject>

class QWidget;

// Puts a waiting notice on screen before a long task that runs on the GUI thread, and keeps the person's
// clicks and keys away from the windows while the task runs: they are dropped, not played back once it is
// over. The notice stays as the task leaves it.
class WaitingNotice : public QObject {
    Q_OBJECT

public:
    explicit WaitingNotice(QWidget* notice);
    ~WaitingNotice() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
