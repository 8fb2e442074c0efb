#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <utility>

TBitmap::TBitmap(BitmapImage image) : image_(std::move(image)) {}

std::unique_ptr<TBitmap> TBitmap::FromFile(std::span<const std::uint8_t> file) {
  return std::make_unique<TBitmap>(ReadBitmapFile(file));
}

HBITMAP TBitmap::Handle() const {
  if (dib_ || Empty()) return dib_.Get();
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = image_.Width;
  info.bmiHeader.biHeight = -image_.Height;  // top-down, like the image
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (dib == nullptr) return nullptr;
  dib_.Reset(dib);
  // A 32-bit DIB stores blue, green, red, unused: 0x00RRGGBB read as a little-endian word.
  std::memcpy(bits, image_.Pixels.data(), image_.Pixels.size() * sizeof image_.Pixels[0]);
  return dib;
}

void TBitmap::Draw(HDC dc, int x, int y, const RECT& clip) const {
  // In 64 bits, so that no position near the ends of int overflows.
  const long long left = std::max<long long>(x, clip.left), top = std::max<long long>(y, clip.top);
  const long long right = std::min<long long>(static_cast<long long>(x) + Width(), clip.right);
  const long long bottom = std::min<long long>(static_cast<long long>(y) + Height(), clip.bottom);
  if (left >= right || top >= bottom) return;
  HBITMAP dib = Handle();
  if (dib == nullptr) return;
  const MemoryDC source(dc);
  if (!source) return;
  const SelectedObject selected(source.Get(), dib);
  BitBlt(dc, static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
         static_cast<int>(bottom - top), source.Get(), static_cast<int>(left - x),
         static_cast<int>(top - y), SRCCOPY);
}
