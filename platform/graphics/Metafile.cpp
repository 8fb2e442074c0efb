#include "platform/graphics/Metafile.h"

#include "platform/core/Bytes.h"
#include "platform/core/Exceptions.h"
#include "platform/graphics/Screen.h"

namespace {

[[noreturn]] void NotValid() { throw EInvalidGraphic("Metafile is not valid"); }

int I16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::int16_t>(ReadU16LE(b, at));
}

}  // namespace

std::unique_ptr<TMetafile> TMetafile::FromFile(std::span<const std::uint8_t> file, bool enhanced) {
  auto picture = std::make_unique<TMetafile>();
  const ScreenResolution screen = ScreenPixelsPerInch();
  // A placeable Windows metafile begins with this key and gives its bounds in units of
  // which "inch" make an inch.
  constexpr std::size_t kPlaceable = 22;
  const bool placeable = !enhanced && file.size() >= kPlaceable && ReadU16LE(file, 0) == 0xCDD7 &&
                         ReadU16LE(file, 2) == 0x9AC6;
  if (enhanced) {
    picture->metafile_.Reset(SetEnhMetaFileBits(static_cast<UINT>(file.size()), file.data()));
  } else if (placeable) {
    const int width = I16(file, 10) - I16(file, 6), height = I16(file, 12) - I16(file, 8);
    const int inch = ReadU16LE(file, 14);
    if (inch == 0 || width <= 0 || height <= 0) NotValid();
    // The picture's size in 0.01 mm tells the conversion how large a unit is.
    METAFILEPICT size{MM_ANISOTROPIC, MulDiv(width, 2540, inch), MulDiv(height, 2540, inch),
                      nullptr};
    picture->metafile_.Reset(SetWinMetaFileBits(static_cast<UINT>(file.size() - kPlaceable),
                                                file.data() + kPlaceable, nullptr, &size));
    picture->width_ = MulDiv(width, screen.x, inch);
    picture->height_ = MulDiv(height, screen.y, inch);
  } else {
    picture->metafile_.Reset(
        SetWinMetaFileBits(static_cast<UINT>(file.size()), file.data(), nullptr, nullptr));
  }
  if (!picture->metafile_) NotValid();
  if (!placeable) {
    // The frame is in 0.01 mm.
    ENHMETAHEADER header{};
    if (GetEnhMetaFileHeader(picture->metafile_.Get(), sizeof header, &header) == 0) NotValid();
    picture->width_ = MulDiv(header.rclFrame.right - header.rclFrame.left, screen.x, 2540);
    picture->height_ = MulDiv(header.rclFrame.bottom - header.rclFrame.top, screen.y, 2540);
  }
  return picture;
}

void TMetafile::Draw(HDC dc, int x, int y, const RECT& clip) const {
  if (Empty()) return;
  const SavedDCState saved(dc);
  IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
  const RECT bounds{x, y, x + width_, y + height_};
  PlayEnhMetaFile(dc, metafile_.Get(), &bounds);
}
