#pragma once
// The launcher's poll seen from outside, counted in its ticks of 400 ms.
//
// Its timer starts while the splash form loads, just before the creation handler hands the
// ephemeris folder to the library. The stand-in library writes its record during that call,
// so the record's last-write time marks the timer's start, a few milliseconds late at most;
// from there the ticks are due on whole numbers (a tick served late does not move the next).
// A tick is served when it is due or later, never before. Moments are read from the system
// clock, which file times and process times also use. Without the record nothing tells when
// the ticks are due: an empty clock throws std::logic_error from everything it would answer.
#include <windows.h>

#include <optional>
#include <string>

#include "tests/e2e/harness/Process.h"

namespace e2e {

class PollClock {
 public:
  static constexpr double kTickMs = 400;

  PollClock() = default;
  // From the stand-in library's record; an empty clock when there is none.
  static PollClock FromRecord(const std::string& recordPath);

  bool Started() const { return start_ != 0; }
  // Ticks since the timer started.
  double Now() const;
  // The moment the process ended, in ticks since the timer started; nothing while it runs.
  std::optional<double> EndOf(const Process& process) const;
  // A moment well between two ticks: now if it is one, else once it comes. What a test does
  // there comes at least 100 ms after one tick was due and before the next is due; the tick
  // that was due may still be served after it, late.
  double WaitBetweenTicks() const;

 private:
  double TicksAt(const FILETIME& moment) const;
  void RequireStart() const;

  long long start_ = 0;  // in 100-ns units, as a FILETIME counts
};

// The first tick that comes after a moment, in ticks since the timer started.
int NextTick(double moment);

}  // namespace e2e
