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
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "language/Lng.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DBTables.h"

namespace {

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The codes the module looks up, and as many that the table holds beyond them.
std::vector<std::string> Codes() {
  std::vector<std::string> codes;
  const auto add = [&codes](const char* prefix, int entries, bool twoDigits) {
    for (int n = 1; n <= entries; ++n) {
      char code[16];
      std::snprintf(code, sizeof code, twoDigits ? "%s%02d" : "%s%d", prefix, n);
      codes.push_back(code);
    }
  };
  add("Sig", 12, true);
  add("SigE", 12, true);
  add("PL", 32, true);
  add("PLE", 32, true);
  add("DSemA", 7, false);
  add("DSemE", 7, false);
  add("MesA", 12, true);
  add("MesE", 12, true);
  for (int row = 200; row <= 10000; row += 77) {
    char code[24];
    std::snprintf(code, sizeof code, "Extra%06d", row);
    codes.push_back(code);
  }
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
