#pragma once
// The whole-number form of a settings value. Portable: no Windows call.
#include <cstdint>
#include <optional>
#include <string_view>

// The signed 32-bit integer that the whole text spells, or no value.
//
// The text may begin with blanks (the space character only: a tab, a line break or any other
// control character in front, which a quoted value keeps, makes the text no number). Then an
// optional "+" or "-", then either
//   - decimal digits, whose value must lie within -2147483648..2147483647, or
//   - hexadecimal digits (either case) after "$", "x", "X", "0x" or "0X": at most eight
//     of them once leading zeros are dropped, read as a 32-bit pattern ("$FFFFFFFF" is -1),
//     which a "-" negates modulo 2^32 ("-$80000000" is -2147483648).
// Nothing may follow the digits, not even a blank; NUL is an ordinary, wrong character.
std::optional<std::int32_t> IntegerFromText(std::string_view text);
