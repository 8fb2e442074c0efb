#pragma once
// Where a window lies in its parent's client area, in the form the tests compare it.
#include <windows.h>

#include <ostream>

struct Bounds {
  int left, top, width, height;
  bool operator==(const Bounds&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Bounds& b) {
    return out << "(" << b.left << ", " << b.top << ", " << b.width << " x " << b.height << ")";
  }
};

// The window's place in its parent's client area (on the screen for a top-level window).
Bounds WindowPlaceOf(HWND window);
