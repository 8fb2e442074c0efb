#include "tests/e2e/harness/PictureFiles.h"

#include <utility>

#include "tests/e2e/harness/Paths.h"
#include "tests/support/PictureFixtures.h"

namespace e2e {

std::string E2ePicture(const std::string& name) {
  return WindowsPathOf(E2E_PICTURES) + "\\" + name;
}

Pixels ReadPpm(const std::string& path) {
  RgbImage image = ReadPpmFile(path);
  if (image.pixels.empty()) return {};
  return Pixels(image.width, image.height, std::move(image.pixels));
}

}  // namespace e2e
