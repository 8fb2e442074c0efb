#pragma once
// The class library's StdCtrls unit.
//
//   TLabel  a text that its parent paints
//   TMemo   lines of text in an edit window of its own
#include <string>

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

// Lines of text. The component keeps the lines itself, so they can be read and changed with
// no window at all (a hidden memo never gets one); once it has its window, that window shows
// them and is given them again after every change. What is typed into the window is not read
// back. WordWrap is read when the window is made and changes only how the window shows the
// lines: line i of Lines stays line i.
class TMemo : public TWinControl {
  QUASAL_CLASS(TMemo)
 public:
  explicit TMemo(TComponent* owner);

  TStrings& Lines() { return lines_; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool value) { wordWrap_ = value; }

 protected:
  void MakeCreateParams(CreateParams& params) override;
  void CreateHandle() override;

 private:
  void ShowLines();

  TStrings lines_;
  bool wordWrap_ = true;
};
