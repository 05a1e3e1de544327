// The INI reader against a direct reading of the profile rules, and the writer: after setting a value,
// the key reads as that value and the other keys read as before.
#include "FuzzCheck.h"
#include "Reference.h"

#include "access/IniText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray ini(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    IniText text(ini);
    const std::pair<const char*, const char*> keys[] = {
        {"Accesso", "Valore"}, {"Accesso", "Prima"}, {"Altro", "Valore"}, {"altro", "z"}};
    for (const auto& [section, key] : keys) {
        fuzzCheck(text.value(QString::fromLatin1(section), QString::fromLatin1(key)) ==
                      Reference::iniValue(ini, section, key),
                  "value", QLatin1String(section) + QLatin1Char('/') + QLatin1String(key));
    }

    text.setValue(u"Accesso", u"Valore", u"0A1B2C");
    const QByteArray written = text.bytes();
    fuzzCheck(Reference::iniValue(written, "Accesso", "Valore") == QStringLiteral("0A1B2C"), "value written");
    for (const auto& [section, key] : keys) {
        if (QByteArray(section) == "Accesso" && QByteArray(key) == "Valore")
            continue;
        fuzzCheck(Reference::iniValue(written, section, key) == Reference::iniValue(ini, section, key),
                  "other value kept", QLatin1String(section) + QLatin1Char('/') + QLatin1String(key));
    }
    return 0;
}
