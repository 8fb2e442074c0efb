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

 private:
  TColor colorStart_;
  TColor colorEnd_;
  TGradientType gradientType_;
  std::int32_t minIncrement_;
};
