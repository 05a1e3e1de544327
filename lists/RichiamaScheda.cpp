#include "lists/RichiamaScheda.h"

#include "register/TfrmRegistro.h"

void RichiamaScheda(TfrmRegistro& registro, const QString& archive, LineLayout layout, const ListItem& item)
{
    if (const std::optional<TVisita> card = cardOfLine(archive, layout, item))
        registro.showCard(*card, item.position);
}
