/*
 * Copies a rectangle of the screen into a Pixels grid and writes a grid out as a 24-bit BMP.
 * CaptureScreen copies the area with BitBlt into a top-down 32-bit DIB section and masks each
 * value to 0x00RRGGBB. CaptureWindow and CaptureClient only choose the rectangle. SaveBmp flips
 * the rows and splits each value into padded B, G, R bytes.
 */
#include "tests/e2e/harness/ScreenCapture.h"

#include <cstdio>
#include <utility>

#include "tests/e2e/harness/WindowQuery.h"

namespace e2e {

Pixels::Pixels(int width, int height, std::vector<uint32_t> values)
    : width_(width), height_(height), values_(std::move(values)) {}

// Copies in the same top-down order At reads; At checks no bounds, so the part must lie inside.
Pixels Pixels::Crop(int x, int y, int width, int height) const {
  std::vector<uint32_t> part;
  part.reserve(static_cast<size_t>(width) * height);
  for (int row = y; row < y + height; ++row)
    for (int column = x; column < x + width; ++column) part.push_back(At(column, row));
  return Pixels(width, height, std::move(part));
}

int Pixels::Count(uint32_t rgb) const {
  int count = 0;
  for (uint32_t value : values_) count += value == rgb;
  return count;
}

bool Pixels::SaveBmp(const std::string& path) const {
  // A BMP row holds three bytes per pixel, rounded up to a multiple of four: a width of 5 gives 15
  // bytes, padded to 16.
  const uint32_t rowBytes = (static_cast<uint32_t>(width_) * 3 + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * height_;
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  file.bfSize = file.bfOffBits + imageBytes;
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width_;
  info.biHeight = height_;  // positive: the bottom row comes first
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  info.biSizeImage = imageBytes;

  // Zero-filled, so the padding at each row's end stays 0.
  std::vector<unsigned char> data(imageBytes, 0);
  for (int y = 0; y < height_; ++y) {
    // Grid row y goes to file row height-1-y, because the positive biHeight makes the file
    // bottom-up.
    unsigned char* row = data.data() + static_cast<size_t>(height_ - 1 - y) * rowBytes;
    for (int x = 0; x < width_; ++x) {
      const uint32_t rgb = At(x, y);
      // Blue first, then green, then red: the byte order a 24-bit BMP stores.
      row[x * 3 + 0] = static_cast<unsigned char>(rgb);
      row[x * 3 + 1] = static_cast<unsigned char>(rgb >> 8);
      row[x * 3 + 2] = static_cast<unsigned char>(rgb >> 16);
    }
  }

  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  bool ok = std::fwrite(&file, sizeof file, 1, out) == 1 && std::fwrite(&info, sizeof info, 1, out) == 1 &&
            std::fwrite(data.data(), 1, data.size(), out) == data.size();
  // The fclose result counts too, since buffered bytes may fail to reach the file only there.
  ok = std::fclose(out) == 0 && ok;
  return ok;
}

Pixels CaptureScreen(const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  // An empty or inverted rectangle gives an empty Pixels before any GDI object is made.
  if (width <= 0 || height <= 0) return {};

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: the top row comes first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;

  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  Pixels result;
  if (section && bits) {
    HGDIOBJ old = SelectObject(memory, section);
    // BitBlt draws into the section only while it is selected into the memory DC; GdiFlush makes
    // GDI finish before the bits are read.
    const BOOL copied = BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    SelectObject(memory, old);
    if (copied) {
      // Each DIB pixel is the bytes B, G, R, unused: read as a little-endian 32-bit value
      // that is 0x??RRGGBB.
      const auto* source = static_cast<const uint32_t*>(bits);
      std::vector<uint32_t> values(source, source + static_cast<size_t>(width) * height);
      // Clears the unused top byte, so values compare equal to Rgb() constants.
      for (uint32_t& value : values) value &= 0x00FFFFFF;
      result = Pixels(width, height, std::move(values));
    }
  }
  if (section) DeleteObject(section);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return result;
}

Pixels CaptureWindow(HWND window) {
  RECT area{};
  GetWindowRect(window, &area);
  return CaptureScreen(area);
}

Pixels CaptureClient(HWND window) { return CaptureScreen(ClientRectOnScreen(window)); }

// Eight bytes hold six hex digits and the terminator; the mask keeps the output to six digits.
std::string HexRgb(uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

}  // namespace e2e
