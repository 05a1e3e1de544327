// The password store's unscrambling against a direct reading of the algorithm, and scrambling again
// whatever it unscrambled gives the pairs back.
#include "FuzzCheck.h"
#include "Reference.h"

#include "access/Crypt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Mostly hexadecimal digits, in either case, with now and then another character.
    static const char kDigits[] = "0123456789ABCDEFabcdef";
    QString scrambled;
    for (size_t i = 0; i < size && i < 512; ++i)
        scrambled.append(data[i] < 220 ? QChar::fromLatin1(kDigits[data[i] % (sizeof kDigits - 1)])
                                       : QChar(char16_t(data[i] * 7)));
    const std::optional<QString> plain = Crypt::Decode(scrambled);
    fuzzCheck(plain == Reference::cryptDecode(scrambled), "Decode", scrambled);
    if (plain)
        fuzzCheck(Crypt::Encode(*plain) == scrambled.left(scrambled.size() / 2 * 2).toUpper(), "Encode(Decode)",
                  scrambled);
    return 0;
}
