// A table's text reaches the program in Windows-1252 whatever the table's code page; search
// texts go the other way; case-insensitive keys are capitals in the table's code page. The
// expected bytes are those of the code pages' published charts.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Bytes.h"
#include "platform/db/paradox/CodePage.h"

namespace {

std::string ToWindows1252(int codePage, std::string bytes) {
  return CodePage(codePage).ToWindows1252(AsBytes(bytes));
}

struct Conversion {
  int codePage;
  std::string table;    // the table's bytes
  std::string program;  // the Windows-1252 text
};

class ToWindows1252Test : public ::testing::TestWithParam<Conversion> {};

TEST_P(ToWindows1252Test, TurnsTheTablesBytesIntoWindows1252) {
  EXPECT_EQ(ToWindows1252(GetParam().codePage, GetParam().table), GetParam().program);
}

INSTANTIATE_TEST_SUITE_P(
    CodePages, ToWindows1252Test,
    ::testing::Values(Conversion{437,
                                 "Caf\x82 Gr\xE1\x94\x9A"
                                 "e \x87\xA4",
                                 "Caf\xE9 Gr\xDF\xF6\xDC"
                                 "e \xE7\xF1"},
                      Conversion{437, "\xB3\xC9\xDB box", "??? box"},  // line drawing: no 1252 form
                      Conversion{850, "A\x87\xC6o \xB5 \x9B", "A\xE7\xE3o \xC1 \xF8"},
                      Conversion{866, "\x8F\xE0\xA8\xA2\xA5\xE2 ok", "?????? ok"},  // Cyrillic
                      Conversion{1252, "\x80\x81\xE7\xFF",
                                 "\x80\x81\xE7\xFF"},                   // the program's own
                      Conversion{936, "\xB0\xA1 ASCII", "?? ASCII"}));  // no table: ASCII only

struct Back {
  int codePage;
  std::string program;
  std::optional<std::string> table;  // nothing: a character the code page lacks
};

class FromWindows1252Test : public ::testing::TestWithParam<Back> {};

TEST_P(FromWindows1252Test, TurnsASearchTextIntoTheTablesBytes) {
  EXPECT_EQ(CodePage(GetParam().codePage).FromWindows1252(GetParam().program), GetParam().table);
}

INSTANTIATE_TEST_SUITE_P(CodePages, FromWindows1252Test,
                         ::testing::Values(Back{850, "A\xE7\xE3o", "A\x87\xC6o"},
                                           Back{437, "\xE7\xE3", std::nullopt},  // no 437 form
                                           Back{866, "caf\xE9", std::nullopt},
                                           Back{1252, "\x81\xFF", "\x81\xFF"},
                                           Back{936, "plain", "plain"}));

TEST(CodePageTest, UpperCasesLettersOfTheCodePageItself) {
  EXPECT_EQ(CodePage(1252).Upper('a'), 'A');
  EXPECT_EQ(CodePage(1252).Upper(0xE7), 0xC7);  // ç
  EXPECT_EQ(CodePage(1252).Upper(0xFF), 0x9F);  // ÿ
  EXPECT_EQ(CodePage(437).Upper(0x87), 0x80);   // ç
  EXPECT_EQ(CodePage(437).Upper(0xA0), 0xA0);   // á: 437 has no capital
  EXPECT_EQ(CodePage(866).Upper(0xA0), 0x80);   // а
  EXPECT_EQ(CodePage(936).Upper('z'), 'Z');
  EXPECT_EQ(CodePage(1252).Upper('1'), '1');
}

TEST(CodePageTest, ALevel3TableNamesItsCodePageByItsSortOrder) {
  EXPECT_EQ(CodePage::ForTable(3, 0, 0x00).Number(), 437);
  EXPECT_EQ(CodePage::ForTable(4, 0, 0xC0).Number(), 866);  // 'cyrr'
  EXPECT_EQ(CodePage::ForTable(4, 0, 0xB7).Number(), 437);  // 'intl'
  EXPECT_EQ(CodePage::ForTable(9, 850, 0x54).Number(), 850);
  EXPECT_EQ(CodePage::ForTable(12, 1252, 0x62).Number(), 1252);
  EXPECT_EQ(CodePage::ForTable(12, 0, 0xC0).Number(), 866);  // a level-7 header holding 0
}

}  // namespace
