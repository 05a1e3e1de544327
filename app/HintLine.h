#pragma once

#include <QHash>
#include <QLabel>

// The hint line at the bottom of a window: shows a control's hint while the mouse moves over it and
// clears itself over the window's background. Its designed text stays until the mouse first moves.
class HintLine : public QLabel {
    Q_OBJECT

public:
    explicit HintLine(QWidget* parent = nullptr);

    void addHint(QWidget* control, const QString& hint);
    // Moving over this widget (the window, a background shape) empties the line.
    void clearOver(QWidget* background);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool hasHintedChildAt(QWidget* watched, const QPoint& position) const;

    QHash<QObject*, QString> m_hints;
};
