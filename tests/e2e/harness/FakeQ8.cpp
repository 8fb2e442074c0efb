#include "tests/e2e/harness/FakeQ8.h"

#include "tests/e2e/harness/BuiltPrograms.h"
#include "tests/e2e/harness/Wait.h"

namespace e2e {

void InstallFakeQ8(const InstallFolder& folder, std::string_view instructions) {
  folder.CopyIn(FakeQ8Exe(), "Q8.EXE");
  if (!instructions.empty()) folder.WriteText("Q8.FIXTURE", instructions);
}

std::optional<KeyValues> ReadQ8Report(const InstallFolder& folder) {
  const auto text = folder.ReadText("Q8.REPORT");
  if (!text) return std::nullopt;
  return KeyValues::Parse(*text);
}

std::optional<KeyValues> WaitForQ8Report(const InstallFolder& folder, const std::string& key,
                                         double timeoutMs) {
  return WaitFor(
      [&]() -> std::optional<KeyValues> {
        auto report = ReadQ8Report(folder);
        if (report && report->Has(key)) return report;
        return std::nullopt;
      },
      timeoutMs);
}

}  // namespace e2e
