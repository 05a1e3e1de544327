#include "lists/RichiamaScheda.h"

#include "lists/ArchiveLines.h"
#include "lists/RegisterWindow.h"

bool RichiamaScheda(const RegisterWindow& registro, LineLayout layout, const ListItem& item)
{
    const std::optional<TVisita> card = cardOfLine(registro.archivePath(), layout, item);
    if (!card)
        return false;
    registro.showCard(*card, item.position);
    return true;
}
