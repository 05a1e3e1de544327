// The record decoder: any 1366 bytes read as sixteen fields as the record's layout says, and a text stored
// into a field reads back as the layout says it is stored.
#include "FuzzCheck.h"
#include "Reference.h"

#include "archive/Visita.h"

#include <algorithm>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TVisita record;
    std::memcpy(record.bytes(), data, std::min<size_t>(size, kRecordSize));
    for (Campo campo : allCampi()) {
        const int index = static_cast<int>(campo);
        fuzzCheck(record.campo(campo) == Reference::field(record.bytes(), index), "field", campoName(campo));
    }
    fuzzCheck(sameCard(record, record), "a card is the same as itself");

    // What lies beyond the record is a text to store: decoded as UTF-16, to meet every kind of character.
    if (size > kRecordSize + 1) {
        const QString text(reinterpret_cast<const QChar*>(data + kRecordSize), (size - kRecordSize) / 2);
        const Campo campo = static_cast<Campo>(data[kRecordSize] % kCampiCount);
        TVisita stored = record;
        stored.setCampo(campo, text);
        // Stored: trimmed, a character the code page lacks as "?" (a pair of surrogates is one
        // character), cut to the capacity.
        QString expected;
        const QString trimmed = Reference::trim(text);
        for (qsizetype i = 0; i < trimmed.size(); ++i) {
            const bool pair = trimmed[i].isHighSurrogate() && i + 1 < trimmed.size() && trimmed[i + 1].isLowSurrogate();
            expected.append(Reference::in1252(trimmed[i].unicode()) ? trimmed[i] : QLatin1Char('?'));
            i += pair ? 1 : 0;
        }
        expected = Reference::trim(expected.left(Reference::fieldCapacity(static_cast<int>(campo))));
        fuzzCheck(stored.campo(campo) == expected, "stored field", expected);
        for (Campo other : allCampi()) {
            if (other != campo)
                fuzzCheck(stored.campo(other) == record.campo(other), "other field kept", campoName(other));
        }
    }
    return 0;
}
