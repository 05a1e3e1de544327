#pragma once

#include "archive/Visita.h"

#include <QtGlobal>

#include <optional>

class YearArchive;

// The stored card on screen, kept as it was read from its record, so that saving it never undoes what
// another workstation saved in that record after the card was called up.
class ShownCard {
public:
    // A stored card goes on screen: the record at position, exactly as read.
    void calledUp(qint64 position, const TVisita& asRead);

    // Writes card over the record at position only if the archive still holds that record as it was
    // called up; then the card written is the one on screen. False, with nothing written, when the record
    // changed meanwhile, or when the card at position was never called up.
    [[nodiscard]] bool overwrite(YearArchive& archive, qint64 position, const TVisita& card);
    // Appends a new card; it is then the stored card on screen. Returns its position.
    qint64 append(YearArchive& archive, const TVisita& card);

private:
    qint64 m_position = 0;
    std::optional<TVisita> m_asRead;
};
