#include "platform/graphics/BitmapReader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <initializer_list>

#include "platform/core/Bytes.h"
#include "platform/core/Exceptions.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

[[noreturn]] void CutShort() { throw EReadError("Stream read error"); }
[[noreturn]] void NotValid() { throw EInvalidGraphic("Bitmap image is not valid"); }

template <typename T>
bool OneOf(T value, std::initializer_list<T> allowed) {
  return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

// What the headers say, in the file's own terms.
struct Layout {
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative: top-down
  unsigned bitCount = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t sizeImage = 0;
  std::uint32_t colorsUsed = 0;
  std::size_t headerSize = 0;
  std::size_t tableAt = 0;    // colour table's offset in the file
  std::size_t entrySize = 4;  // RGBQUAD, or RGBTRIPLE after a core header
  std::array<std::uint32_t, 3> masks{};
};

Layout ReadHeaders(std::span<const std::uint8_t> file) {
  if (file.size() < kFileHeaderSize) CutShort();
  if (file[0] != 'B' || file[1] != 'M') NotValid();
  if (file.size() < kFileHeaderSize + 4) CutShort();

  Layout l;
  l.headerSize = ReadU32LE(file, kFileHeaderSize);
  if (!OneOf<std::size_t>(l.headerSize, {kCoreHeaderSize, kInfoHeaderSize, 52, 56, 108, 124}))
    NotValid();
  if (file.size() - kFileHeaderSize < l.headerSize) CutShort();
  const std::size_t h = kFileHeaderSize;
  unsigned planes;
  if (l.headerSize == kCoreHeaderSize) {
    l.width = ReadU16LE(file, h + 4);
    l.height = ReadU16LE(file, h + 6);
    planes = ReadU16LE(file, h + 8);
    l.bitCount = ReadU16LE(file, h + 10);
    l.entrySize = 3;
  } else {
    l.width = static_cast<std::int32_t>(ReadU32LE(file, h + 4));
    l.height = static_cast<std::int32_t>(ReadU32LE(file, h + 8));
    planes = ReadU16LE(file, h + 12);
    l.bitCount = ReadU16LE(file, h + 14);
    l.compression = ReadU32LE(file, h + 16);
    l.sizeImage = ReadU32LE(file, h + 20);
    l.colorsUsed = ReadU32LE(file, h + 32);
  }
  l.tableAt = h + l.headerSize;

  if (planes != 1 || l.width <= 0 || l.height == 0) NotValid();
  if (!OneOf(l.bitCount, {1u, 4u, 8u, 16u, 24u, 32u})) NotValid();
  // Each compression goes with its depths, and run-length data only bottom-up.
  const bool bottomUp = l.height > 0;
  const bool fits = l.compression == kRgb ||
                    (l.compression == kRle8 && l.bitCount == 8 && bottomUp) ||
                    (l.compression == kRle4 && l.bitCount == 4 && bottomUp) ||
                    (l.compression == kBitFields && (l.bitCount == 16 || l.bitCount == 32));
  if (!fits) NotValid();

  if (l.compression == kBitFields) {
    // After a 40-byte header the masks follow it; the larger headers hold them in the same
    // place, as their first fields past the 40 bytes.
    const std::size_t at = h + kInfoHeaderSize;
    if (file.size() - at < 12) CutShort();
    l.masks = {ReadU32LE(file, at), ReadU32LE(file, at + 4), ReadU32LE(file, at + 8)};
    if (l.headerSize == kInfoHeaderSize) l.tableAt += 12;
  } else if (l.bitCount == 16) {
    l.masks = {0x7C00, 0x03E0, 0x001F};
  } else {
    l.masks = {0xFF0000, 0x00FF00, 0x0000FF};
  }
  return l;
}

// The colours GDI draws for each index; indexes past the file's table are black.
std::array<std::uint32_t, 256> ReadColorTable(std::span<const std::uint8_t> file, const Layout& l) {
  std::array<std::uint32_t, 256> colors{};
  if (l.bitCount > 8) return colors;
  const std::size_t full = std::size_t{1} << l.bitCount;
  const std::size_t count = l.colorsUsed == 0 ? full : std::min<std::size_t>(l.colorsUsed, full);
  if ((file.size() - l.tableAt) / l.entrySize < count) CutShort();
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = l.tableAt + i * l.entrySize;  // blue, green, red
    colors[i] = static_cast<std::uint32_t>(file[at + 2]) << 16 |
                static_cast<std::uint32_t>(file[at + 1]) << 8 | file[at];
  }
  return colors;
}

// Where the pixel data begins. An offset of 0 is taken, as Windows' file loader takes it, to
// mean right after the colour table as the header sizes it.
std::size_t PixelDataOffset(std::span<const std::uint8_t> file, const Layout& l) {
  const std::uint32_t offBits = ReadU32LE(file, 10);
  if (offBits != 0) {
    if (offBits < l.tableAt) NotValid();
    return offBits;
  }
  const std::uint64_t full = l.bitCount <= 8 ? std::uint64_t{1} << l.bitCount : 0;
  const std::uint64_t entries = l.entrySize == 3 || l.colorsUsed == 0 ? full : l.colorsUsed;
  const std::uint64_t at = l.tableAt + entries * l.entrySize;
  return static_cast<std::size_t>(std::min<std::uint64_t>(at, file.size() + std::uint64_t{1}));
}

// One colour component of a masked pixel, widened to 8 bits as GDI widens it.
class Component {
 public:
  explicit Component(std::uint32_t mask) {
    if (mask == 0) return;
    shift_ = std::countr_zero(mask);
    length_ = std::countr_one(mask >> shift_);
  }
  std::uint32_t operator()(std::uint32_t pixel) const {
    if (length_ == 0) return 0;
    const std::uint32_t value =
        static_cast<std::uint32_t>((pixel >> shift_) & ((std::uint64_t{1} << length_) - 1));
    if (length_ >= 8) return value >> (length_ - 8);
    const std::uint32_t top = value << (8 - length_);
    return top | top >> length_;
  }

 private:
  int shift_ = 0;
  int length_ = 0;
};

using PixelData = std::span<const std::uint8_t>;

// The start of the file row that holds image row y (counted from the top).
std::size_t RowOffset(const Layout& l, std::size_t stride, int y, int height) {
  const int fileRow = l.height < 0 ? y : height - 1 - y;
  return static_cast<std::size_t>(fileRow) * stride;
}

void DecodeIndexed(PixelData data, const Layout& l, std::size_t stride,
                   const std::array<std::uint32_t, 256>& colors, BitmapImage& image) {
  const unsigned bits = l.bitCount;
  const unsigned perByte = 8 / bits;
  const unsigned valueMask = (1u << bits) - 1;
  for (int y = 0; y < image.Height; ++y) {
    const std::uint8_t* row = data.data() + RowOffset(l, stride, y, image.Height);
    std::uint32_t* out = image.Pixels.data() + static_cast<std::size_t>(y) * image.Width;
    for (int x = 0; x < image.Width; ++x) {
      const unsigned slot = static_cast<unsigned>(x) % perByte;
      const unsigned index = row[x / perByte] >> (8 - bits - slot * bits) & valueMask;
      out[x] = colors[index];
    }
  }
}

void DecodeRgb24(PixelData data, const Layout& l, std::size_t stride, BitmapImage& image) {
  for (int y = 0; y < image.Height; ++y) {
    const std::uint8_t* row = data.data() + RowOffset(l, stride, y, image.Height);
    std::uint32_t* out = image.Pixels.data() + static_cast<std::size_t>(y) * image.Width;
    for (int x = 0; x < image.Width; ++x, row += 3)
      out[x] = static_cast<std::uint32_t>(row[2]) << 16 | static_cast<std::uint32_t>(row[1]) << 8 |
               row[0];
  }
}

void DecodeMasked(PixelData data, const Layout& l, std::size_t stride, BitmapImage& image) {
  const Component red(l.masks[0]), green(l.masks[1]), blue(l.masks[2]);
  const std::size_t bytes = l.bitCount / 8;
  for (int y = 0; y < image.Height; ++y) {
    const std::size_t rowAt = RowOffset(l, stride, y, image.Height);
    std::uint32_t* out = image.Pixels.data() + static_cast<std::size_t>(y) * image.Width;
    for (int x = 0; x < image.Width; ++x) {
      const std::size_t at = rowAt + static_cast<std::size_t>(x) * bytes;
      const std::uint32_t pixel = bytes == 2 ? ReadU16LE(data, at) : ReadU32LE(data, at);
      out[x] = red(pixel) << 16 | green(pixel) << 8 | blue(pixel);
    }
  }
}

// Runs are counted in pixels; at 4 bits a byte holds two, high nibble first.
void DecodeRle(PixelData data, const Layout& l, const std::array<std::uint32_t, 256>& colors,
               BitmapImage& image) {
  const bool four = l.compression == kRle4;
  const std::int64_t width = image.Width, height = image.Height;
  std::int64_t x = 0, y = 0;  // y counts up from the bottom row
  auto put = [&](std::int64_t at, unsigned index) {
    if (at < width)
      image.Pixels[static_cast<std::size_t>((height - 1 - y) * width + at)] = colors[index];
  };
  std::size_t pos = 0;
  while (y < height && data.size() - pos >= 2) {
    const unsigned count = data[pos], value = data[pos + 1];
    pos += 2;
    if (count > 0) {
      for (unsigned i = 0; i < count; ++i)
        put(x + i, four ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
      x = std::min(x + count, width);
    } else if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      if (data.size() - pos < 2) break;
      x = std::min<std::int64_t>(x + data[pos], width);
      y += data[pos + 1];
      pos += 2;
    } else {
      const std::size_t bytes = four ? (value + 1) / 2 : value;
      if (data.size() - pos < bytes) break;
      for (unsigned i = 0; i < value; ++i) {
        const std::uint8_t b = data[pos + (four ? i / 2 : i)];
        put(x + i, four ? (i % 2 == 0 ? b >> 4 : b & 0x0F) : b);
      }
      x = std::min<std::int64_t>(x + value, width);
      pos += bytes + bytes % 2;  // absolute runs are padded to 16 bits
      pos = std::min(pos, data.size());
    }
  }
}

}  // namespace

BitmapImage ReadBitmapFile(std::span<const std::uint8_t> file) {
  const Layout l = ReadHeaders(file);
  const std::array<std::uint32_t, 256> colors = ReadColorTable(file, l);
  const std::size_t dataAt = PixelDataOffset(file, l);
  if (dataAt > file.size()) CutShort();
  const std::size_t available = file.size() - dataAt;

  const std::uint64_t width = static_cast<std::uint64_t>(l.width);
  const std::uint64_t height = static_cast<std::uint64_t>(l.height < 0 ? -l.height : l.height);
  const bool compressed = l.compression == kRle8 || l.compression == kRle4;
  const std::uint64_t stride = (width * l.bitCount + 31) / 32 * 4;
  std::size_t dataSize;
  if (compressed) {
    if (l.sizeImage == 0) NotValid();
    if (l.sizeImage > available) CutShort();
    dataSize = l.sizeImage;
  } else {
    if (height > available / stride) CutShort();
    dataSize = static_cast<std::size_t>(height * stride);
  }
  if (width * height > MaxBitmapPixels) NotValid();

  BitmapImage image;
  image.Width = static_cast<int>(width);
  image.Height = static_cast<int>(height);
  image.Pixels.assign(static_cast<std::size_t>(width * height), compressed ? colors[0] : 0);
  const PixelData data = file.subspan(dataAt, dataSize);
  if (compressed)
    DecodeRle(data, l, colors, image);
  else if (l.bitCount <= 8)
    DecodeIndexed(data, l, static_cast<std::size_t>(stride), colors, image);
  else if (l.bitCount == 24)
    DecodeRgb24(data, l, static_cast<std::size_t>(stride), image);
  else
    DecodeMasked(data, l, static_cast<std::size_t>(stride), image);
  return image;
}
