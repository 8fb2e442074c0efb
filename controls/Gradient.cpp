#include "controls/Gradient.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "controls/ExtendedPrecision.h"

namespace {

int Component(GradientRgb color, int shift) { return static_cast<int>((color >> shift) & 0xFF); }

// To the nearest integer, an exact half to the even neighbour. Exact in the extended format:
// the part after the point of a value below 2^62 is representable, so the comparisons see the
// true distance. Values beyond that range (a fraction far outside 0..1, or not a number) give 0.
std::int64_t RoundHalfEven(long double value) {
  constexpr long double kLimit = 4611686018427387904.0L;  // 2^62
  if (!(value > -kLimit && value < kLimit)) return 0;
  const auto whole = static_cast<std::int64_t>(value);  // toward zero
  const long double rest = value - static_cast<long double>(whole);
  if (rest > 0.5L || (rest == 0.5L && (whole & 1) != 0)) return whole + 1;
  if (rest < -0.5L || (rest == -0.5L && (whole & 1) != 0)) return whole - 1;
  return whole;
}

}  // namespace

GradientRgb GradientColor(GradientRgb first, GradientRgb second, double fraction) {
  const ExtendedPrecision precision;
  const long double along = ExtendedPrecision::Fenced(static_cast<long double>(fraction));
  GradientRgb result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int from = Component(first, shift);
    const int difference = Component(second, shift) - from;
    // difference (9 bits) x a double (53 bits) fits the 64-bit significand: the product is
    // exact, and the sum is the one rounding.
    const long double value = ExtendedPrecision::Fenced(
        static_cast<long double>(from) + static_cast<long double>(difference) * along);
    result |= static_cast<GradientRgb>(RoundHalfEven(value) & 0xFF) << shift;
  }
  return ExtendedPrecision::Fenced(result);
}

double GradientFraction(std::int32_t numerator, std::int32_t denominator) {
  const ExtendedPrecision precision;
  const long double quotient = ExtendedPrecision::Fenced(static_cast<long double>(numerator)) /
                               ExtendedPrecision::Fenced(static_cast<long double>(denominator));
  return ExtendedPrecision::Fenced(static_cast<double>(quotient));
}

int GradientLargestDifference(GradientRgb first, GradientRgb second) {
  int largest = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    largest = std::max(largest, std::abs(Component(second, shift) - Component(first, shift)));
  }
  return largest;
}

std::int32_t GradientStep(std::int32_t extent, int largestDifference, std::int32_t minIncrement) {
  const std::int32_t step = largestDifference == 0 ? extent : extent / largestDifference;
  return step < minIncrement ? minIncrement : step;
}

std::int32_t GradientOuterRadius(std::int32_t cx, std::int32_t cy) {
  // In 64 bits, so that no size overflows; below 92681 pixels a side the sum fits 32 bits
  // anyway. The root rounds exactly: sqrt(n) lies above r + 1/2 just when n > r * r + r,
  // and an integer's root is never an exact half.
  const std::int64_t sum = std::int64_t{cx} * cx + std::int64_t{cy} * cy;
  auto root = static_cast<std::int64_t>(std::sqrt(static_cast<long double>(sum)));
  while (root * root > sum) --root;
  while ((root + 1) * (root + 1) <= sum) ++root;
  return static_cast<std::int32_t>(sum > root * root + root ? root + 1 : root);
}

std::int32_t SaturatedCoordinate(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
