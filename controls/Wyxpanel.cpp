#include "controls/Wyxpanel.h"

#include <algorithm>
#include <cstring>

#include "controls/Gradient.h"
#include "platform/core/Published.h"

const ClassInfo& TWYXGradient::StaticClass() {
  static const ClassInfo info = DescribeClass<TWYXGradient>(
      "TWYXGradient", &TCustomPanel::StaticClass(), CreatorOf<TWYXGradient>(),
      [](Published<TWYXGradient>& p) {
        // The class library's panel's, with its types, setters and defaults; Color,
        // ParentColor and FullRepaint stay the construction's.
        p.Publish({"Align",       "Alignment",      "Anchors",     "BevelInner",     "BevelOuter",
                   "BevelWidth",  "BiDiMode",       "BorderWidth", "BorderStyle",    "Caption",
                   "Ctl3D",       "Constraints",    "DragMode",    "DragKind",       "DragCursor",
                   "Enabled",     "Font",           "Locked",      "ParentBiDiMode", "ParentCtl3D",
                   "ParentFont",  "ParentShowHint", "PopupMenu",   "ShowHint",       "TabOrder",
                   "TabStop",     "Visible",        "OnClick",     "OnDblClick",     "OnDragDrop",
                   "OnDragOver",  "OnEndDrag",      "OnEnter",     "OnExit",         "OnMouseDown",
                   "OnMouseMove", "OnMouseUp",      "OnResize"})
            .Color("ColorStart", &TWYXGradient::SetColorStart)
            .Color("ColorEnd", &TWYXGradient::SetColorEnd)
            .Enum<TGradientType>("GradientType", &TWYXGradient::SetGradientType,
                                 {{"gtConical", gtConical},
                                  {"gtHorizontal", gtHorizontal},
                                  {"gtVertical", gtVertical}})
            .Integer("MinIncrement", &TWYXGradient::SetMinIncrement);
      });
  return info;
}

TWYXGradient::TWYXGradient(TComponent* owner)
    : TCustomPanel(owner),
      // Set directly, without the setters' repaint requests.
      colorStart_(0),
      colorEnd_(0xFF0000),
      gradientType_(gtHorizontal),
      minIncrement_(4) {
  SetBevelInner(bvNone);
  SetBevelOuter(bvNone);
}

// The panel owns nothing of its own; the base releases its canvas, font and window.
TWYXGradient::~TWYXGradient() = default;

void TWYXGradient::SetColorStart(TColor color) {
  if (color == colorStart_) return;
  colorStart_ = color;
  Invalidate();
}

void TWYXGradient::SetColorEnd(TColor color) {
  if (color == colorEnd_) return;
  colorEnd_ = color;
  Invalidate();
}

void TWYXGradient::SetGradientType(TGradientType type) {
  if (type == gradientType_) return;
  gradientType_ = type;
  Invalidate();
}

void TWYXGradient::SetMinIncrement(std::int32_t value) {
  if (value == minIncrement_ || value <= 0) return;
  minIncrement_ = value;
  Invalidate();
}

TColor TWYXGradient::GradientColor(TColor first, TColor second, double fraction) {
  return ::GradientColor(first, second, fraction);
}

void TWYXGradient::BevelColors(TBevelCut bevel, TColor& topLeft, TColor& bottomRight) {
  BevelColorsOf(bevel, topLeft, bottomRight);
}

void TWYXGradient::Paint() {
  TCanvas& canvas = Canvas();
  const int largest = GradientLargestDifference(colorStart_, colorEnd_);
  switch (gradientType_) {
    case gtHorizontal:
      PaintBands(canvas, largest, false);
      break;
    case gtVertical:
      PaintBands(canvas, largest, true);
      break;
    case gtConical:
      if (!PaintCircles(canvas, largest)) return;
      break;
    default:
      break;  // no gradient; frames and caption as usual
  }
  TRect rect = ClientRect();
  PaintFrames(canvas, rect, BevelColors);
  // A caption of more than 255 characters is cut to its first 255, as the buffer holds them.
  char text[256];
  const std::size_t length = std::min(Caption().size(), sizeof text - 1);
  std::memcpy(text, Caption().data(), length);
  text[length] = '\0';
  PaintCaption(canvas, rect, text, TextAlignFlags[Alignment()]);
}

void TWYXGradient::PaintBands(TCanvas& canvas, int largestDifference, bool vertical) {
  // Laid out over the bounds, not the client area: a border of the window's own cuts the far
  // end off.
  const int extent = vertical ? Height() : Width();
  const int across = vertical ? Width() : Height();
  ForEachGradientBand(
      extent, GradientStep(extent, largestDifference, minIncrement_),
      [&](int from, int to, double fraction) {
        canvas.Brush().SetColor(GradientColor(colorStart_, colorEnd_, fraction));
        canvas.FillRect(vertical ? TRect{0, from, across, to} : TRect{from, 0, to, across});
      });
}

bool TWYXGradient::PaintCircles(TCanvas& canvas, int largestDifference) {
  const int cx = Width() / 2;
  const int cy = Height() / 2;
  if (cx == 0 || cy == 0) return false;
  const int outer = GradientOuterRadius(cx, cy);
  TPen& pen = canvas.Pen();
  const TPenStyle saved = pen.Style();
  ForEachGradientCircle(outer, GradientStep(outer, largestDifference, minIncrement_),
                        [&](int radius, double fraction) {
                          pen.SetStyle(psClear);  // filled without an outline
                          // From the end colour: the outermost circle, fraction 1, is the start
                          // colour.
                          canvas.Brush().SetColor(GradientColor(colorEnd_, colorStart_, fraction));
                          canvas.Ellipse(SaturatedCoordinate(std::int64_t{cx} - radius),
                                         SaturatedCoordinate(std::int64_t{cy} - radius),
                                         SaturatedCoordinate(std::int64_t{cx} + radius),
                                         SaturatedCoordinate(std::int64_t{cy} + radius));
                        });
  pen.SetStyle(saved);
  return true;
}
