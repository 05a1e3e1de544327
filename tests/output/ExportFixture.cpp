/*
 * Builds the cards that the export tests write to an archive. card() fills fields through
 * setCampo. setRawField bypasses it and writes a field's length byte and bytes straight into the
 * record buffer at the field's layout offset. smallArchive() uses both to make the three cards
 * behind the small golden export. golden() reads a file from the folder that the
 * PORTIVEX_TEST_DATA literal names.
 */
#include "tests/output/ExportFixture.h"

#include <QFile>

#include <cstring>

namespace ExportFixture {

TVisita card(std::initializer_list<std::pair<Campo, QString>> fields)
{
    // Fields that are not listed keep what a default TVisita holds. Pairs are applied in order, so
    // a later pair for the same Campo overwrites an earlier one.
    TVisita record;
    for (const auto& [campo, text] : fields)
        record.setCampo(campo, text);
    return record;
}

void setRawField(TVisita& card, Campo campo, const QByteArray& bytes)
{
    const FieldLayout layout = fieldLayout(campo);
    // The first byte of a field's slot holds its length and the text bytes follow it, so the
    // length goes at offset 0 and the copy starts at offset 1.
    char* field = card.bytes() + layout.offset;
    field[0] = static_cast<char>(bytes.size());
    // Nothing is trimmed or converted here, so tabs, line ends and blanks stay exactly as given.
    std::memcpy(field + 1, bytes.constData(), static_cast<size_t>(bytes.size()));
}

QList<TVisita> smallArchive()
{
    // The first card has every field set, both entry and exit.
    const TVisita uscito = card({{Campo::DataEnt, QStringLiteral("05/03/2024")},
                                 {Campo::OraEnt, QStringLiteral("08:30")},
                                 {Campo::OperatoreEnt, QStringLiteral("Portineria")},
                                 {Campo::Veicolo, QStringLiteral("Fiat Panda")},
                                 {Campo::Targa, QStringLiteral("AB123CD")},
                                 {Campo::Conduttore, QStringLiteral("Mario Rossi")},
                                 {Campo::Persone, QStringLiteral("Anna e Luca")},
                                 {Campo::Merce, QStringLiteral("Pallet <2> & \"fragile\"")},
                                 {Campo::Foglio, QStringLiteral("007")},
                                 {Campo::Tessere, QStringLiteral("012, 013")},
                                 {Campo::Luogo, QStringLiteral("Magazzino Nord")},
                                 {Campo::TelCel, QStringLiteral("0612345678")},
                                 {Campo::Note, QStringLiteral("Consegnato DDT n° 5 – 10 €")},
                                 {Campo::DataUsc, QStringLiteral("05/03/2024")},
                                 {Campo::OraUsc, QStringLiteral("10:15")},
                                 {Campo::OperatoreUsc, QStringLiteral("Guardia")}});
    // The second card has only entry and vehicle fields, so its exit fields are empty.
    const TVisita dentro = card({{Campo::DataEnt, QStringLiteral("06/03/2024")},
                                 {Campo::OraEnt, QStringLiteral("09:00")},
                                 {Campo::OperatoreEnt, QStringLiteral("Portineria")},
                                 {Campo::Veicolo, QStringLiteral("Citroën C3")},
                                 {Campo::Targa, QStringLiteral("CD456EF")},
                                 {Campo::Conduttore, QStringLiteral("Niccolò Bianchi")}});
    TVisita scritto = card({{Campo::DataEnt, QStringLiteral("07/03/2024")},
                            {Campo::OraEnt, QStringLiteral("11:45")},
                            {Campo::Targa, QStringLiteral("EF789GH")}});
    // The third card's fields get blanks at both ends, a tab, a CR LF and a doubled inner blank
    // written straight into the record.
    setRawField(scritto, Campo::OperatoreEnt, QByteArrayLiteral("\t Portineria \r\n"));
    setRawField(scritto, Campo::Veicolo, QByteArrayLiteral("  Ape Piaggio  "));
    setRawField(scritto, Campo::Conduttore, QByteArrayLiteral(" Luca  Verdi"));
    // The order matters: kEditedRow is 1, so the grid edit lands on the second card.
    return {uscito, dentro, scritto};
}

QString editedNote()
{
    return QStringLiteral("  Ritorno <domani> ");
}

QByteArray golden(const char* name)
{
    // The data folder literal and "/" are joined into one QString, and the file name is appended
    // as Latin-1.
    return readFile(QStringLiteral(PORTIVEX_TEST_DATA "/") + QLatin1String(name));
}

} // namespace ExportFixture
