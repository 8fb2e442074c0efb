#pragma once
// An icon picture, made by the system from the first image of an icon file.
#include <cstdint>
#include <memory>
#include <span>

#include "platform/graphics/Graphic.h"
#include "platform/sys/Handles.h"

class TIcon : public TGraphic {
 public:
  TIcon() = default;  // empty
  // EInvalidGraphic "Icon image is not valid" when the bytes are no icon file the system
  // can make an icon of.
  static std::unique_ptr<TIcon> FromFile(std::span<const std::uint8_t> file);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool Empty() const override { return !icon_; }
  HICON Handle() const { return icon_.Get(); }
  void Draw(HDC dc, int x, int y, const RECT& clip) const override;

 private:
  UniqueIcon icon_;
  int width_ = 0;
  int height_ = 0;
};
