#pragma once
// Polling until something holds: the end-to-end tests watch other processes, which send
// no notice of what they do.
#include <windows.h>

#include <optional>
#include <type_traits>

#include "tests/e2e/harness/Stopwatch.h"

namespace e2e {

constexpr double kPollMs = 10;

// Calls probe until it answers true (or a value, for a probe answering std::optional)
// or timeoutMs have passed; the last answer is returned.
template <typename Probe>
auto WaitFor(Probe probe, double timeoutMs) {
  const Stopwatch clock;
  for (;;) {
    auto answer = probe();
    if (answer || clock.ElapsedMs() >= timeoutMs) return answer;
    Sleep(static_cast<DWORD>(kPollMs));
  }
}

}  // namespace e2e
