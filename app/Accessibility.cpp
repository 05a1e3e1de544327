/*
 * Gives Qt's accessibility layer interfaces for the program's own widgets through one factory
 * function. A ClickableImage gets a custom interface whose role, name, description and press
 * action depend on whether the picture is a command. An SVG widget is reported as a graphic, and a
 * bare top-level QWidget as a window. Every other class gets nullptr, which leaves it to the
 * remaining factories.
 */
#include "app/Accessibility.h"

#include "app/ClickableImage.h"
#include "app/PictureText.h"

#include <QAccessibleWidget>
#include <QSvgWidget>

namespace {

class AccessiblePicture : public QAccessibleWidget {
public:
    explicit AccessiblePicture(ClickableImage* image)
        : QAccessibleWidget(image, image->isCommand() ? QAccessible::Button : QAccessible::Graphic)
    {
    }

    // A text set explicitly on the widget wins. Otherwise the name falls back from the caption to
    // the tool tip, and only a non-command picture is described by the text drawn in it.
    QString text(QAccessible::Text which) const override
    {
        QString text = QAccessibleWidget::text(which);
        if (!text.isEmpty())
            return text;
        if (which == QAccessible::Name)
            return image()->caption().isEmpty() ? image()->toolTip() : image()->caption();
        if (which == QAccessible::Description && !image()->isCommand())
            return pictureText(image()->picture());
        return text;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Only a command offers the press action, and it is placed before the inherited ones.
        if (image()->isCommand())
            names.prepend(pressAction());
        return names;
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction() && !image()->shortcut().isEmpty())
            return {image()->shortcut().toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

    void doAction(const QString& action) override
    {
        // A decorative or disabled picture hands the press to the base implementation instead of
        // clicking.
        if (action == pressAction() && image()->isCommand() && image()->isEnabled())
            image()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    // The cast holds because the constructor only ever receives a ClickableImage.
    ClickableImage* image() const { return static_cast<ClickableImage*>(widget()); }
};

QAccessibleInterface* programInterface(const QString& className, QObject* object)
{
    // Class names are matched exactly, and each cast relies on the object being of the class whose
    // name was matched.
    if (className == QLatin1String("ClickableImage"))
        return new AccessiblePicture(static_cast<ClickableImage*>(object));
    if (className == QLatin1String("QSvgWidget"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    // Reached only by a class that no factory knows more closely: a plain window is a frame, not a filler.
    if (className == QLatin1String("QWidget") && static_cast<QWidget*>(object)->isWindow())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    QAccessible::installFactory(&programInterface);
}
