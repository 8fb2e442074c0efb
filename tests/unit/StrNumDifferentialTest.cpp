// StrReal and StrInt against an exact reference worked out apart from them (ExactDecimal),
// over many values, widths, decimal counts and fills, in both forms. The cases come from a
// seeded generator of our own and from single IEEE operations (no library function whose
// last bit may differ), so every build runs the very same cases; each test records how many
// it ran and a digest of the texts written, to compare builds by.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "language/StrNum.h"
#include "tests/unit/ExactDecimal.h"

namespace {

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {  // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // lo..hi, both included.
  std::int64_t Between(std::int64_t lo, std::int64_t hi) {
    return lo + static_cast<std::int64_t>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  bool OneIn(int n) { return Next() % static_cast<std::uint64_t>(n) == 0; }
  double Signed(double magnitude) { return OneIn(2) ? -magnitude : magnitude; }

 private:
  std::uint64_t state_;
};

std::int32_t AnyWidth(Random& random) {
  switch (random.Between(0, 9)) {
    case 0: return static_cast<std::int32_t>(random.Between(0, 255));
    case 1: return static_cast<std::int32_t>(random.OneIn(2) ? random.Between(-100000, -1)
                                                             : random.Between(256, 100000));
    case 2: return random.OneIn(2) ? std::numeric_limits<std::int32_t>::min()
                                   : std::numeric_limits<std::int32_t>::max();
    case 3: case 4: case 5: return static_cast<std::int32_t>(random.Between(8, 27));
    default: return static_cast<std::int32_t>(random.Between(0, 30));
  }
}

std::int32_t AnyDecimals(Random& random) {
  switch (random.Between(0, 9)) {
    case 0: case 1: return static_cast<std::int32_t>(random.Between(-10, -1));
    case 2: return std::numeric_limits<std::int32_t>::min();
    case 3: return static_cast<std::int32_t>(random.Between(21, 216));
    case 4: return random.OneIn(2) ? static_cast<std::int32_t>(random.Between(217, 400))
                                   : std::numeric_limits<std::int32_t>::max();
    default: return static_cast<std::int32_t>(random.Between(0, 20));
  }
}

char AnyFill(Random& random) {
  switch (random.Between(0, 9)) {
    case 0: case 1: case 2: return '\0';
    case 3: case 4: return '0';
    case 5: return ' ';
    case 6: return '*';
    default: return static_cast<char>(random.Between(1, 255));
  }
}

// 10^exponent by repeated multiplication: exact up to 10^22, and the same in every build
// beyond.
double PowerOfTen(int exponent) {
  double power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

// Counts the cases and reports the first few mismatches in full.
class Comparison {
 public:
  void StrRealCase(std::int32_t width, std::int32_t decimals, char fill, double value) {
    Compare(StrReal(width, decimals, fill, value), width, decimals, fill, value, "StrReal");
  }
  void StrIntCase(std::int32_t width, char fill, double value) {
    Compare(StrInt(width, fill, value), width, 0, fill, value, "StrInt");
  }
  // A few random formats for one value, one of them through StrInt.
  void AnyFormats(Random& random, double value) {
    for (int i = 0; i < 5; ++i) {
      StrRealCase(AnyWidth(random), AnyDecimals(random), AnyFill(random), value);
    }
    StrIntCase(AnyWidth(random), AnyFill(random), value);
  }
  ~Comparison() {
    EXPECT_EQ(mismatches_, 0) << "of " << cases_ << " cases";
    ::testing::Test::RecordProperty("cases", cases_);
    char digest[20];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(digest_));
    ::testing::Test::RecordProperty("digest", digest);
  }

 private:
  void Compare(const std::string& actual, std::int32_t width, std::int32_t decimals, char fill,
               double value, const char* function) {
    ++cases_;
    // FNV-1a over each text and its length.
    for (const char c : actual) digest_ = (digest_ ^ static_cast<unsigned char>(c)) * kFnvPrime;
    digest_ = (digest_ ^ actual.size()) * kFnvPrime;
    const std::string expected = ExpectedStrReal(width, decimals, fill, value);
    if (actual == expected) return;
    if (++mismatches_ > 10) return;
    char shown[64];
    std::snprintf(shown, sizeof shown, "%a", value);
    ADD_FAILURE() << function << "(width " << width << ", decimals " << decimals
                  << ", fill code " << static_cast<int>(static_cast<unsigned char>(fill))
                  << ", " << shown << ")\n  gave     \"" << actual << "\"\n  expected \""
                  << expected << "\"";
  }

  int cases_ = 0;
  int mismatches_ = 0;
  static constexpr std::uint64_t kFnvPrime = 0x100000001B3u;
  std::uint64_t digest_ = 0xCBF29CE484222325u;
};

constexpr int kValues = 10000;  // per test, each in six formats

std::uint64_t Significand(Random& random) {
  return random.Next() >> 11 | std::uint64_t{1} << 52;  // 53 bits, top bit set
}

TEST(StrNumDifferentialTest, AnyBitPattern) {
  Random random(1);
  Comparison comparison;
  for (int i = 0; i < kValues; ++i) {
    comparison.AnyFormats(random, std::bit_cast<double>(random.Next()));
  }
}

// Magnitudes from 2^-80 to 2^121, across the fixed form and into the exponent form.
TEST(StrNumDifferentialTest, FixedFormRange) {
  Random random(2);
  Comparison comparison;
  for (int i = 0; i < kValues; ++i) {
    const int exponent = static_cast<int>(random.Between(-80 - 52, 121 - 52));
    const double magnitude = std::ldexp(static_cast<double>(Significand(random)), exponent);
    comparison.AnyFormats(random, random.Signed(magnitude));
  }
}

// Short decimal fractions such as 2.675: the nearest double lies a hair above or below the
// decimal tie, and the exact value decides.
TEST(StrNumDifferentialTest, ShortDecimalFractions) {
  Random random(3);
  Comparison comparison;
  for (int i = 0; i < kValues; ++i) {
    const int places = static_cast<int>(random.Between(1, 15));
    const auto whole = static_cast<double>(random.Between(0, 999999999));
    // Both operands are exact doubles, so the quotient is the correctly rounded one everywhere.
    const double value = random.Signed(whole / PowerOfTen(places));
    for (int d = places - 2; d <= places; ++d) {
      if (d >= 0) comparison.StrRealCase(AnyWidth(random), d, AnyFill(random), value);
    }
    comparison.AnyFormats(random, value);
  }
}

// a / 2^j with a odd has exactly j decimals, the last one a 5: with j - 1 decimals it is an
// exact tie; with j or more decimals it is written exactly.
TEST(StrNumDifferentialTest, TiesInTheFixedForm) {
  Random random(4);
  Comparison comparison;
  for (int i = 0; i < kValues; ++i) {
    const int j = static_cast<int>(random.Between(1, 60));
    const std::uint64_t odd = random.Next() >> random.Between(11, 62) | 1;
    const double value = random.Signed(std::ldexp(static_cast<double>(odd), -j));
    comparison.StrRealCase(AnyWidth(random), j - 1, AnyFill(random), value);
    comparison.StrRealCase(AnyWidth(random), static_cast<std::int32_t>(random.Between(j, 216)),
                           AnyFill(random), value);
    if (j == 1) comparison.StrIntCase(AnyWidth(random), AnyFill(random), value);
  }
}

// Values whose exact expansion ends in a 5 after s significant digits (a / 2^j with a odd, and
// odd multiples of 5 times a power of ten): with s - 1 significant digits, an exact tie.
TEST(StrNumDifferentialTest, TiesInTheExponentForm) {
  Random random(5);
  Comparison comparison;
  int ties = 0;
  for (int i = 0; i < kValues; ++i) {
    double value;
    if (random.OneIn(2)) {
      const std::uint64_t odd = random.Next() >> random.Between(11, 62) | 1;
      value = std::ldexp(static_cast<double>(odd), -static_cast<int>(random.Between(1, 40)));
    } else {
      const auto fives = static_cast<double>(random.Between(0, 99999999) * 10 + 5);
      value = fives * PowerOfTen(static_cast<int>(random.Between(0, 8)));
    }
    value = random.Signed(value);
    std::string digits = ExactDecimalOf(value).digits;
    digits.erase(digits.find_last_not_of('0') + 1);
    const auto significant = static_cast<std::int32_t>(digits.size()) - 1;
    if (significant >= 2 && significant <= 18) {
      ++ties;
      comparison.StrRealCase(significant + 8, -1, AnyFill(random), value);
    }
    comparison.AnyFormats(random, value);
  }
  EXPECT_GT(ties, kValues / 2);
}

// Nines that a rounding carries into a new leading digit, in either form: 99...95 and its
// neighbours, scaled by powers of ten.
TEST(StrNumDifferentialTest, CarriesNearPowersOfTen) {
  Random random(6);
  Comparison comparison;
  for (int i = 0; i < kValues; ++i) {
    const int nines = static_cast<int>(random.Between(1, 15));
    double value = (PowerOfTen(nines + 1) - 5) + static_cast<double>(random.Between(-2, 2));
    const int shift = static_cast<int>(random.Between(-30, 30));
    value = shift < 0 ? value / PowerOfTen(-shift) : value * PowerOfTen(shift);
    if (random.OneIn(3)) value = std::nextafter(value, random.OneIn(2) ? 0.0 : HUGE_VAL);
    value = random.Signed(value);
    comparison.StrRealCase(nines + 8, -1, AnyFill(random), value);
    const int decimals = -shift;
    if (decimals >= 0 && decimals <= 216) {
      comparison.StrRealCase(AnyWidth(random), decimals, AnyFill(random), value);
    }
    comparison.AnyFormats(random, value);
  }
}

// Subnormals, the largest doubles, the neighbourhood of 2^120, zeros, the infinities and not
// a number with any payload.
TEST(StrNumDifferentialTest, Extremes) {
  Random random(7);
  Comparison comparison;
  const double edge = std::ldexp(1.0, 120);
  for (int i = 0; i < kValues; ++i) {
    double value = 0;
    switch (random.Between(0, 5)) {
      case 0:  // subnormal
        value = std::bit_cast<double>(random.Next() & 0x800FFFFFFFFFFFFFu);
        break;
      case 1:  // within a few thousand steps of the largest double
        value = std::bit_cast<double>(0x7FEFFFFFFFFFFFFFu - random.Between(0, 4000));
        break;
      case 2: {  // within a few steps of 2^120
        value = std::bit_cast<double>(std::bit_cast<std::uint64_t>(edge) +
                                      static_cast<std::uint64_t>(random.Between(-40, 40)));
        break;
      }
      case 3:
        value = random.OneIn(2) ? 0.0 : -0.0;
        break;
      case 4:  // not a number, or with a zero fraction an infinity
        value = std::bit_cast<double>(random.Next() | 0x7FF0000000000000u);
        if (random.OneIn(4)) {
          value = std::bit_cast<double>((random.Next() & 0x8000000000000000u) |
                                        0x7FF0000000000000u);
        }
        break;
      default:  // whole numbers, as StrInt's callers pass them
        value = static_cast<double>(static_cast<std::int64_t>(random.Next()) >>
                                    random.Between(0, 63));
        break;
    }
    comparison.AnyFormats(random, random.OneIn(2) ? -value : value);
  }
}

#if defined(__GLIBC__)
// The reference itself against the C library's printf, which writes a double's exact
// expansion when asked for enough decimals (1074 reach the smallest subnormal).
TEST(StrNumDifferentialTest, ReferenceAgreesWithTheCLibrary) {
  Random random(8);
  std::vector<char> printed(1500);
  for (int i = 0; i < kValues; ++i) {
    double value = std::fabs(std::bit_cast<double>(random.Next()));
    if (!std::isfinite(value)) continue;
    if (random.OneIn(2)) {
      const int exponent = static_cast<int>(random.Between(-200, 150));
      value = std::ldexp(static_cast<double>(Significand(random)), exponent);
    }
    std::snprintf(printed.data(), printed.size(), "%.1074f", value);
    const ExactDecimal exact = ExactDecimalOf(value);
    std::string expected = exact.digits;
    if (expected.size() < static_cast<std::size_t>(exact.scale) + 1) {
      expected.insert(0, static_cast<std::size_t>(exact.scale) + 1 - expected.size(), '0');
    }
    expected.insert(expected.size() - static_cast<std::size_t>(exact.scale), 1, '.');
    expected.append(static_cast<std::size_t>(1074 - exact.scale), '0');
    ASSERT_EQ(std::string(printed.data()), expected) << std::hexfloat << value;
  }
}
#endif

}  // namespace
