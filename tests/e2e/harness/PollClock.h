#pragma once
// The launcher's poll seen from outside, counted in its ticks of 400 ms.
//
// Its timer starts while the splash form loads, just before the creation handler hands the
// ephemeris folder to the library. The stand-in library writes its record during that call,
// so the record's last-write time marks the timer's start, a few milliseconds late at most;
// from there the ticks fall on whole numbers (a tick served late does not move the next).
// Moments are read from the system clock, which file times and process times also use.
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
  // there comes after one tick has been served, unless that tick was served more than 100 ms
  // late, and before the next.
  double WaitBetweenTicks() const;

 private:
  double TicksAt(const FILETIME& moment) const;

  long long start_ = 0;  // in 100-ns units, as a FILETIME counts
};

// The first tick that comes after a moment, in ticks since the timer started.
int NextTick(double moment);

}  // namespace e2e
