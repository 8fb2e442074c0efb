// Find by key through the indexes that the database engine itself wrote
// (../shared/fixtures/paradox), as they are and changed as a user's edits change them. The
// expected rows come from the index files' own entries, read in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/db/paradox/TableFolder.h"
#include "tests/paradox/IndexedTable.h"

namespace {

namespace fs = std::filesystem;

class RealIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FolderExists(RealFolder("dbdemos"))) {
      GTEST_SKIP() << "the real tables are not there: " << RealFolder("");
    }
  }
};

std::uint32_t U32(const Bytes& b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
}

bool IsIndexFileName(std::string extension) {
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension.size() == 4 && extension[1] == 'X' &&
         (extension[2] == 'G' || std::isxdigit(static_cast<unsigned char>(extension[2])));
}

struct RealIndex {
  std::string folder;
  std::string table;
  std::string index;
};

// The indexes that the engine keeps up to date with their table (file types 5 and 8) and whose
// entries are as many as the table's rows.
std::vector<RealIndex> MaintainedIndexes() {
  std::vector<RealIndex> found;
  for (const fs::directory_entry& folder : fs::directory_iterator(fs::path(RealFolder("")))) {
    if (!folder.is_directory()) continue;
    for (const fs::directory_entry& file : fs::directory_iterator(folder.path())) {
      if (!IsIndexFileName(file.path().extension().string())) continue;
      const Bytes index = ReadBytes(file.path().string());
      if (index.size() < 10 || (index[4] != 5 && index[4] != 8)) continue;
      for (const fs::directory_entry& table : fs::directory_iterator(folder.path())) {
        const std::string name = table.path().filename().string();
        if (table.path().stem() != file.path().stem() ||
            !SameNameIgnoringCase(table.path().extension().string(), ".db")) {
          continue;
        }
        if (U32(ReadBytes(table.path().string()), 6) == U32(index, 6)) {
          found.push_back({folder.path().string(), name, file.path().filename().string()});
        }
      }
    }
  }
  return found;
}

// The bytes of some fields of a record, back to back.
std::string FieldsOf(std::span<const std::uint8_t> record, const std::vector<FieldDescriptor>& all,
                     std::size_t from, std::size_t count) {
  std::string bytes;
  for (std::size_t i = from; i < from + count; ++i) {
    const auto value = record.subspan(all[i].offset, all[i].width);
    bytes.append(value.begin(), value.end());
  }
  return bytes;
}

// A value as an index entry holds it: an alpha value up to its first zero byte, in capitals in a
// case-insensitive index (these tables hold ASCII letters only).
std::string EntryForm(std::span<const std::uint8_t> value, const FieldDescriptor& field,
                      bool caseInsensitive) {
  std::string bytes(value.begin(), value.end());
  if (field.type != FieldType::Alpha) return bytes;
  bytes = bytes.substr(0, bytes.find('\0'));
  if (caseInsensitive) {
    for (char& c : bytes) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return bytes;
}

TEST_F(RealIndexTest, EveryMaintainedIndexAnswersEachKeyWithItsFirstEntrysRow) {
  const std::vector<RealIndex> indexes = MaintainedIndexes();
  std::vector<std::string> names;
  for (const RealIndex& index : indexes) names.push_back(index.index);
  for (const char* known : {"employee.xg0", "items.x03", "items.xg0", "orders.x02"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), known), names.end()) << known;
  }
  for (const RealIndex& real : indexes) {
    SCOPED_TRACE(real.index);
    IndexedTable table(real.folder, real.table, real.index);
    const ParadoxHeader& t = table.File().Header();
    const FieldDescriptor& field = t.fields[table.Search().Field()];
    const bool ci = table.Search().CaseInsensitive();

    // The index's entries in its own order: the first key field, then the primary key.
    const ParadoxFile index(std::make_unique<FileSource>(Join(real.folder, real.index)));
    const std::vector<FieldDescriptor>& x = index.Header().fields;
    const std::size_t keyFields = x.size() - t.keyFieldCount - 1;
    std::vector<std::pair<std::string, std::string>> entries;
    ChainCursor entry(index);
    for (bool has = entry.First(); has; has = entry.Next()) {
      entries.emplace_back(EntryForm(entry.Record().subspan(x[0].offset, x[0].width), x[0], ci),
                           FieldsOf(entry.Record(), x, keyFields, t.keyFieldCount));
    }
    ASSERT_EQ(entries.size(), t.recordCount);

    int duplicates = 0;
    ChainCursor row(table.File());
    for (bool has = row.First(); has; has = row.Next()) {
      const auto value = row.Record().subspan(field.offset, field.width);
      const std::string key = EntryForm(value, field, ci);
      const auto first = std::find_if(entries.begin(), entries.end(),
                                      [&key](const auto& e) { return e.first == key; });
      ASSERT_NE(first, entries.end()) << "the index lacks a key of the table";
      const std::string primaryKey = FieldsOf(row.Record(), t.fields, 0, t.keyFieldCount);
      duplicates += first->second != primaryKey;

      std::string search;
      KeyOfValue(field, value, table.TextCodePage(), ci, search);
      const std::span<const std::uint8_t> found = table.FindKey(search);
      ASSERT_FALSE(found.empty());
      EXPECT_EQ(FieldsOf(found, t.fields, 0, t.keyFieldCount), first->second);
    }
    EXPECT_GT(duplicates, 0) << "no key with more than one row";
    EXPECT_TRUE(table.Search().UsesIndex());
  }
}

// employee.db and its index ByName (employee.xg0: LastName, FirstName, then EmpNo) in a folder
// of the test's own, to be changed.
class EmployeeCopy {
 public:
  EmployeeCopy()
      : table_(ReadBytes(Join(RealFolder("dbdemos"), "employee.db"))),
        index_(ReadBytes(Join(RealFolder("dbdemos"), "employee.xg0"))) {}

  // The first place where a record holds an EmpNo followed by a LastName (at offset 4).
  std::size_t Record(int empNo, const std::string& lastName) const {
    Bytes bytes = {0x80, 0, 0, static_cast<std::uint8_t>(empNo)};
    bytes.insert(bytes.end(), lastName.begin(), lastName.end());
    const auto at = std::search(table_.begin(), table_.end(), bytes.begin(), bytes.end());
    EXPECT_NE(at, table_.end()) << empNo << " " << lastName;
    return static_cast<std::size_t>(at - table_.begin());
  }
  // The first entry of the index that starts with these 20 bytes of LastName.
  std::size_t Entry(const std::string& lastName) const {
    Bytes bytes(lastName.begin(), lastName.end());
    bytes.resize(20);
    const auto at = std::search(index_.begin(), index_.end(), bytes.begin(), bytes.end());
    EXPECT_NE(at, index_.end()) << lastName;
    return static_cast<std::size_t>(at - index_.begin());
  }
  static void Put(Bytes& b, std::size_t at, const std::string& text, std::size_t width) {
    std::string field = text;
    field.resize(width);
    std::copy(field.begin(), field.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
  }

  Bytes& Table() { return table_; }
  Bytes& Index() { return index_; }
  // Writes both into the folder; answers it.
  const std::string& Write() {
    folder_.Write("employee.db", table_);
    folder_.Write("employee.xg0", index_);
    return folder_.Path();
  }

 private:
  Bytes table_;
  Bytes index_;
  ScratchFolder folder_;
};

constexpr std::size_t kLastName = 4;
constexpr std::size_t kFirstName = 24;
constexpr std::size_t kEntry = 41;  // LastName A20, FirstName A15, EmpNo I, Blk Num S

std::optional<int> FindIn(const std::string& folder, const std::string& lastName) {
  return IndexedTable(folder, "employee.db", "employee.xg0").Find(lastName);
}

TEST_F(RealIndexTest, AMaintainedIndexThatKeptAChangedKeyIsNotBelieved) {
  // EmpNo 4's LastName changed from Young to Yeung in the table; the index still says YOUNG.
  EmployeeCopy employee;
  EmployeeCopy::Put(employee.Table(), employee.Record(4, "Young") + kLastName, "Yeung", 20);
  const std::string folder = employee.Write();

  IndexedTable table(folder, "employee.db", "employee.xg0");
  EXPECT_EQ(table.Find("Young"), 15);
  EXPECT_EQ(table.Find("Yeung"), 4);
  EXPECT_FALSE(table.Search().UsesIndex());
  // The same answers as the table's first find.
  EXPECT_EQ(FindIn(folder, "Yeung"), 4);
  EXPECT_EQ(FindIn(folder, "Young"), 15);
}

TEST_F(RealIndexTest, AmongEqualKeysTheIndexsOrderDecidesWhetherItIsMaintainedOrNot) {
  // EmpNo 15's FirstName changed from Katherine to Al, and the index changed with it: YOUNG AL
  // (EmpNo 15) now comes before YOUNG BRUCE (EmpNo 4), against the table's order.
  EmployeeCopy employee;
  EmployeeCopy::Put(employee.Table(), employee.Record(15, "Young") + kFirstName, "Al", 15);
  Bytes& index = employee.Index();
  const std::size_t bruce = employee.Entry("YOUNG");
  const auto at = [&index](std::size_t offset) {
    return index.begin() + static_cast<std::ptrdiff_t>(offset);
  };
  ASSERT_EQ(std::string(at(bruce + 20), at(bruce + 25)), "BRUCE");
  std::swap_ranges(at(bruce), at(bruce + kEntry), at(bruce + kEntry));
  EmployeeCopy::Put(index, bruce + 20, "AL", 15);

  for (const std::uint8_t fileType : {8, 6}) {
    index[0x04] = fileType;
    const std::string folder = employee.Write();
    IndexedTable table(folder, "employee.db", "employee.xg0");
    ASSERT_EQ(table.Find("Young"), 15) << int{fileType};
    EXPECT_EQ(table.Text(2), "Al");
    EXPECT_EQ(table.Search().UsesIndex(), fileType == 8);
  }
}

}  // namespace
