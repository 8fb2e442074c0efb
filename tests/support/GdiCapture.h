#pragma once
// A window painted the way a window asks for it (WM_PRINTCLIENT) into memory: into a 32-bit
// bitmap to read its pixels back, or into an enhanced metafile to read the GDI calls that
// the paint made.
#include <windows.h>

#include <cstdint>
#include <ostream>
#include <vector>

// A top-down 32-bit DIB section selected into a memory device context, filled with one colour
// before anything is drawn on it.
class PixelBuffer {
 public:
  PixelBuffer(int width, int height, COLORREF fill);
  ~PixelBuffer();
  PixelBuffer(const PixelBuffer&) = delete;
  PixelBuffer& operator=(const PixelBuffer&) = delete;

  HDC Dc() const { return dc_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // The window's client area painted into the buffer, from its top-left corner.
  void Print(HWND window);

  // As a COLORREF: red in the low byte, like a plain TColor.
  COLORREF Pixel(int x, int y) const;
  // As 0x00RRGGBB, the way the tests' pictures hold their pixels.
  std::uint32_t At(int x, int y) const;
  bool SamePixels(const PixelBuffer& other) const;
  int CountOf(COLORREF color) const;

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  std::uint32_t* bits_ = nullptr;
};

// The drawing calls of one paint, in their order, from an enhanced metafile's records.
struct PaintRecording {
  struct Box {
    LONG left, top, right, bottom;
    bool operator==(const Box&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Box& b) {
      return out << "(" << b.left << ", " << b.top << ", " << b.right << ", " << b.bottom << ")";
    }
  };
  struct Shape {
    Box rect;  // as recorded: a blit's destination; an ellipse's box, right and bottom inclusive
    COLORREF brush;
  };
  std::vector<Shape> fills;  // FillRect, which GDI records as a pattern blit
  std::vector<Shape> ellipses;
  int lines = 0;  // polylines (the frames)
  int texts = 0;  // text outputs (the caption)

  // The window's client area painted once.
  static PaintRecording Of(HWND window);
};
