// Timers on the thread's own timer messages: each raises only its own event, and one that is
// disabled or freed raises none afterwards.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>

#include "platform/ui/ExtCtrls.h"
#include "tests/support/Messages.h"

namespace {

using namespace std::chrono_literals;

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
  return ::PumpUntil(
      [] {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
          TranslateMessage(&message);
          DispatchMessageA(&message);
        }
      },
      done, limit);
}

std::unique_ptr<TTimer> CountingTimer(int intervalMs, int& ticks) {
  auto timer = std::make_unique<TTimer>(nullptr);
  timer->SetInterval(intervalMs);
  timer->SetOnTimer([&ticks](TObject*) { ++ticks; });
  return timer;
}

TEST(TimerTest, EachTimerRaisesItsOwnEventAndOneDisabledOrFreedRaisesNoMore) {
  int fast = 0, slow = 0, freed = 0;
  const std::unique_ptr<TTimer> fastTimer = CountingTimer(20, fast);
  const std::unique_ptr<TTimer> slowTimer = CountingTimer(60, slow);
  std::unique_ptr<TTimer> freedTimer = CountingTimer(20, freed);
  ASSERT_TRUE(PumpUntil([&] { return fast >= 6 && slow >= 2 && freed >= 6; }));
  // The slow one ticks about a third as often: its ticks are its own, not the others'.
  EXPECT_LT(slow, fast);

  fastTimer->SetEnabled(false);
  freedTimer.reset();
  const int fastBefore = fast, freedBefore = freed, slowBefore = slow;
  ASSERT_TRUE(PumpUntil([&] { return slow >= slowBefore + 3; }));
  EXPECT_EQ(fast, fastBefore);
  EXPECT_EQ(freed, freedBefore);

  // Enabled again, it ticks again.
  fastTimer->SetEnabled(true);
  EXPECT_TRUE(PumpUntil([&] { return fast > fastBefore; }));
}

}  // namespace
