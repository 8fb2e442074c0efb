#pragma once
// Picture files the build wrote with ImageMagick for the launcher's tests, and
// ImageMagick's own reading of each, which the tests hold the screen against.
#include <string>

#include "tests/e2e/harness/ScreenCapture.h"
#include "tests/support/PictureFixtures.h"

namespace e2e {

// A file of the launcher's own test pictures (tests/e2e/CMakeLists.txt): large.bmp,
// small.bmp, rose.png. The pictures the tests of every layer share (the bitmap variants,
// artwork.ppm: the reading of the launcher's splash picture) are FixturePath's
// (tests/support/PictureFixtures.h).
std::string E2ePicture(const std::string& name);

// A binary PPM file ("P6", 8 bits per component) as pixels; empty when the file cannot be
// read or is not such a file.
Pixels ReadPpm(const std::string& path);

}  // namespace e2e
