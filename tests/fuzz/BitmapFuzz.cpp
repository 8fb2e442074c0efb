// Any bytes as a bitmap file. The reader gives either one of its two errors or a picture of
// the size its header declares, within the pixel cap, every pixel 0x00RRGGBB.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/core/Bytes.h"
#include "platform/core/Exceptions.h"
#include "platform/graphics/BitmapReader.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// What the info header states, read here on its own rather than through the reader.
struct Declared {
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative: top-down
  std::uint32_t compression = 0;
};

// The header of a file the reader has read (so its header is all there), or of any file
// long enough to hold one.
Declared DeclaredHeader(std::span<const std::uint8_t> file) {
  if (file.size() >= 26 && ReadU32LE(file, 14) == 12) {
    return {ReadU16LE(file, 18), ReadU16LE(file, 20), 0};
  }
  if (file.size() < 34) return {};
  return {static_cast<std::int32_t>(ReadU32LE(file, 18)),
          static_cast<std::int32_t>(ReadU32LE(file, 22)), ReadU32LE(file, 30)};
}

// A run-length picture may declare any size up to the cap in a few bytes, and reading it
// then fills up to 256 MiB: sound (GDI does the same), but the fuzzer would spend its time
// filling memory. Such pictures take the same paths as small ones, and the unit tests read
// the largest one allowed; larger than the cap they are still fuzzed, being refused at once.
bool LargeRunLengthPicture(std::span<const std::uint8_t> file) {
  constexpr std::uint64_t kFuzzedPixels = std::uint64_t{1} << 20;
  const Declared d = DeclaredHeader(file);
  if (d.compression != 1 && d.compression != 2) return false;
  const std::uint64_t pixels = static_cast<std::uint64_t>(std::llabs(d.width)) *
                               static_cast<std::uint64_t>(std::llabs(d.height));
  return pixels > kFuzzedPixels && pixels <= MaxBitmapPixels;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  if (LargeRunLengthPicture(file)) return -1;  // not added to the corpus
  BitmapImage image;
  try {
    image = ReadBitmapFile(file);
  } catch (const EReadError& e) {
    Demand(e.Message() == "Stream read error", "the read error's text");
    return 0;
  } catch (const EInvalidGraphic& e) {
    Demand(e.Message() == "Bitmap image is not valid", "the invalid-bitmap text");
    return 0;
  }
  // A picture came out, so its headers were there to read.
  const Declared declared = DeclaredHeader(file);
  Demand(image.Width == declared.width, "the declared width");
  Demand(image.Height == std::llabs(declared.height), "the declared height");
  const auto pixels = static_cast<std::uint64_t>(image.Width) * image.Height;
  Demand(pixels > 0 && pixels <= MaxBitmapPixels, "a size within the cap");
  Demand(image.Pixels.size() == pixels, "one pixel for each place");
  for (const std::uint32_t pixel : image.Pixels) Demand(pixel >> 24 == 0, "pixels 0x00RRGGBB");
  return 0;
}
