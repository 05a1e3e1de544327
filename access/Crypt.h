#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// Scrambles a text so that the password store does not show it when opened: two uppercase hexadecimal
// digits per character, each byte mixed with a running 16-bit key that evolves from the scrambled bytes.
// Only the low 8 bits of each character take part.
namespace Crypt {

// Changing any of these makes every store written so far unreadable.
inline constexpr std::uint16_t kStartKey = 0x91E3;
inline constexpr std::uint16_t kMultiplier = 0x6F4D;
inline constexpr std::uint16_t kAddend = 0x3A97;

QString Encode(QStringView plain);

// Digits in either case are read; an odd last digit is ignored. None when a pair is not two hexadecimal digits.
std::optional<QString> Decode(QStringView scrambled);

} // namespace Crypt
