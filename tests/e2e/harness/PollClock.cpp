#include "tests/e2e/harness/PollClock.h"

#include <cmath>
#include <stdexcept>

namespace e2e {

namespace {

long long Units(const FILETIME& moment) {
  return static_cast<long long>(
      ULARGE_INTEGER{{moment.dwLowDateTime, moment.dwHighDateTime}}.QuadPart);
}

// The part of a tick by which a moment lies after the last one.
double PastTheTick(double ticks) { return ticks - std::floor(ticks); }

}  // namespace

PollClock PollClock::FromRecord(const std::string& recordPath) {
  PollClock clock;
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (GetFileAttributesExA(recordPath.c_str(), GetFileExInfoStandard, &data))
    clock.start_ = Units(data.ftLastWriteTime);
  return clock;
}

void PollClock::RequireStart() const {
  if (!Started())
    throw std::logic_error(
        "no record of the stand-in library: when the launcher's ticks are due is unknown");
}

double PollClock::TicksAt(const FILETIME& moment) const {
  RequireStart();
  return static_cast<double>(Units(moment) - start_) / (kTickMs * 10000);
}

double PollClock::Now() const {
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  return TicksAt(now);
}

std::optional<double> PollClock::EndOf(const Process& process) const {
  RequireStart();
  if (!process.Valid() || process.Running()) return std::nullopt;
  FILETIME created, ended, kernel, user;
  if (!GetProcessTimes(process.Handle(), &created, &ended, &kernel, &user)) return std::nullopt;
  return TicksAt(ended);
}

double PollClock::WaitBetweenTicks() const {
  for (;;) {
    const double now = Now();
    // Before the first tick no earlier one can be served late.
    if (now < 0.75 || (PastTheTick(now) >= 0.25 && PastTheTick(now) < 0.75)) return now;
    Sleep(5);
  }
}

int NextTick(double moment) { return static_cast<int>(std::floor(moment)) + 1; }

}  // namespace e2e
