#pragma once
// Picture files the build wrote with ImageMagick for the launcher's tests, and
// ImageMagick's own reading of each, which the tests hold the screen against.
#include <string>

#include "tests/e2e/harness/ScreenCapture.h"

namespace e2e {

// A file of the launcher's pictures (tests/e2e/CMakeLists.txt): large.bmp, small.bmp,
// rose.png, and artwork.ppm, the reading of the launcher's own splash picture.
std::string E2ePicture(const std::string& name);
// A bitmap file of the variants the unit tests read (tests/CMakeLists.txt): rgb24.bmp,
// pal8.bmp, rle8.bmp, core24.bmp ...
std::string BitmapVariant(const std::string& name);

// A binary PPM file ("P6", 8 bits per component) as pixels; empty when the file cannot be
// read or is not such a file.
Pixels ReadPpm(const std::string& path);

}  // namespace e2e
