// The bitmap reader against GDI: every variant must give the pixels that GDI draws from the
// same file's header, colour table and pixel data.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/BitmapReader.h"
#include "tests/support/BitmapFiles.h"
#include "tests/support/GdiCapture.h"
#include "tests/support/PictureFixtures.h"

namespace {

// Reads a 32-bit header field at a byte offset through memcpy, so the file's bytes need no
// alignment.
std::uint32_t U32(const Bytes& b, std::size_t at) {
  std::uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

// What GDI draws from the file's BITMAPINFO and pixel data (the file header only says where
// the pixels begin) into a 32-bit DIB section. Compressed data may skip pixels, which GDI
// leaves alone; the reader gives them colour 0 of the table, so the section starts with it.
BitmapImage GdiDraws(const Bytes& file) {
  // Offset 10 is where the file header stores the pixel offset. Offset 14, just past that header,
  // is where the info header begins with its own size.
  const std::uint32_t offBits = U32(file, 10);
  const std::uint32_t headerSize = U32(file, 14);
  // Copies, so that GDI gets its structures aligned.
  const Bytes info(file.begin() + 14, file.begin() + offBits);
  const Bytes bits(file.begin() + offBits, file.end());
  int width, height;
  std::uint32_t compression = BI_RGB;
  // A core header holds 16-bit width and height at offsets 18 and 20, and has no compression
  // field. Other headers hold 32-bit fields at 18, 22 and 30. The height's sign only sets row
  // order, hence abs.
  if (headerSize == sizeof(BITMAPCOREHEADER)) {
    width = static_cast<std::uint16_t>(file[18] | file[19] << 8);
    height = static_cast<std::uint16_t>(file[20] | file[21] << 8);
  } else {
    width = static_cast<std::int32_t>(U32(file, 18));
    height = std::abs(static_cast<std::int32_t>(U32(file, 22)));
    compression = U32(file, 30);
  }
  std::uint32_t background = 0;
  // For RLE data the background is colour-table entry 0, stored blue, green, red, reserved. For
  // example, bytes 10 20 30 00 read as 0x00302010, giving RGB(0x30, 0x20, 0x10). The mask drops
  // the reserved byte.
  if (compression == BI_RLE8 || compression == BI_RLE4)
    background = U32(file, 14 + headerSize) & 0xFFFFFF;

  PixelBuffer target(width, height,
                     RGB(background >> 16, (background >> 8) & 0xFF, background & 0xFF));
  const int lines =
      SetDIBitsToDevice(target.Dc(), 0, 0, width, height, 0, 0, 0, height, bits.data(),
                        reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS);
  EXPECT_GT(lines, 0) << "GDI drew nothing";
  BitmapImage image;
  image.Width = width;
  image.Height = height;
  // Pixels are collected row by row from the top, index y * width + x, the layout SameAsGdi
  // indexes by.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.Pixels.push_back(target.At(x, y));
  return image;
}

::testing::AssertionResult SameAsGdi(const Bytes& file) {
  const BitmapImage ours = ReadBitmapFile(file);
  const BitmapImage gdi = GdiDraws(file);
  // A size mismatch is reported before the pixels, since comparing by index needs equal sizes.
  if (ours.Width != gdi.Width || ours.Height != gdi.Height)
    return ::testing::AssertionFailure() << "size " << ours.Width << "x" << ours.Height << ", GDI "
                                         << gdi.Width << "x" << gdi.Height;
  std::size_t differ = 0, first = 0;
  for (std::size_t i = 0; i < ours.Pixels.size(); ++i)
    if (ours.Pixels[i] != gdi.Pixels[i] && differ++ == 0) first = i;
  if (differ == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << differ << " pixels differ; first at (" << first % ours.Width << ", "
         << first / ours.Width << "): " << std::hex << ours.Pixels[first] << ", GDI "
         << gdi.Pixels[first];
}

class ImageMagickBitmapGdi : public ::testing::TestWithParam<std::string> {};

TEST_P(ImageMagickBitmapGdi, ReadsAsGdiDrawsIt) {
  const Bytes file = ReadWholeFile(FixturePath(GetParam()));
  // Stops on a missing or empty fixture before either reader sees it.
  ASSERT_FALSE(file.empty());
  EXPECT_TRUE(SameAsGdi(file));
}

INSTANTIATE_TEST_SUITE_P(Files, ImageMagickBitmapGdi, ::testing::ValuesIn(ImageMagickBitmaps()),
                         [](const auto& p) { return TestName(p.param); });

class GeneratedBitmapGdi : public ::testing::TestWithParam<GeneratedBitmap> {};

TEST_P(GeneratedBitmapGdi, ReadsAsGdiDrawsIt) {
  EXPECT_TRUE(SameAsGdi(MakeBitmapFile(GetParam().fields)));
}

INSTANTIATE_TEST_SUITE_P(Variants, GeneratedBitmapGdi, ::testing::ValuesIn(GeneratedBitmaps()),
                         [](const auto& p) { return TestName(p.param.name); });

// Every 16-bit value under masks of every length from 1 to 8 bits.
struct Masks16 {
  const char* name;
  std::uint32_t compression;
  std::array<std::uint32_t, 3> masks;
};
void PrintTo(const Masks16& m, std::ostream* out) { *out << m.name; }

class AllSixteenBitValues : public ::testing::TestWithParam<Masks16> {};

TEST_P(AllSixteenBitValues, ReadAsGdiDrawsThem) {
  std::vector<std::vector<std::uint32_t>> rows(256, std::vector<std::uint32_t>(256));
  for (std::uint32_t y = 0; y < 256; ++y)
    for (std::uint32_t x = 0; x < 256; ++x) rows[y][x] = y << 8 | x;
  BitmapFields s;
  s.width = 256;
  s.height = 256;
  s.bitCount = 16;
  s.compression = GetParam().compression;
  s.masks = GetParam().masks;
  s.pixelData = PackRows(rows, 16, false);
  EXPECT_TRUE(SameAsGdi(MakeBitmapFile(s)));
}

INSTANTIATE_TEST_SUITE_P(
    Masks, AllSixteenBitValues,
    ::testing::Values(Masks16{"no masks, 5-5-5", BI_RGB, {}},
                      Masks16{"masks 5-6-5", BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}},
                      Masks16{"masks 4-4-4", BI_BITFIELDS, {0x0F00, 0x00F0, 0x000F}},
                      Masks16{"masks 1-3-7", BI_BITFIELDS, {0x8000, 0x7000, 0x0FE0}},
                      Masks16{"masks 2-6-8", BI_BITFIELDS, {0x0003, 0x00FC, 0xFF00}}),
    [](const auto& p) { return TestName(p.param.name); });

}  // namespace
