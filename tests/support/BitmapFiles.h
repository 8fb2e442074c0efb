#pragma once
// Bitmap files made by the tests themselves: the variants no outside tool writes (top-down,
// RLE4, short colour tables, unusual masks and headers), and damaged files.
#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

struct BitmapFields {
  std::uint32_t headerSize = 40;  // 12 makes a core header
  std::int32_t width = 0;
  std::int32_t height = 0;  // negative: top-down
  std::uint16_t planes = 1;
  std::uint16_t bitCount = 24;
  std::uint32_t compression = 0;
  std::uint32_t colorsUsed = 0;
  std::vector<std::uint32_t> colorTable;   // 0x00RRGGBB, written as 3 or 4 bytes each
  std::array<std::uint32_t, 3> masks{};    // written when compression is BI_BITFIELDS
  Bytes pixelData;                         // exactly as stored
  std::optional<std::uint32_t> sizeImage;  // default: the pixel data's size
  std::optional<std::uint32_t> offBits;    // default: right after the colour table
};

Bytes MakeBitmapFile(const BitmapFields& fields);

// Packs rows of pixel values (top row first) as an uncompressed bitmap stores them: 1, 4
// and 8 bits from the high bits of each byte, 16 and 32 bits little-endian, 24 bits as blue,
// green, red; each row padded to 4 bytes; bottom row first unless topDown.
Bytes PackRows(const std::vector<std::vector<std::uint32_t>>& rows, int bitCount, bool topDown);

// A deterministic grid of values below 2^bits (bits up to 32).
std::vector<std::vector<std::uint32_t>> NoiseRows(int width, int height, int bits,
                                                  std::uint32_t seed);

struct GeneratedBitmap {
  std::string name;
  BitmapFields fields;
  // The picture it holds, top row first, where it follows plainly from how it was made
  // (colour-table lookups, 8-bit components, hand-written RLE); empty for the widened bit
  // fields, which the tests check against GDI.
  std::vector<std::uint32_t> expected;
};
void PrintTo(const GeneratedBitmap& g, std::ostream* out);
// A description as a test name: its letters and digits.
std::string TestName(std::string_view description);

// Well-formed files of every variant the reader takes that ImageMagick does not write; the
// same list is checked against GDI on Windows.
std::vector<GeneratedBitmap> GeneratedBitmaps();

Bytes ReadWholeFile(const std::string& path);
