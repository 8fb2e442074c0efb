// The gradient's arithmetic: colours at the fractions that painting passes, the extended
// format with its one rounding and halves to even, whatever precision the thread runs at, and
// where the bands and circles go.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "controls/ExtendedPrecision.h"
#include "controls/Gradient.h"

namespace {

// x87 control words: all exceptions masked, rounding to nearest, and a 53-bit or a 64-bit
// significand (what a thread made with CreateThread and what main start with).
constexpr std::uint16_t kDouble53 = 0x027F;
constexpr std::uint16_t kExtended64 = 0x037F;

void LoadControlWord(std::uint16_t word) { __asm__ __volatile__("fldcw %0" : : "m"(word)); }

// Runs the test body at a given control word and puts the test's own back afterwards.
class ControlWordScope {
 public:
  explicit ControlWordScope(std::uint16_t word) : saved_(ExtendedPrecision::ControlWord()) {
    LoadControlWord(word);
  }
  ~ControlWordScope() { LoadControlWord(saved_); }

 private:
  std::uint16_t saved_;
};

GradientRgb Rgb(int red, int green, int blue) {
  return static_cast<GradientRgb>(red | green << 8 | blue << 16);
}

struct ColorCase {
  const char* name;
  GradientRgb first, second;
  std::int32_t position, extent;
  GradientRgb expected;
};

std::ostream& operator<<(std::ostream& out, const ColorCase& c) { return out << c.name; }

class GradientColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(GradientColorTest, AtTheFractionThatPaintingPasses) {
  const ColorCase& c = GetParam();
  EXPECT_EQ(GradientColor(c.first, c.second, GradientFraction(c.position, c.extent)), c.expected);
}

// The same with the unit rounding to 53 bits when the call begins, as on a thread made with
// CreateThread: the result may not depend on it.
TEST_P(GradientColorTest, AtTheFractionThatPaintingPassesFromA53BitThread) {
  const ColorCase& c = GetParam();
  const ControlWordScope scope(kDouble53);
  EXPECT_EQ(GradientColor(c.first, c.second, GradientFraction(c.position, c.extent)), c.expected);
}

constexpr GradientRgb kSplashStart = 6601975, kSplashEnd = 8711165;
constexpr GradientRgb kBlue = 0xFF0000;

INSTANTIATE_TEST_SUITE_P(
    Cases, GradientColorTest,
    ::testing::Values(
        // The splash's bands over 293 pixels.
        ColorCase{"splash_0", kSplashStart, kSplashEnd, 0, 293, Rgb(247, 188, 100)},
        ColorCase{"splash_6", kSplashStart, kSplashEnd, 6, 293, Rgb(247, 189, 101)},
        ColorCase{"splash_12", kSplashStart, kSplashEnd, 12, 293, Rgb(247, 190, 101)},
        ColorCase{"splash_78", kSplashStart, kSplashEnd, 78, 293, Rgb(249, 201, 109)},
        ColorCase{"splash_84", kSplashStart, kSplashEnd, 84, 293, Rgb(249, 201, 109)},
        ColorCase{"splash_144", kSplashStart, kSplashEnd, 144, 293, Rgb(250, 211, 116)},
        ColorCase{"splash_234", kSplashStart, kSplashEnd, 234, 293, Rgb(252, 226, 126)},
        ColorCase{"splash_240", kSplashStart, kSplashEnd, 240, 293, Rgb(252, 226, 126)},
        ColorCase{"splash_288", kSplashStart, kSplashEnd, 288, 293, Rgb(253, 234, 131)},
        ColorCase{"fraction_1_is_the_second", kSplashStart, kSplashEnd, 293, 293, kSplashEnd},
        // A new panel, black to blue over 185 pixels in bands of 4.
        ColorCase{"new_0", 0, kBlue, 0, 185, Rgb(0, 0, 0)},
        ColorCase{"new_4", 0, kBlue, 4, 185, Rgb(0, 0, 6)},
        ColorCase{"new_8", 0, kBlue, 8, 185, Rgb(0, 0, 11)},
        ColorCase{"new_12", 0, kBlue, 12, 185, Rgb(0, 0, 17)},
        ColorCase{"new_16", 0, kBlue, 16, 185, Rgb(0, 0, 22)},
        ColorCase{"new_20", 0, kBlue, 20, 185, Rgb(0, 0, 28)},
        ColorCase{"new_24", 0, kBlue, 24, 185, Rgb(0, 0, 33)},
        ColorCase{"new_28", 0, kBlue, 28, 185, Rgb(0, 0, 39)},
        ColorCase{"new_184", 0, kBlue, 184, 185, Rgb(0, 0, 254)},
        // Exact halves go to the even neighbour.
        ColorCase{"red_2_5", 0, Rgb(5, 0, 0), 4, 8, Rgb(2, 0, 0)},
        ColorCase{"green_3_5", 0, Rgb(0, 7, 0), 4, 8, Rgb(0, 4, 0)},
        ColorCase{"falling_half", Rgb(5, 0, 0), 0, 4, 8, Rgb(2, 0, 0)},
        // 1/6 as a double lies below a sixth: 1 + 3 x that is just below 1.5 in the extended
        // format, but exactly 1.5 in a double.
        ColorCase{"extended_0", 1, 1540, 0, 6, Rgb(1, 0, 0)},
        ColorCase{"extended_1", 1, 1540, 1, 6, Rgb(1, 1, 0)},
        ColorCase{"extended_2", 1, 1540, 2, 6, Rgb(2, 2, 0)},
        ColorCase{"extended_3", 1, 1540, 3, 6, Rgb(2, 3, 0)},
        ColorCase{"extended_4", 1, 1540, 4, 6, Rgb(3, 4, 0)},
        ColorCase{"extended_5", 1, 1540, 5, 6, Rgb(4, 5, 0)},
        // Circles run from the end colour at the centre to the start colour at radius 56.
        ColorCase{"circle_56", kBlue, 0, 56, 56, Rgb(0, 0, 0)},
        ColorCase{"circle_52", kBlue, 0, 52, 56, Rgb(0, 0, 18)},
        ColorCase{"circle_48", kBlue, 0, 48, 56, Rgb(0, 0, 36)},
        ColorCase{"circle_8", kBlue, 0, 8, 56, Rgb(0, 0, 219)},
        ColorCase{"circle_4", kBlue, 0, 4, 56, Rgb(0, 0, 237)},
        // The top byte is neither resolved nor kept.
        ColorCase{"system_colour", 0xFF00000F, 15, 0, 100, Rgb(15, 0, 0)},
        ColorCase{"system_colour_end", 0, 0xFF00000F, 1, 1, Rgb(15, 0, 0)}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(GradientColor, KeepsTheLowEightBitsOfWhatAFractionOutsideTheRangeGives) {
  EXPECT_EQ(GradientColor(0, Rgb(10, 0, 0), -0.1), Rgb(255, 0, 0));  // -1
  EXPECT_EQ(GradientColor(0, Rgb(200, 0, 0), 2.0), Rgb(144, 0, 0));  // 400
}

TEST(ExtendedPrecision, A53BitUnitWouldRoundTheExtendedCaseTheOtherWay) {
  // Shows that the scope above bites: the same sum, without the guard, is 1.5 at 53 bits.
  volatile double sixth = 1.0 / 6;
  volatile long double three = 3, one = 1;
  long double sum;
  {
    const ControlWordScope scope(kDouble53);
    sum = ExtendedPrecision::Fenced(one + three * static_cast<long double>(sixth));
  }
  EXPECT_EQ(sum, 1.5L);
  EXPECT_LT(one + three * static_cast<long double>(sixth), 1.5L);
}

TEST(ExtendedPrecision, SetsA64BitSignificandAndRoundingToNearestAndPutsTheOldWordBack) {
  // 53 bits, rounding toward zero, one exception unmasked.
  constexpr std::uint16_t kOdd = 0x0E7E;
  const ControlWordScope scope(kOdd);
  {
    const ExtendedPrecision precision;
    EXPECT_EQ(ExtendedPrecision::ControlWord() & 0x0F00, 0x0300);
    EXPECT_EQ(ExtendedPrecision::ControlWord() & 0xF0FF, kOdd & 0xF0FF);
  }
  EXPECT_EQ(ExtendedPrecision::ControlWord(), kOdd);
  // The colour functions leave it as they found it too.
  GradientColor(1, 1540, GradientFraction(1, 6));
  EXPECT_EQ(ExtendedPrecision::ControlWord(), kOdd);
}

TEST(GradientFraction, IsTheExtendedQuotientRoundedToADouble) {
  const ControlWordScope scope(kDouble53);
  EXPECT_EQ(GradientFraction(1, 6), 1.0 / 6);
  EXPECT_EQ(GradientFraction(52, 56), 52.0 / 56);
  EXPECT_EQ(GradientFraction(0, 293), 0.0);
  EXPECT_EQ(GradientFraction(293, 293), 1.0);
  // Rounded twice, to 64 bits and then to 53, a quotient can land one step away from the
  // directly rounded double; 1840 / 2051 is one that does.
  EXPECT_EQ(GradientFraction(1840, 2051), 0x1.cb53c097c7156p-1);
  volatile double numerator = 1840, denominator = 2051;
  EXPECT_EQ(numerator / denominator, 0x1.cb53c097c7155p-1);
}

TEST(GradientLargestDifference, TakesTheLargestAbsoluteComponentDifference) {
  EXPECT_EQ(GradientLargestDifference(kSplashStart, kSplashEnd), 47);
  EXPECT_EQ(GradientLargestDifference(kSplashEnd, kSplashStart), 47);
  EXPECT_EQ(GradientLargestDifference(0, kBlue), 255);
  EXPECT_EQ(GradientLargestDifference(1, 1540), 6);
  EXPECT_EQ(GradientLargestDifference(0xFF00000F, 15), 0);
  EXPECT_EQ(GradientLargestDifference(kSplashStart, kSplashStart), 0);
}

struct Band {
  std::int32_t from, to;
  bool operator==(const Band&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Band& b) {
  return out << "(" << b.from << ", " << b.to << ")";
}

std::vector<Band> Bands(std::int32_t extent, std::int32_t step) {
  std::vector<Band> bands;
  ForEachGradientBand(extent, step, [&](std::int32_t from, std::int32_t to, double fraction) {
    EXPECT_EQ(fraction, GradientFraction(from, extent));
    bands.push_back({from, to});
  });
  return bands;
}

struct BandCase {
  const char* name;
  std::int32_t extent;
  GradientRgb first, second;
  std::int32_t minIncrement;
  std::int32_t step;
  std::size_t count;
  Band last;
};

std::ostream& operator<<(std::ostream& out, const BandCase& c) { return out << c.name; }

class GradientBandsTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(GradientBandsTest, StepCountAndLastBand) {
  const BandCase& c = GetParam();
  const std::int32_t step =
      GradientStep(c.extent, GradientLargestDifference(c.first, c.second), c.minIncrement);
  EXPECT_EQ(step, c.step);
  const std::vector<Band> bands = Bands(c.extent, step);
  ASSERT_EQ(bands.size(), c.count);
  for (std::size_t i = 0; i < bands.size(); ++i) {
    EXPECT_EQ(bands[i].from, static_cast<std::int64_t>(i) * step) << i;
  }
  if (c.count > 0) {
    EXPECT_EQ(bands.back(), c.last);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GradientBandsTest,
    ::testing::Values(
        BandCase{"splash", 293, kSplashStart, kSplashEnd, 1, 6, 49, {288, 294}},
        BandCase{"new_panel", 185, 0, kBlue, 4, 4, 47, {184, 188}},
        BandCase{"equal_colours", 100, kSplashStart, kSplashStart, 4, 100, 1, {0, 100}},
        BandCase{"top_byte_only", 100, 0xFF00000F, 15, 4, 100, 1, {0, 100}},
        BandCase{"halves", 8, 0, 5, 4, 4, 2, {4, 8}},
        BandCase{"extended", 6, 1, 1540, 1, 1, 6, {5, 6}},
        BandCase{"vertical_splash", 17, kSplashStart, kSplashEnd, 1, 1, 17, {16, 17}},
        BandCase{"width_0", 0, 0, kBlue, 4, 4, 0, {}},
        BandCase{"width_0_equal_colours", 0, 0, 0, 4, 4, 0, {}},
        BandCase{"negative_width", -20, 0, kBlue, 4, 4, 0, {}},
        // The last band's end would pass the 32-bit range.
        BandCase{"widest", INT_MAX, 0, kBlue, INT_MAX - 1, INT_MAX - 1, 2, {INT_MAX - 1, INT_MAX}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(GradientBands, FillAtLeastTheLargestDifferenceAndFewerThanTwiceAsMany) {
  for (std::int32_t extent = 1; extent <= 600; ++extent) {
    for (int largest = 1; largest <= std::min(extent, 255); ++largest) {
      const std::int32_t step = GradientStep(extent, largest, 1);
      const auto count = static_cast<int>(Bands(extent, step).size());
      ASSERT_GE(count, largest) << extent << " " << largest;
      ASSERT_LT(count, 2 * largest) << extent << " " << largest;
    }
  }
}

struct CircleCase {
  const char* name;
  std::int32_t cx, cy;
  std::int32_t outerRadius;
  std::int32_t minIncrement;
  std::vector<std::int32_t> radii;
};

std::ostream& operator<<(std::ostream& out, const CircleCase& c) { return out << c.name; }

class GradientCirclesTest : public ::testing::TestWithParam<CircleCase> {};

TEST_P(GradientCirclesTest, OuterRadiusAndTheRadiiInward) {
  const CircleCase& c = GetParam();
  const std::int32_t outer = GradientOuterRadius(c.cx, c.cy);
  EXPECT_EQ(outer, c.outerRadius);
  std::vector<std::int32_t> radii;
  ForEachGradientCircle(outer, GradientStep(outer, 255, c.minIncrement),
                        [&](std::int32_t radius, double fraction) {
                          EXPECT_EQ(fraction, GradientFraction(radius, outer));
                          radii.push_back(radius);
                        });
  EXPECT_EQ(radii, c.radii);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GradientCirclesTest,
    ::testing::Values(
        // 100 x 50: the root of 3125 is 55.9.
        CircleCase{"panel_100x50", 50, 25, 56, 4,
                   {56, 52, 48, 44, 40, 36, 32, 28, 24, 20, 16, 12, 8, 4}},
        CircleCase{"panel_2x2", 1, 1, 1, 4, {1}},
        CircleCase{"exact_root", 3, 4, 5, 2, {5, 3, 1}},
        CircleCase{"root_below_a_half", 4, 2, 4, 4, {4}},  // 4.47
        CircleCase{"root_above_a_half", 3, 2, 4, 4, {4}},  // 3.61
        CircleCase{"splash", 146, 8, 146, 100, {146, 46}},
        // Beyond 92680 pixels a side the sum no longer fits 32 bits.
        CircleCase{"large", 46341, 46341, 65536, 30000, {65536, 35536, 5536}}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
