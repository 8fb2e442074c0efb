#pragma once
// The platform's bitmap reader: turns a Windows bitmap file held in memory into a top-down
// image of 32-bit pixels. It reads what Windows' own GDI reads, and reads it the way GDI
// draws it, so a picture looks the same here as in any Windows program:
//
// - the 12-byte OS/2 1.x core header (colour table of 3-byte entries) and the 40-, 52-, 56-,
//   108- and 124-byte Windows headers;
// - 1, 4 and 8 bits per pixel through the colour table, which may hold fewer colours than the
//   depth allows (biClrUsed); an index past the table's end is black, as GDI draws it;
// - 16, 24 and 32 bits per pixel; 16 bits without masks are 5-5-5; the fourth byte of a
//   32-bit pixel is not looked at;
// - BI_BITFIELDS for 16 and 32 bits, the three masks after a 40-byte header or inside the
//   larger ones (both lie 40 bytes into the header);
// - BI_RLE8 at 8 and BI_RLE4 at 4 bits per pixel: runs, absolute runs, end of line, end of
//   bitmap and delta. Like GDI, whatever falls outside the image is cut off, and decoding
//   stops at the end of the compressed data if no end-of-bitmap comes first. Pixels that
//   the data skips (delta, end of line, end of bitmap) keep colour 0 of the table, as in a
//   bitmap that Windows loads from a file;
// - bottom-up rows, and top-down rows (negative height) when uncompressed, as GDI allows.
//
// A bit-field component is widened to 8 bits as GDI widens it: only the lowest run of
// consecutive set bits of its mask counts; a component of more than 8 bits keeps its top 8;
// a shorter one is moved to the top of the byte and its own bits are repeated once below
// it (5 bits abcde become abcdeabc, 1 bit a becomes aa000000).
//
// The pixel data begins at the file header's bfOffBits; an offset of 0 means right after the
// colour table, as Windows' own file loader takes it.
//
// Errors, in two kinds:
// - EReadError "Stream read error": the data is cut short. The file is shorter than its
//   14-byte header (this includes the empty file, which the picture load handles before it
//   gets here), or ends inside the info header, the masks, the colour table or the pixel
//   data that the header asks for (for compressed data, biSizeImage bytes).
// - EInvalidGraphic "Bitmap image is not valid": the file does not begin with "BM", or a
//   header value is one that GDI refuses: a header size other than those above, planes other
//   than 1, width or height not above 0 (height not 0 when top-down), a depth or compression
//   outside the list above, top-down compressed data, compressed data of size 0, a pixel
//   offset that points into the headers; and a picture of more than MaxBitmapPixels pixels,
//   which nothing on screen needs and whose 32-bit copy would not be worth the memory.
// No input, however damaged, makes the reader read outside the given bytes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct BitmapImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;  // Width * Height, top row first, 0x00RRGGBB
};

inline constexpr std::uint64_t MaxBitmapPixels = std::uint64_t{1} << 26;  // 8192 x 8192

BitmapImage ReadBitmapFile(std::span<const std::uint8_t> file);
