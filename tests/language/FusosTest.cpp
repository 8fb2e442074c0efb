// The time-zone list: at most 40 rows of "TabFuso.DB" with the first row's line taken by the
// title (the text of "Dif. Horaria" cut to 12 characters), the list cleared only once the table
// is open, and the search for a line from the last one down to line 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "language/Lng.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DBTables.h"
#include "platform/ui/StdCtrls.h"
#include "tests/language/LngTest.h"

namespace {

using language_tables::FusoTexts;

// The list after a load in a language: the title, then the texts of rows 2 to 40.
std::vector<std::string> ListAfterLoading(const std::string& set, int language) {
  const std::vector<std::string> texts = FusoTexts(set);
  std::vector<std::string> lines{TitleIn(language)};
  const std::size_t rows = std::min<std::size_t>(texts.size(), 40);
  for (std::size_t row = 1; row < rows; ++row) lines.push_back(texts[row]);
  return lines;
}

class FusosTest : public LngTest {
 protected:
  // The language table open, as IniLng leaves it, and a time-zone table in place.
  void Load(const std::string& set, int language = 0) {
    InstallLng("lng");
    InstallFusos(set);
    fLng->AbreArquivoLng();
    IdiomaLng = language;
    CarregaFusos();
  }
};

class FusosSizeTest : public FusosTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FusosSizeTest, TheListIsTheTitleAndTheTextsOfRows2To40) {
  Load(GetParam());
  EXPECT_EQ(ListLines(), ListAfterLoading(GetParam(), 0));
  EXPECT_FALSE(fLng->TableFusos->Active());
  EXPECT_EQ(fLng->TableFusos->DatabaseName(), dirArq_);
  EXPECT_TRUE(fLng->TableLng->Active());
}

// 0 and 1 rows give the title alone; 45 rows give 40 lines.
INSTANTIATE_TEST_SUITE_P(Rows, FusosSizeTest, ::testing::Values("0", "1", "3", "40", "45"));

class TitleTest : public FusosTest, public ::testing::WithParamInterface<int> {};

TEST_P(TitleTest, TheTitleIsTheCodesTextInTheModulesLanguageCutTo12) {
  Load("3", GetParam());
  const std::string expected = GetParam() <= 6 ? TitleIn(GetParam()) : "XXXXX";
  EXPECT_EQ(ListLines(), (std::vector<std::string>{expected, "B", "C"}));
}

// 17, 15, 16 and 18 characters, exactly 12, none, 20; no language at all.
INSTANTIATE_TEST_SUITE_P(Languages, TitleTest, ::testing::Range(0, 8));

TEST_F(FusosTest, WithoutTheTitlesCodeTheTitleIsTheNotFoundText) {
  InstallLng("lng-capitals");
  InstallFusos("1");
  fLng->AbreArquivoLng();
  CarregaFusos();
  EXPECT_EQ(ListLines(), std::vector<std::string>{"XXXXX"});
}

TEST_F(FusosTest, TituloFusosWritesLine0OrTheOnlyLineOfAnEmptyList) {
  InstallLng("lng");
  fLng->AbreArquivoLng();
  IdiomaLng = 1;
  TituloFusos();
  EXPECT_EQ(ListLines(), std::vector<std::string>{"Time differe"});
  fLng->MFusos->Lines().Clear();
  IdiomaLng = 6;
  TituloFusos();
  EXPECT_EQ(ListLines(), std::vector<std::string>{"Zeitverschie"});
}

struct Search {
  const char* set;
  int language;
  std::string text;
  int line;
};

void PrintTo(const Search& s, std::ostream* out) {
  *out << s.set << " in language " << s.language << ": " << ::testing::PrintToString(s.text);
}

class IndFusoTest : public FusosTest, public ::testing::WithParamInterface<Search> {};

TEST_P(IndFusoTest, AnswersTheLastLineFrom1OnThatHoldsExactlyTheText) {
  Load(GetParam().set, GetParam().language);
  EXPECT_EQ(fLng->IndFuso(GetParam().text), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IndFusoTest,
    ::testing::Values(Search{"3", 0, "B", 1}, Search{"3", 0, "C", 2},
                      // The first row's text is not in the list.
                      Search{"3", 0, "A", 0},
                      // Row 41 is not read; its text is that of row 10, on line 9.
                      Search{"45", 0, FusoTexts("45")[39], 39},
                      Search{"45", 0, FusoTexts("45")[40], 9},
                      Search{"45", 0, FusoTexts("45")[41], 0},
                      // The last of two lines; case and a trailing blank count; no part of a line.
                      Search{"repeated", 0, "Dup", 7}, Search{"repeated", 0, "R2", 1},
                      Search{"repeated", 0, "dup", 0}, Search{"repeated", 0, "Dup ", 0},
                      Search{"repeated", 0, "Du", 0},
                      // Line 0 is never compared, but another line may hold the title's text.
                      Search{"repeated", 0, TitleIn(0), 0}, Search{"repeated", 1, TitleIn(1), 8},
                      Search{"0", 0, TitleIn(0), 0}, Search{"1", 0, "GMT-03:00", 0}));

TEST_F(FusosTest, IndFusoOnTheListAsStoredAndOnAnEmptyListAnswers0) {
  EXPECT_EQ(ListLines(), std::vector<std::string>{"Fuso Str"});
  EXPECT_EQ(fLng->IndFuso("Fuso Str"), 0);
  EXPECT_EQ(fLng->IndFuso(""), 0);
  fLng->MFusos->Lines().Clear();
  EXPECT_EQ(fLng->IndFuso(""), 0);
  EXPECT_EQ(fLng->IndFuso("Fuso Str"), 0);
}

TEST_F(FusosTest, ATableThatCannotBeOpenedLeavesTheListUntouchedAndTheTableClosed) {
  Load("3");
  const std::vector<std::string> before = ListLines();
  dirArq_ += "missing\\";
  const std::string error = ErrorOf<EDatabaseError>([] { CarregaFusos(); });
  EXPECT_EQ(error.rfind("Path not found.", 0), 0u) << error;
  EXPECT_EQ(ListLines(), before);
  EXPECT_FALSE(fLng->TableFusos->Active());
}

TEST_F(FusosTest, AFailureWhileReadingLeavesTheRowsReadWithNoTitleAndTheTableOpenTillTheNextLoad) {
  InstallLng("lng");
  InstallFusos("broken");
  fLng->AbreArquivoLng();
  const std::string error = ErrorOf<EDatabaseError>([] { CarregaFusos(); });
  EXPECT_EQ(error.rfind("Corrupt file", 0), 0u) << error;
  // Blocks of three rows; the second block is damaged.
  const std::vector<std::string> texts = FusoTexts("broken");
  EXPECT_EQ(ListLines(), std::vector<std::string>(texts.begin(), texts.begin() + 3));
  EXPECT_TRUE(fLng->TableFusos->Active());

  MoveFusosTo("3");
  CarregaFusos();  // closes the table left open before it names the new folder
  EXPECT_EQ(ListLines(), (std::vector<std::string>{TitleIn(0), "B", "C"}));
  EXPECT_FALSE(fLng->TableFusos->Active());
  EXPECT_EQ(fLng->TableFusos->DatabaseName(), dirArq_);
}

TEST_F(FusosTest, WithTheLanguageTableClosedTheRowsAreLoadedButTheTitleFails) {
  InstallLng("lng");
  InstallFusos("3");
  EXPECT_EQ(ErrorOf<EDatabaseError>([] { CarregaFusos(); }),
            "TableLng: Cannot perform this operation on a closed dataset");
  EXPECT_EQ(ListLines(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_FALSE(fLng->TableFusos->Active());
}

}  // namespace
