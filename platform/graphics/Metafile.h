#pragma once
// A metafile picture, enhanced (.emf) or Windows (.wmf), held as an enhanced metafile.
#include <cstdint>
#include <memory>
#include <span>

#include "platform/graphics/Graphic.h"
#include "platform/sys/Handles.h"

class TMetafile : public TGraphic {
 public:
  TMetafile() = default;  // empty
  // An enhanced metafile file, or a Windows metafile file with or without the placeable
  // header that gives its size. EInvalidGraphic "Metafile is not valid" when the system
  // cannot read it.
  static std::unique_ptr<TMetafile> FromFile(std::span<const std::uint8_t> file, bool enhanced);

  // In screen pixels.
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool Empty() const override { return !metafile_; }
  HENHMETAFILE Handle() const { return metafile_.Get(); }
  // Plays the metafile into its own size at (x, y).
  void Draw(HDC dc, int x, int y, const RECT& clip) const override;

 private:
  UniqueEnhMetafile metafile_;
  int width_ = 0;
  int height_ = 0;
};
