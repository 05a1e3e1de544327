/*
 * Builds a card from a window's edit boxes, looking each up as "txt" followed by its field's name.
 */
#include "output/CardOnScreen.h"

#include <QLineEdit>

CardTexts cardShownBy(const QWidget* window)
{
    CardTexts card;
    for (const Campo campo : allCampi()) {
        const auto* box = window ? window->findChild<QLineEdit*>(QLatin1String("txt") + campoName(campo)) : nullptr;
        card[static_cast<std::size_t>(campo)] = box ? box->text() : QString();
    }
    return card;
}
