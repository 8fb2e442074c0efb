// Settings texts to whole numbers: the two notations, their limits, and every way a text
// fails to be one number.
#include "platform/settings/IntegerText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// One input text and what IntegerFromText must give for it; an empty optional means the text must
// be refused.
struct TextCase {
  std::string text;
  std::optional<std::int32_t> expected;
};

// Tells gtest how to show a failing case: at most 40 characters in quotes, with each byte below 32
// or from 127 written as \x and hex, and for longer texts an ellipsis and the full length, so the
// 3000-character cases stay readable.
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << '"';
  for (const char ch : c.text.substr(0, 40)) {
    // The cast to unsigned char makes bytes such as \xa0 compare as 160 rather than as a negative
    // char, so they take the \x branch and print as two hex digits.
    const auto code = static_cast<unsigned char>(ch);
    if (code < 32 || code >= 127) {
      *os << "\\x" << std::hex << static_cast<int>(code) << std::dec;
    } else {
      *os << ch;
    }
  }
  *os << (c.text.size() > 40 ? "...\" (" + std::to_string(c.text.size()) + " chars)" : "\"");
}

class IntegerTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(IntegerTextTest, ConvertsOrRefuses) {
  const TextCase& c = GetParam();
  EXPECT_EQ(IntegerFromText(c.text), c.expected);
}

// The expected result of every text that is not one number.
const std::optional<std::int32_t> kNone;

// Accepted decimal texts: an optional sign, any count of leading zeros (3000 of them in front of 5
// still give 5), minus zero as 0, and both ends of the 32-bit range.
INSTANTIATE_TEST_SUITE_P(
    Decimal, IntegerTextTest,
    ::testing::Values(
        TextCase{"0", 0}, TextCase{"7", 7}, TextCase{"6", 6}, TextCase{"+7", 7},
        TextCase{"-7", -7}, TextCase{"-0", 0}, TextCase{"+0", 0}, TextCase{"007", 7},
        TextCase{"2147483647", kMax}, TextCase{"+2147483647", kMax},
        TextCase{"-2147483648", kMin}, TextCase{"-2147483647", kMin + 1},
        TextCase{"00000000002147483647", kMax}, TextCase{"-00000002147483648", kMin},
        TextCase{std::string(3000, '0') + "5", 5}));

// Overflow is refused, never wrapped: 4294967296 and 4294967297 would wrap to 0 and 1, and
// 21474836470 is ten times kMax.
INSTANTIATE_TEST_SUITE_P(
    DecimalOutOfRange, IntegerTextTest,
    ::testing::Values(TextCase{"2147483648", kNone}, TextCase{"+2147483648", kNone},
                      TextCase{"-2147483649", kNone}, TextCase{"4294967295", kNone},
                      TextCase{"4294967296", kNone}, TextCase{"4294967297", kNone},
                      TextCase{"99999999999", kNone}, TextCase{"21474836470", kNone},
                      TextCase{"18446744073709551617", kNone},
                      TextCase{std::string(3000, '9'), kNone}));

// Hex digits after $, x, X, 0x or 0X are taken as 32 unsigned bits read as two's complement, so
// $FFFFFFFF is -1 and $80000000 is kMin; a minus sign then negates that value, so -$FFFFFFFF gives
// 1 and -0x80000001, being kMin + 1 negated, gives kMax.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, IntegerTextTest,
    ::testing::Values(
        TextCase{"$1", 1}, TextCase{"x1", 1}, TextCase{"X1", 1}, TextCase{"0x1", 1},
        TextCase{"0X1", 1}, TextCase{"+$1", 1}, TextCase{"-$1", -1}, TextCase{"-0x1", -1},
        TextCase{"$0", 0}, TextCase{"0x0", 0}, TextCase{"-$0", 0}, TextCase{"$a", 10},
        TextCase{"$A", 10}, TextCase{"0xfF", 255}, TextCase{"x012345678", 0x12345678},
        TextCase{"$ABCDEF", 0xABCDEF}, TextCase{"$abcdef", 0xABCDEF},
        TextCase{"$7FFFFFFF", kMax}, TextCase{"$80000000", kMin}, TextCase{"$FFFFFFFF", -1},
        TextCase{"0xffffffff", -1}, TextCase{"$FFFFFFFE", -2},
        TextCase{"-$80000000", kMin}, TextCase{"-$7FFFFFFF", kMin + 1},
        TextCase{"-$FFFFFFFF", 1}, TextCase{"-0x80000001", kMax},
        // Leading zeros are not significant digits.
        TextCase{"$00000000FFFFFFFF", -1}, TextCase{"x000000001", 1},
        TextCase{"0x" + std::string(3000, '0') + "12", 0x12}));

// Refused: a prefix with no digits, more than eight significant digits (x0123456789 has nine), a
// sign or blank after the prefix, a doubled or misplaced prefix, anything trailing, and the #, &H,
// h and 0b notations.
INSTANTIATE_TEST_SUITE_P(
    HexadecimalRefused, IntegerTextTest,
    ::testing::Values(
        TextCase{"$", kNone}, TextCase{"x", kNone}, TextCase{"X", kNone}, TextCase{"0x", kNone},
        TextCase{"0X", kNone}, TextCase{"-$", kNone}, TextCase{"+0x", kNone},
        TextCase{"$100000000", kNone}, TextCase{"0x1FFFFFFFF", kNone}, TextCase{"x0123456789", kNone},
        TextCase{"-$100000000", kNone}, TextCase{"$" + std::string(3000, 'F'), kNone},
        TextCase{"0x1G", kNone}, TextCase{"$G", kNone}, TextCase{"$ 1", kNone},
        TextCase{"$-1", kNone}, TextCase{"$+1", kNone}, TextCase{"0x-1", kNone},
        TextCase{"$1 ", kNone}, TextCase{"0xx1", kNone}, TextCase{"$$1", kNone},
        TextCase{"0$1", kNone}, TextCase{"x0x1", kNone}, TextCase{"$0x1", kNone},
        TextCase{"00x1", kNone}, TextCase{"1x1", kNone}, TextCase{"0 x1", kNone},
        TextCase{"$1.0", kNone}, TextCase{"#1", kNone}, TextCase{"&H1", kNone},
        TextCase{"1h", kNone}, TextCase{"0b1", kNone}));

// Blanks are the space character only, in front only.
INSTANTIATE_TEST_SUITE_P(
    Blanks, IntegerTextTest,
    ::testing::Values(
        TextCase{" 5", 5}, TextCase{"   -12", -12}, TextCase{" x1", 1}, TextCase{"  $10", 16},
        TextCase{"12 ", kNone}, TextCase{"12\t", kNone}, TextCase{"12\r\n", kNone},
        TextCase{"1 2", kNone}, TextCase{"- 1", kNone}, TextCase{"+ 1", kNone},
        TextCase{" ", kNone}, TextCase{" -", kNone},
        // Control characters are no blanks, in front or after a space.
        TextCase{"\t1", kNone}, TextCase{"\r1", kNone}, TextCase{"\n1", kNone},
        TextCase{"\x01" "1", kNone}, TextCase{"\x1f" "1", kNone}, TextCase{"\v\f$10", kNone},
        TextCase{" \t1", kNone}, TextCase{"\t 1", kNone},
        // Nor are DEL, the no-break space of code page 1252 and NUL.
        TextCase{"\x7f" "5", kNone}, TextCase{"\xa0" "5", kNone},
        TextCase{std::string("\0" "5", 2), kNone}, TextCase{std::string("5\0", 2), kNone}));

// Neither a sign alone, doubled signs, decimal points, commas, exponents, digit separators,
// quotes, trailing words nor a lone byte above 127 make a number.
INSTANTIATE_TEST_SUITE_P(
    NotANumber, IntegerTextTest,
    ::testing::Values(TextCase{"", kNone}, TextCase{"+", kNone}, TextCase{"-", kNone},
                      TextCase{"--1", kNone}, TextCase{"+-1", kNone}, TextCase{"-+1", kNone},
                      TextCase{"++1", kNone}, TextCase{"1.5", kNone}, TextCase{"1,5", kNone},
                      TextCase{"1.", kNone}, TextCase{".5", kNone}, TextCase{"1e3", kNone},
                      TextCase{"12abc", kNone}, TextCase{"abc", kNone}, TextCase{"1_000", kNone},
                      TextCase{"\"3\"", kNone}, TextCase{"3 ; English", kNone},
                      TextCase{"\xb3", kNone}));

}  // namespace
