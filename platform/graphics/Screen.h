#pragma once
// The screen's resolution: what pictures measured in inches and forms stored at another
// resolution are scaled to. The system fixes it for a process when the process starts (a
// change takes effect in the programs started afterwards), so it is read once.

struct ScreenResolution {
  int x, y;  // pixels per inch, across and down
};

ScreenResolution ScreenPixelsPerInch();
