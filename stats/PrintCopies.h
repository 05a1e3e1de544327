#pragma once

#include <QString>

#include <optional>

// The number of copies an answer to "Copie:" asks for: 1 when the answer is empty once trimmed, or when
// it holds, as typed, anything but the digits 0 to 9 (a blank included); nothing when its digits make a
// number too large to count copies with.
std::optional<int> copiesAsked(const QString& answer);
