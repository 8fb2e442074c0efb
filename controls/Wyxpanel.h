#pragma once
// The gradient caption panel: a panel whose face is a colour gradient between two colours,
// with the panel's bevels, border and a one-line caption drawn over it.
#include <cstdint>

#include "platform/ui/ExtCtrls.h"

enum TGradientType : std::uint8_t { gtConical, gtHorizontal, gtVertical };

class TWYXGradient : public TCustomPanel {
  QUASAL_CLASS(TWYXGradient)
 public:
  explicit TWYXGradient(TComponent* owner);
  ~TWYXGradient() override;

  TColor ColorStart() const { return colorStart_; }
  void SetColorStart(TColor color);
  TColor ColorEnd() const { return colorEnd_; }
  void SetColorEnd(TColor color);
  TGradientType GradientType() const { return gradientType_; }
  void SetGradientType(TGradientType type);
  std::int32_t MinIncrement() const { return minIncrement_; }
  // 0 and below are ignored: the step between bands never drops below 1.
  void SetMinIncrement(std::int32_t value);

  // The colour a fraction (0 to 1) of the way from the first colour to the second, taken from
  // the three low bytes of each as they stand: a system colour is not resolved.
  static TColor GradientColor(TColor first, TColor second, double fraction);
  // The top-left and bottom-right colours of a bevel, the platform panel's; bvLowered swaps
  // them.
  static void BevelColors(TBevelCut bevel, TColor& topLeft, TColor& bottomRight);
  // DrawTextA's horizontal flag for each TAlignment: the platform's.
  static constexpr const auto& TextAlignFlags = kAlignmentTextFlags;

 protected:
  // The gradient, then the outer bevel, the border and the inner bevel in the colours of
  // BevelColors, then the caption's one line; no background of its own.
  void Paint() override;

 private:
  void PaintBands(TCanvas& canvas, int largestDifference, bool vertical);
  // False when the panel is too small to have a centre, and nothing may be drawn at all.
  bool PaintCircles(TCanvas& canvas, int largestDifference);

  TColor colorStart_;
  TColor colorEnd_;
  TGradientType gradientType_;
  std::int32_t minIncrement_;
};
