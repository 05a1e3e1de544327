#pragma once

#include <QString>
#include <QWidget>

class QSvgRenderer;

// A picture that works as a button: the hand cursor, an optional caption drawn into the picture, and
// click, mouse-down, mouse-up and mouse-move events.
class ClickableImage : public QWidget {
    Q_OBJECT

public:
    explicit ClickableImage(QWidget* parent = nullptr);

    // An SVG from the resources (":/...").
    void setPicture(const QString& resource);
    void setCaption(const QString& caption);
    QString caption() const { return m_caption; }
    // Draws a raised button face behind the picture.
    void setFramed(bool framed);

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

private:
    QSvgRenderer* m_picture = nullptr;
    QString m_caption;
    bool m_framed = true;
    bool m_pressed = false;
};
