#pragma once

#include <QValidator>

// Refuses any typing or pasting that would put into an edit box a character the archive's code page
// cannot hold (Cyrillic, emoji, ...), so that a card is stored exactly as it stands on screen.
class CodePageValidator : public QValidator {
    Q_OBJECT

public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};
