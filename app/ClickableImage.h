#pragma once

#include <QKeySequence>
#include <QString>
#include <QWidget>

class QPainter;
class QSvgRenderer;

// A picture that works as a button: the hand cursor, an optional caption drawn into the picture, and
// click, mouse-down, mouse-up and mouse-move events. As a command it also takes the focus with Tab, shows
// it, and is pressed by Enter, Space, its shortcut or a screen reader; a decorative picture does none of it.
class ClickableImage : public QWidget {
    Q_OBJECT

public:
    explicit ClickableImage(QWidget* parent = nullptr);

    // An SVG from the resources (":/...").
    void setPicture(const QString& resource);
    QString picture() const { return m_resource; }
    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }
    // Draws a raised button face behind the picture.
    void setFramed(bool framed);
    // Only shows its picture: the arrow cursor, no focus, no press.
    void setDecorative();
    bool isCommand() const { return m_command; }
    // A key that presses the command from anywhere in its window.
    void setShortcut(const QKeySequence& keys);
    QKeySequence shortcut() const { return m_shortcut; }
    // Presses the command as a click does.
    void click();

    QSize sizeHint() const override;

Q_SIGNALS:
    void clicked();
    void mouseDown();
    void mouseUp();
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void paintFocus(QPainter& painter) const;

    QSvgRenderer* m_picture = nullptr;
    QString m_resource;
    QString m_caption;
    QKeySequence m_shortcut;
    bool m_framed = true;
    bool m_pressed = false;
    bool m_command = true;
};
