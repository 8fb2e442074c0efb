// Damaged and hostile table files: each gives an error that names the file, never a crash, a
// read out of bounds or a hang; the unusual but sound layouts read. The files are a generated
// table (FUSOS.DB, written by pxlib: 1 KiB blocks of 7 records of 22 bytes, 45 records) with
// one thing changed.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <set>

#include "platform/core/Exceptions.h"
#include "platform/db/paradox/ParadoxTable.h"
#include "platform/db/paradox/ParadoxValue.h"
#include "tests/paradox/ScratchFolder.h"

namespace {

constexpr std::size_t kHeaderSize = 0x800;
constexpr std::size_t kBlockSize = 1024;
constexpr std::size_t kRecordSize = 22;

void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

std::size_t Block(int n) { return kHeaderSize + (n - 1) * kBlockSize; }

std::unique_ptr<ParadoxTable> OpenBytes(const Bytes& bytes) {
  return std::make_unique<ParadoxTable>(
      std::make_unique<ParadoxFile>(std::make_unique<MemorySource>("T.DB", bytes)), nullptr);
}

// Reads every value of every row; answers the number of rows.
int ReadAll(ParadoxTable& table) {
  int rows = 0;
  for (bool has = table.First(); has; has = table.Next()) {
    ++rows;
    for (const ColumnInfo& column : table.Columns()) {
      const FieldBytes value =
          table.Record().subspan(column.descriptor.offset, column.descriptor.width);
      if (IsBlankValue(column.descriptor.type, value)) continue;
      if (column.descriptor.type == FieldType::Alpha) {
        table.TextCodePage().ToWindows1252(AlphaBytes(value));
      } else if (column.descriptor.type == FieldType::Short) {
        ShortValue(value);
      } else {
        NumberValue(value);
      }
    }
  }
  return rows;
}

Bytes Fusos() { return ReadBytes(Join(GeneratedFolder(), "FUSOS.DB")); }

struct Damage {
  const char* name;
  std::function<void(Bytes&)> change;
  const char* message;  // the start of the error's text
};

class DamagedFileTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFileTest, GivesAnErrorNamingTheFile) {
  Bytes bytes = Fusos();
  GetParam().change(bytes);
  try {
    std::unique_ptr<ParadoxTable> table = OpenBytes(bytes);
    ReadAll(*table);
    FAIL() << "no error";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message().rfind(GetParam().message, 0), 0u) << e.Message();
    EXPECT_NE(e.Message().find("\nFile: T.DB"), std::string::npos) << e.Message();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedFileTest,
    ::testing::Values(Damage{"TooShort", [](Bytes& b) { b.resize(0x40); },
                             "Corrupt table/index header (the file is too short)"},
                      Damage{"HeaderCut", [](Bytes& b) { b.resize(0x600); },
                             "Corrupt table/index header (the header is longer than the file)"},
                      Damage{"BlockCut", [](Bytes& b) { b.resize(Block(3) + 100); },
                             "Corrupt file - other than header (the file ends inside block 3)"},
                      Damage{"NoBlockSize", [](Bytes& b) { b[0x05] = 0; },
                             "Corrupt table/index header (block size 0 KiB)"},
                      Damage{"BlocksTooLarge", [](Bytes& b) { b[0x05] = 33; },
                             "Corrupt table/index header (block size 33 KiB)"},
                      Damage{"PrimaryIndexFile", [](Bytes& b) { b[0x04] = 1; },
                             "Not a table or index file."},
                      Damage{"IndexFile", [](Bytes& b) { b[0x04] = 8; }, "Not a table file."},
                      Damage{"UnknownFieldType", [](Bytes& b) { b[0x78 + 2] = 0x07; },
                             "Corrupt table/index header (field 2 has type 7 and size 12)"},
                      Damage{"WrongFieldSize", [](Bytes& b) { b[0x78 + 1] = 4; },
                             "Corrupt table/index header (field 1 has type 3 and size 4)"},
                      Damage{"RecordSize", [](Bytes& b) { Put16(b, 0x00, kRecordSize + 1); },
                             "Corrupt table/index header (record size 23 for fields of 22 bytes)"},
                      Damage{"NoFields", [](Bytes& b) { Put16(b, 0x21, 0); },
                             "Corrupt table/index header (0 fields)"},
                      Damage{"NegativeFields", [](Bytes& b) { Put16(b, 0x21, 0xFFFF); },
                             "Corrupt table/index header (-1 fields)"},
                      Damage{"OldLevel", [](Bytes& b) { b[0x39] = 2; },
                             "Corrupt table/index header (unknown level 2)"},
                      Damage{"NewLevel", [](Bytes& b) { b[0x39] = 13; },
                             "Corrupt table/index header (unknown level 13)"},
                      Damage{"HeaderTooSmall", [](Bytes& b) { Put16(b, 0x02, 0x100); },
                             "Corrupt table/index header (the header ends inside the table name)"},
                      Damage{"NamesUnended",
                             [](Bytes& b) {
                               for (std::size_t i = 0x180; i < kHeaderSize; ++i) b[i] = 'x';
                             },
                             "Corrupt table/index header (the header ends inside the field names)"},
                      Damage{"KeyedWithoutKey", [](Bytes& b) { b[0x04] = 0; },
                             "Corrupt table/index header (0 key fields)"},
                      Damage{"Encrypted", [](Bytes& b) { b[0x5C] = 0x2A; }, "Encrypted table"},
                      Damage{"ChainLoops", [](Bytes& b) { Put16(b, Block(2), 1); },
                             "Corrupt file - other than header (the block chain loops)"},
                      Damage{"ChainLeavesTheFile", [](Bytes& b) { Put16(b, Block(1), 999); },
                             "Corrupt file - other than header (block 999 lies beyond the end "
                             "of the file)"},
                      Damage{"CutAfterItsFirstBlock", [](Bytes& b) { b.resize(Block(2)); },
                             "Corrupt file - other than header (block 2 lies beyond the end of "
                             "the file)"},
                      Damage{"FirstBlockOutside", [](Bytes& b) { Put16(b, 0x0E, 8); },
                             "Corrupt file - other than header (block 8 lies beyond the end of "
                             "the file)"},
                      Damage{"TooManyRecords", [](Bytes& b) { Put16(b, Block(1) + 4, 0x7FFF); },
                             "Corrupt file - other than header (block 1 claims 1490 records)"}),
    [](const ::testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

// The rows read until the walk stops, by their first field (CodFuso, 1 to 45), and the error
// that stopped it.
std::pair<std::vector<int>, std::string> RowsUntilTheError(const Bytes& bytes) {
  std::vector<int> rows;
  try {
    std::unique_ptr<ParadoxTable> table = OpenBytes(bytes);
    for (bool has = table->First(); has; has = table->Next()) {
      rows.push_back(ShortValue(table->Record().first(2)).value_or(0));
    }
  } catch (const EDatabaseError& e) {
    return {rows, e.Message()};
  }
  return {rows, "no error"};
}

TEST(ParadoxFileTest, AChainThatLoopsIsRefusedAtTheFirstBlockReachedTwice) {
  // Blocks 1 to 7 hold rows 1 to 45, seven a block.
  for (const auto& [from, to] : {std::pair{1, 1}, std::pair{2, 1}, std::pair{7, 3}}) {
    Bytes bytes = Fusos();
    Put16(bytes, Block(from), static_cast<std::uint16_t>(to));
    const auto [rows, error] = RowsUntilTheError(bytes);
    EXPECT_EQ(rows.size(), std::min(7u * from, 45u)) << from << " -> " << to;
    EXPECT_EQ(std::set<int>(rows.begin(), rows.end()).size(), rows.size()) << "a row repeats";
    EXPECT_EQ(error, "Corrupt file - other than header (the block chain loops).\nFile: T.DB");
  }
}

TEST(ParadoxFileTest, AWalkFromAFoundRowStopsWhereItsChainLoops) {
  Bytes bytes = Fusos();
  Put16(bytes, Block(4), 3);
  ParadoxFile file(std::make_unique<MemorySource>("T.DB", bytes));
  ChainCursor cursor(file);
  ASSERT_TRUE(cursor.MoveTo({3, 6}));
  EXPECT_TRUE(cursor.Next());  // the first row of block 4
  for (int row = 1; row < 7; ++row) EXPECT_TRUE(cursor.Next());
  EXPECT_THROW(cursor.Next(), EDatabaseError);
}

// A file of which only the first bytes are at hand, the rest of its size reading as zeros (a
// sparse file); it keeps in `furthest` how far into it anything was read.
class SparseSource : public ByteSource {
 public:
  SparseSource(std::string name, ::Bytes start, std::uint64_t size, std::uint64_t& furthest)
      : ByteSource(std::move(name)), start_(std::move(start)), furthest_(furthest) {
    size_ = size;
  }
  void Read(std::uint64_t offset, std::span<std::uint8_t> into) const override {
    if (offset > size_ || into.size() > size_ - offset) ThrowShortRead();
    furthest_ = std::max(furthest_, offset + into.size());
    for (std::size_t i = 0; i < into.size(); ++i) {
      into[i] = offset + i < start_.size() ? start_[offset + i] : 0;
    }
  }

 private:
  ::Bytes start_;  // (ByteSource::Bytes hides the type's name here)
  std::uint64_t& furthest_;
};

TEST(ParadoxFileTest, AnIndexFileIsReadNoFurtherThanItsHeaderAddresses) {
  // Lng.XG0: a header of 2 KiB and blocks of 2 KiB, of which no chain reaches past block 65535.
  const ::Bytes index = ReadBytes(Join(GeneratedFolder(), "Lng.XG0"));
  constexpr std::uint64_t kAddressable = 0x800 + 65535ull * 2048;
  std::uint64_t furthest = 0;
  ParadoxTable table(std::make_unique<ParadoxFile>(
                         std::make_unique<FileSource>(Join(GeneratedFolder(), "LNG.DB"))),
                     std::make_unique<ParadoxFile>(std::make_unique<SparseSource>(
                         "Lng.XG0", index, kAddressable + (1 << 20), furthest)));
  EXPECT_TRUE(table.FindKey("Sig01"));
  EXPECT_LE(furthest, kAddressable);
  EXPECT_LE(furthest, index.size());  // its blocks are all on the chain
}

TEST(ParadoxFileTest, AWalkReadsAheadNoFurtherThanTheBlocksItsHeaderCounts) {
  // BLOCKS1K.DB: a chain of 40 blocks of 1 KiB in file order, 400 rows; here followed by bytes
  // that no block of its header holds.
  const ::Bytes table = ReadBytes(Join(GeneratedFolder(), "BLOCKS1K.DB"));
  std::uint64_t furthest = 0;
  ParadoxFile file(
      std::make_unique<SparseSource>("BLOCKS1K.DB", table, table.size() + (1 << 20), furthest));
  ChainCursor cursor(file);
  int rows = 0;
  for (bool has = cursor.First(); has; has = cursor.Next()) ++rows;
  EXPECT_EQ(rows, 400);
  EXPECT_EQ(furthest, table.size());
}

// A file whose bytes are in memory but are read as from a disk (no view of them in place); it
// keeps in `read` how many bytes were read from it.
class CountingSource : public ByteSource {
 public:
  CountingSource(std::string name, ::Bytes bytes, std::uint64_t& read)
      : ByteSource(std::move(name)), bytes_(std::move(bytes)), read_(read) {
    size_ = bytes_.size();
  }
  void Read(std::uint64_t offset, std::span<std::uint8_t> into) const override {
    if (offset > size_ || into.size() > size_ - offset) ThrowShortRead();
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), into.size(), into.begin());
    read_ += into.size();
  }

 private:
  ::Bytes bytes_;
  std::uint64_t& read_;
};

TEST(ParadoxFileTest, AWalkAlongAChainThatJumpsReadsNoBlockInVain) {
  // CHAINED.DB: a chain of 33 blocks of 4 KiB that runs 2, 4, ..., 34, 33, ..., 3 through the
  // file, 400 rows: no block is followed by the next one in the file.
  const ::Bytes table = ReadBytes(Join(GeneratedFolder(), "CHAINED.DB"));
  std::uint64_t read = 0;
  ParadoxFile file(std::make_unique<CountingSource>("CHAINED.DB", table, read));
  const std::uint64_t header = read;
  ChainCursor cursor(file);
  int rows = 0;
  for (bool has = cursor.First(); has; has = cursor.Next()) ++rows;
  EXPECT_EQ(rows, 400);
  EXPECT_EQ(read - header, 33u * 4096);
}

// A file whose every read after the header fails for want of memory.
class StarvedSource : public ByteSource {
 public:
  explicit StarvedSource(::Bytes bytes) : ByteSource("T.DB"), bytes_(std::move(bytes)) {
    size_ = bytes_.size();
  }
  void Read(std::uint64_t offset, std::span<std::uint8_t> into) const override {
    if (offset >= kHeaderSize) throw std::bad_alloc();
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), into.size(), into.begin());
  }

 private:
  ::Bytes bytes_;
};

TEST(ParadoxFileTest, WantOfMemoryWhileReadingIsAnErrorNamingTheFile) {
  try {
    ParadoxTable table(std::make_unique<ParadoxFile>(std::make_unique<StarvedSource>(Fusos())),
                       nullptr);
    table.Next();
    FAIL() << "no error";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Not enough memory to read the file.\nFile: T.DB");
  }
}

TEST(ParadoxFileTest, ABlockWithoutRecordsOnTheChainIsPassedOver) {
  Bytes bytes = Fusos();
  Put16(bytes, Block(2) + 4, static_cast<std::uint16_t>(-static_cast<int>(kRecordSize)));
  EXPECT_EQ(ReadAll(*OpenBytes(bytes)), 45 - 7);
}

TEST(ParadoxFileTest, BytesAfterABlocksLastRecordAreNeverRead) {
  // A file that ends right after the last record of its last block.
  Bytes bytes = Fusos();
  const std::size_t lastBlock = (bytes.size() - kHeaderSize) / kBlockSize;
  bytes.resize(Block(static_cast<int>(lastBlock)) + 6 + (45 % 7) * kRecordSize);
  EXPECT_EQ(ReadAll(*OpenBytes(bytes)), 45);
}

TEST(ParadoxFileTest, ATableWithoutABlockHasNoRows) {
  Bytes bytes = Fusos();
  Put16(bytes, 0x0E, 0);
  std::unique_ptr<ParadoxTable> table = OpenBytes(bytes);
  EXPECT_TRUE(table->Eof());
  EXPECT_TRUE(table->Record().empty());
  EXPECT_EQ(ReadAll(*table), 0);
}

}  // namespace
