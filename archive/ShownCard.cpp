/*
 * Keeps the called-up card exactly as read, with its position, so that overwrite can refuse when
 * the record changed meanwhile.
 */
#include "archive/ShownCard.h"

#include "archive/YearArchive.h"

void ShownCard::calledUp(qint64 position, const TVisita& asRead)
{
    m_position = position;
    m_asRead = asRead;
}

bool ShownCard::overwrite(YearArchive& archive, qint64 position, const TVisita& card)
{
    if (!m_asRead || m_position != position || !archive.overwriteIfUnchanged(position, *m_asRead, card))
        return false;
    m_asRead = card;
    return true;
}

qint64 ShownCard::append(YearArchive& archive, const TVisita& card)
{
    // append returns the 1-based position, the same numbering that overwrite checks against.
    const qint64 position = archive.append(card);
    calledUp(position, card);
    return position;
}
