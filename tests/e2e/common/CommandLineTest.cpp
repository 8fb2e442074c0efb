#include "tests/e2e/common/CommandLine.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct QuoteCase {
  const char* argument;
  const char* quoted;
};

// Names the case in test listings.
void PrintTo(const QuoteCase& c, std::ostream* out) { *out << '"' << c.argument << '"'; }

class QuoteArgumentTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteArgumentTest, GivesWhatTheRuntimeParsesBack) {
  EXPECT_EQ(QuoteArgument(GetParam().argument), GetParam().quoted);
}

// The right-hand column read by the C runtime's rules gives back the left-hand one.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuoteArgumentTest,
    ::testing::Values(QuoteCase{"plain", "plain"},
                      QuoteCase{"C:\\Apps\\Sky\\0_SEQ\\", "C:\\Apps\\Sky\\0_SEQ\\"},
                      QuoteCase{"", "\"\""},
                      QuoteCase{"two words", "\"two words\""},
                      QuoteCase{"C:\\Program Files\\Q\\", "\"C:\\Program Files\\Q\\\\\""},
                      QuoteCase{"say \"hi\"", "\"say \\\"hi\\\"\""},
                      QuoteCase{"a\\\"b c", "\"a\\\\\\\"b c\""},
                      QuoteCase{"a\\\\b c", "\"a\\\\b c\""}));

}  // namespace
