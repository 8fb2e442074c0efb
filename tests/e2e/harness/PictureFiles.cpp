#include "tests/e2e/harness/PictureFiles.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "tests/e2e/harness/Paths.h"

namespace e2e {

namespace {

std::string InFolder(const std::string& hostFolder, const std::string& name) {
  return WindowsPathOf(hostFolder) + "\\" + name;
}

// The next number of a PPM header, after blanks and "#" comments; -1 when there is none.
long ReadHeaderNumber(const std::string& data, size_t& at) {
  for (;;) {
    while (at < data.size() && std::isspace(static_cast<unsigned char>(data[at]))) ++at;
    if (at < data.size() && data[at] == '#') {
      while (at < data.size() && data[at] != '\n') ++at;
      continue;
    }
    break;
  }
  if (at >= data.size() || !std::isdigit(static_cast<unsigned char>(data[at]))) return -1;
  long value = 0;
  while (at < data.size() && std::isdigit(static_cast<unsigned char>(data[at])))
    value = value * 10 + (data[at++] - '0');
  return value;
}

}  // namespace

std::string E2ePicture(const std::string& name) { return InFolder(E2E_PICTURES, name); }
std::string BitmapVariant(const std::string& name) { return InFolder(E2E_BITMAP_VARIANTS, name); }

Pixels ReadPpm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.size() < 2 || data[0] != 'P' || data[1] != '6') return {};
  size_t at = 2;
  const long width = ReadHeaderNumber(data, at);
  const long height = ReadHeaderNumber(data, at);
  const long maximum = ReadHeaderNumber(data, at);
  // One blank ends the header; the samples follow, three bytes a pixel.
  ++at;
  if (width <= 0 || height <= 0 || maximum != 255) return {};
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (data.size() < at + count * 3) return {};
  std::vector<uint32_t> values(count);
  for (size_t i = 0; i < count; ++i) {
    const auto* p = reinterpret_cast<const unsigned char*>(data.data() + at + i * 3);
    values[i] = Rgb(p[0], p[1], p[2]);
  }
  return Pixels(static_cast<int>(width), static_cast<int>(height), std::move(values));
}

}  // namespace e2e
