#pragma once
// The picture files that ImageMagick writes at build time (tests/CMakeLists.txt), each beside
// ImageMagick's own reading of it as a binary PPM file (name + ".ppm"): expected pixels from
// a reader that is not ours.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A file of the fixtures: a bitmap variant below, icon.ico, artwork.ppm (the reading of the
// launcher's own splash picture) ...
std::string FixturePath(const std::string& name);
// The bitmap files, every variant that ImageMagick writes.
std::vector<std::string> ImageMagickBitmaps();

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // width * height, top row first, 0x00RRGGBB
};

// A binary PPM ("P6", 8 bits per component); empty when it is not one or is cut short.
RgbImage ReadPpm(std::span<const std::uint8_t> file);
RgbImage ReadPpmFile(const std::string& path);
