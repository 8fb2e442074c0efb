#include "tests/support/BitmapFiles.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace {

void Put16(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;

using Rows = std::vector<std::vector<std::uint32_t>>;

std::vector<std::uint32_t> NoiseColors(int count, std::uint32_t seed) {
  std::vector<std::uint32_t> colors;
  for (const auto& row : NoiseRows(count, 1, 24, seed)) colors = row;
  return colors;
}

// What GDI shows for indexes into a table of which the file gives `used` entries.
std::vector<std::uint32_t> LookUp(const Rows& rows, const std::vector<std::uint32_t>& table,
                                  std::size_t used) {
  std::vector<std::uint32_t> out;
  for (const auto& row : rows)
    for (std::uint32_t index : row) out.push_back(index < used ? table[index] : 0);
  return out;
}

std::vector<std::uint32_t> Flatten(const Rows& rows, std::uint32_t keep) {
  std::vector<std::uint32_t> out;
  for (const auto& row : rows)
    for (std::uint32_t v : row) out.push_back(v & keep);
  return out;
}

GeneratedBitmap Indexed(std::string name, std::uint32_t headerSize, int bits, int height,
                        std::uint32_t colorsUsed, int tableSize, std::uint32_t seed) {
  const int width = 13;
  const Rows rows = NoiseRows(width, height < 0 ? -height : height, bits, seed);
  GeneratedBitmap g{std::move(name), {}, {}};
  g.fields.headerSize = headerSize;
  g.fields.width = width;
  g.fields.height = height;
  g.fields.bitCount = static_cast<std::uint16_t>(bits);
  g.fields.colorsUsed = colorsUsed;
  g.fields.colorTable = NoiseColors(tableSize, seed + 1);
  g.fields.pixelData = PackRows(rows, bits, height < 0);
  const std::size_t full = std::size_t{1} << bits;
  g.expected = LookUp(rows, g.fields.colorTable,
                      colorsUsed == 0 ? full : std::min<std::size_t>(colorsUsed, full));
  return g;
}

GeneratedBitmap Direct(std::string name, std::uint32_t headerSize, int bits, int height,
                       std::uint32_t compression, std::array<std::uint32_t, 3> masks,
                       std::uint32_t seed) {
  const int width = 13;
  const Rows rows = NoiseRows(width, height < 0 ? -height : height, bits, seed);
  GeneratedBitmap g{std::move(name), {}, {}};
  g.fields.headerSize = headerSize;
  g.fields.width = width;
  g.fields.height = height;
  g.fields.bitCount = static_cast<std::uint16_t>(bits);
  g.fields.compression = compression;
  g.fields.masks = masks;
  g.fields.pixelData = PackRows(rows, bits, height < 0);
  // Components of 8 bits at the usual places come out unchanged.
  if (bits == 24 || (bits == 32 && masks == std::array<std::uint32_t, 3>{0xFF0000, 0xFF00, 0xFF}) ||
      (bits == 32 && compression == kRgb))
    g.expected = Flatten(rows, 0xFFFFFF);
  return g;
}

GeneratedBitmap Rle(std::string name, int bits, int width, int height, Bytes data,
                    std::vector<std::uint32_t> indexes) {
  GeneratedBitmap g{std::move(name), {}, {}};
  g.fields.width = width;
  g.fields.height = height;
  g.fields.bitCount = static_cast<std::uint16_t>(bits);
  g.fields.compression = bits == 8 ? kRle8 : kRle4;
  g.fields.colorTable = NoiseColors(bits == 8 ? 12 : 16, 77);
  g.fields.colorsUsed = static_cast<std::uint32_t>(g.fields.colorTable.size());
  g.fields.pixelData = std::move(data);
  for (std::uint32_t i : indexes) g.expected.push_back(g.fields.colorTable[i]);
  return g;
}

}  // namespace

Bytes MakeBitmapFile(const BitmapFields& s) {
  Bytes info;
  const bool core = s.headerSize == 12;
  Put32(info, s.headerSize);
  if (core) {
    Put16(info, static_cast<std::uint32_t>(s.width));
    Put16(info, static_cast<std::uint32_t>(s.height));
    Put16(info, s.planes);
    Put16(info, s.bitCount);
  } else {
    Put32(info, static_cast<std::uint32_t>(s.width));
    Put32(info, static_cast<std::uint32_t>(s.height));
    Put16(info, s.planes);
    Put16(info, s.bitCount);
    Put32(info, s.compression);
    Put32(info, s.sizeImage.value_or(static_cast<std::uint32_t>(s.pixelData.size())));
    Put32(info, 2835);  // 72 pixels per inch
    Put32(info, 2835);
    Put32(info, s.colorsUsed);
    Put32(info, 0);
    // The masks follow a 40-byte header; the larger headers hold them at the same place.
    if (s.compression == kBitFields || s.headerSize > 40)
      for (std::uint32_t m : s.masks) Put32(info, m);
    if (s.headerSize > 40) info.resize(s.headerSize, 0);
  }
  for (std::uint32_t c : s.colorTable) {
    info.push_back(static_cast<std::uint8_t>(c));
    info.push_back(static_cast<std::uint8_t>(c >> 8));
    info.push_back(static_cast<std::uint8_t>(c >> 16));
    if (!core) info.push_back(0);
  }
  const std::size_t headers = 14 + info.size();
  const std::uint32_t offBits = s.offBits.value_or(static_cast<std::uint32_t>(headers));
  const std::size_t dataAt = std::max<std::size_t>(offBits, headers);
  Bytes file{'B', 'M'};
  Put32(file, static_cast<std::uint32_t>(dataAt + s.pixelData.size()));
  Put32(file, 0);
  Put32(file, offBits);
  file.insert(file.end(), info.begin(), info.end());
  file.resize(dataAt, 0xEE);  // a gap before the pixels, when offBits asks for one
  file.insert(file.end(), s.pixelData.begin(), s.pixelData.end());
  return file;
}

Bytes PackRows(const Rows& rows, int bitCount, bool topDown) {
  Bytes out;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto& row = rows[topDown ? r : rows.size() - 1 - r];
    const std::size_t start = out.size();
    if (bitCount < 8) {
      unsigned used = 0;
      for (std::uint32_t v : row) {
        if (used == 0) out.push_back(0);
        used += bitCount;
        out.back() |= static_cast<std::uint8_t>(v << (8 - used));
        if (used == 8) used = 0;
      }
    } else {
      for (std::uint32_t v : row)
        for (int b = 0; b < bitCount; b += 8) out.push_back(static_cast<std::uint8_t>(v >> b));
    }
    while ((out.size() - start) % 4 != 0) out.push_back(0);
  }
  return out;
}

Rows NoiseRows(int width, int height, int bits, std::uint32_t seed) {
  std::uint32_t state = seed * 2654435761u + 1;
  Rows rows(height, std::vector<std::uint32_t>(width));
  for (auto& row : rows)
    for (auto& v : row) {
      state ^= state << 13;  // xorshift32
      state ^= state >> 17;
      state ^= state << 5;
      v = bits == 32 ? state : state & ((1u << bits) - 1);
    }
  return rows;
}

std::vector<GeneratedBitmap> GeneratedBitmaps() {
  std::vector<GeneratedBitmap> all = {
      Indexed("1 bit", 40, 1, 7, 0, 2, 1),
      Indexed("1 bit, one colour used", 40, 1, 7, 1, 1, 2),
      Indexed("4 bits, five colours used", 40, 4, 7, 5, 5, 3),
      Indexed("4 bits, twenty colours used", 40, 4, 7, 20, 20, 4),
      Indexed("8 bits", 40, 8, 7, 0, 256, 5),
      Indexed("8 bits, three colours used, top-down", 40, 8, -7, 3, 3, 6),
      Indexed("8 bits, 124-byte header", 124, 8, 7, 0, 256, 7),
      Indexed("core header, 1 bit", 12, 1, 7, 0, 2, 8),
      Indexed("core header, 4 bits", 12, 4, 7, 0, 16, 9),
      Indexed("core header, 8 bits", 12, 8, 7, 0, 256, 10),
      Direct("core header, 24 bits", 12, 24, 7, kRgb, {}, 11),
      Direct("core header, 16 bits", 12, 16, 7, kRgb, {}, 12),
      Direct("core header, 32 bits", 12, 32, 7, kRgb, {}, 13),
      Direct("24 bits, top-down", 40, 24, -7, kRgb, {}, 14),
      Direct("16 bits 5-5-5", 40, 16, 7, kRgb, {}, 15),
      Direct("16 bits 5-6-5 masks after a 40-byte header", 40, 16, 7, kBitFields,
             {0xF800, 0x07E0, 0x001F}, 16),
      Direct("16 bits 4-4-4 masks in a 108-byte header", 108, 16, 7, kBitFields,
             {0x0F00, 0x00F0, 0x000F}, 17),
      Direct("16 bits 1-, 3- and 6-bit masks, top-down", 40, 16, -7, kBitFields,
             {0x8000, 0x7000, 0x0FC0}, 18),
      Direct("32 bits, fourth byte set", 40, 32, 7, kRgb, {}, 19),
      Direct("32 bits 10-10-10 masks in a 124-byte header", 124, 32, 7, kBitFields,
             {0x3FF00000, 0x000FFC00, 0x000003FF}, 20),
      Direct("32 bits split, empty and full masks in a 52-byte header", 52, 32, 7, kBitFields,
             {0x0F0F0000, 0, 0xFFFFFFFF}, 21),
      Direct("32 bits blue-green-red masks, top-down, 56-byte header", 56, 32, -7, kBitFields,
             {0x0000FF, 0x00FF00, 0xFF0000}, 22),
      Direct("32 bits 8-8-8 masks", 40, 32, 7, kBitFields, {0xFF0000, 0xFF00, 0xFF}, 23),
  };
  {
    GeneratedBitmap gap = Direct("24 bits, a gap before the pixels", 40, 24, 7, kRgb, {}, 24);
    gap.fields.offBits = 14 + 40 + 10;
    all.push_back(gap);
  }
  // clang-format off
  // Each line's commands, bottom line first. Palette indexes of the picture, top row first;
  // what the data skips keeps index 0.
  all.push_back(Rle("RLE8: runs, absolute runs, deltas, clipping", 8, 6, 5,
                    {3, 1, 0, 3, 2, 3, 4, 0, 0, 0,            // run of 3, absolute 3 (padded)
                     8, 5, 0, 0,                              // a run past the right edge
                     0, 7, 1, 2, 3, 4, 5, 6, 7, 0, 0, 0,     // an absolute run past the edge
                     0, 2, 2, 1, 2, 9, 0, 0,                  // delta to (2, 4), run of 2
                     4, 3, 0, 1},                             // past the top; end of bitmap
                    {0, 0, 9, 9, 0, 0,
                     0, 0, 0, 0, 0, 0,
                     1, 2, 3, 4, 5, 6,
                     5, 5, 5, 5, 5, 5,
                     1, 1, 1, 2, 3, 4}));
  all.push_back(Rle("RLE4: runs, absolute runs, deltas, clipping", 4, 7, 4,
                    {5, 0x12, 2, 0x34, 0, 0,                  // runs of 5 and 2
                     0, 5, 0x56, 0x78, 0x90, 0, 0, 2, 1, 0, 3, 0xAB, 0, 0,  // absolute 5, delta, run clipped
                     0, 3, 0xCD, 0xE0, 0, 0,                  // absolute 3
                     0, 2, 3, 0, 1, 0xF0, 0, 1},              // delta, run of 1, end of bitmap
                    {0, 0, 0, 15, 0, 0, 0,
                     12, 13, 14, 0, 0, 0, 0,
                     5, 6, 7, 8, 9, 0, 10,
                     1, 2, 1, 2, 1, 3, 4}));
  all.push_back(Rle("RLE8 ending at an end of line", 8, 4, 3, {4, 1, 0, 0, 2, 2, 0, 0},
                    {0, 0, 0, 0,
                     2, 2, 0, 0,
                     1, 1, 1, 1}));
  // clang-format on
  return all;
}

void PrintTo(const GeneratedBitmap& g, std::ostream* out) { *out << g.name; }

std::string TestName(std::string_view description) {
  std::string name;
  for (char c : description)
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
}

Bytes ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
