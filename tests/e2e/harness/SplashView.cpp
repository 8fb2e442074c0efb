/*
 * Builds the expected image of the splash's client area and compares screenshots with it.
 * ClientShowing lays a picture on a form-coloured canvas. CompareOutside counts mismatches while
 * skipping the given boxes. ChangedExtent and CaptionExtent share ExtentWhere, which bounds the
 * pixels a predicate flags.
 */
#include "tests/e2e/harness/SplashView.h"

#include <algorithm>
#include <utility>

namespace e2e {

std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << "(" << box.left << "," << box.top << " " << box.width << "x" << box.height << ")";
}

Box BoxOf(const RECT& rect) { return Box{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top}; }

Pixels ClientShowing(const Pixels& picture) {
  // Starts in form colour, then copies only what fits the picture area, shifted by its corner: a
  // 500-wide picture is cut at 420 columns.
  std::vector<uint32_t> values(static_cast<size_t>(kSplashWidth) * kSplashHeight, kFormColour);
  const int width = std::min(picture.Width(), kPictureArea.width);
  const int height = std::min(picture.Height(), kPictureArea.height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      values[static_cast<size_t>(y + kPictureArea.top) * kSplashWidth + x + kPictureArea.left] = picture.At(x, y);
  return Pixels(kSplashWidth, kSplashHeight, std::move(values));
}

std::ostream& operator<<(std::ostream& out, const Difference& difference) {
  out << difference.count << " pixels differ";
  if (difference.count > 0)
    out << ", the first at (" << difference.x << "," << difference.y << "): " << HexRgb(difference.seen)
        << " instead of " << HexRgb(difference.expected);
  return out;
}

Difference CompareOutside(const Pixels& shot, const Pixels& expected, const std::vector<Box>& leftOut) {
  Difference difference;
  // A size mismatch gives count -1 and no position.
  if (shot.Width() != expected.Width() || shot.Height() != expected.Height()) {
    difference.count = -1;
    return difference;
  }
  for (int y = 0; y < shot.Height(); ++y)
    for (int x = 0; x < shot.Width(); ++x) {
      if (std::any_of(leftOut.begin(), leftOut.end(), [&](const Box& box) { return box.Contains(x, y); }))
        continue;
      if (shot.At(x, y) == expected.At(x, y)) continue;
      // The post-increment makes this fire once; the assigned count of 1 matches the increment, so
      // later mismatches keep counting from there.
      if (difference.count++ == 0) difference = Difference{1, x, y, shot.At(x, y), expected.At(x, y)};
    }
  return difference;
}

namespace {

template <typename Differs>
std::optional<Box> ExtentWhere(const Box& box, Differs differs) {
  // Starts inverted, so the first flagged pixel pulls every bound into place; with none flagged,
  // right stays below left.
  int left = box.Right(), top = box.Bottom(), right = box.left - 1, bottom = box.top - 1;
  for (int y = box.top; y < box.Bottom(); ++y)
    for (int x = box.left; x < box.Right(); ++x)
      if (differs(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < left) return std::nullopt;
  // Inclusive bounds become a size: flags at columns 3 and 7 give left 3, width 5.
  return Box{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

std::optional<Box> ChangedExtent(const Pixels& shot, const Pixels& reference, const Box& box) {
  return ExtentWhere(box, [&](int x, int y) { return shot.At(x, y) != reference.At(x, y); });
}

std::optional<Box> CaptionExtent(const Pixels& shot, const Box& panel) {
  return ExtentWhere(panel, [&](int x, int y) { return shot.At(x, y) != shot.At(x, panel.top); });
}

}  // namespace e2e
