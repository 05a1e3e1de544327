#pragma once

#include "archive/Visita.h"

#include <QObject>
#include <QString>

class PlateIndexLoader;
class PlateSuggestions;
class QLabel;
class TfrmRegistro;
struct PlateSuggestion;

// Vehicles that come back: while a plate is typed into a new card, the plates of the archive that begin
// with it are offered; picking one puts it into txtTarga and fills the card's vehicle, driver, other
// persons, goods, travel order, badges, destination and phone from that plate's latest card, each only
// where the box is still empty, as if typed. The entry's date, time and operator, the notes and the exit
// stay as they are.
class ReturningVehicle : public QObject {
    Q_OBJECT

public:
    // hintLine tells where the data came from.
    ReturningVehicle(TfrmRegistro* registro, QLabel* hintLine);
    ~ReturningVehicle() override;

    // The register opened on the archive at path: the plates are gathered anew.
    void start(const QString& path);
    // The register closed: the plates are dropped.
    void stop();
    // A card the register wrote at position.
    void cardSaved(const TVisita& card, qint64 position);

private:
    void offer();
    void fillFrom(const PlateSuggestion& suggestion);
    bool isNewCard() const;

    TfrmRegistro* m_registro;
    QLabel* m_hintLine;
    PlateIndexLoader* m_plates;
    PlateSuggestions* m_suggestions;
    bool m_filling = false;
};
