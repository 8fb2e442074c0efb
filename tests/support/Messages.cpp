#include "tests/support/Messages.h"

#include <windows.h>

bool QuitPosted() {
  MSG message;
  return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

bool QuitWaiting() {
  MSG message;
  return PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
}

bool PumpUntil(const std::function<void()>& pump, const std::function<bool()>& done,
               std::chrono::milliseconds limit) {
  const auto giveUp = std::chrono::steady_clock::now() + limit;
  for (;;) {
    pump();
    if (done()) return true;
    const auto left = giveUp - std::chrono::steady_clock::now();
    if (left <= std::chrono::milliseconds(0)) return false;
    // Wine delivers what the X server reports (focus, activation) as it comes; a short wait
    // also covers changes that come with no message to this thread.
    MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}
