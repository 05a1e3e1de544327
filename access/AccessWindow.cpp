/*
 * Gives the login and change-password windows their common frame. The window flags leave out the
 * close box. finishLook applies the gradient look and fixes the size once the controls exist.
 * closeEvent runs the subclass's FormClose before the window goes.
 */
#include "access/AccessWindow.h"

#include "app/Looks.h"

#include <QCloseEvent>
#include <QFrame>
#include <QScreen>

namespace {

void setPanelLook(QFrame* shape, const QColor& top, const QColor& bottom)
{
    // The "#name" selector limits the gradient and border to the frame itself, so the controls
    // inside it keep their own look.
    shape->setStyleSheet(QStringLiteral("#%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, "
                                        "stop:1 %3); border: 1px solid %4; border-radius: 10px; }")
                             .arg(shape->objectName(), top.name(), bottom.name(), Palette::kSteelBlue.name()));
}

} // namespace

AccessWindow::AccessWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
}

void AccessWindow::finishLook(QFrame* shpTitolo, QFrame* shpSfondo)
{
    setGradientBackground(this, Palette::kSteelBlue, Palette::kWhite);
    setPanelLook(shpTitolo, Palette::kWhite, Palette::kPaleBlue);
    setPanelLook(shpSfondo, Palette::kPaleBlue, Palette::kWhite);
    // sizeHint is taken after setupUi, so the fixed size is the one the laid-out controls ask for.
    setFixedSize(sizeHint());
    const QRect screenArea = screen()->availableGeometry();
    // Subtracting the window's own centre from the screen's centre places the window's centre on
    // the available area's centre.
    move(screenArea.center() - rect().center());
}

void AccessWindow::closeEvent(QCloseEvent* event)
{
    // Runs before accept, so a subclass can bring back another window while this one closes.
    FormClose();
    event->accept();
}
