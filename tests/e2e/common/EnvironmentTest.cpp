/*
 * Checks MergeEnvironment and EnvironmentName against a fixed inherited list, reading each merged
 * block back into its entries with Entries, which also asserts that the block ends in its extra
 * zero.
 */
#include "tests/e2e/common/Environment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The block's entries, which are separated by zeros and end with an empty one.
std::vector<std::string> Entries(const std::string& block) {
  std::vector<std::string> entries;
  size_t at = 0;
  // Stops at the first empty entry, the block's terminator; each find lands on the current entry's
  // own zero.
  while (at < block.size() && block[at] != '\0') {
    const size_t end = block.find('\0', at);
    entries.push_back(block.substr(at, end - at));
    at = end + 1;
  }
  EXPECT_EQ(block.substr(at), std::string(1, '\0')) << "the block must end in an extra zero";
  return entries;
}

// Mixed-case names and the per-drive "=C:" entry exercise the case-blind keying and the
// leading-equals rule.
const std::vector<std::string> kInherited{"Path=C:\\windows", "=C:=C:\\work", "SE_EPHE_PATH=old",
                                          "TEMP=C:\\temp"};

TEST(Environment, OverrideReplacesAnInheritedVariableWhateverItsCase) {
  const auto entries = Entries(MergeEnvironment(kInherited, {{"se_ephe_path", "C:\\Apps\\Sky\\0_SEQ\\"}}));
  // "=C:" comes first because '=' sorts before letters among the upper-cased keys, and the
  // override keeps its own lower-case spelling.
  EXPECT_EQ(entries, (std::vector<std::string>{"=C:=C:\\work", "Path=C:\\windows",
                                               "se_ephe_path=C:\\Apps\\Sky\\0_SEQ\\", "TEMP=C:\\temp"}));
}

TEST(Environment, NoValueRemovesAndANewNameIsAddedInOrder) {
  const auto entries = Entries(MergeEnvironment(kInherited, {{"SE_EPHE_PATH", std::nullopt},
                                                             {"SW32_RECORD", "C:\\r.txt"},
                                                             {"NOT_THERE", std::nullopt}}));
  // Removing NOT_THERE changes nothing, and SW32_RECORD falls between PATH and TEMP by its
  // upper-cased key.
  EXPECT_EQ(entries, (std::vector<std::string>{"=C:=C:\\work", "Path=C:\\windows", "SW32_RECORD=C:\\r.txt",
                                               "TEMP=C:\\temp"}));
}

TEST(Environment, EmptyValueIsKeptAsAVariable) {
  const auto entries = Entries(MergeEnvironment({}, {{"SE_EPHE_PATH", ""}}));
  EXPECT_EQ(entries, std::vector<std::string>{"SE_EPHE_PATH="});
}

TEST(Environment, NothingLeftGivesTheTwoZerosOfAnEmptyBlock) {
  EXPECT_EQ(MergeEnvironment({"A=1"}, {{"a", std::nullopt}}), std::string(2, '\0'));
}

TEST(Environment, NameRunsToTheFirstEqualsAfterALeadingOne) {
  EXPECT_EQ(EnvironmentName("=C:=C:\\work"), "=C:");
  EXPECT_EQ(EnvironmentName("A=b=c"), "A");
  EXPECT_EQ(EnvironmentName("NOVALUE"), "NOVALUE");
}

}  // namespace
