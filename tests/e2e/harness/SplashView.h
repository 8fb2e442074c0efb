#pragma once
// The splash as the user sees it: its layout in the client area, in pixels at every screen
// resolution, and comparisons of its screenshot with what it should show.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include "tests/e2e/harness/ScreenCapture.h"

namespace e2e {

struct Box {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int Right() const { return left + width; }    // one past the last column
  int Bottom() const { return top + height; }   // one past the last row
  bool Contains(int x, int y) const { return x >= left && x < Right() && y >= top && y < Bottom(); }
  bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Box& box);
Box BoxOf(const RECT& rect);

constexpr int kSplashWidth = 422;
constexpr int kSplashHeight = 246;
// The splash's window, centred on the session's 1024 x 768 screen (scripts/wine-session.sh).
constexpr Box kCentredOnScreen{301, 261, kSplashWidth, kSplashHeight};
constexpr Box kPictureArea{1, 1, 420, 244};
constexpr Box kLabelBox{273, 109, 113, 15};
constexpr Box kPanelBox{127, 184, 293, 17};
// Where the form description puts the panel; the splash moves it one pixel to the left.
constexpr Box kStoredPanelBox{128, 184, 293, 17};

constexpr uint32_t kFormColour = Rgb(174, 108, 11);
constexpr uint32_t kLabelColour = Rgb(120, 75, 7);
constexpr uint32_t kCaptionColour = Rgb(128, 0, 0);

// The whole client area as it shows a picture with nothing over it: the picture's
// top-left part in the picture area, the form's colour in the frame around it and wherever
// the picture does not reach.
Pixels ClientShowing(const Pixels& picture);

// Where a screenshot of the client area differs from what it should show, leaving out
// the given boxes (the label and the panel, drawn over the picture).
struct Difference {
  int count = 0;
  int x = -1;  // the first one, row by row
  int y = -1;
  uint32_t seen = 0;
  uint32_t expected = 0;
};
std::ostream& operator<<(std::ostream& out, const Difference& difference);
Difference CompareOutside(const Pixels& shot, const Pixels& expected, const std::vector<Box>& leftOut);

// The smallest box holding every pixel inside box where shot and reference differ;
// nothing when they agree there.
std::optional<Box> ChangedExtent(const Pixels& shot, const Pixels& reference, const Box& box);

// The caption's text inside the panel: the smallest box holding the pixels that differ
// from the panel's top row in their column (the gradient's bands run from left to right,
// and the text keeps clear of the top row).
std::optional<Box> CaptionExtent(const Pixels& shot, const Box& panel = kPanelBox);

}  // namespace e2e
