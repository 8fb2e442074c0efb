#pragma once
// The class library's Graphics unit: what controls paint with, over GDI. The colours
// themselves are in platform/core/Colors.h, where the description reader finds their names.
//
//   ColorToRGB              the colour GDI draws for a TColor
//   TRect                   a rectangle; its right column and bottom row lie outside it
//   TGraphicsObject         the drawing objects TFont, TPen and TBrush, each making its GDI
//                           object when first asked
//   TCanvas                 drawing on a device context with a font, a pen and a brush
//   CanvasBinding           a canvas bound to a device context for as long as it lives
//   DrawBevelFrame          nested one-pixel frames in two colours
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Classes.h"
#include "platform/core/Colors.h"
#include "platform/sys/Handles.h"

// The colour GDI draws for a TColor, system colours resolved as the system gives them now.
COLORREF ColorToRGB(TColor color);

struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  RECT ToRECT() const { return RECT{Left, Top, Right, Bottom}; }
  static TRect From(const RECT& r) { return TRect{r.left, r.top, r.right, r.bottom}; }
};

enum TFontStyle : std::uint32_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = std::uint32_t;

// A font, pen or brush: its GDI object is made lazily from its properties and made again
// after each change. Each change is announced first, so a canvas that has the object selected
// can put it down before the old handle is deleted.
class TGraphicsObject : public TPersistent {
 public:
  std::function<void()> OnChange;    // after a change
  std::function<void()> OnChanging;  // before the handle of the old state is deleted

 protected:
  void Changing() {
    if (OnChanging) OnChanging();
  }
  void Changed() {
    if (OnChange) OnChange();
  }
  // Announces the change, drops the handle of the old state, changes, announces again.
  template <class Handle, class Change>
  void Modify(UniqueGdiObject<Handle>& handle, Change change) {
    Changing();
    handle.Reset();
    change();
    Changed();
  }
};

class TFont : public TGraphicsObject {
  QUASAL_CLASS(TFont)
 public:
  TFont();
  void Assign(const TFont& other);

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  // Negative: the character height in pixels; positive: the cell height.
  std::int32_t Height() const { return height_; }
  void SetHeight(std::int32_t height);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  std::int32_t Charset() const { return charset_; }
  void SetCharset(std::int32_t charset);

  HFONT Handle();

 private:
  std::string name_ = "MS Sans Serif";
  std::int32_t height_ = -11;
  TColor color_ = clWindowText;
  TFontStyles style_ = 0;
  std::int32_t charset_ = DEFAULT_CHARSET;
  UniqueGdiObject<HFONT> handle_;
};

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

class TPen : public TGraphicsObject {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle style);
  int Width() const { return width_; }
  void SetWidth(int width);
  HPEN Handle();

 private:
  TColor color_ = clBlack;
  TPenStyle style_ = psSolid;
  int width_ = 1;
  UniqueGdiObject<HPEN> handle_;
};

enum TBrushStyle { bsSolid, bsClear };

class TBrush : public TGraphicsObject {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor color);  // also makes a cleared brush solid again
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle style);
  HBRUSH Handle();  // nullptr (the null brush) when cleared

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
  UniqueGdiObject<HBRUSH> handle_;
};

// Drawing on a device context with a font, a pen and a brush of its own. The objects are
// selected into the device context when a drawing operation needs them, and the device
// context gets its original objects back when the canvas lets it go.
class TCanvas {
 public:
  TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  ~TCanvas();

  HDC Handle();  // with font, pen and brush selected
  void SetHandle(HDC dc);
  bool HandleAllocated() const { return dc_ != nullptr; }

  TFont& Font() { return font_; }
  TPen& Pen() { return pen_; }
  TBrush& Brush() { return brush_; }

  void FillRect(const TRect& rect);
  void Ellipse(int x1, int y1, int x2, int y2);
  void Polyline(const POINT* points, int count);
  SIZE TextExtent(const std::string& text);
  int TextHeight(const std::string& text) { return TextExtent(text).cy; }
  int TextWidth(const std::string& text) { return TextExtent(text).cx; }

 private:
  enum State : unsigned { kFont = 1, kPen = 2, kBrush = 4 };
  void Require(unsigned state);
  void Deselect(unsigned state);

  TFont font_;
  TPen pen_;
  TBrush brush_;
  HDC dc_ = nullptr;
  // Declared after the objects, so that they are put down before they are deleted.
  std::optional<SelectedObject> selectedFont_, selectedPen_, selectedBrush_;
};

// Binds a canvas to a device context for as long as it lives; the device context gets its own
// objects back however the drawing ends.
class CanvasBinding {
 public:
  CanvasBinding(TCanvas& canvas, HDC dc) : canvas_(canvas) { canvas_.SetHandle(dc); }
  ~CanvasBinding() { canvas_.SetHandle(nullptr); }
  CanvasBinding(const CanvasBinding&) = delete;
  CanvasBinding& operator=(const CanvasBinding&) = delete;

 private:
  TCanvas& canvas_;
};

// Draws nested one-pixel frames, the outermost on the rectangle's edge: the left column and
// the top row in the first colour, the right column and the bottom row in the second (the
// top-right and bottom-left corners too), and shrinks the rectangle by the width.
void DrawBevelFrame(TCanvas& canvas, TRect& rect, TColor topLeft, TColor bottomRight, int width);
