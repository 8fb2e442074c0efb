#include "platform/graphics/Icon.h"

#include "platform/core/Bytes.h"
#include "platform/core/Exceptions.h"

namespace {

[[noreturn]] void NotValid() { throw EInvalidGraphic("Icon image is not valid"); }

}  // namespace

std::unique_ptr<TIcon> TIcon::FromFile(std::span<const std::uint8_t> file) {
  // The file's directory: reserved 0, type 1 (icon), the number of images, then 16 bytes for
  // each image: width, height (0 for 256), ..., its size and its offset in the file.
  constexpr std::size_t kDirectory = 6, kEntry = 16;
  if (file.size() < kDirectory + kEntry || ReadU16LE(file, 0) != 0 || ReadU16LE(file, 2) != 1 ||
      ReadU16LE(file, 4) == 0)
    NotValid();
  const int width = file[6] == 0 ? 256 : file[6];
  const int height = file[7] == 0 ? 256 : file[7];
  const std::uint32_t size = ReadU32LE(file, 6 + 8), offset = ReadU32LE(file, 6 + 12);
  if (offset > file.size() || size > file.size() - offset) NotValid();
  // The system reads the image itself (a device-independent bitmap with its mask, or PNG).
  auto icon = std::make_unique<TIcon>();
  icon->icon_.Reset(CreateIconFromResourceEx(const_cast<std::uint8_t*>(file.data() + offset), size,
                                             TRUE, 0x00030000, width, height, LR_DEFAULTCOLOR));
  if (!icon->icon_) NotValid();
  icon->width_ = width;
  icon->height_ = height;
  return icon;
}

void TIcon::Draw(HDC dc, int x, int y, const RECT& clip) const {
  if (Empty()) return;
  const SavedDCState saved(dc);
  IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
  DrawIconEx(dc, x, y, icon_.Get(), width_, height_, 0, nullptr, DI_NORMAL);
}
