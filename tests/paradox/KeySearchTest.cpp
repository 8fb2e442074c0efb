// Find by key through secondary indexes: the first row in index order with the key, on
// case-insensitive and case-sensitive indexes, single-field and composite, in tables with and
// without a primary key, and through indexes that do not match their table. The expected rows
// come from the rows the generator wrote (GeneratedTables.h), searched one by one.
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "tests/paradox/GeneratedTables.h"
#include "tests/paradox/IndexedTable.h"

namespace {

std::string Upper1252(std::string s) {
  for (char& c : s) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b != 0xF7 && b != 0xFF))
      c = static_cast<char>(b - 32);
  }
  return s;
}

// The expected answer: the position of the first of `keys` equal to `key` as the field takes it
// (cut to `width`, capitals on both sides for a case-insensitive index).
template <class Key>
std::optional<std::size_t> FirstWith(const std::vector<Key>& keys, std::string key,
                                     std::size_t width, bool caseInsensitive) {
  key = key.substr(0, std::min(key.size(), width));
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (caseInsensitive ? Upper1252(keys[i]) == Upper1252(key) : keys[i] == key) return i;
  }
  return std::nullopt;
}

// A generated table opened on one of its index files.
class Indexed : public IndexedTable {
 public:
  Indexed(const std::string& table, const std::string& index)
      : IndexedTable(GeneratedFolder(), table, index) {}
};

const std::vector<std::string> kLngKeys = {"Sig01",
                                           "sig01",
                                           "SIGE12",
                                           "PLE32",
                                           "DSemA7",
                                           "dif. horaria",
                                           "abc",
                                           "ABC",
                                           "aBc",
                                           "A\xC7\xC3O",
                                           "a\xE7\xE3o",
                                           "",
                                           "Espa\xE7os  ",
                                           "Espa\xE7os",
                                           "ESPA\xC7OS",
                                           "Vinte caracteres xyz and more",
                                           "Vinte caracteres xy",
                                           "Tab\\Barra",
                                           "Extra1150",
                                           "Nada"};

std::vector<std::string> LngCodes() {
  std::vector<std::string> codes;
  for (const generated::LngRow& row : generated::LngRows()) codes.push_back(row.codStr);
  return codes;
}

struct LngIndex {
  const char* file;
  const char* name;  // a named index's stored name; a single-field index's field
  bool caseInsensitive;
};

class LngIndexTest : public ::testing::TestWithParam<LngIndex> {};

TEST_P(LngIndexTest, FindsTheFirstRowOfTheKey) {
  Indexed lng("LNG.DB", GetParam().file);
  EXPECT_EQ(lng.Name(), GetParam().name);
  EXPECT_EQ(lng.Search().CaseInsensitive(), GetParam().caseInsensitive);
  const std::vector<generated::LngRow> rows = generated::LngRows();
  for (const std::string& key : kLngKeys) {
    const std::optional<std::size_t> expected =
        FirstWith(LngCodes(), key, 20, GetParam().caseInsensitive);
    const std::optional<int> found = lng.Find(key);
    ASSERT_EQ(found.has_value(), expected.has_value()) << key;
    if (found) {
      EXPECT_EQ(*found, rows[*expected].codIncr) << key;
    }
  }
  // Every entry led to its row: the index was used throughout.
  EXPECT_TRUE(lng.Search().UsesIndex());
}

INSTANTIATE_TEST_SUITE_P(Indexes, LngIndexTest,
                         ::testing::Values(LngIndex{"Lng.XG0", "iCodStr", true},
                                           LngIndex{"lng.x02", "CodStr", false}));

TEST(KeySearchTest, InATableWithoutPrimaryKeyEntriesLeadToRowsByBlockAndOffset) {
  Indexed fusos("FUSOS.DB", "FUSOS.XG0");
  const std::vector<generated::FusoRow> rows = generated::FusoRows();
  std::vector<std::string> texts;
  for (const generated::FusoRow& row : rows) texts.push_back(row.fusoSt);
  for (const std::string& key : {rows[0].fusoSt, rows[10].fusoSt, rows[44].fusoSt, std::string(),
                                 std::string("gmt-12:00"), std::string("GMT+32:00")}) {
    const std::optional<std::size_t> expected = FirstWith(texts, key, 12, false);
    const std::optional<int> found = fusos.Find(key);
    ASSERT_EQ(found.has_value(), expected.has_value()) << key;
    if (found) {
      EXPECT_EQ(found, rows[*expected].codFuso) << key;
    }
  }
  EXPECT_TRUE(fusos.Search().UsesIndex());
}

TEST(KeySearchTest, EntriesLeadToRowsByAnAlphaPrimaryKeyWhateverFollowsItsEnd) {
  const std::vector<generated::AlphaKeyRow> rows = generated::AlphaKeyRows();
  std::vector<std::string> names;
  for (const generated::AlphaKeyRow& row : rows) names.push_back(row.name);
  // The right block numbers, and every one naming another block (the primary keys find the rows).
  for (const char* file : {"ALPHAKEY.XG0", "ALPHAKEY.XG1"}) {
    Indexed table("ALPHAKEY.DB", file);
    for (const std::string key : {"pedra", "PAPEL", "tesoura", "Spock", "vazio", "nada"}) {
      // The table's rows are in the order of their codes: the first with the name is the one.
      const std::optional<std::size_t> expected = FirstWith(names, key, 10, true);
      ASSERT_EQ(!table.FindText(key).empty(), expected.has_value()) << file << " " << key;
      if (expected) {
        const std::string& code = rows[*expected].code;
        EXPECT_EQ(table.Text(0), code.substr(0, code.find('\0'))) << file << " " << key;
      }
    }
    EXPECT_TRUE(table.Search().UsesIndex()) << file;
  }
}

struct StaleIndex {
  const char* file;
  bool usesIndex;  // whether the finds go through its entries: a maintained index whose entries
                   // lead to every row with its key, whatever their block numbers say
};

class StaleIndexTest : public ::testing::TestWithParam<StaleIndex> {};

TEST_P(StaleIndexTest, AnswersWhatTheTableHolds) {
  const std::vector<generated::StaleRow> rows = generated::StaleRows();
  std::vector<std::string> codes;
  for (const generated::StaleRow& row : rows) codes.push_back(row.code);
  const std::vector<std::string> keys = {"C01", "c05", "C07", "C08", "OLD", "C30", "GHOST", ""};
  const auto expectAnswers = [&](Indexed& stale, const std::string& key) {
    const std::optional<std::size_t> expected = FirstWith(codes, key, 10, true);
    const std::optional<int> found = stale.Find(key);
    ASSERT_EQ(found.has_value(), expected.has_value()) << key;
    if (!found) return;
    EXPECT_EQ(*found, rows[*expected].id) << key;
    EXPECT_EQ(stale.Text(2), rows[*expected].texto) << key;  // never a free block's stale copy
  };
  Indexed stale("STALE.DB", GetParam().file);
  for (const std::string& key : keys) expectAnswers(stale, key);
  EXPECT_EQ(stale.Search().UsesIndex(), GetParam().usesIndex);
  // An answer does not depend on the finds made before it: each key as a table's first find.
  for (const std::string& key : keys) {
    Indexed fresh("STALE.DB", GetParam().file);
    expectAnswers(fresh, key);
  }
}

INSTANTIATE_TEST_SUITE_P(Indexes, StaleIndexTest,
                         ::testing::Values(StaleIndex{"STALE.XG0", false},   // fewer entries
                                           StaleIndex{"STALE.XG1", true},    // wrong blocks
                                           StaleIndex{"STALE.XG2", false},   // not maintained
                                           StaleIndex{"STALE.XG3", false},   // more entries
                                           StaleIndex{"STALE.XG4", true},    // the free block
                                           StaleIndex{"STALE.XG5", false}),  // a key lost
                         [](const ::testing::TestParamInfo<StaleIndex>& param) {
                           std::string name = param.param.file;
                           return name.substr(name.size() - 3);
                         });

// LNG.DB (blocks of 16 KiB) and Lng.XG0 (blocks of 2 KiB) in a folder of the test's own, with
// the head of one block damaged: it claims more records than a block holds.
class DamagedLng {
 public:
  static constexpr std::size_t kHeader = 0x800;

  explicit DamagedLng(int indexType = 8) {
    table_ = ReadBytes(Join(GeneratedFolder(), "LNG.DB"));
    index_ = ReadBytes(Join(GeneratedFolder(), "Lng.XG0"));
    index_[0x04] = static_cast<std::uint8_t>(indexType);
  }
  // The rows of the table's first block (the ones before the damage when block 2 is damaged).
  std::size_t RowsInABlock() const { return (16 * 1024 - 6) / 144; }
  void DamageTable(int block) { Damage(table_, 16 * 1024, block); }
  void DamageIndex(int block) { Damage(index_, 2 * 1024, block); }
  IndexedTable Open() {
    folder_.Write("LNG.DB", table_);
    folder_.Write("Lng.XG0", index_);
    return IndexedTable(folder_.Path(), "LNG.DB", "Lng.XG0");
  }
  std::string TablePath() const { return Join(folder_.Path(), "LNG.DB"); }

 private:
  static void Damage(Bytes& file, std::size_t blockSize, int block) {
    const std::size_t at = kHeader + (block - 1) * blockSize + 4;
    file[at] = 0xF0;
    file[at + 1] = 0x7F;
  }
  Bytes table_;
  Bytes index_;
  ScratchFolder folder_;
};

std::string FindError(IndexedTable& table, const std::string& key) {
  try {
    table.Find(key);
  } catch (const EDatabaseError& e) {
    return e.Message();
  }
  return "no error";
}

TEST(KeySearchTest, AnIndexAnswersForTheRowsBeforeAFaultOfTheTableAndNoFurther) {
  const std::vector<generated::LngRow> rows = generated::LngRows();
  DamagedLng files;
  files.DamageTable(2);
  IndexedTable lng = files.Open();
  const std::size_t before = files.RowsInABlock();
  const std::string fault =
      "Corrupt file - other than header (block 2 claims 228 records).\nFile: " + files.TablePath();
  EXPECT_EQ(lng.Find(rows[0].codStr), rows[0].codIncr);
  EXPECT_EQ(lng.Find(rows[before - 1].codStr), rows[before - 1].codIncr);
  EXPECT_EQ(FindError(lng, rows[before].codStr), fault);
  EXPECT_EQ(FindError(lng, rows[before].codStr), fault);  // not some other answer the second time
  EXPECT_EQ(lng.Find(rows[0].codStr), rows[0].codIncr);
  EXPECT_EQ(lng.Find("Nada"), std::nullopt);  // as the index says
  EXPECT_TRUE(lng.Search().UsesIndex());
}

TEST(KeySearchTest, WithoutAnIndexThatAgreesAFaultOfTheTableAnswersEveryFind) {
  DamagedLng files(6);  // not maintained
  files.DamageTable(2);
  IndexedTable lng = files.Open();
  EXPECT_EQ(FindError(lng, "Sig01").rfind("Corrupt file - other than header", 0), 0u);
  EXPECT_EQ(FindError(lng, "Nada").rfind("Corrupt file - other than header", 0), 0u);
}

TEST(KeySearchTest, AnIndexFileThatCannotBeReadToItsEndLeavesTheFindsToTheRows) {
  const std::vector<generated::LngRow> rows = generated::LngRows();
  DamagedLng files;
  files.DamageIndex(2);
  IndexedTable lng = files.Open();
  for (const std::size_t row : {std::size_t{0}, rows.size() / 2, rows.size() - 2}) {
    EXPECT_EQ(lng.Find(rows[row].codStr), rows[row].codIncr) << rows[row].codStr;
  }
  EXPECT_FALSE(lng.Search().UsesIndex());
}

// The first of equal codes in the index's order: by the second key field as the index compares
// it (case-insensitive or not; numbers by value), then the primary key, whether the index is
// read or, not maintained, the table's rows answer.
struct CompositeIndex {
  const char* file;
  bool caseInsensitive;
  bool byAmount;   // the second key field: Amount, or Name
  bool usesIndex;  // maintained
};

class CompositeIndexTest : public ::testing::TestWithParam<CompositeIndex> {};

TEST_P(CompositeIndexTest, FindsTheFirstRowInTheIndexsOrder) {
  const CompositeIndex& index = GetParam();
  const std::vector<generated::NameRow> rows = generated::NamesRows();
  const auto same = [&](const std::string& a, const std::string& b) {
    return index.caseInsensitive ? Upper1252(a) == Upper1252(b) : a == b;
  };
  // Whether row a comes before row b in the index (texts as unsigned bytes).
  const auto before = [&](const generated::NameRow& a, const generated::NameRow& b) {
    if (index.byAmount) {
      if (a.amount != b.amount) return a.amount < b.amount;
    } else {
      const std::string x = index.caseInsensitive ? Upper1252(a.name) : a.name;
      const std::string y = index.caseInsensitive ? Upper1252(b.name) : b.name;
      if (x != y) return x < y;
    }
    return a.id < b.id;
  };
  const auto firstInIndex = [&](const std::string& key) {
    std::optional<generated::NameRow> first;
    for (const generated::NameRow& row : rows) {
      if (same(row.code, key) && (!first || before(row, *first))) first = row;
    }
    return first;
  };
  // The fixture's point: the first K1 in the table's own order is another row.
  ASSERT_TRUE(same(rows[0].code, "K1"));
  ASSERT_NE(firstInIndex("K1")->id, rows[0].id);

  Indexed names("NAMES.DB", index.file);
  for (const std::string key : {"K1", "k1", "K2", "k2", "K3", "K4", "K5", "K6"}) {
    const std::optional<generated::NameRow> expected = firstInIndex(key);
    const std::optional<int> found = names.Find(key);
    ASSERT_EQ(found.has_value(), expected.has_value()) << key;
    if (found) {
      EXPECT_EQ(*found, expected->id) << key;
    }
  }
  EXPECT_EQ(names.Search().UsesIndex(), index.usesIndex);
}

INSTANTIATE_TEST_SUITE_P(Indexes, CompositeIndexTest,
                         ::testing::Values(CompositeIndex{"NAMES.XG0", true, false, true},
                                           CompositeIndex{"NAMES.XG1", true, false, false},
                                           CompositeIndex{"NAMES.XG2", false, false, false},
                                           CompositeIndex{"NAMES.XG3", false, true, false}),
                         [](const ::testing::TestParamInfo<CompositeIndex>& param) {
                           std::string name = param.param.file;
                           return name.substr(name.size() - 3);
                         });

}  // namespace
