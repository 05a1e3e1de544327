/*
 * Converts between a field's text and its stored form: a length byte, then that many code-page
 * bytes, zero-padded up to the field's capacity.
 */
#include "archive/Visita.h"

#include "archive/CodePage.h"
#include "archive/Text.h"

#include <cstring>

QString campoName(Campo campo)
{
    static const char* const names[kCampiCount] = {
        "DataEnt", "OraEnt",  "OperatoreEnt", "Veicolo", "Targa", "Conduttore", "Persone", "Merce",
        "Foglio",  "Tessere", "Luogo",        "TelCel",  "Note",  "DataUsc",    "OraUsc",  "OperatoreUsc"};
    // The names are indexed by the enum's value, so they must stay in Campo's order.
    return QLatin1String(names[static_cast<int>(campo)]);
}

void decodeField(const char* record, Campo campo, QString& out)
{
    const QByteArrayView bytes = fieldBytes(record, campo);
    CodePage::decodeInto(bytes.data(), bytes.size(), out);
}

QString TVisita::campo(Campo campo) const
{
    QString text;
    decodeField(m_bytes.data(), campo, text);
    return text;
}

void TVisita::setCampo(Campo campo, const QString& text)
{
    const FieldLayout layout = fieldLayout(campo);
    const QByteArray encoded = CodePage::encode(trimText(text)).left(layout.capacity);
    char* field = m_bytes.data() + layout.offset;
    // This is the byte count after cutting, so it never exceeds the capacity (at most 250) and
    // always fits the byte.
    field[0] = static_cast<char>(encoded.size());
    std::memcpy(field + 1, encoded.constData(), encoded.size());
    // Zeroing the rest leaves no bytes of a longer text that was saved there before.
    std::memset(field + 1 + encoded.size(), 0, layout.capacity - encoded.size());
}

bool sameCard(const TVisita& one, const TVisita& other)
{
    const auto campi = allCampi();
    return std::all_of(campi.begin(), campi.end(),
                       [&](Campo campo) { return fieldBytes(one.bytes(), campo) == fieldBytes(other.bytes(), campo); });
}
