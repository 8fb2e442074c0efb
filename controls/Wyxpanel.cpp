#include "controls/Wyxpanel.h"

#include "platform/core/Published.h"

const ClassInfo& TWYXGradient::StaticClass() {
  static ClassInfo info("TWYXGradient", &TCustomPanel::StaticClass(), CreatorOf<TWYXGradient>());
  static const bool described = [] {
    Published<TWYXGradient>(info)
        .Color("ColorStart", &TWYXGradient::SetColorStart)
        .Color("ColorEnd", &TWYXGradient::SetColorEnd)
        .Enum<TGradientType>("GradientType", &TWYXGradient::SetGradientType,
                             {{"gtConical", gtConical},
                              {"gtHorizontal", gtHorizontal},
                              {"gtVertical", gtVertical}})
        .Integer("MinIncrement", &TWYXGradient::SetMinIncrement);
    return true;
  }();
  (void)described;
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
