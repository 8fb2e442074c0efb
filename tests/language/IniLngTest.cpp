// IniLng: the language index brought into 0..7, the language table opened afresh, the 126
// entries of the eight name tables filled with the texts of that language cut to their
// capacities, the time-zone list loaded last with the language table left open; and what each
// failure leaves behind.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "language/Lng.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DBTables.h"
#include "tests/language/LngTest.h"

namespace {

using language_tables::KeyOf;
using language_tables::kNameTables;
using language_tables::NameTable;

// Every entry of the eight tables in fill order, with its table's description.
struct Entry {
  const NameTable* table;
  int n;
  std::string_view text;
};
std::vector<Entry> Entries() {
  std::vector<Entry> entries;
  auto add = [&entries](const NameTable& table, const auto& entradas) {
    for (int n = 1; n <= table.entries; ++n) entries.push_back({&table, n, entradas[n].Texto()});
  };
  add(kNameTables[0], TabSig);
  add(kNameTables[1], TabSigE);
  add(kNameTables[2], TabPL);
  add(kNameTables[3], TabPLE);
  add(kNameTables[4], TabDSemA);
  add(kNameTables[5], TabDSemE);
  add(kNameTables[6], TabMesA);
  add(kNameTables[7], TabMesE);
  return entries;
}

// What an entry holds after a fill in a language: its key's text cut to the capacity, or
// the not-found text cut likewise when no language is selected.
std::string Filled(const Entry& e, int language) {
  const std::string text = language <= 6 ? TextOf(KeyOf(*e.table, e.n), language) : "XXXXX";
  return text.substr(0, e.table->capacity);
}

// Failures for every entry that does not hold what a fill in the language leaves; `from` and
// `to` (fill positions) limit the entries looked at.
void ExpectFilledIn(int language, std::size_t from = 0, std::size_t to = 126) {
  const std::vector<Entry> entries = Entries();
  ASSERT_EQ(entries.size(), 126u);
  for (std::size_t i = from; i < to; ++i) {
    EXPECT_EQ(entries[i].text, Filled(entries[i], language))
        << KeyOf(*entries[i].table, entries[i].n) << " in language " << language;
  }
}

class IniLngTest : public LngTest {
 protected:
  void SetUp() override {
    LngTest::SetUp();
    InstallLng("lng");
    InstallFusos("3");
  }
};

struct Language {
  std::int32_t before;  // IdiomaLng when IniLng is called
  std::int32_t after;   // ... and afterwards, the language of the texts
};

void PrintTo(const Language& l, std::ostream* out) { *out << l.before << " -> " << l.after; }

class IniLngLanguageTest : public IniLngTest, public ::testing::WithParamInterface<Language> {};

TEST_P(IniLngLanguageTest, FillsEveryEntryWithTheTextsOfTheLanguageAndLoadsTheList) {
  IdiomaLng = GetParam().before;
  fLng->IniLng();
  EXPECT_EQ(IdiomaLng, GetParam().after);
  ExpectFilledIn(GetParam().after);
  const std::string title = GetParam().after <= 6 ? TitleIn(GetParam().after) : "XXXXX";
  EXPECT_EQ(ListLines(), (std::vector<std::string>{title, "B", "C"}));
  EXPECT_TRUE(fLng->TableLng->Active());
  EXPECT_EQ(fLng->TableLng->DatabaseName(), dirLng_);
  EXPECT_FALSE(fLng->TableFusos->Active());
}

INSTANTIATE_TEST_SUITE_P(Languages, IniLngLanguageTest,
                         ::testing::Values(Language{0, 0}, Language{1, 1}, Language{2, 2},
                                           Language{3, 3}, Language{4, 4}, Language{5, 5},
                                           Language{6, 6}));
// 7 stays and selects no language; anything else outside 0..7 becomes 0.
INSTANTIATE_TEST_SUITE_P(OutOfRange, IniLngLanguageTest,
                         ::testing::Values(Language{7, 7}, Language{-1, 0}, Language{8, 0},
                                           Language{INT32_MIN, 0}, Language{INT32_MAX, 0}));

TEST_F(IniLngTest, TheSpecialEntriesOfTheKeysTheirLengthsAndAnEmptyText) {
  IdiomaLng = 0;
  fLng->IniLng();
  // Keys: entry 1 of TabSig is Sig01, 12 of TabSigE SigE12, 32 of TabPLE PLE32, 10 of TabMesE
  // MesE10, 7 of TabDSemA DSemA7.
  EXPECT_EQ(TabSig[1].Texto(), TextOf("Sig01", 0).substr(0, 2));
  EXPECT_EQ(TabSigE[12].Texto(), TextOf("SigE12", 0).substr(0, 12));
  EXPECT_EQ(TabPLE[32].Texto(), TextOf("PLE32", 0).substr(0, 15));
  EXPECT_EQ(TabMesE[10].Texto(), TextOf("MesE10", 0).substr(0, 11));
  EXPECT_EQ(TabDSemA[7].Texto(), TextOf("DSemA7", 0).substr(0, 3));
  // The generator's texts of these entries are 60 characters, one over the capacity, and
  // empty.
  EXPECT_EQ(TextOf("Sig02", 0).size(), 60u);
  EXPECT_EQ(TabSig[2].Texto(), "B2");
  EXPECT_EQ(TextOf("PL03", 0).size(), 0u);
  EXPECT_EQ(TabPL[3].Texto(), "");
  EXPECT_EQ(TextOf("SigE12", 0).size(), 12u);
  EXPECT_EQ(TextOf("SigE01", 0).size(), 13u);
  EXPECT_EQ(TabSigE[1].Texto().size(), 12u);
}

TEST_F(IniLngTest, ASecondCallWithAnotherLanguageReplacesEveryEntry) {
  IdiomaLng = 1;
  fLng->IniLng();
  IdiomaLng = 3;
  fLng->IniLng();
  ExpectFilledIn(3);
  EXPECT_EQ(ListLines(), (std::vector<std::string>{TitleIn(3), "B", "C"}));
}

TEST_F(IniLngTest, ALanguageTableThatCannotBeOpenedEndsItBeforeAnyEntryChanges) {
  IdiomaLng = 1;
  fLng->IniLng();
  dirLng_ += "missing\\";
  IdiomaLng = 9;
  const std::string error = ErrorOf<EDatabaseError>([] { fLng->IniLng(); });
  EXPECT_EQ(error.rfind("Path not found.", 0), 0u) << error;
  EXPECT_EQ(IdiomaLng, 0);  // brought into range first
  ExpectFilledIn(1);
  EXPECT_EQ(ListLines(), (std::vector<std::string>{TitleIn(1), "B", "C"}));
  EXPECT_FALSE(fLng->TableLng->Active());
}

TEST_F(IniLngTest, AFailingLookUpLeavesTheEntriesBeforeItNewAndTheRestOldAndTheTableOpen) {
  IdiomaLng = 1;
  fLng->IniLng();
  // Its first block holds the rows of Sig01 .. SigE12; the block after it is damaged.
  MoveLngTo("lng-broken");
  IdiomaLng = 2;
  const std::string error = ErrorOf<EDatabaseError>([] { fLng->IniLng(); });
  EXPECT_EQ(error.rfind("Corrupt file", 0), 0u) << error;
  ExpectFilledIn(2, 0, 24);
  ExpectFilledIn(1, 24, 126);
  EXPECT_TRUE(fLng->TableLng->Active());
  EXPECT_EQ(ListLines(), (std::vector<std::string>{TitleIn(1), "B", "C"}));  // not reloaded
}

TEST_F(IniLngTest, ATimeZoneTableThatCannotBeOpenedFailsAfterAllEntriesAreFilled) {
  dirArq_ += "missing\\";
  IdiomaLng = 4;
  const std::string error = ErrorOf<EDatabaseError>([] { fLng->IniLng(); });
  EXPECT_EQ(error.rfind("Path not found.", 0), 0u) << error;
  ExpectFilledIn(4);
  EXPECT_EQ(ListLines(), std::vector<std::string>{"Fuso Str"});
  EXPECT_TRUE(fLng->TableLng->Active());
  EXPECT_FALSE(fLng->TableFusos->Active());
}

TEST_F(IniLngTest, DoneLngAfterwardsClosesTheLanguageTable) {
  fLng->IniLng();
  fLng->DoneLng();
  EXPECT_FALSE(fLng->TableLng->Active());
}

}  // namespace
