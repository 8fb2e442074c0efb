// The bitmap reader against ImageMagick's reading of the files it writes, against pictures
// the tests make themselves, and against damaged files.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/graphics/BitmapReader.h"
#include "tests/support/BitmapFiles.h"
#include "tests/support/PictureFixtures.h"

namespace {

// The ImageMagick-made bitmap files (tests/CMakeLists.txt).

// ImageMagick widens a 4-bit component by moving it up (abcd0000); GDI, which the reader
// follows, repeats it (abcdabcd). Turns ImageMagick's reading into GDI's.
std::uint32_t RepeatHighNibbles(std::uint32_t pixel) { return pixel | (pixel & 0xF0F0F0) >> 4; }

// ImageMagick's reading of a fixture as the reader's kind of image.
BitmapImage ImageMagickReading(const std::string& name) {
  // The PPM reading is already 0x00RRGGBB with the top row first, so its pixels move across
  // unchanged. An unreadable fixture gives an empty image, which the callers assert against.
  RgbImage ppm = ReadPpmFile(FixturePath(name + ".ppm"));
  return BitmapImage{ppm.width, ppm.height, std::move(ppm.pixels)};
}

// Equal sizes and pixels; on a difference, says where the first one lies and how many there are.
::testing::AssertionResult SameImage(const BitmapImage& actual, const BitmapImage& expected) {
  // Sizes are compared first, so the loop below indexes both vectors only within bounds.
  if (actual.Width != expected.Width || actual.Height != expected.Height)
    return ::testing::AssertionFailure()
           << "size " << actual.Width << "x" << actual.Height << ", expected " << expected.Width
           << "x" << expected.Height;
  if (actual.Pixels.size() != expected.Pixels.size())
    return ::testing::AssertionFailure()
           << actual.Pixels.size() << " pixels, expected " << expected.Pixels.size();
  std::size_t differ = 0, first = 0;
  // differ++ == 0 records only the first differing index while all differences are counted:
  // differences at 5 and 9 give first 5 and differ 2.
  for (std::size_t i = 0; i < actual.Pixels.size(); ++i)
    if (actual.Pixels[i] != expected.Pixels[i] && differ++ == 0) first = i;
  if (differ == 0) return ::testing::AssertionSuccess();
  // The index becomes (column, row) through the width. With width 69, index 140 is (2, 2).
  return ::testing::AssertionFailure()
         << differ << " pixels differ; first at (" << first % actual.Width << ", "
         << first / actual.Width << "): " << std::hex << actual.Pixels[first] << ", expected "
         << expected.Pixels[first];
}

// --- Files written by ImageMagick, read by ImageMagick and by us ---------------------------

class ImageMagickBitmap : public ::testing::TestWithParam<std::string> {};

TEST_P(ImageMagickBitmap, ReadsAsImageMagickReadsIt) {
  const Bytes file = ReadWholeFile(FixturePath(GetParam()));
  ASSERT_FALSE(file.empty());
  BitmapImage imageMagick = ImageMagickReading(GetParam());
  ASSERT_FALSE(imageMagick.Pixels.empty());
  const BitmapImage image = ReadBitmapFile(file);
  // Every ImageMagick fixture is checked to be 69 x 45 pixels.
  EXPECT_EQ(image.Width, 69);
  EXPECT_EQ(image.Height, 45);
  // Only the 4-bit variant needs ImageMagick's reading turned into GDI's before comparing.
  if (GetParam() == "argb4444.bmp") {
    for (std::uint32_t& p : imageMagick.Pixels) {
      ASSERT_EQ(p & 0x0F0F0F, 0u) << "ImageMagick no longer moves 4-bit components up only";
      // For example, 0xA05000 becomes 0xAA5500.
      p = RepeatHighNibbles(p);
    }
  }
  EXPECT_TRUE(SameImage(image, imageMagick));
}

// A cut-off file is data cut short however far it gets.
TEST_P(ImageMagickBitmap, EveryCutOffCopyIsAReadError) {
  const Bytes file = ReadWholeFile(FixturePath(GetParam()));
  ASSERT_FALSE(file.empty());
  // Each prefix from 0 bytes up to one byte short of the whole file is read in turn.
  for (std::size_t size = 0; size < file.size(); ++size) {
    try {
      ReadBitmapFile(std::span(file.data(), size));
      ADD_FAILURE() << "read " << size << " of " << file.size() << " bytes without an error";
      // Stopping at the first prefix that reads gives one failure instead of one for every larger
      // size.
      return;
    } catch (const EReadError& e) {
      // The streamed size names the prefix length whose message differed.
      ASSERT_STREQ(e.what(), "Stream read error") << size;
    }
  }
}

// Each instance is named after its file through TestName.
INSTANTIATE_TEST_SUITE_P(Files, ImageMagickBitmap, ::testing::ValuesIn(ImageMagickBitmaps()),
                         [](const auto& p) { return TestName(p.param); });

// --- Files the tests make ------------------------------------------------------------------

class GeneratedBitmapTest : public ::testing::TestWithParam<GeneratedBitmap> {};
// Both fixtures take generated bitmaps: GeneratedBitmapTest takes all of them, and
// GeneratedBitmapPicture only those that carry expected pixels.
class GeneratedBitmapPicture : public ::testing::TestWithParam<GeneratedBitmap> {};

// Those whose picture the tests know without widening bit fields; the Windows tests check
// every one against GDI.
std::vector<GeneratedBitmap> WithKnownPicture() {
  std::vector<GeneratedBitmap> known;
  for (GeneratedBitmap& g : GeneratedBitmaps())
    if (!g.expected.empty()) known.push_back(std::move(g));
  return known;
}

TEST_P(GeneratedBitmapPicture, ReadsThePictureItWasMadeOf) {
  const GeneratedBitmap& g = GetParam();
  BitmapImage expected;
  expected.Width = g.fields.width;
  // A negative height marks a top-down picture; the image height is its absolute value, so -2
  // gives 2.
  expected.Height = g.fields.height < 0 ? -g.fields.height : g.fields.height;
  expected.Pixels = g.expected;
  EXPECT_TRUE(SameImage(ReadBitmapFile(MakeBitmapFile(g.fields)), expected));
}

TEST_P(GeneratedBitmapTest, EveryCutOffCopyIsAReadError) {
  const Bytes file = MakeBitmapFile(GetParam().fields);
  // EXPECT_THROW continues past a failing size, so every prefix that reads without an error is
  // reported.
  for (std::size_t size = 0; size < file.size(); ++size)
    EXPECT_THROW(ReadBitmapFile(std::span(file.data(), size)), EReadError) << size;
}

INSTANTIATE_TEST_SUITE_P(Variants, GeneratedBitmapTest, ::testing::ValuesIn(GeneratedBitmaps()),
                         [](const auto& p) { return TestName(p.param.name); });
INSTANTIATE_TEST_SUITE_P(Variants, GeneratedBitmapPicture, ::testing::ValuesIn(WithKnownPicture()),
                         [](const auto& p) { return TestName(p.param.name); });

// An offset of 0 means the pixels follow the colour table, however long the header says it is.
TEST(BitmapReader, OffsetZeroMeansRightAfterTheColourTable) {
  for (const GeneratedBitmap& g : GeneratedBitmaps()) {
    if (g.fields.offBits) continue;
    BitmapFields zero = g.fields;
    zero.offBits = 0;
    const BitmapImage a = ReadBitmapFile(MakeBitmapFile(g.fields));
    const BitmapImage b = ReadBitmapFile(MakeBitmapFile(zero));
    EXPECT_TRUE(SameImage(b, a)) << g.name;
  }
}

// --- Widening of bit-field components, as GDI draws them -----------------------------------

struct Widening {
  // mask selects the red field, pixel is the raw 32-bit value and red is the byte expected in the
  // output.
  std::uint32_t mask;
  std::uint32_t pixel;
  std::uint32_t red;  // what GDI draws
};
void PrintTo(const Widening& w, std::ostream* out) {
  *out << std::hex << "mask " << w.mask << ", pixel " << w.pixel << ", red " << w.red;
}

class BitFieldWidening : public ::testing::TestWithParam<Widening> {};

// Worked case: mask 0x7C00 with value 4 is 00100 in five bits. Moved to the top of the byte it is
// 0x20, and its top three bits, 001, repeat below to give 0x21. Likewise 4-bit 1001 gives 0x99.
TEST_P(BitFieldWidening, RedComponent) {
  BitmapFields s;
  s.width = 1;
  s.height = 1;
  s.bitCount = 32;
  // This is bit-fields compression with only a red mask; green and blue masks of 0 leave those
  // components at zero.
  s.compression = 3;
  s.masks = {GetParam().mask, 0, 0};
  s.pixelData = PackRows({{GetParam().pixel}}, 32, false);
  const BitmapImage image = ReadBitmapFile(MakeBitmapFile(s));
  // The red byte is expected in bits 16-23, with green and blue zero.
  EXPECT_EQ(image.Pixels.at(0), GetParam().red << 16)
      << std::hex << GetParam().mask << " " << GetParam().pixel;
}

// Measured from GDI: the value moves to the top of the byte and its bits repeat once below.
INSTANTIATE_TEST_SUITE_P(
    Gdi, BitFieldWidening,
    ::testing::Values(Widening{0x7C00, 1 << 10, 0x08},  // 5 bits
                      Widening{0x7C00, 4 << 10, 0x21}, Widening{0x7C00, 31 << 10, 0xFF},
                      Widening{0x07E0, 1 << 5, 0x04},                                   // 6 bits
                      Widening{0x07E0, 63 << 5, 0xFF}, Widening{0x0F00, 9 << 8, 0x99},  // 4 bits
                      Widening{0x0007, 1, 0x24},                             // 3 bits: once only
                      Widening{0x0007, 7, 0xFC}, Widening{0x0001, 1, 0xC0},  // 1 bit
                      Widening{0x3FF00000, 146u << 20, 0x24},                // 10 bits: top 8
                      Widening{0xFFFFFFFF, 0x80000001, 0x80},
                      Widening{0x0F0F0000, 0x12345678, 0x44},  // lowest run only
                      Widening{0, 0xFFFFFFFF, 0}));

// --- Damaged files -------------------------------------------------------------------------

enum class Kind { ReadError, NotValid };

// A damaged file and which of the two exceptions the reader must throw for it.
struct Damaged {
  const char* name;
  Bytes file;
  Kind kind;
};
void PrintTo(const Damaged& d, std::ostream* out) { *out << d.name; }

// Writes little-endian. at() throws when the patch would go past the end of the file.
void Poke32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}
void Poke16(Bytes& b, std::size_t at, std::uint16_t v) {
  b.at(at) = static_cast<std::uint8_t>(v);
  b.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}

// A 3 x 2 24-bit picture of noise pixels, bottom-up and uncompressed.
BitmapFields Small24() {
  BitmapFields s;
  s.width = 3;
  s.height = 2;
  s.pixelData = PackRows(NoiseRows(3, 2, 24, 9), 24, false);
  return s;
}

BitmapFields SmallRle8() {
  BitmapFields s;
  s.width = 4;
  s.height = 2;
  s.bitCount = 8;
  s.compression = 1;
  s.colorTable = {0x102030, 0x405060};
  s.colorsUsed = 2;
  // These are RLE8 pairs: 4 pixels of index 1, end of line, 4 pixels of index 0, end of bitmap.
  // Bottom-up, the first line lands at the bottom, so the top row reads 0x102030 and the bottom
  // row 0x405060.
  s.pixelData = {4, 1, 0, 0, 4, 0, 0, 1};
  return s;
}

// s is a copy, so the caller's fields are left unchanged.
Bytes With(BitmapFields s, void (*change)(BitmapFields&)) {
  change(s);
  return MakeBitmapFile(s);
}

// Any size other than 4 writes the low 16 bits of value.
Bytes Patched(Bytes file, std::size_t at, std::uint32_t value, int size = 4) {
  if (size == 4)
    Poke32(file, at, value);
  else
    Poke16(file, at, static_cast<std::uint16_t>(value));
  return file;
}

Bytes Cut(Bytes file, std::size_t size) {
  file.resize(size);
  return file;
}

std::vector<Damaged> DamagedFiles() {
  const Bytes small = MakeBitmapFile(Small24());  // header at 14, pixels at 54
  BitmapFields masked = Small24();
  masked.bitCount = 32;
  masked.compression = 3;
  // The three 4-byte masks follow the 40-byte header at offset 54. The cut at 14+40+11 ends one
  // byte inside them, and an offset of 14+40+8 points into them.
  masked.masks = {0xFF0000, 0xFF00, 0xFF};
  masked.pixelData = PackRows(NoiseRows(3, 2, 32, 9), 32, false);
  BitmapFields indexed = Small24();
  indexed.bitCount = 8;
  indexed.colorTable = {1, 2, 3, 4};
  // The four 4-byte table entries take 16 bytes after the header, so the cut at 14+40+15 leaves
  // the last entry one byte short.
  indexed.colorsUsed = 4;
  indexed.pixelData = PackRows({{0, 1, 2}, {3, 2, 1}}, 8, false);
  const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                     'R',  0,   0,   0,   1,    0,    0,    0,    1, 8, 2, 0,  0,   0};
  // The patches use the standard bitmap field offsets: 0 signature, 10 pixel offset, 14 header
  // size, 18 width, 22 height, 26 planes, 28 bits per pixel and 30 compression.
  return {
      {"empty", {}, Kind::ReadError},
      {"shorter than the file header", Cut(small, 13), Kind::ReadError},
      {"BA instead of BM", Patched(small, 0, 'B' | 'A' << 8, 2), Kind::NotValid},
      {"a PNG file", png, Kind::NotValid},
      {"no header size", Cut(small, 17), Kind::ReadError},
      {"cut inside the info header", Cut(small, 14 + 39), Kind::ReadError},
      {"header size 0", Patched(small, 14, 0), Kind::NotValid},
      {"header size 64", Patched(small, 14, 64), Kind::NotValid},
      {"header size past the end", Patched(small, 14, 124), Kind::ReadError},
      {"2 planes", Patched(small, 26, 2, 2), Kind::NotValid},
      {"width 0", Patched(small, 18, 0), Kind::NotValid},
      {"negative width", Patched(small, 18, static_cast<std::uint32_t>(-3)), Kind::NotValid},
      {"height 0", Patched(small, 22, 0), Kind::NotValid},
      {"7 bits per pixel", Patched(small, 28, 7, 2), Kind::NotValid},
      {"2 bits per pixel", Patched(small, 28, 2, 2), Kind::NotValid},
      {"JPEG compression", Patched(small, 30, 4), Kind::NotValid},
      {"bit fields at 24 bits", Patched(MakeBitmapFile(masked), 28, 24, 2), Kind::NotValid},
      {"RLE8 at 4 bits", Patched(MakeBitmapFile(SmallRle8()), 28, 4, 2), Kind::NotValid},
      {"RLE4 at 8 bits", Patched(MakeBitmapFile(SmallRle8()), 30, 2), Kind::NotValid},
      {"top-down RLE", With(SmallRle8(), [](BitmapFields& s) { s.height = -2; }), Kind::NotValid},
      {"RLE of size 0", With(SmallRle8(), [](BitmapFields& s) { s.sizeImage = 0; }),
       Kind::NotValid},
      {"RLE data running past the end of the file",
       With(SmallRle8(), [](BitmapFields& s) { s.sizeImage = 9; }), Kind::ReadError},
      {"masks cut short", Cut(MakeBitmapFile(masked), 14 + 40 + 11), Kind::ReadError},
      {"colour table cut short", Cut(MakeBitmapFile(indexed), 14 + 40 + 15), Kind::ReadError},
      {"pixel offset inside the header", Patched(small, 10, 40), Kind::NotValid},
      {"pixel offset inside the masks", Patched(MakeBitmapFile(masked), 10, 14 + 40 + 8),
       Kind::NotValid},
      {"pixel offset past the end", Patched(small, 10, 100), Kind::ReadError},
      {"pixel data cut short", Cut(small, small.size() - 1), Kind::ReadError},
      {"huge width and height, uncompressed", Patched(Patched(small, 18, 100000), 22, 100000),
       Kind::ReadError},
      {"most negative height", Patched(small, 22, 0x80000000), Kind::ReadError},
      {"huge width and height, RLE",
       With(SmallRle8(), [](BitmapFields& s) { s.width = s.height = 100000; }), Kind::NotValid},
      {"one pixel more than allowed, RLE",
       With(SmallRle8(),
            [](BitmapFields& s) {
              // 8193 x 8192 is one column more than the 8192 x 8192 picture that the
              // largest-picture test below reads as MaxBitmapPixels.
              s.width = 8193;
              s.height = 8192;
            }),
       Kind::NotValid},
  };
}

class DamagedBitmap : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedBitmap, GivesItsError) {
  const Damaged& d = GetParam();
  // Each catch checks both the expected kind and the message. Any other exception escapes and
  // fails the test.
  try {
    ReadBitmapFile(d.file);
    FAIL() << "no error";
  } catch (const EReadError& e) {
    EXPECT_EQ(d.kind, Kind::ReadError);
    EXPECT_STREQ(e.what(), "Stream read error");
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(d.kind, Kind::NotValid);
    EXPECT_STREQ(e.what(), "Bitmap image is not valid");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedBitmap, ::testing::ValuesIn(DamagedFiles()),
                         [](const auto& p) { return TestName(p.param.name); });

// The files behind the damaged ones are themselves sound.
TEST(BitmapReader, TheUndamagedFilesRead) {
  // 3 x 2 gives 6 pixels.
  EXPECT_EQ(ReadBitmapFile(MakeBitmapFile(Small24())).Pixels.size(), 6u);
  const BitmapImage rle = ReadBitmapFile(MakeBitmapFile(SmallRle8()));
  EXPECT_EQ(rle.Pixels, (std::vector<std::uint32_t>{0x102030, 0x102030, 0x102030, 0x102030,
                                                    0x405060, 0x405060, 0x405060, 0x405060}));
}

TEST(BitmapReader, TheLargestAllowedPictureReads) {
  BitmapFields s = SmallRle8();
  s.width = 8192;
  s.height = 8192;
  const BitmapImage image = ReadBitmapFile(MakeBitmapFile(s));
  // The product is taken in 64 bits.
  EXPECT_EQ(static_cast<std::uint64_t>(image.Width) * image.Height, MaxBitmapPixels);
  // The first RLE line goes to the bottom row, and (8192 - 1) * 8192 is the index of that row's
  // first pixel.
  EXPECT_EQ(image.Pixels[(std::size_t{8192} - 1) * 8192], 0x405060u);  // bottom-left
  EXPECT_EQ(image.Pixels[0], 0x102030u);
}

// Random damage to sound files: any outcome but a crash, a read outside the file (the host
// build runs under AddressSanitizer) or an error of another kind.
TEST(BitmapReader, RandomDamageNeverGoesOutOfBounds) {
  std::vector<Bytes> files;
  for (const std::string& name : ImageMagickBitmaps())
    files.push_back(ReadWholeFile(FixturePath(name)));
  for (const GeneratedBitmap& g : GeneratedBitmaps()) files.push_back(MakeBitmapFile(g.fields));
  // A fixed seed makes every run apply the same damage.
  std::mt19937 random(20240521);
  int read = 0, failed = 0;
  for (const Bytes& original : files) {
    ASSERT_FALSE(original.empty());
    for (int round = 0; round < 300; ++round) {
      Bytes file = original;
      // Each round changes 1 to 4 bytes.
      const int changes = 1 + static_cast<int>(random() % 4);
      for (int c = 0; c < changes; ++c) {
        // Mostly the headers and the table, where the damage matters.
        const std::size_t span =
            random() % 2 ? std::min<std::size_t>(file.size(), 80) : file.size();
        // On a coin toss the byte is picked from the first 80 bytes, or from the whole file.
        file[random() % span] = static_cast<std::uint8_t>(random());
      }
      // One round in three also cuts the file to a random shorter length, from 0 to one byte
      // short.
      if (random() % 3 == 0) file.resize(random() % file.size());
      try {
        const BitmapImage image = ReadBitmapFile(file);
        // Any image that does read must hold exactly width times height pixels.
        ASSERT_EQ(image.Pixels.size(), static_cast<std::size_t>(image.Width) * image.Height);
        ++read;
      } catch (const EReadError&) {
        ++failed;
      } catch (const EInvalidGraphic&) {
        ++failed;
      }
    }
  }
  // Both outcomes happen, so the damage reached both the checks and the decoders.
  EXPECT_GT(read, 0);
  EXPECT_GT(failed, 0);
}

}  // namespace
