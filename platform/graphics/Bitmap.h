#pragma once
// A bitmap picture: the decoded image, and the 32-bit DIB section that draws it, made the
// first time it is needed.
#include <cstdint>
#include <memory>
#include <span>

#include "platform/graphics/BitmapReader.h"
#include "platform/graphics/Graphic.h"
#include "platform/sys/Handles.h"

class TBitmap : public TGraphic {
 public:
  TBitmap() = default;  // empty
  explicit TBitmap(BitmapImage image);
  // Decodes a bitmap file held in memory; its errors are those of ReadBitmapFile.
  static std::unique_ptr<TBitmap> FromFile(std::span<const std::uint8_t> file);

  int Width() const override { return image_.Width; }
  int Height() const override { return image_.Height; }
  bool Empty() const override { return image_.Width == 0 || image_.Height == 0; }
  const BitmapImage& Image() const { return image_; }

  // The 32-bit top-down DIB section holding the image; null when empty or when the system
  // cannot make it.
  HBITMAP Handle() const;
  // Copies what lies inside clip of the image; draws nothing when there is no handle.
  void Draw(HDC dc, int x, int y, const RECT& clip) const override;

 private:
  BitmapImage image_;
  mutable UniqueGdiObject<HBITMAP> dib_;
};
