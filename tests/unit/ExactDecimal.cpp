#include "tests/unit/ExactDecimal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::uint64_t kBase = 1000000000;

// A natural number in base 10^9, least significant chunk first.
using Chunks = std::vector<std::uint64_t>;

// factor below 2^32, so that chunk x factor + carry stays within 64 bits.
void MultiplyBy(Chunks& number, std::uint64_t factor) {
  std::uint64_t carry = 0;
  for (std::uint64_t& chunk : number) {
    const std::uint64_t product = chunk * factor + carry;
    chunk = product % kBase;
    carry = product / kBase;
  }
  for (; carry != 0; carry /= kBase) number.push_back(carry % kBase);
}

void MultiplyByPower(Chunks& number, std::uint64_t base, int exponent, int stepExponent) {
  std::uint64_t step = 1;
  for (int i = 0; i < stepExponent; ++i) step *= base;
  for (; exponent >= stepExponent; exponent -= stepExponent) MultiplyBy(number, step);
  for (; exponent > 0; --exponent) MultiplyBy(number, base);
}

std::string DigitsOf(const Chunks& number) {
  std::string digits;
  for (auto chunk = number.rbegin(); chunk != number.rend(); ++chunk) {
    char text[16];
    std::snprintf(text, sizeof text, "%09llu", static_cast<unsigned long long>(*chunk));
    digits += text;
  }
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  return digits;
}

// digits + 5 x 10^place, with the carry running as far as it must.
std::string AddFive(std::string digits, std::size_t place) {
  if (digits.size() <= place) digits.insert(0, place + 1 - digits.size(), '0');
  int carry = 5;
  for (std::size_t i = digits.size() - 1 - place; carry != 0; --i) {
    const int sum = digits[i] - '0' + carry;
    digits[i] = static_cast<char>('0' + sum % 10);
    carry = sum / 10;
    if (i == 0) {
      if (carry != 0) digits.insert(0, 1, static_cast<char>('0' + carry));
      break;
    }
  }
  return digits;
}

std::string Fixed(const ExactDecimal& exact, int decimals) {
  std::string units;  // the value in units of the last decimal, rounded
  if (exact.scale <= decimals) {
    units = exact.digits + std::string(static_cast<std::size_t>(decimals - exact.scale), '0');
  } else {
    const auto cut = static_cast<std::size_t>(exact.scale - decimals);
    units = AddFive(exact.digits, cut - 1);
    units.erase(units.size() - cut);
  }
  units.erase(0, std::min(units.find_first_not_of('0'), units.size()));
  const auto width = static_cast<std::size_t>(decimals) + 1;
  if (units.size() < width) units.insert(0, width - units.size(), '0');
  if (decimals > 0) units.insert(units.size() - static_cast<std::size_t>(decimals), 1, '.');
  return units;
}

std::string Exponent(const ExactDecimal& exact, int significant, bool negative) {
  const auto n = static_cast<std::size_t>(significant);
  std::string mantissa;
  int exponent = 0;
  if (exact.digits.empty()) {
    mantissa.assign(n, '0');
  } else if (exact.digits.size() <= n) {
    mantissa = exact.digits + std::string(n - exact.digits.size(), '0');
    exponent = static_cast<int>(exact.digits.size()) - 1 - exact.scale;
  } else {
    const std::size_t cut = exact.digits.size() - n;
    const std::string rounded = AddFive(exact.digits, cut - 1);
    exponent = static_cast<int>(rounded.size()) - 1 - exact.scale;
    mantissa = rounded.substr(0, n);
  }
  char tail[16];
  std::snprintf(tail, sizeof tail, "E%c%04d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return std::string(1, negative ? '-' : ' ') + mantissa[0] + "." + mantissa.substr(1) + tail;
}

}  // namespace

ExactDecimal ExactDecimalOf(double value) {
  int binaryExponent = 0;
  const double fraction = std::frexp(std::fabs(value), &binaryExponent);
  // value = m x 2^(binaryExponent - 53) with m a whole number below 2^53.
  const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  const int exponent = binaryExponent - 53;

  Chunks number{m % kBase, m / kBase % kBase, m / kBase / kBase};
  ExactDecimal exact;
  if (exponent >= 0) {
    MultiplyByPower(number, 2, exponent, 29);
  } else {
    MultiplyByPower(number, 5, -exponent, 13);
    exact.scale = -exponent;
  }
  exact.digits = DigitsOf(number);
  // A subnormal's m carries trailing zero bits, and so its product trailing zero digits.
  while (exact.scale > 0 && !exact.digits.empty() && exact.digits.back() == '0') {
    exact.digits.pop_back();
    --exact.scale;
  }
  if (exact.digits.empty()) exact.scale = 0;
  return exact;
}

std::string ExpectedStrReal(std::int32_t width, std::int32_t decimals, char fill, double value) {
  const int w = width < 0 ? 0 : width > 255 ? 255 : width;
  std::string number;
  if (std::isnan(value)) {
    number = "Nan";
  } else if (std::isinf(value)) {
    number = value > 0 ? "+Inf" : "-Inf";
  } else if (decimals >= 0 && std::fabs(value) < std::ldexp(1.0, 120)) {
    number = (std::signbit(value) ? "-" : "") +
             Fixed(ExactDecimalOf(value), decimals > 216 ? 216 : decimals);
  } else {
    const int significant = w - 8 < 2 ? 2 : w - 8 > 18 ? 18 : w - 8;
    number = Exponent(ExactDecimalOf(value), significant, std::signbit(value));
  }

  std::string text = std::string(std::max(0, w - static_cast<int>(number.size())), ' ') + number;
  if (fill == '\0') {
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && blank(text.front())) text.erase(text.begin());
    while (!text.empty() && blank(text.back())) text.pop_back();
  } else {
    for (int i = 0; i < w && i < static_cast<int>(text.size()); ++i) {
      if (text[static_cast<std::size_t>(i)] == ' ') text[static_cast<std::size_t>(i)] = fill;
    }
  }
  return text;
}
