#pragma once
// A reference for the number-to-text helper, written apart from it and sharing none of its
// code or its method. The double's exact value is worked out in base 10^9 by multiplication
// alone: m x 2^e as it stands, m x 2^-k as m x 5^k / 10^k. Rounding adds half a unit to the
// digits and cuts them, so a carry simply lengthens the number.
#include <cstdint>
#include <string>

struct ExactDecimal {
  std::string digits;  // the magnitude's digits without leading zeros; "" for zero
  int scale = 0;       // how many of the digits lie after the decimal point (the last of
                       // them is not a 0)
};

// The exact value of a finite double's magnitude.
ExactDecimal ExactDecimalOf(double value);

// What StrReal must return for these arguments, worked out from the helper's rules; widths
// outside 0..255 count as the nearer end.
std::string ExpectedStrReal(std::int32_t width, std::int32_t decimals, char fill, double value);
