// DataValida against a direct reading of the date rule.
#include "FuzzCheck.h"
#include "Reference.h"

#include "archive/DateText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 64)
        return 0;
    // The first byte picks the current year; the rest is the text, mostly from the characters of dates.
    const int currentYear = 1950 + data[0];
    static const char kAlphabet[] = "0123456789/ /0 1x-.";
    QString text;
    for (size_t i = 1; i < size; ++i)
        text.append(data[i] < 200 ? QChar::fromLatin1(kAlphabet[data[i] % (sizeof kAlphabet - 1)])
                                  : QChar(char16_t(data[i])));
    fuzzCheck(DataValida(text, currentYear) == Reference::dataValida(text, currentYear), "DataValida",
              QStringLiteral("\"%1\" in %2").arg(text).arg(currentYear));
    return 0;
}
