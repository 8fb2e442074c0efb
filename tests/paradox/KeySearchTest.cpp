// Find by key through secondary indexes: the first row in index order with the key, on
// case-insensitive and case-sensitive indexes, in tables with and without a primary key, and
// through indexes that do not match their table. The expected rows come from the rows the
// generator wrote (GeneratedTables.h), searched one by one.
#include <gtest/gtest.h>

#include "platform/db/KeySearch.h"
#include "platform/db/ParadoxValue.h"
#include "tests/paradox/GeneratedTables.h"
#include "tests/paradox/ScratchFolder.h"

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

// A table opened with KeySearch on one of its index files, as the table component does.
class Indexed {
 public:
  Indexed(const std::string& table, const std::string& index)
      : file_(std::make_unique<FileSource>(Join(GeneratedFolder(), table))),
        codePage_(CodePage::ForTable(file_.Header().version, file_.Header().codePage,
                                     file_.Header().sortOrder)),
        cursor_(file_) {
    auto x =
        std::make_unique<ParadoxFile>(std::make_unique<FileSource>(Join(GeneratedFolder(), index)));
    const SecondaryIndexInfo info = DescribeSecondaryIndex(file_, codePage_, *x);
    name_ = info.name;
    search_ = std::make_unique<KeySearch>(file_, codePage_, std::move(x), info);
  }

  // The found row's first field (its number), or nothing.
  std::optional<int> Find(const std::string& text) {
    const FieldDescriptor& field = file_.Header().fields[search_->Field()];
    const std::optional<std::string> key =
        KeyOfText(field, text, "key", codePage_, search_->CaseInsensitive());
    if (!key) return std::nullopt;
    const std::optional<RecordLocation> found = search_->Find(*key);
    if (!found) return std::nullopt;
    EXPECT_TRUE(cursor_.MoveTo(*found));
    const FieldDescriptor& first = file_.Header().fields[0];
    const FieldBytes bytes = cursor_.Record().subspan(first.offset, first.width);
    if (first.type == FieldType::Short) return ShortValue(bytes);
    return LongValue(bytes);
  }
  std::string Text(std::size_t field) const {
    const FieldDescriptor& f = file_.Header().fields[field];
    return codePage_.ToWindows1252(AlphaBytes(cursor_.Record().subspan(f.offset, f.width)));
  }
  const std::string& Name() const { return name_; }
  const KeySearch& Search() const { return *search_; }

 private:
  ParadoxFile file_;
  CodePage codePage_;
  ChainCursor cursor_;
  std::string name_;
  std::unique_ptr<KeySearch> search_;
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

struct StaleIndex {
  const char* file;
  bool trustedAtFirst;  // whether the open accepts the entries (a maintained index of as many
                        // entries as rows)
};

class StaleIndexTest : public ::testing::TestWithParam<StaleIndex> {};

TEST_P(StaleIndexTest, StillAnswersWhatTheTableHolds) {
  Indexed stale("STALE.DB", GetParam().file);
  EXPECT_EQ(stale.Search().UsesIndex(), GetParam().trustedAtFirst);
  const std::vector<generated::StaleRow> rows = generated::StaleRows();
  std::vector<std::string> codes;
  for (const generated::StaleRow& row : rows) codes.push_back(row.code);
  for (const std::string key : {"C01", "c05", "C07", "C08", "OLD", "C30", "GHOST", ""}) {
    const std::optional<std::size_t> expected = FirstWith(codes, key, 10, true);
    const std::optional<int> found = stale.Find(key);
    ASSERT_EQ(found.has_value(), expected.has_value()) << key;
    if (!found) continue;
    EXPECT_EQ(*found, rows[*expected].id) << key;
    EXPECT_EQ(stale.Text(2), rows[*expected].texto) << key;  // never a free block's stale copy
  }
  // No index of these leads to every row it claims: by now the table's rows answer.
  EXPECT_FALSE(stale.Search().UsesIndex());
}

INSTANTIATE_TEST_SUITE_P(Indexes, StaleIndexTest,
                         ::testing::Values(StaleIndex{"STALE.XG0", false},   // fewer entries
                                           StaleIndex{"STALE.XG1", true},    // wrong blocks
                                           StaleIndex{"STALE.XG2", false},   // not maintained
                                           StaleIndex{"STALE.XG3", false},   // more entries
                                           StaleIndex{"STALE.XG4", true}));  // the free block

}  // namespace
