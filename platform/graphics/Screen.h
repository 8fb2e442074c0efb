#pragma once
// The screen's resolution as the system reports it now: what pictures measured in inches and
// forms stored at another resolution are scaled to.

struct ScreenResolution {
  int x, y;  // pixels per inch, across and down
};

ScreenResolution ScreenPixelsPerInch();
