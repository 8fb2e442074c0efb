// Damaged and hostile table files: each gives an error that names the file, never a crash, a
// read out of bounds or a hang; the unusual but sound layouts read. The files are a generated
// table (FUSOS.DB, written by pxlib: 1 KiB blocks of 7 records of 22 bytes, 45 records) with
// one thing changed.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Exceptions.h"
#include "platform/db/ParadoxTable.h"
#include "platform/db/ParadoxValue.h"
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
                             "Corrupt file - other than header (block 999 lies outside the file)"},
                      Damage{"FirstBlockOutside", [](Bytes& b) { Put16(b, 0x0E, 8); },
                             "Corrupt file - other than header (block 8 lies outside the file)"},
                      Damage{"TooManyRecords", [](Bytes& b) { Put16(b, Block(1) + 4, 0x7FFF); },
                             "Corrupt file - other than header (block 1 claims 1490 records)"}),
    [](const ::testing::TestParamInfo<Damage>& param) { return std::string(param.param.name); });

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
