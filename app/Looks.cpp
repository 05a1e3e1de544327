/*
 * Helpers that give widgets their look through per-object style sheets and build resource pictures
 * with fixed sizes.
 */
#include "app/Looks.h"

#include "app/ClickableImage.h"
#include "app/PictureText.h"

#include <QSvgWidget>
#include <QWidget>

void setGradientBackground(QWidget* window, const QColor& top, const QColor& bottom)
{
    // A plain QWidget paints a style-sheet background only with this attribute set.
    window->setAttribute(Qt::WA_StyledBackground);
    // The "#name" selector limits the gradient to the window itself, so its children do not
    // inherit it. The y1:0 to y2:1 gradient runs top to bottom.
    window->setStyleSheet(QStringLiteral("#%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                         "stop:0 %2, stop:1 %3); }")
                              .arg(window->objectName(), top.name(), bottom.name()));
}

ClickableImage* pictureButton(QWidget* parent, const QString& name, const QString& resource, const QSize& size)
{
    auto* image = new ClickableImage(parent);
    image->setObjectName(name);
    image->setPicture(resource);
    image->setFramed(false);
    image->setFixedSize(size);
    return image;
}

ClickableImage* decorativePicture(QWidget* parent, const QString& name, const QString& resource, const QSize& size)
{
    // This is a pictureButton that is then marked decorative.
    ClickableImage* image = pictureButton(parent, name, resource, size);
    image->setDecorative();
    return image;
}

void showPicture(QSvgWidget* picture, const QString& resource)
{
    picture->load(resource);
    // A screen reader gets the words drawn in the SVG; a picture without words gets an empty
    // description.
    picture->setAccessibleDescription(pictureText(resource));
}

QWidget* roundedShape(QWidget* parent, const QString& name, const QColor& fill, const QColor& border, int radius)
{
    auto* shape = new QWidget(parent);
    shape->setObjectName(name);
    shape->setAttribute(Qt::WA_StyledBackground);
    // The fill keeps its alpha through HexArgb. The radius goes in a separate arg call because it
    // is an int.
    shape->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: %4px; }")
                             .arg(name, fill.name(QColor::HexArgb), border.name())
                             .arg(radius));
    return shape;
}
