/*
 * Reads the performance counter and turns tick differences into milliseconds by its frequency,
 * asked for on every call.
 */
#include "tests/e2e/harness/Stopwatch.h"

#include <windows.h>

namespace e2e {

long long Stopwatch::Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

double Stopwatch::MsBetween(long long fromTicks, long long toTicks) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(toTicks - fromTicks) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

}  // namespace e2e
