// Field values as records store them, and the keys that texts become. The stored bytes are the
// format's own examples and bytes of a table written by the database engine (TypSammlung.DB:
// 40 and -40 in every numeric kind).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Exceptions.h"
#include "platform/db/paradox/CodePage.h"
#include "platform/db/paradox/ParadoxValue.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

FieldBytes View(const Bytes& b) { return FieldBytes(b); }

TEST(ParadoxValueTest, ShortIntegersAreBigEndianWithTheSignBitFlipped) {
  EXPECT_EQ(ShortValue(View({0x80, 0x01})), 1);
  EXPECT_EQ(ShortValue(View({0x80, 0x28})), 40);
  EXPECT_EQ(ShortValue(View({0x7F, 0xD8})), -40);
  EXPECT_EQ(ShortValue(View({0x80, 0x00})), 0);
  EXPECT_EQ(ShortValue(View({0xFF, 0xFF})), 32767);
  EXPECT_EQ(ShortValue(View({0x00, 0x01})), -32767);
  EXPECT_EQ(ShortValue(View({0x00, 0x00})), std::nullopt);  // blank
}

TEST(ParadoxValueTest, LongIntegersAreBigEndianWithTheSignBitFlipped) {
  EXPECT_EQ(LongValue(View({0x80, 0x00, 0x00, 0x28})), 40);
  EXPECT_EQ(LongValue(View({0x7F, 0xFF, 0xFF, 0xD8})), -40);
  EXPECT_EQ(LongValue(View({0xFF, 0xFF, 0xFF, 0xFF})), 2147483647);
  EXPECT_EQ(LongValue(View({0x00, 0x00, 0x00, 0x01})), -2147483647);
  EXPECT_EQ(LongValue(View({0x00, 0x00, 0x00, 0x00})), std::nullopt);
}

TEST(ParadoxValueTest, NumbersAreDoublesWithPositivesMarkedAndNegativesInverted) {
  EXPECT_EQ(NumberValue(View({0xC0, 0x44, 0, 0, 0, 0, 0, 0})), 40.0);
  EXPECT_EQ(NumberValue(View({0x3F, 0xBB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})), -40.0);
  EXPECT_EQ(NumberValue(View({0x80, 0, 0, 0, 0, 0, 0, 0})), 0.0);
  EXPECT_EQ(NumberValue(View({0xBF, 0xF0, 0, 0, 0, 0, 0, 0})), 1.0);
  EXPECT_EQ(NumberValue(View({0, 0, 0, 0, 0, 0, 0, 0})), std::nullopt);
}

struct BlankCase {
  FieldType type;
  Bytes bytes;
  bool blank;
};

class BlankValueTest : public ::testing::TestWithParam<BlankCase> {};

TEST_P(BlankValueTest, TellsABlankValue) {
  EXPECT_EQ(IsBlankValue(GetParam().type, View(GetParam().bytes)), GetParam().blank);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BlankValueTest,
    ::testing::Values(
        BlankCase{FieldType::Alpha, {0, 's', 't', 'a', 'l', 'e'}, true},
        BlankCase{FieldType::Alpha, {'a', 0, 0}, false},
        BlankCase{FieldType::Short, {0x80, 0x00}, false},  // zero is a value
        BlankCase{FieldType::Date, {0, 0, 0, 0}, true},
        BlankCase{FieldType::Logical, {0x80}, false},
        // BCD: a blank keeps its number of decimals in the first byte.
        BlankCase{FieldType::Bcd, {0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        BlankCase{FieldType::Bcd, {0xC6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false}));

TEST(ParadoxValueTest, AnAlphaValueIsTheBytesBeforeItsFirstZero) {
  const Bytes stored = {'a', 'b', 0, 's', 't'};
  const FieldBytes alpha = AlphaBytes(View(stored));
  EXPECT_EQ(std::string(alpha.begin(), alpha.end()), "ab");
}

FieldDescriptor Field(FieldType type, std::size_t width) { return {type, 0, width, "F"}; }

std::optional<std::string> Key(FieldType type, std::size_t width, const std::string& text,
                               int codePage = 1252, bool caseInsensitive = false) {
  return KeyOfText(Field(type, width), text, "F", CodePage(codePage), caseInsensitive);
}

std::string Raw(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

TEST(ParadoxValueTest, AnAlphaKeyIsCutToTheFieldsWidthAndConverted) {
  EXPECT_EQ(Key(FieldType::Alpha, 5, "abcdefg"), "abcde");
  EXPECT_EQ(Key(FieldType::Alpha, 5, "ab  "), "ab  ");  // trailing blanks are characters
  EXPECT_EQ(Key(FieldType::Alpha, 5, ""), "");          // blank
  EXPECT_EQ(Key(FieldType::Alpha, 10, "a\xE7\xE3o", 1252, true), "A\xC7\xC3O");
  EXPECT_EQ(Key(FieldType::Alpha, 10, "a\xE7\xE3o", 850), "a\x87\xC6o");
  EXPECT_EQ(Key(FieldType::Alpha, 10, "a\xE7\xE3o", 850, true), "A\x80\xC7O");
  EXPECT_EQ(Key(FieldType::Alpha, 10, "\xE3", 437), std::nullopt);  // 437 has no ã: no match
}

TEST(ParadoxValueTest, ANumericKeyIsTheStoredFormOfTheNumber) {
  EXPECT_EQ(Key(FieldType::Short, 2, "-40"), Raw({0x7F, 0xD8}));
  EXPECT_EQ(Key(FieldType::Short, 2, "+1"), Raw({0x80, 0x01}));
  EXPECT_EQ(Key(FieldType::Short, 2, ""), Raw({0, 0}));
  EXPECT_EQ(Key(FieldType::Long, 4, "40"), Raw({0x80, 0, 0, 0x28}));
  EXPECT_EQ(Key(FieldType::AutoInc, 4, "-40"), Raw({0x7F, 0xFF, 0xFF, 0xD8}));
  EXPECT_EQ(Key(FieldType::Number, 8, "40"), Raw({0xC0, 0x44, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Key(FieldType::Money, 8, "-40.0"),
            Raw({0x3F, 0xBB, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Key(FieldType::Number, 8, "-0"), Key(FieldType::Number, 8, "0"));
}

struct BadKey {
  FieldType type;
  std::string text;
  std::string message;
};

class BadKeyTest : public ::testing::TestWithParam<BadKey> {};

TEST_P(BadKeyTest, IsRefusedAsTheFieldWouldRefuseIt) {
  try {
    Key(GetParam().type, 8, GetParam().text);
    FAIL() << "no error for " << GetParam().text;
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BadKeyTest,
    ::testing::Values(
        BadKey{FieldType::Short, "abc", "'abc' is not a valid integer value for field 'F'"},
        BadKey{FieldType::Short, "1.5", "'1.5' is not a valid integer value for field 'F'"},
        BadKey{FieldType::Short, " 1", "' 1' is not a valid integer value for field 'F'"},
        BadKey{FieldType::Short, "40000",
               "40000 is not a valid value for field 'F'. The allowed range is -32767 to 32767"},
        BadKey{
            FieldType::Long, "99999999999",
            "99999999999 is not a valid value for field 'F'. The allowed range is -2147483647 to "
            "2147483647"},
        BadKey{FieldType::Number, "1e400",
               "'1e400' is not a valid floating point value for field 'F'"},
        BadKey{FieldType::Number, "nan", "'nan' is not a valid floating point value for field 'F'"},
        BadKey{FieldType::Date, "1", "Cannot find by key on field 'F' of type D"}));

}  // namespace
