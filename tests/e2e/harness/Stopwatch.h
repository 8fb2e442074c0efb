#pragma once
// Elapsed time in milliseconds from the performance counter, which all processes share,
// so a time stamp another process wrote (the stand-in main program's started_qpc) can be
// set against one taken here.

namespace e2e {

class Stopwatch {
 public:
  Stopwatch() : start_(Now()) {}
  void Restart() { start_ = Now(); }
  double ElapsedMs() const { return MsBetween(start_, Now()); }
  long long StartTicks() const { return start_; }

  static long long Now();
  static double MsBetween(long long fromTicks, long long toTicks);

 private:
  long long start_;
};

}  // namespace e2e
