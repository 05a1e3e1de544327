/*
 * Accepts the input only when every character fits the archive's code page.
 */
#include "archive/CodePageValidator.h"

#include "archive/CodePage.h"

QValidator::State CodePageValidator::validate(QString& input, int&) const
{
    return CodePage::canEncode(input) ? Acceptable : Invalid;
}
