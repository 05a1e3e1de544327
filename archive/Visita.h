#pragma once

#include <QByteArrayView>
#include <QString>

#include <array>
#include <type_traits>
#include <utility>

// The sixteen fields of a card, in the order they are stored.
enum class Campo {
    DataEnt,
    OraEnt,
    OperatoreEnt,
    Veicolo,
    Targa,
    Conduttore,
    Persone,
    Merce,
    Foglio,
    Tessere,
    Luogo,
    TelCel,
    Note,
    DataUsc,
    OraUsc,
    OperatoreUsc,
};

inline constexpr int kCampiCount = 16;
inline constexpr int kRecordSize = 1366;

// Where a field lies in the record: its length byte at offset, then capacity character bytes.
struct FieldLayout {
    int offset;
    int capacity;
};

constexpr FieldLayout fieldLayout(Campo campo)
{
    constexpr std::array<int, kCampiCount> capacities = {10, 5,   50,  50, 30,  50, 250, 250,
                                                         50, 120, 120, 50, 250, 10, 5,   50};
    int offset = 0;
    for (int i = 0; i < static_cast<int>(campo); ++i)
        offset += 1 + capacities[i];
    return {offset, capacities[static_cast<int>(campo)]};
}

constexpr std::array<Campo, kCampiCount> allCampi()
{
    std::array<Campo, kCampiCount> campi{};
    for (int i = 0; i < kCampiCount; ++i)
        campi[i] = static_cast<Campo>(i);
    return campi;
}

// Some of the fields, one bit each, by their order.
using CampoSet = quint16;
constexpr CampoSet campoBit(Campo campo)
{
    return static_cast<CampoSet>(1u << static_cast<int>(campo));
}
inline constexpr CampoSet kEveryCampo = 0xFFFF;

// Calls action(campo) for each field in order, with the field known when compiling: every field's place and
// capacity become constants, and the sixteen steps run with no loop between them.
template <typename Action> inline void forEachCampo(Action&& action)
{
    [&]<int... index>(std::integer_sequence<int, index...>)
    {
        (action(std::integral_constant<Campo, static_cast<Campo>(index)>{}), ...);
    }
    (std::make_integer_sequence<int, kCampiCount>{});
}

static_assert(fieldLayout(Campo::OperatoreUsc).offset + 1 + fieldLayout(Campo::OperatoreUsc).capacity == kRecordSize);

// The field's name as the card and its controls carry it ("Targa" for txtTarga).
QString campoName(Campo campo);

// Every field's place, looked up rather than summed up on every call: a pass takes sixteen fields of every
// record.
inline constexpr auto kFieldLayouts = [] {
    std::array<FieldLayout, kCampiCount> layouts{};
    for (Campo campo : allCampi())
        layouts[static_cast<int>(campo)] = fieldLayout(campo);
    return layouts;
}();

// The stored characters of a field, trimmed as its text is, in the archive's code page: what a pass that
// compares or copies characters without decoding them works on. A length byte above the field's capacity
// (a damaged file) reads as the full capacity. Inline: passes call it for every field of every record.
inline QByteArrayView fieldBytes(const char* record, Campo campo)
{
    const FieldLayout layout = kFieldLayouts[static_cast<int>(campo)];
    const auto* field = reinterpret_cast<const unsigned char*>(record + layout.offset);
    int begin = 1;
    int end = 1 + (field[0] < layout.capacity ? field[0] : layout.capacity);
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

// Field to text: the stored characters decoded and trimmed. A length byte above the field's capacity
// (a damaged file) reads as the full capacity and never spills into the next field.
void decodeField(const char* record, Campo campo, QString& out);

// The visit record: 1366 bytes exactly as they stand in the yearly archive.
class TVisita {
public:
    TVisita() { m_bytes.fill(0); }

    QString campo(Campo campo) const;
    // Text to field: trimmed, encoded, cut to the field's capacity.
    void setCampo(Campo campo, const QString& text);

    const char* bytes() const { return m_bytes.data(); }
    char* bytes() { return m_bytes.data(); }

private:
    std::array<char, kRecordSize> m_bytes;
};

// Whether two records show the same card: every field has the same text. The bytes a field does not use
// are not compared, so a card saved again unchanged, with its unused bytes cleared, is still the same card.
bool sameCard(const TVisita& one, const TVisita& other);
