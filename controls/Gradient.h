#pragma once
// The arithmetic of the gradient panel's fill, apart from any drawing: the colour at a fraction
// of the way between two colours, and where the bands and circles go.
#include <cstdint>

// Colours as the panel stores them: red in bits 0-7, green 8-15, blue 16-23; bits 24-31 (the
// system-colour mark) play no part.
using GradientRgb = std::uint32_t;

// first + fraction x (second - first), per component, in the x87 extended format: the product
// exact, the sum rounded once; then rounded to an integer with halves to even, of which the low
// 8 bits are kept. The top byte of the result is 0.
GradientRgb GradientColor(GradientRgb first, GradientRgb second, double fraction);

// numerator / denominator, divided in the extended format and then rounded to a double.
double GradientFraction(std::int32_t numerator, std::int32_t denominator);

// The largest of the three absolute component differences, 0 to 255.
int GradientLargestDifference(GradientRgb first, GradientRgb second);

// The distance from one band or circle to the next: the extent divided by the largest
// difference (the whole extent when that is 0), never below the minimum increment.
std::int32_t GradientStep(std::int32_t extent, int largestDifference, std::int32_t minIncrement);

// The half diagonal of a centre's extents, rounded to the nearest integer.
std::int32_t GradientOuterRadius(std::int32_t cx, std::int32_t cy);

// A coordinate that would lie beyond the 32-bit range, brought to its nearest end.
std::int32_t SaturatedCoordinate(std::int64_t value);

// Calls band(from, to, fraction) for the bands of `step` pixels that start at 0 and below the
// extent, first to last; the last one may reach past the extent.
template <class Band>
void ForEachGradientBand(std::int32_t extent, std::int32_t step, Band&& band) {
  for (std::int64_t position = 0; position < extent; position += step) {
    const auto from = static_cast<std::int32_t>(position);
    band(from, SaturatedCoordinate(position + step), GradientFraction(from, extent));
  }
}

// Calls circle(radius, fraction) from the outer radius inward while the radius is above 0,
// the fraction being radius / outer radius.
template <class Circle>
void ForEachGradientCircle(std::int32_t outerRadius, std::int32_t step, Circle&& circle) {
  for (std::int32_t radius = outerRadius; radius > 0; radius -= step) {
    circle(radius, GradientFraction(radius, outerRadius));
  }
}
