#pragma once
// The class library's StdCtrls unit.
//
//   TLabel  a text that its parent paints
#include "platform/ui/Controls.h"

// A text drawn by its parent, optionally over whatever lies beneath it.
class TLabel : public TGraphicControl {
  QUASAL_CLASS(TLabel)
 public:
  explicit TLabel(TComponent* owner);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool value);

  void Paint(TCanvas& canvas) override;

 protected:
  void TextChanged() override;
  void FontChanged() override;
  void Loaded() override;

 private:
  unsigned TextFlags() const;
  void AdjustBounds();

  TAlignment alignment_ = taLeftJustify;
  bool autoSize_ = true;
  bool transparent_ = false;
};
