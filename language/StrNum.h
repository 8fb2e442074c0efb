#pragma once
// Numbers as text of a given width, with a chosen character in place of the blanks that
// right-align them. Portable: no Windows call, and no floating-point arithmetic at all, so the
// 32-bit program writes the same digits whatever precision its floating-point unit runs at.
#include <cstdint>
#include <string>

// The value as text of at most 255 characters, right-aligned with blanks in a field of `width`
// characters (a width below 0 counts as 0, one above 255 as 255); a longer number is written
// whole. Then, with fill code 0, every character of code 32 or below is trimmed from both ends;
// with any other fill, each blank among the first `width` characters becomes the fill (so
// fill "0" writes -7 at width 3 as "0-7").
//
// Fixed form, for decimals 0 or more (above 216 counts as 216) and a magnitude below 2^120:
// "-" when the value's sign is negative (also where it rounds to zero: -0.4 gives "-0"), the
// integer digits, and "." with the decimals when there are any.
// Exponent form, for negative decimals or a magnitude of 2^120 or more: width - 8 significant
// digits, limited to 2..18, as a sign position ("-" or a blank), d.ddd, "E", the exponent's
// sign and exactly four digits: " 1.2E+0003". Zero is " 0.0E+0000".
// Both round the double's exact binary value, ties away from zero: 0.25 with one decimal is
// "0.3", while 2.675 with two is "2.67" (the double lies below 2.675).
// Not a number is "Nan", the infinities "+Inf" and "-Inf".
std::string StrReal(std::int32_t width, std::int32_t decimals, char fill, double value);

// StrReal with no decimals: a fraction rounds to the nearest whole number.
std::string StrInt(std::int32_t width, char fill, double value);
