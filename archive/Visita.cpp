#include "archive/Visita.h"

#include "archive/CodePage.h"
#include "archive/Text.h"

#include <algorithm>
#include <cstring>

QString campoName(Campo campo)
{
    static const char* const names[kCampiCount] = {
        "DataEnt", "OraEnt",  "OperatoreEnt", "Veicolo", "Targa", "Conduttore", "Persone", "Merce",
        "Foglio",  "Tessere", "Luogo",        "TelCel",  "Note",  "DataUsc",    "OraUsc",  "OperatoreUsc"};
    return QLatin1String(names[static_cast<int>(campo)]);
}

namespace {
// Looked up rather than summed up on every call: a pass takes sixteen fields of every record.
constexpr auto kLayouts = [] {
    std::array<FieldLayout, kCampiCount> layouts{};
    for (Campo campo : allCampi())
        layouts[static_cast<int>(campo)] = fieldLayout(campo);
    return layouts;
}();
} // namespace

QByteArrayView fieldBytes(const char* record, Campo campo)
{
    const FieldLayout layout = kLayouts[static_cast<int>(campo)];
    const auto* field = reinterpret_cast<const unsigned char*>(record + layout.offset);
    int begin = 1;
    int end = 1 + std::min<int>(field[0], layout.capacity);
    // Every byte up to 32 is the character of the same code, and no other byte decodes below 33:
    // trimming the bytes is trimming the text. Most texts have nothing to trim: one test, with no branch
    // on whether the field is empty, tells so.
    if ((end > 1) & ((field[1] <= 32) | (field[end - 1] <= 32))) {
        while (begin < end && field[begin] <= 32)
            ++begin;
        while (end > begin && field[end - 1] <= 32)
            --end;
    }
    return QByteArrayView(record + layout.offset + begin, end - begin);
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
    field[0] = static_cast<char>(encoded.size());
    std::memcpy(field + 1, encoded.constData(), encoded.size());
    std::memset(field + 1 + encoded.size(), 0, layout.capacity - encoded.size());
}
