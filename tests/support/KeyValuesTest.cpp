/*
 * Tests KeyValues with gtest: which lines Parse takes and how it splits them, a round trip of
 * Line's output through Parse, and a parameterised table of number texts. Each number text is
 * either read as a number or gives the -99 fallback.
 */
#include "tests/support/KeyValues.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

TEST(KeyValues, ReadsCompleteLinesSplitAtTheFirstEquals) {
  const KeyValues values = KeyValues::Parse(
      "pid=42\r\n"
      "command_line=\"C:\\Q8.EXE\" /a=b\n"
      "empty=\n"
      "no equals sign\n"
      "pid=43\n"
      "half=written");
  // The second pid line replaces the first; the CR after "42" would have been dropped anyway.
  EXPECT_EQ(values.Get("pid"), "43");
  EXPECT_EQ(values.Get("command_line"), "\"C:\\Q8.EXE\" /a=b");
  EXPECT_EQ(values.Get("empty"), "");
  EXPECT_FALSE(values.Has("no equals sign"));
  // "half=written" has no LF after it, so it is an unfinished line and is ignored.
  EXPECT_FALSE(values.Has("half"));
  // The three keys are pid, command_line and empty.
  EXPECT_EQ(values.All().size(), 3u);
}

TEST(KeyValues, LineWritesWhatParseReads) {
  const std::string text = KeyValues::Line("path", "C:\\a b=c\\") + KeyValues::Line("n", "-7");
  const KeyValues values = KeyValues::Parse(text);
  EXPECT_EQ(values.GetOr("path", "?"), "C:\\a b=c\\");
  EXPECT_EQ(values.GetNumber("n", 0), -7);
  EXPECT_EQ(values.GetOr("missing", "?"), "?");
}

struct NumberCase {
  const char* text;
  long long expected;
};

// Names the case in test listings.
void PrintTo(const NumberCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class KeyValuesNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(KeyValuesNumber, IsAWholeDecimalOrTheFallback) {
  // Each case becomes one complete line "n=<text>\n", so only GetNumber's rules decide the result.
  const KeyValues values = KeyValues::Parse(std::string("n=") + GetParam().text + "\n");
  EXPECT_EQ(values.GetNumber("n", -99), GetParam().expected);
}

// A result of -99 means the text was rejected. "0x10" stops parsing at 'x', and the twenty-digit
// text is beyond the range of long long.
INSTANTIATE_TEST_SUITE_P(Cases, KeyValuesNumber,
                         ::testing::Values(NumberCase{"300", 300}, NumberCase{"+5", 5},
                                           NumberCase{"-5", -5}, NumberCase{"0", 0},
                                           NumberCase{"", -99}, NumberCase{"12ms", -99},
                                           NumberCase{" 1", -99}, NumberCase{"+-5", -99},
                                           NumberCase{"+", -99}, NumberCase{"0x10", -99},
                                           NumberCase{"99999999999999999999", -99}));

TEST(KeyValues, NumberOfAMissingKeyIsTheFallback) {
  EXPECT_EQ(KeyValues().GetNumber("n", 12), 12);
}

}  // namespace
