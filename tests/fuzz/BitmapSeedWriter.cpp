// Writes the bitmap variants that the tests make themselves (top-down rows, RLE4, deltas,
// short colour tables, unusual masks and header sizes) into a folder, as seeds for
// BitmapFuzz: ImageMagick writes none of them.
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/BitmapFiles.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bitmap_seed_writer <folder>\n");
    return 2;
  }
  for (const GeneratedBitmap& bitmap : GeneratedBitmaps()) {
    const Bytes file = MakeBitmapFile(bitmap.fields);
    const std::string path = std::string(argv[1]) + "/" + TestName(bitmap.name) + ".bmp";
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
