#include "tests/support/Foreground.h"

#include <optional>

#include "tests/support/Messages.h"

bool MakeForeground(HWND window, const std::function<void()>& pump,
                    const std::function<bool()>& done, std::chrono::milliseconds limit) {
  using Clock = std::chrono::steady_clock;
  const auto holds = [window] { return GetForegroundWindow() == window; };
  std::optional<Clock::time_point> asked;
  return PumpUntil(
      [&] {
        pump();
        // Asked only while it does not hold the foreground: a caller may count activations.
        if (holds()) return;
        if (!asked || Clock::now() - *asked >= std::chrono::milliseconds(200)) {
          SetForegroundWindow(window);
          asked = Clock::now();
        }
      },
      done ? done : holds, limit);
}
