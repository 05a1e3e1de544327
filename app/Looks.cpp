#include "app/Looks.h"

#include <QWidget>

void setGradientBackground(QWidget* window, const QColor& top, const QColor& bottom)
{
    window->setAttribute(Qt::WA_StyledBackground);
    window->setStyleSheet(QStringLiteral("#%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                         "stop:0 %2, stop:1 %3); }")
                              .arg(window->objectName(), top.name(), bottom.name()));
}
