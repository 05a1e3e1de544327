#pragma once

#include <QWidget>

// Stands in for the chain of windows until it exists.
class PlaceholderWindow : public QWidget {
    Q_OBJECT

public:
    explicit PlaceholderWindow(QWidget* parent = nullptr);
};
