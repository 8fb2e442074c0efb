// How long the language module's look-up by code takes on a large language table, and one whole
// IniLng (the language table opened afresh, the 126 look-ups, the time-zone list loaded). The
// installation folder holds the generator's benchmark tables (the build makes
// build/<preset>/tests/language-tables-bench, the default folder):
//
//   pxgen --language-bench FOLDER 10000
//   lng_bench [FOLDER] [--calls N] [--rounds N]    (by default 20000 look-ups, 200 IniLng)
//
// A benchmark, not a test: it prints what it measured and fails only when the tables cannot be
// read or a look-up does not find its code.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "language/Lng.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DBTables.h"
#include "tests/bench/BenchTiming.h"
#include "tests/language/LanguageTables.h"

namespace {

// The codes the module looks up, and about as many of the other rows, spread over the table.
std::vector<std::string> Codes() {
  std::vector<std::string> codes;
  for (const language_tables::NameTable& table : language_tables::kNameTables) {
    for (int n = 1; n <= table.entries; ++n) codes.push_back(language_tables::KeyOf(table, n));
  }
  const std::vector<language_tables::LngRow> rows = language_tables::BenchRows(10000);
  for (std::size_t row = 200; row < rows.size(); row += 77) codes.push_back(rows[row].code);
  return codes;
}

int Run(const std::string& folder, int calls, int rounds) {
  const std::string dirLng = folder + "\\0_LNG\\";
  const std::string dirArq = folder + "\\0_ARQ\\";
  IniPlataforma();
  InicializaModuloLng(dirLng, dirArq);
  fLng->AbreArquivoLng();

  const std::vector<std::string> codes = Codes();
  IdiomaLng = 1;
  for (const std::string& code : codes) {
    if (LngStr(code) == "XXXXX") {
      std::fprintf(stderr, "%s not found in %s\n", code.c_str(), dirLng.c_str());
      return 1;
    }
  }
  const Clock::time_point start = Clock::now();
  std::size_t length = 0;
  for (int i = 0; i < calls; ++i) {
    length += LngStr(codes[static_cast<std::size_t>(i) % codes.size()]).size();
  }
  const double perCall = Microseconds(Clock::now() - start) / calls;

  std::vector<double> whole;
  for (int i = 0; i < rounds; ++i) {
    IdiomaLng = i % 7;
    const Clock::time_point begun = Clock::now();
    fLng->IniLng();
    whole.push_back(Microseconds(Clock::now() - begun));
  }
  std::printf("language table of %s\n", dirLng.c_str());
  std::printf("LngStr: %.2f us per call (%d calls, %zu characters)\n", perCall, calls, length);
  std::printf("IniLng: median %.0f us, best %.0f us, worst %.0f us (%d calls)\n", Median(whole),
              *std::min_element(whole.begin(), whole.end()),
              *std::max_element(whole.begin(), whole.end()), rounds);
  DonePlataforma();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = QUASAL_LANGUAGE_BENCH_FOLDER;
  int calls = 20000;
  int rounds = 200;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--calls") == 0 && i + 1 < argc) {
      calls = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else if (i == 1 && argv[i][0] != '-') {
      folder = argv[i];
    } else {
      std::fprintf(stderr, "usage: lng_bench [FOLDER] [--calls N] [--rounds N]\n");
      return 2;
    }
  }
  try {
    return Run(folder, calls, rounds);
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s\n", e.Message().c_str());
    return 1;
  }
}
