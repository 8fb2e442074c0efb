#pragma once
// What every error about a stored form description must look like: "Line <n>: " and a
// text short enough for an error box, whatever the description holds.
#include <cstddef>
#include <string>

#include "tests/fuzz/FuzzCheck.h"

inline void DemandErrorText(const std::string& message) {
  // The longest names and tokens an error repeats are cut to 32 characters; the texts
  // around them are short.
  constexpr std::size_t kLongest = 200;
  std::size_t digits = 0;
  while (5 + digits < message.size() && message[5 + digits] >= '0' && message[5 + digits] <= '9')
    ++digits;
  Demand(message.rfind("Line ", 0) == 0 && digits > 0 && message.compare(5 + digits, 2, ": ") == 0,
         "an error text beginning \"Line <n>: \"");
  Demand(message.size() <= kLongest, "an error text short enough for an error box");
}
