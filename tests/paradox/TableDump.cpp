// Prints a table through the table engine, in the text form of DumpText.h:
//
//   tabledump FOLDER TABLE                      every row, in the table's own order
//   tabledump FOLDER TABLE --index NAME KEY...  for each key, a find by key on index NAME: the
//                                               row found, or the line "not found"
//
// On an error, the engine's text goes to standard error and the exit status is 1; so it does for
// any other exception.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "platform/core/Exceptions.h"
#include "platform/db/paradox/ParadoxTable.h"
#include "tests/paradox/ValueText.h"

namespace {

void PrintRow(const ParadoxTable& table) {
  const std::span<const std::uint8_t> record = table.Record();
  std::string line;
  for (const ColumnInfo& column : table.Columns()) {
    if (!line.empty()) line += '\t';
    line += dump::ValueText(table, column,
                            record.subspan(column.descriptor.offset, column.descriptor.width));
  }
  std::cout << line << '\n';
}

void PrintColumns(const ParadoxTable& table) {
  std::string line = "#";
  for (const ColumnInfo& column : table.Columns()) {
    if (line.size() > 1) line += '\t';
    line += dump::Column(column.name, FieldTypeLetter(column.descriptor.type),
                         static_cast<int>(column.descriptor.width));
  }
  std::cout << line << '\n';
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // The lines end in LF alone, as on the host.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  const std::vector<std::string> args(argv + 1, argv + argc);
  const bool byIndex = args.size() >= 4 && args[2] == "--index";
  if (!(args.size() == 2 || byIndex)) {
    std::cerr << "usage: tabledump FOLDER TABLE [--index NAME KEY...]\n";
    return 2;
  }
  try {
    std::unique_ptr<ParadoxTable> table =
        ParadoxTable::Open(args[0], args[1], byIndex ? args[3] : std::string());
    PrintColumns(*table);
    if (byIndex) {
      for (std::size_t i = 4; i < args.size(); ++i) {
        if (table->FindKey(args[i])) {
          PrintRow(*table);
        } else {
          std::cout << dump::kNotFound << '\n';
        }
      }
    } else {
      for (bool has = table->First(); has; has = table->Next()) PrintRow(*table);
    }
  } catch (const EDatabaseError& e) {
    std::cout.flush();
    std::cerr << e.Message() << '\n';
    return 1;
  } catch (const std::exception& e) {
    // Not the engine's word, but an error all the same, never an abort.
    std::cout.flush();
    std::cerr << "error: " << e.what() << '\n';
    return 1;
  } catch (...) {
    std::cout.flush();
    std::cerr << "error\n";
    return 1;
  }
  return 0;
}
