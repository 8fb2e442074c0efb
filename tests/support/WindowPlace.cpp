/*
 * Maps a window's screen rectangle into its parent's client coordinates, as both corners at once.
 */
#include "tests/support/WindowPlace.h"

Bounds WindowPlaceOf(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return Bounds{r.left, r.top, r.right - r.left, r.bottom - r.top};
}
