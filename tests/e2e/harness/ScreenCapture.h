#pragma once
// Pixels of the screen as the user would see them: a rectangle copied from the screen's
// device context into a 32-bit DIB section (exact on a 24-bit display), kept as 0x00RRGGBB
// values, row by row from the top, and saved as a 24-bit BMP file for a person to look at.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

constexpr uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) {
  return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

class Pixels {
 public:
  Pixels() = default;
  Pixels(int width, int height, std::vector<uint32_t> values);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return values_.empty(); }
  // 0x00RRGGBB at (x, y) from the top-left corner.
  uint32_t At(int x, int y) const { return values_[static_cast<size_t>(y) * width_ + x]; }
  // The part at (x, y) of the given size, which must lie inside.
  Pixels Crop(int x, int y, int width, int height) const;
  // How many pixels of a part hold exactly the given colour.
  int Count(uint32_t rgb) const;

  bool operator==(const Pixels& other) const = default;

  // A 24-bit bottom-up BMP file; false when it cannot be written.
  bool SaveBmp(const std::string& path) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> values_;
};

// The screen's pixels inside a rectangle in screen coordinates (GetDC(NULL) and BitBlt);
// empty when the copy fails.
Pixels CaptureScreen(const RECT& area);
// The whole window, frame included, as it shows on the screen.
Pixels CaptureWindow(HWND window);
// Only its client area.
Pixels CaptureClient(HWND window);

// "RRGGBB", for messages.
std::string HexRgb(uint32_t rgb);

}  // namespace e2e
