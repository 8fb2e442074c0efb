#pragma once
// What a fuzz target demands beyond the sanitizers: a broken demand stops the run with its
// text, and libFuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>

inline void Demand(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "demand broken: %s\n", what);
  std::abort();
}
