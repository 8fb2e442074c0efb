#pragma once
// A picture of one kind (bitmap, icon, metafile), as a TPicture holds it.
#include <windows.h>

class TGraphic {
 public:
  virtual ~TGraphic() = default;
  TGraphic() = default;
  TGraphic(const TGraphic&) = delete;
  TGraphic& operator=(const TGraphic&) = delete;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Empty() const = 0;
  // Draws the picture unscaled, its top-left corner at (x, y), touching no pixel outside
  // clip. An empty picture draws nothing.
  virtual void Draw(HDC dc, int x, int y, const RECT& clip) const = 0;
};
