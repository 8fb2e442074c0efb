// Numbers as text: alignment and fill, the fixed and the exponent form, rounding of the exact
// binary value with ties away from zero, and the limits. Expected texts are exact decimal
// expansions rounded by hand (long ones checked against an arbitrary-precision decimal
// library), never output of the code under test.
#include "language/StrNum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>

namespace {

constexpr char kNoFill = '\0';
constexpr std::int32_t kMinInt = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
const double kLargest = std::numeric_limits<double>::max();
const double kSmallestSubnormal = std::numeric_limits<double>::denorm_min();
const double kLargestSubnormal =
    std::numeric_limits<double>::min() - std::numeric_limits<double>::denorm_min();
const double k2To120 = std::ldexp(1.0, 120);
const double kBelow2To120 = std::ldexp(1.0, 120) - std::ldexp(1.0, 67);  // the next double down

std::string Zeros(std::size_t count) { return std::string(count, '0'); }

struct Case {
  std::int32_t width;
  std::int32_t decimals;
  char fill;
  double value;
  std::string expected;
};

void PrintTo(const Case& c, std::ostream* os) {
  char value[40];
  std::snprintf(value, sizeof value, "%.17g", c.value);
  *os << "width " << c.width << ", decimals " << c.decimals << ", fill code "
      << static_cast<int>(static_cast<unsigned char>(c.fill)) << ", value " << value;
}

class StrRealTest : public ::testing::TestWithParam<Case> {};

// StrInt is StrReal with no decimals, so each case with 0 decimals checks it too.
TEST_P(StrRealTest, WritesTheExpectedText) {
  const Case& c = GetParam();
  EXPECT_EQ(StrReal(c.width, c.decimals, c.fill, c.value), c.expected);
  if (c.decimals == 0) {
    EXPECT_EQ(StrInt(c.width, c.fill, c.value), c.expected) << "StrInt";
  }
}

// The examples that go with the helper's rules.
INSTANTIATE_TEST_SUITE_P(
    Examples, StrRealTest,
    ::testing::Values(
        Case{2, 0, '0', 7, "07"}, Case{2, 0, '0', 12, "12"}, Case{2, 0, '0', 100, "100"},
        Case{2, 0, '0', -7, "-7"}, Case{3, 0, '0', -7, "0-7"}, Case{4, 0, '*', 12, "**12"},
        Case{2, 0, '0', 1.6, "02"}, Case{2, 0, '0', 0.4, "00"},
        Case{6, 2, '0', 3.14159, "003.14"}, Case{4, 0, ' ', 2.5, "   3"},
        Case{5, 1, kNoFill, 0.25, "0.3"}, Case{5, 0, kNoFill, 7, "7"},
        Case{3, 0, kNoFill, -0.4, "-0"}, Case{2, 0, '0', 1e40, "01.0E+0040"},
        Case{10, -1, kNoFill, 1234.5, "1.2E+0003"}, Case{10, -1, '0', 1234.5, "01.2E+0003"},
        Case{10, -1, '*', -1234.5, "-1.2E+0003"}, Case{10, -1, ' ', 9.96, " 1.0E+0001"}));

// Exact halves round away from zero; a double that only looks like a half rounds by the side
// of the half its exact value lies on (2.675 is 2.67499999999999982236431605997495353221893...).
INSTANTIATE_TEST_SUITE_P(
    FixedRounding, StrRealTest,
    ::testing::Values(
        Case{0, 0, kNoFill, 2.5, "3"}, Case{0, 0, kNoFill, -2.5, "-3"},
        Case{0, 0, kNoFill, 0.5, "1"}, Case{0, 0, kNoFill, -0.5, "-1"},
        Case{0, 0, kNoFill, 1.5, "2"}, Case{0, 0, kNoFill, 9.5, "10"},
        Case{0, 0, kNoFill, 999.5, "1000"}, Case{0, 1, kNoFill, 0.25, "0.3"},
        Case{0, 1, kNoFill, -0.25, "-0.3"}, Case{0, 2, kNoFill, 0.125, "0.13"},
        Case{0, 3, kNoFill, 0.0625, "0.063"}, Case{0, 1, kNoFill, 9.96, "10.0"},
        Case{0, 2, kNoFill, 2.675, "2.67"}, Case{0, 2, kNoFill, 1.005, "1.00"},
        Case{0, 2, kNoFill, 9.995, "9.99"}, Case{0, 1, kNoFill, 0.15, "0.1"},
        Case{0, 1, kNoFill, 0.35, "0.3"}, Case{0, 1, kNoFill, 0.45, "0.5"},
        Case{0, 0, kNoFill, 0.49999999999999994, "0"},
        Case{0, 0, kNoFill, 4503599627370497.0, "4503599627370497"},
        Case{0, 0, kNoFill, 9007199254740992.0, "9007199254740992"},
        Case{0, 0, kNoFill, 1e20, "100000000000000000000"},
        Case{0, 0, kNoFill, 1e23, "99999999999999991611392"},
        // Digits past the 17th are the exact value's.
        Case{0, 20, kNoFill, 0.1, "0.10000000000000000555"},
        Case{0, 0, kNoFill, -0.0, "-0"}, Case{0, 3, kNoFill, -0.0, "-0.000"},
        Case{0, 3, kNoFill, 0.0, "0.000"}, Case{0, 2, kNoFill, -0.004, "-0.00"},
        Case{5, 0, '0', -0.0, "000-0"}));

// Where the fixed form ends and how far it goes: 2^120 and the double below it; 216 decimals
// (and more, which count as 216) on long exact expansions.
INSTANTIATE_TEST_SUITE_P(
    FixedLimits, StrRealTest,
    ::testing::Values(
        Case{0, 0, kNoFill, kBelow2To120, "1329227995784915725329854470603931648"},
        Case{0, 216, kNoFill, -kBelow2To120,
             "-1329227995784915725329854470603931648." + Zeros(216)},
        Case{0, 0, kNoFill, k2To120, "1.3E+0036"},
        Case{26, 3, ' ', -k2To120, "-1.32922799578491587E+0036"},
        Case{0, 216, kNoFill, 0.1,
             "0.1000000000000000055511151231257827021181583404541015625" + Zeros(161)},
        Case{0, 300, kNoFill, 0.1,
             "0.1000000000000000055511151231257827021181583404541015625" + Zeros(161)},
        Case{0, kMaxInt, kNoFill, 0.5, "0.5" + Zeros(215)},
        Case{0, 216, kNoFill, std::ldexp(1.0, -100),
             "0." + Zeros(30) +
                 "7888609052210118054117285652827862296732064351090230047702789306640625" +
                 Zeros(116)},
        // 2^-300 has 300 decimals: cut after the 216th, whose successor is a 6.
        Case{0, 216, kNoFill, std::ldexp(1.0, -300),
             "0." + Zeros(90) +
                 "49090934652977265530957719549862756429752155124994495651115491171871052547"
                 "2171585646009788403733195227718357156513187851316792"},
        Case{0, 216, kNoFill, 1e35,
             "99999999999999996863366107917975552." + Zeros(216)},
        Case{0, 216, kNoFill, -kSmallestSubnormal, "-0." + Zeros(216)},
        Case{0, 0, kNoFill, kSmallestSubnormal, "0"}));

INSTANTIATE_TEST_SUITE_P(
    ExponentForm, StrRealTest,
    ::testing::Values(
        Case{10, -1, ' ', 125, " 1.3E+0002"}, Case{10, -1, ' ', -125, "-1.3E+0002"},
        Case{10, -1, ' ', 0.125, " 1.3E-0001"}, Case{12, -1, ' ', 12345, " 1.235E+0004"},
        Case{12, -1, ' ', 0.015625, " 1.563E-0002"}, Case{13, -1, ' ', 0.015625, " 1.5625E-0002"},
        Case{10, -1, ' ', 9.5, " 9.5E+0000"}, Case{10, -1, ' ', 99.5, " 1.0E+0002"},
        Case{10, -1, ' ', -99.5, "-1.0E+0002"}, Case{10, -1, ' ', 0.0, " 0.0E+0000"},
        Case{10, -1, ' ', -0.0, "-0.0E+0000"}, Case{14, -1, ' ', 0.0, " 0.00000E+0000"},
        Case{26, -1, ' ', 0.1, " 1.00000000000000006E-0001"},
        Case{26, -1, ' ', 1.0, " 1.00000000000000000E+0000"},
        Case{30, -5, ' ', 1.0, "     1.00000000000000000E+0000"},
        Case{0, -1, ' ', 1e-5, " 1.0E-0005"},
        Case{26, -1, ' ', kSmallestSubnormal, " 4.94065645841246544E-0324"},
        Case{10, -1, ' ', kSmallestSubnormal, " 4.9E-0324"},
        Case{26, -1, ' ', kLargestSubnormal, " 2.22507385850720089E-0308"},
        Case{26, -1, ' ', kLargest, " 1.79769313486231571E+0308"},
        Case{10, 2, ' ', kLargest, " 1.8E+0308"}, Case{0, 0, kNoFill, -kLargest, "-1.8E+0308"},
        Case{0, kMinInt, ' ', 0.5, " 5.0E-0001"}));

// Fill code 0 trims; any other fill replaces blanks within the width only, whatever its code;
// a blank fill changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Fill, StrRealTest,
    ::testing::Values(
        Case{0, -1, kNoFill, 1234.5, "1.2E+0003"}, Case{0, -1, '*', 1234.5, " 1.2E+0003"},
        Case{5, -1, '*', 1234.5, "*1.2E+0003"}, Case{12, -1, '0', 1234.5, "01.235E+0003"},
        Case{14, -1, ' ', 1234.5, " 1.23450E+0003"}, Case{8, 2, kNoFill, -3.14159, "-3.14"},
        Case{4, 0, '\t', 7, "\t\t\t7"}, Case{4, 0, '\xB7', 7, "\xB7\xB7\xB7" "7"},
        Case{4, 0, '\x01', 7, "\x01\x01\x01" "7"}, Case{2, 0, '0', -100, "-100"},
        Case{0, 0, '*', 7, "7"}));

// Not a number and the infinities, aligned and filled like any other text.
INSTANTIATE_TEST_SUITE_P(
    NotFinite, StrRealTest,
    ::testing::Values(
        Case{0, 2, kNoFill, kNan, "Nan"}, Case{0, 2, kNoFill, -kNan, "Nan"},
        Case{6, 2, '0', kNan, "000Nan"}, Case{6, -1, '*', kInf, "**+Inf"},
        Case{3, 0, '0', -kInf, "-Inf"}, Case{8, 0, ' ', -kInf, "    -Inf"}));

// Widths outside 0..255 count as the nearer end.
INSTANTIATE_TEST_SUITE_P(
    WidthOutsideItsRange, StrRealTest,
    ::testing::Values(
        Case{-1, 0, '*', 7, "7"}, Case{kMinInt, -1, '*', 1234.5, " 1.2E+0003"},
        Case{kMinInt, 0, kNoFill, 7, "7"}, Case{1000, 0, '*', 7, std::string(254, '*') + "7"},
        Case{256, 0, ' ', 7, std::string(254, ' ') + "7"},
        Case{kMaxInt, -1, kNoFill, 1234.5, "1.23450000000000000E+0003"}));

TEST(StrNumTest, TheLongestTextsFitIn255Characters) {
  EXPECT_EQ(StrReal(0, 216, kNoFill, -kBelow2To120).size(), 255u);
  EXPECT_EQ(StrReal(255, 216, '*', -kBelow2To120).size(), 255u);
  EXPECT_EQ(StrReal(kMaxInt, kMaxInt, '*', -kBelow2To120).size(), 255u);
  EXPECT_EQ(StrReal(255, 0, ' ', 1).size(), 255u);
  EXPECT_EQ(StrReal(26, -1, kNoFill, -kSmallestSubnormal).size(), 26u);
}

// The language module's text codes: two digits, 01 to 32.
TEST(StrNumTest, TwoDigitCodes) {
  for (int n = 1; n <= 32; ++n) {
    char expected[8];
    std::snprintf(expected, sizeof expected, "%02d", n);
    EXPECT_EQ(StrInt(2, '0', n), expected);
  }
}

}  // namespace
