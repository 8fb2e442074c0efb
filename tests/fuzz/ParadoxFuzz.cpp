// libFuzzer target for the Paradox table reader. The input is a table file, optionally followed
// by a secondary index file of it: the table's own header says where it ends (header size plus
// its blocks), so a plain .DB file is an input, and so is a .DB with its .XGn or .Xnn appended.
// The target opens the table (on the index, if any), reads every value of every row, and finds
// keys taken from the first rows and a few fixed ones. Any error must be an EDatabaseError.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Bytes.h"
#include "platform/core/Exceptions.h"
#include "platform/db/paradox/ParadoxTable.h"
#include "tests/paradox/ValueText.h"

namespace {

std::size_t TableFileSize(std::span<const std::uint8_t> input) {
  if (input.size() < 0x10) return input.size();
  const std::size_t size = ReadU16LE(input, 0x02) +
                           static_cast<std::size_t>(input[0x05]) * 1024 * ReadU16LE(input, 0x0C);
  return size < input.size() ? size : input.size();
}

void Exercise(std::span<const std::uint8_t> input) {
  const std::size_t split = TableFileSize(input);
  auto tableFile =
      std::make_unique<ParadoxFile>(std::make_unique<MemorySource>("FUZZ.DB", input.first(split)));
  std::unique_ptr<ParadoxFile> indexFile;
  if (split < input.size()) {
    indexFile = std::make_unique<ParadoxFile>(
        std::make_unique<MemorySource>("FUZZ.XG0", input.subspan(split)));
  }
  ParadoxTable table(std::move(tableFile), std::move(indexFile));

  std::vector<std::string> keys = {"", "A", "a", "0", "-1", "1.5", std::string(300, 'x')};
  int row = 0;
  for (bool has = table.First(); has; has = table.Next(), ++row) {
    for (const ColumnInfo& column : table.Columns()) {
      const std::string text = dump::ValueText(
          table, column, table.Record().subspan(column.descriptor.offset, column.descriptor.width));
      if (row < 8 && column.descriptor.type != FieldType::Bytes) keys.push_back(text);
    }
  }
  if (!table.HasKey()) return;
  for (const std::string& key : keys) {
    try {
      if (table.FindKey(key)) table.Record();
    } catch (const EDatabaseError&) {
      // A key the field does not take (no number, out of range): the next one.
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    Exercise(std::span<const std::uint8_t>(data, size));
  } catch (const EDatabaseError&) {
    // A file the reader refuses, with its reason: what a bad file must give.
  }
  return 0;
}
