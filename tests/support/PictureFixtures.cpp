/*
 * Finds fixture files under the QUASAL_PICTURE_FIXTURES folder, lists the bitmap variants and
 * decodes binary PPM files into RgbImage. ReadPpm checks the "P6" tag and reads width, height and
 * maximum through HeaderNumber, which moves a shared offset forward. It then packs each three-byte
 * sample into 0x00RRGGBB. Any check that fails gives a default, empty RgbImage.
 */
#include "tests/support/PictureFixtures.h"

#include <cctype>

#include "tests/support/BitmapFiles.h"

std::string FixturePath(const std::string& name) {
  return std::string(QUASAL_PICTURE_FIXTURES) + "/" + name;
}

std::vector<std::string> ImageMagickBitmaps() {
  return {"rgb24.bmp", "v5-rgb24.bmp", "pal8.bmp",   "pal4.bmp",   "pal1.bmp",     "mono.bmp",
          "rle8.bmp",  "v5-pal8.bmp",  "rgb565.bmp", "rgb555.bmp", "argb4444.bmp", "argb32.bmp",
          "rgb32.bmp", "core24.bmp",   "core8.bmp",  "core4.bmp",  "core1.bmp"};
}

namespace {

// The next number of the header, after blanks and "#" comments; -1 when there is none.
long HeaderNumber(std::span<const std::uint8_t> file, std::size_t& at) {
  // The loop skips runs of blanks and comment lines in any order until a digit or something else
  // appears.
  for (;;) {
    while (at < file.size() && std::isspace(file[at])) ++at;
    if (at < file.size() && file[at] == '#') {
      while (at < file.size() && file[at] != '\n') ++at;
      continue;
    }
    break;
  }
  if (at >= file.size() || !std::isdigit(file[at])) return -1;
  long value = 0;
  // Reading stops once the value reaches 100000. For "1234567" it answers 123456 and leaves the
  // "7" for the next call, so width times height stays small.
  while (at < file.size() && std::isdigit(file[at]) && value < 100000)
    value = value * 10 + (file[at++] - '0');
  return value;
}

}  // namespace

RgbImage ReadPpm(std::span<const std::uint8_t> file) {
  if (file.size() < 2 || file[0] != 'P' || file[1] != '6') return {};
  std::size_t at = 2;
  const long width = HeaderNumber(file, at);
  const long height = HeaderNumber(file, at);
  const long maximum = HeaderNumber(file, at);
  // Exactly one byte is stepped over, whatever it holds.
  ++at;  // one blank ends the header; the samples follow, three bytes a pixel
  // HeaderNumber answers -1 when a number is missing, so any missing number fails here.
  if (width <= 0 || height <= 0 || maximum != 255) return {};
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // The size is checked before any sample is read. Dividing avoids multiplying count by 3. at may
  // already lie past the end, so that case is tested first. A 2x2 picture needs 12 bytes after the
  // header.
  if (file.size() < at || (file.size() - at) / 3 < count) return {};
  RgbImage image;
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels.reserve(count);
  // Each pixel takes three bytes in order, red to bits 16-23, green to bits 8-15 and blue to bits
  // 0-7: bytes 12 34 56 give 0x123456.
  for (std::size_t i = 0; i < count; ++i, at += 3)
    image.pixels.push_back(std::uint32_t{file[at]} << 16 | std::uint32_t{file[at + 1]} << 8 |
                           file[at + 2]);
  return image;
}

RgbImage ReadPpmFile(const std::string& path) { return ReadPpm(ReadWholeFile(path)); }
