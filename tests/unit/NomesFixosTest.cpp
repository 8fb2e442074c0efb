// The language module's portable part: texts of fixed capacity, the eight fixed name tables
// with the keys and the order they are filled in, and the look-up key of a text code.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "language/NomesFixos.h"
#include "tests/language/LanguageTables.h"

namespace {

struct Cut {
  std::string text;
  std::string kept;
};

TEST(TextoFixoTest, ALongerTextIsCutToTheCapacityNeverRefused) {
  for (const Cut& c : {Cut{"", ""}, Cut{"a", "a"}, Cut{"ab", "ab"}, Cut{"abc", "ab"},
                       Cut{std::string(60, 'x'), "xx"}, Cut{"\xE1\xE9\xED", "\xE1\xE9"}}) {
    TextoFixo<2> texto;
    texto = c.text;
    EXPECT_EQ(texto.Texto(), c.kept) << c.text;
  }
  TextoFixo<15> nome;
  nome = "longer than fifteen";
  EXPECT_EQ(nome.Texto(), "longer than fif");
  nome = "";
  EXPECT_EQ(nome.Texto(), "");
}

TEST(TabelaNomesTest, EntriesAreNumberedFromOne) {
  TabelaNomes<7, 3> tabela;
  tabela[1] = "first";
  tabela[7] = "last";
  EXPECT_EQ(tabela[1].Texto(), "fir");
  EXPECT_EQ(tabela[7].Texto(), "las");
  EXPECT_THROW(tabela[0], std::out_of_range);
  EXPECT_THROW(tabela[8], std::out_of_range);
}

// The keys of every entry of the eight tables in fill order, made as the test tables' own
// description (tests/language/LanguageTables.h) makes them, not the way the module does.
std::vector<std::string> KeysInFillOrder() {
  std::vector<std::string> keys;
  for (const language_tables::NameTable& table : language_tables::kNameTables) {
    for (int n = 1; n <= table.entries; ++n) keys.push_back(language_tables::KeyOf(table, n));
  }
  return keys;
}

// The entries of the eight tables in fill order, with the capacity of their table.
struct Entry {
  std::string_view text;
  std::size_t capacity;
};
std::vector<Entry> EntriesInFillOrder() {
  std::vector<Entry> entries;
  const language_tables::NameTable* table = language_tables::kNameTables;
  auto add = [&entries, &table](const auto& tabela) {
    for (int n = 1; n <= table->entries; ++n)
      entries.push_back({tabela[n].Texto(), table->capacity});
    ++table;
  };
  add(TabSig);
  add(TabSigE);
  add(TabPL);
  add(TabPLE);
  add(TabDSemA);
  add(TabDSemE);
  add(TabMesA);
  add(TabMesE);
  return entries;
}

// A text longer than any capacity that names its key.
std::string TextOf(const std::string& key) { return key + ":" + std::string(60, '*'); }

class PreencheNomesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PreencheNomes([](const std::string&) { return std::string(); });
  }
  void TearDown() override { SetUp(); }
};

TEST_F(PreencheNomesTest, LooksUp126KeysWithTheWeekDaysBeforeTheMonthsAndCutsEachText) {
  std::vector<std::string> asked;
  PreencheNomes([&asked](const std::string& key) {
    asked.push_back(key);
    return TextOf(key);
  });
  const std::vector<std::string> keys = KeysInFillOrder();
  ASSERT_EQ(keys.size(), 126u);
  EXPECT_EQ(asked, keys);
  const std::vector<Entry> entries = EntriesInFillOrder();
  ASSERT_EQ(entries.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(entries[i].text, TextOf(keys[i]).substr(0, entries[i].capacity)) << keys[i];
  }
  // Written out: the capacities 2, 12, 3, 15, 3, 11, 3 and 11.
  EXPECT_EQ(TabSig[12].Texto(), "Si");
  EXPECT_EQ(TabSigE[1].Texto(), "SigE01:*****");
  EXPECT_EQ(TabPL[32].Texto(), "PL3");
  EXPECT_EQ(TabPLE[32].Texto(), "PLE32:*********");
  EXPECT_EQ(TabDSemA[7].Texto(), "DSe");
  EXPECT_EQ(TabDSemE[7].Texto(), "DSemE7:****");
  EXPECT_EQ(TabMesA[10].Texto(), "Mes");
  EXPECT_EQ(TabMesE[10].Texto(), "MesE10:****");
}

TEST_F(PreencheNomesTest, ShortAndEmptyTextsAreStoredWhole) {
  PreencheNomes([](const std::string& key) { return key == "SigE03" ? "" : key.substr(0, 1); });
  EXPECT_EQ(TabSigE[3].Texto(), "");
  EXPECT_EQ(TabSigE[4].Texto(), "S");
  EXPECT_EQ(TabMesE[12].Texto(), "M");
}

TEST_F(PreencheNomesTest, AFailingLookUpEndsTheFillingAtItsEntry) {
  PreencheNomes([](const std::string&) { return std::string("old"); });
  const std::vector<std::string> keys = KeysInFillOrder();
  const auto failing = std::find(keys.begin(), keys.end(), "DSemE3");
  EXPECT_THROW(PreencheNomes([](const std::string& key) {
                 if (key == "DSemE3") throw std::runtime_error("look-up failed");
                 return TextOf(key);
               }),
               std::runtime_error);
  const std::vector<Entry> entries = EntriesInFillOrder();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const bool before = i < static_cast<std::size_t>(failing - keys.begin());
    const std::string expected = before ? TextOf(keys[i]) : std::string("old");
    EXPECT_EQ(entries[i].text, expected.substr(0, entries[i].capacity)) << keys[i];
  }
}

struct KeyCase {
  std::string code;
  std::string key;
};

TEST(ChaveDoCodigoTest, OnlyTheLettersAToZBecomeCapitals) {
  for (const KeyCase& c : {
           KeyCase{"sig01", "SIG01"},
           KeyCase{"Dif. Horaria", "DIF. HORARIA"},
           KeyCase{"azAZ", "AZAZ"},
           KeyCase{"`@[{", "`@[{"},              // the bytes beside the letters
           KeyCase{"a\xE7\xE3o", "A\xE7\xE3O"},  // small accented letters stay small
           KeyCase{"\xE0\xFF\x9A\xB5", "\xE0\xFF\x9A\xB5"},
           KeyCase{"", ""},
           KeyCase{"0123 -_.", "0123 -_."},
           KeyCase{std::string("a\0b", 3), std::string("A\0B", 3)},
       }) {
    EXPECT_EQ(ChaveDoCodigo(c.code), c.key) << c.code;
  }
}

}  // namespace
