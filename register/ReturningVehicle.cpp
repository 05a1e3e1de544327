/*
 * Fills a new card from the latest card of a plate already in the archive. Typing in the plate
 * box, or Down there, calls offer, which asks the PlateIndexLoader for matches and hands them to
 * PlateSuggestions. Picking one calls fillFrom, which reads the card at the suggestion's position
 * through its own archive handle and types the kept fields into the boxes still empty. m_filling
 * stays true while fillFrom types, so offer does nothing then.
 */
#include "register/ReturningVehicle.h"

#include "app/DailyBackups.h"
#include "app/Seam.h"
#include "archive/AccessErrorText.h"
#include "archive/Text.h"
#include "archive/YearArchive.h"
#include "lists/TextFold.h"
#include "register/PlateIndexLoader.h"
#include "register/PlateSuggestions.h"
#include "register/TfrmRegistro.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace {

// What a vehicle brings along from one visit to the next.
constexpr Campo kFilled[] = {Campo::Veicolo, Campo::Conduttore, Campo::Persone, Campo::Merce,
                             Campo::Foglio,  Campo::Tessere,    Campo::Luogo,   Campo::TelCel};

// Puts text into the box over whatever it holds, as typing does: the box's limits and typing events apply.
void typeInto(QLineEdit* box, const QString& text)
{
    // Selecting everything first makes insert replace the whole text in one edit.
    box->selectAll();
    box->insert(text);
}

} // namespace

ReturningVehicle::ReturningVehicle(TfrmRegistro* registro, QLabel* hintLine)
    : QObject(registro), m_registro(registro), m_hintLine(hintLine), m_plates(new PlateIndexLoader(this)),
      m_suggestions(new PlateSuggestions(registro->box(Campo::Targa)))
{
    QLineEdit* targa = registro->box(Campo::Targa);
    connect(targa, &QLineEdit::textEdited, this, &ReturningVehicle::offer);
    connect(m_suggestions, &PlateSuggestions::wanted, this, &ReturningVehicle::offer);
    connect(m_suggestions, &PlateSuggestions::picked, this, &ReturningVehicle::fillFrom);
    // A plate typed before the plates were gathered gets its rows once they are.
    connect(m_plates, &PlateIndexLoader::ready, this, [this, targa] {
        // Rows come up only if the plate box still has the focus when the index lands.
        if (targa->hasFocus())
            offer();
    });
}

ReturningVehicle::~ReturningVehicle() = default;

void ReturningVehicle::start(const QString& path)
{
    m_suggestions->hide();
    m_plates->load(path);
}

void ReturningVehicle::stop()
{
    m_suggestions->hide();
    m_plates->clear();
}

void ReturningVehicle::cardSaved(const TVisita& card, qint64 position)
{
    m_suggestions->hide();
    m_plates->noteSaved(card, position);
}

void ReturningVehicle::offer()
{
    if (m_filling)
        return;
    const QString typed = m_registro->box(Campo::Targa)->text();
    // A card that is not new gets an empty list, which hides the rows.
    m_suggestions->offer(isNewCard() ? m_plates->suggestions(typed) : QList<PlateSuggestion>());
}

void ReturningVehicle::fillFrom(const PlateSuggestion& suggestion)
{
    // A pick made after the register moved on to a saved card changes nothing.
    if (!isNewCard())
        return;
    const QString path = m_registro->lblFile()->text();
    TVisita card;
    try {
        YearArchive archive(path);
        card = archive.readAt(suggestion.position);
        archive.close();
    } catch (const ArchiveError&) {
        // On a read failure the error is shown and no box changes.
        seam().message(Seam::MessageKind::Error, archiveAccessErrorText());
        return;
    }
    archiveOpened(path);
    // The rollback puts m_filling back on every return below.
    const QScopedValueRollback filling(m_filling, true);
    // The plate is typed before the check, so it reaches the box even when the card's fields are
    // not used.
    typeInto(m_registro->box(Campo::Targa), suggestion.targa);
    // Another workstation may have written another vehicle over that card since the plates were gathered.
    if (foldedAZ(card.campo(Campo::Targa)) != foldedAZ(suggestion.targa))
        return;
    for (const Campo campo : kFilled) {
        QLineEdit* box = m_registro->box(campo);
        const QString text = card.campo(campo);
        // A box holding only spaces counts as empty and is overwritten; an empty value on the card
        // leaves its box alone.
        if (!text.isEmpty() && trimText(box->text()).isEmpty())
            typeInto(box, text);
    }
    m_hintLine->setText(QStringLiteral("Dati ripresi dalla scheda del ") + card.campo(Campo::DataEnt));
}

bool ReturningVehicle::isNewCard() const
{
    // A card with no position shown has not been saved yet.
    return trimText(m_registro->lblPosizione()->text()).isEmpty();
}
