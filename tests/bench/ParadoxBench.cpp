// How long find by key takes against a full scan of the same table, and how long a table takes
// to open with its index. The tables are the generator's benchmark tables BENCH<rows>.DB
// (keyed on Id; Code A20, unique; Texto A60) with their case-insensitive index "iCode", and the
// same index "iStale" whose every block number is stale:
//
//   pxgen --bench FOLDER ROWS                       (once per size)
//   paradox_bench FOLDER [ROWS...] [--finds N]      (by default 1000 10000 100000, 2000 finds)
//
// Exit code 1 when a find or a scan gives a wrong answer, or a table cannot be read.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/db/paradox/ParadoxTable.h"
#include "platform/db/paradox/ParadoxValue.h"
#include "tests/bench/BenchTiming.h"

namespace {

// The code of row i, as the generator writes it.
std::string CodeOf(int row) {
  return "Code" + std::to_string(static_cast<long long>(row) * 7919 % 1000003);
}

// Finds a code the slow way: every row from the first, comparing its Code field.
bool ScanFor(ParadoxTable& table, const std::string& code) {
  const FieldDescriptor& field = table.Columns()[1].descriptor;
  for (bool has = table.First(); has; has = table.Next()) {
    const FieldBytes value = AlphaBytes(table.Record().subspan(field.offset, field.width));
    if (value.size() == code.size() && std::equal(value.begin(), value.end(), code.begin()))
      return true;
  }
  return false;
}

// The mean time of a find, over codes of rows spread over the table and as many that no row
// holds; `right` becomes false when a find gives a wrong answer (said on standard error).
double TimeFinds(ParadoxTable& table, int rows, int finds, bool& right) {
  std::vector<std::string> codes;
  for (int i = 0; i < finds; ++i) {
    codes.push_back(i % 2 ? CodeOf(1 + (i * 104729) % rows) : "Missing" + std::to_string(i));
  }
  int found = 0;
  const Clock::time_point start = Clock::now();
  for (const std::string& code : codes) found += table.FindKey(code);
  const double find = Microseconds(Clock::now() - start) / finds;
  if (found != finds / 2) {
    std::fprintf(stderr, "found %d of %d codes!\n", found, finds / 2);
    right = false;
  }
  return find;
}

// False when a find or the scan gave a wrong answer (said on standard error).
bool Measure(const std::string& folder, int rows, int finds) {
  const std::string name = "BENCH" + std::to_string(rows) + ".DB";
  std::vector<double> opens;
  for (int i = 0; i < 21; ++i) {
    const Clock::time_point start = Clock::now();
    std::unique_ptr<ParadoxTable> table = ParadoxTable::Open(folder, name, "iCode");
    opens.push_back(Microseconds(Clock::now() - start));
  }
  std::unique_ptr<ParadoxTable> table = ParadoxTable::Open(folder, name, "iCode");
  // The first find reads the index and the table for all the others; MeasureStaleHints times it
  // with the open.
  table->FindKey(CodeOf(1));

  bool right = true;
  const double find = TimeFinds(*table, rows, finds, right);

  // A full scan for a code in the last row, the cost of a find without an index.
  std::vector<double> scans;
  for (int i = 0; i < 5; ++i) {
    const Clock::time_point scanStart = Clock::now();
    if (!ScanFor(*table, CodeOf(rows))) {
      std::fprintf(stderr, "the scan missed its code!\n");
      right = false;
    }
    scans.push_back(Microseconds(Clock::now() - scanStart));
  }
  const double scan = Median(scans);
  std::printf(
      "%7d rows: open with index %9.1f us (median of 21), find %7.2f us (mean of %d), "
      "full scan %10.1f us, scan/find %8.0fx\n",
      rows, Median(opens), find, finds, scan, scan / find);
  return right;
}

// The same table through "iStale", whose every block number misses its record: the time to open
// it and make the first find (when an index's entries are checked against the table, if that is
// done at the first find), beside the same for "iCode", and a find afterwards. False when a find
// gave a wrong answer (said on standard error).
bool MeasureStaleHints(const std::string& folder, int rows, int finds) {
  const std::string name = "BENCH" + std::to_string(rows) + ".DB";
  const std::string firstCode = CodeOf(1 + rows / 2);
  bool right = true;
  const auto openAndFind = [&](const char* index) {
    std::vector<double> times;
    for (int i = 0; i < 11; ++i) {
      const Clock::time_point start = Clock::now();
      std::unique_ptr<ParadoxTable> table = ParadoxTable::Open(folder, name, index);
      if (!table->FindKey(firstCode)) {
        std::fprintf(stderr, "the first find missed its code!\n");
        right = false;
      }
      times.push_back(Microseconds(Clock::now() - start));
    }
    return Median(times);
  };
  const double rightHints = openAndFind("iCode");
  const double staleHints = openAndFind("iStale");

  std::unique_ptr<ParadoxTable> table = ParadoxTable::Open(folder, name, "iStale");
  table->FindKey(firstCode);
  const double find = TimeFinds(*table, rows, finds, right);
  std::printf(
      "%7d rows, every block hint stale: open and first find %9.1f us (right hints %9.1f us; "
      "medians of 11), find %7.2f us (mean of %d)\n",
      rows, staleHints, rightHints, find, finds);
  return right;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: paradox_bench FOLDER [ROWS...] [--finds N]\n");
    return 2;
  }
  const std::string folder = argv[1];
  std::vector<int> sizes;
  int finds = 2000;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--finds") == 0 && i + 1 < argc) {
      finds = std::atoi(argv[++i]);
    } else {
      sizes.push_back(std::atoi(argv[i]));
    }
  }
  if (sizes.empty()) sizes = {1000, 10000, 100000};
  bool right = true;
  try {
    for (const int rows : sizes) {
      right = Measure(folder, rows, finds) && right;
      right = MeasureStaleHints(folder, rows, finds) && right;
    }
  } catch (const EDatabaseError& e) {
    std::fprintf(stderr, "%s\n", e.Message().c_str());
    return 1;
  }
  return right ? 0 : 1;
}
