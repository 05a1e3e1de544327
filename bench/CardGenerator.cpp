/*
 * Makes a year of plausible gate cards from a seeded random stream. The same seed, year and count
 * give the same cards, as long as card is called for the same indexes in the same order. The
 * constructor draws a fleet of 3000 vehicles, each with a plate and a usual driver, before any
 * card. card(index) then fills one reused TVisita with a day set by the index and with picks from
 * the word pools, using either a fleet vehicle or a visitor's. The returned reference is
 * overwritten by the next call.
 */
#include "CardGenerator.h"

#include "archive/DateText.h"

#include <QDate>
#include <QStringList>
#include <QTime>

#include <algorithm>

namespace {

// These are the pools the picks draw from; a person is one first name and one surname.
const QStringList kFirstNames = {
    QStringLiteral("Marco"),     QStringLiteral("Giuseppe"),   QStringLiteral("Luca"),     QStringLiteral("Andrea"),
    QStringLiteral("Francesco"), QStringLiteral("Alessandro"), QStringLiteral("Giovanni"), QStringLiteral("Roberto"),
    QStringLiteral("Stefano"),   QStringLiteral("Paolo"),      QStringLiteral("Antonio"),  QStringLiteral("Matteo"),
    QStringLiteral("Davide"),    QStringLiteral("Simone"),     QStringLiteral("Niccolò"),  QStringLiteral("Fabio"),
    QStringLiteral("Maria"),     QStringLiteral("Anna"),       QStringLiteral("Giulia"),   QStringLiteral("Francesca"),
    QStringLiteral("Chiara"),    QStringLiteral("Sara"),       QStringLiteral("Laura"),    QStringLiteral("Elena"),
    QStringLiteral("Valentina"), QStringLiteral("Federica"),   QStringLiteral("Silvia"),   QStringLiteral("Paola")};

const QStringList kSurnames = {
    QStringLiteral("Rossi"),    QStringLiteral("Russo"),   QStringLiteral("Ferrari"),  QStringLiteral("Esposito"),
    QStringLiteral("Bianchi"),  QStringLiteral("Romano"),  QStringLiteral("Colombo"),  QStringLiteral("Ricci"),
    QStringLiteral("Marino"),   QStringLiteral("Greco"),   QStringLiteral("Bruno"),    QStringLiteral("Gallo"),
    QStringLiteral("Conti"),    QStringLiteral("De Luca"), QStringLiteral("Mancini"),  QStringLiteral("Costa"),
    QStringLiteral("Giordano"), QStringLiteral("Rizzo"),   QStringLiteral("Lombardi"), QStringLiteral("Moretti"),
    QStringLiteral("Barbieri"), QStringLiteral("Fontana"), QStringLiteral("Santoro"),  QStringLiteral("Mariani"),
    QStringLiteral("Rinaldi"),  QStringLiteral("Caruso"),  QStringLiteral("Ferrara"),  QStringLiteral("Galli"),
    QStringLiteral("Martini"),  QStringLiteral("Leone"),   QStringLiteral("Longo"),    QStringLiteral("D'Angelo")};

const QStringList kOperators = {QStringLiteral("Rossi M."),    QStringLiteral("Bianchi L."),
                                QStringLiteral("Esposito G."), QStringLiteral("Colombo A."),
                                QStringLiteral("Ricci F."),    QStringLiteral("Greco S."),
                                QStringLiteral("Bruno P."),    QStringLiteral("Gallo D.")};

const QStringList kVehicles = {QStringLiteral("Fiat Panda"),
                               QStringLiteral("Fiat Punto"),
                               QStringLiteral("Fiat 500"),
                               QStringLiteral("Fiat Ducato"),
                               QStringLiteral("Fiat Doblò"),
                               QStringLiteral("Fiat Tipo"),
                               QStringLiteral("Lancia Ypsilon"),
                               QStringLiteral("Alfa Romeo Giulietta"),
                               QStringLiteral("Alfa Romeo Stelvio"),
                               QStringLiteral("Iveco Daily"),
                               QStringLiteral("Iveco Eurocargo"),
                               QStringLiteral("Volkswagen Golf"),
                               QStringLiteral("Volkswagen Polo"),
                               QStringLiteral("Volkswagen Transporter"),
                               QStringLiteral("Renault Clio"),
                               QStringLiteral("Renault Master"),
                               QStringLiteral("Ford Fiesta"),
                               QStringLiteral("Ford Transit"),
                               QStringLiteral("Mercedes-Benz Sprinter"),
                               QStringLiteral("Mercedes-Benz Actros"),
                               QStringLiteral("Peugeot 208"),
                               QStringLiteral("Citroën Berlingo"),
                               QStringLiteral("Opel Corsa"),
                               QStringLiteral("Toyota Yaris"),
                               QStringLiteral("Dacia Sandero"),
                               QStringLiteral("Scania R450"),
                               QStringLiteral("Volvo FH16")};

const QStringList kGoods = {QStringLiteral("Materiale elettrico"),
                            QStringLiteral("Bancali di carta, 12 colli"),
                            QStringLiteral("Attrezzatura da cantiere"),
                            QStringLiteral("Consegna corriere espresso"),
                            QStringLiteral("Ricambi per la manutenzione degli impianti di condizionamento"),
                            QStringLiteral("Generi alimentari per la mensa"),
                            QStringLiteral("Toner e cancelleria"),
                            QStringLiteral("Rifiuti speciali da smaltire (formulario n. 4471)")};

const QStringList kPlaces = {QStringLiteral("Magazzino"), QStringLiteral("Ufficio acquisti"),
                             QStringLiteral("Officina"),  QStringLiteral("Palazzina B, piano terra"),
                             QStringLiteral("Mensa"),     QStringLiteral("Laboratorio prove"),
                             QStringLiteral("Direzione"), QStringLiteral("Centrale termica")};

const QStringList kNotes = {
    QStringLiteral("Autorizzato dal responsabile di turno"),
    QStringLiteral("Attende il ritiro del materiale in portineria"),
    QStringLiteral("Veicolo con rimorchio: parcheggiato nell'area di carico esterna, lato nord, "
                   "come da accordi con l'ufficio logistica"),
    QStringLiteral("Visita programmata"),
    QStringLiteral("Documento di trasporto consegnato in copia"),
    QStringLiteral("Pass temporaneo, scadenza ore 18:00")};

// Twenty-two letters, without I, O, Q and U.
const QString kPlateLetters = QStringLiteral("ABCDEFGHJKLMNPRSTVWXYZ");

const QStringList kTrims = {QStringLiteral("1.2"),     QStringLiteral("1.6 TDI"),   QStringLiteral("2.0 Multijet"),
                            QStringLiteral("Furgone"), QStringLiteral("Cassonato"), QStringLiteral("Van"),
                            QStringLiteral("Hybrid"),  QStringLiteral("4x4")};

// The fleet's size, and how many cards in a hundred come from it rather than from a visitor.
constexpr int kFleetSize = 3000;
constexpr int kFleetPercent = 85;
// How many cards in a hundred of a fleet vehicle have another driver than its usual one.
constexpr int kOtherDriverPercent = 10;

// Calls pick count times, in order, and joins the results with ", "; a count of 0 gives an empty
// text.
template <typename Pick> QString joined(int count, Pick pick)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts.append(pick());
    return parts.join(QStringLiteral(", "));
}

} // namespace

CardGenerator::CardGenerator(qint64 cardCount, int year, quint64 seed) : m_count(cardCount), m_year(year), m_state(seed)
{
    // m_state starts at the seed, so the fleet's draws come first in the stream and every card's
    // draws follow them.
    m_fleet.reserve(kFleetSize);
    for (int i = 0; i < kFleetSize; ++i) {
        // Each entry draws its vehicle, then its plate, then its driver, which keeps the fleet the
        // same for a given seed.
        QString vehicleName = vehicle();
        QString plateText = plate();
        m_fleet.push_back({std::move(vehicleName), std::move(plateText), person()});
    }
}

// Each call adds a fixed step to m_state and scrambles the sum, so the nth output depends only on
// the seed and n.
quint64 CardGenerator::random()
{
    // splitmix64: small, fast and the same on every platform.
    quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

QString CardGenerator::plate()
{
    // Two letters, three digits, two letters: AB123CD.
    QString plate(7, Qt::Uninitialized);
    // plate starts with seven unset characters; this loop and the next fill all of them.
    for (int i : {0, 1, 5, 6})
        plate[i] = kPlateLetters[below(kPlateLetters.size())];
    for (int i : {2, 3, 4})
        plate[i] = QLatin1Char(char('0' + below(10)));
    return plate;
}

// A make and model, sometimes with its version.
QString CardGenerator::vehicle()
{
    const QString& model = kVehicles[below(kVehicles.size())];
    // With a version drawn, model and version are joined by one space, e.g. the model followed by
    // " Van".
    return chance(50) ? model + QLatin1Char(' ') + kTrims[below(kTrims.size())] : model;
}

QString CardGenerator::person()
{
    return kFirstNames[below(kFirstNames.size())] + QLatin1Char(' ') + kSurnames[below(kSurnames.size())];
}

const TVisita& CardGenerator::card(qint64 index)
{
    const QDate firstDay(m_year, 1, 1);
    // Days are spread by index: with 1,000,000 cards in 2024 (366 days), index 500,000 gives 183
    // days after 1 January, which is 2 July. The last index gives 365, which is 31 December, so no
    // day leaves the year.
    const int days = firstDay.daysInYear();
    // Cards come in time order: the index decides the day, the time is anywhere in the working day.
    const QDate day = firstDay.addDays(index * days / m_count);
    // Minutes from midnight: 360 is 06:00, and 840 minutes after that would be 20:00.
    const int entryMinute = 6 * 60 + below(14 * 60);
    // The last few cards of the year are vehicles still inside.
    const bool open = m_count - index <= std::max<qint64>(3, m_count / 2000);

    // All sixteen fields are set on every call, in either branch, so nothing of the previous card
    // stays in m_card.
    m_card.setCampo(Campo::DataEnt, dateText(day));
    m_card.setCampo(Campo::OraEnt, timeText(QTime(entryMinute / 60, entryMinute % 60)));
    m_card.setCampo(Campo::OperatoreEnt, kOperators[below(kOperators.size())]);
    if (chance(kFleetPercent)) {
        const FleetVehicle& known = m_fleet[below(kFleetSize)];
        m_card.setCampo(Campo::Veicolo, known.vehicle);
        m_card.setCampo(Campo::Targa, known.plate);
        // person() is drawn only when the other-driver chance comes up, so cards take different
        // numbers of draws, and each card depends on the cards made before it.
        m_card.setCampo(Campo::Conduttore, chance(kOtherDriverPercent) ? person() : known.driver);
    } else {
        m_card.setCampo(Campo::Veicolo, vehicle());
        m_card.setCampo(Campo::Targa, plate());
        m_card.setCampo(Campo::Conduttore, person());
    }
    // Either a list of 1 + below(3) extra people joined by ", ", or empty.
    m_card.setCampo(Campo::Persone, chance(30) ? joined(1 + below(3), [this] { return person(); }) : QString());
    m_card.setCampo(Campo::Merce, chance(40) ? kGoods[below(kGoods.size())] : QString());
    m_card.setCampo(Campo::Foglio,
                    chance(20) ? QStringLiteral("FM-%1/%2").arg(m_year).arg(below(100000), 5, 10, QLatin1Char('0'))
                               : QString());
    m_card.setCampo(Campo::Tessere,
                    chance(50) ? joined(1 + below(2), [this] { return QString::number(1 + below(200)); }) : QString());
    m_card.setCampo(Campo::Luogo, kPlaces[below(kPlaces.size())]);
    // "3", then two zero-padded digits, a space and seven zero-padded digits: 5 and 1234 give "305
    // 0001234".
    m_card.setCampo(Campo::TelCel, chance(60) ? QStringLiteral("3%1 %2")
                                                    .arg(below(100), 2, 10, QLatin1Char('0'))
                                                    .arg(below(10000000), 7, 10, QLatin1Char('0'))
                                              : QString());
    m_card.setCampo(Campo::Note, chance(15) ? kNotes[below(kNotes.size())] : QString());
    // open holds for the last max(3, count / 2000) cards: with 1,000,000 cards the last 500, and
    // with 1000 cards the last 3, since 1000 / 2000 is 0.
    if (open) {
        m_card.setCampo(Campo::DataUsc, QString());
        m_card.setCampo(Campo::OraUsc, QString());
        m_card.setCampo(Campo::OperatoreUsc, QString());
    } else {
        // The cap keeps the exit on the entry day: entry 19:50 (1190) plus 10 plus 300 is 1500,
        // cut to 1439, which is 23:59.
        const int exitMinute = std::min(entryMinute + 10 + below(8 * 60), 23 * 60 + 59);
        m_card.setCampo(Campo::DataUsc, dateText(day));
        m_card.setCampo(Campo::OraUsc, timeText(QTime(exitMinute / 60, exitMinute % 60)));
        m_card.setCampo(Campo::OperatoreUsc, kOperators[below(kOperators.size())]);
    }
    // A reference to the reused member, so callers must copy it or finish with it before the next
    // call to card.
    return m_card;
}
