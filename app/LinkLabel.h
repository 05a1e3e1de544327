#pragma once

#include <QLabel>

// A link text: dark blue, orange while a mouse button is held down on it (or on its icon), dark blue
// again on release and on click.
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

    void setPressedLook(bool pressed);

    static const QColor kIdle;
    static const QColor kPressed;

Q_SIGNALS:
    void clicked();
    void mouseDown();
    void mouseUp();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
