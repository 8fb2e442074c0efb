#pragma once
// The class library's ExtCtrls unit.
//
//   TTimer        an event every Interval milliseconds, served by any message loop
//   TImage        a picture drawn unscaled at the control's top-left corner
//   TCustomPanel  a windowed control with a caption, bevels and a border: the base of the
//                 gradient caption panel
#include "platform/graphics/Picture.h"
#include "platform/ui/Controls.h"

// Raises OnTimer every Interval milliseconds on the GUI thread while it is enabled and has a
// handler. Its ticks are the thread's timer messages, which any message loop dispatches to it:
// the application's, or a message box's while it waits. It needs no window, so making one
// costs the start-up nothing.
class TTimer : public TComponent {
  QUASAL_CLASS(TTimer)
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  unsigned Interval() const { return interval_; }
  void SetInterval(std::int32_t value);
  TNotifyEvent OnTimer;
  void SetOnTimer(TNotifyEvent handler);

 private:
  void Update();
  void Stop();
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD);

  bool enabled_ = true;
  unsigned interval_ = 1000;
  UINT_PTR id_ = 0;  // the system's timer while one runs
};

// A picture drawn unscaled from the control's top-left corner and cut at its bounds; where
// it does not cover the control the parent shows through. Loading a picture never changes
// the control's size.
class TImage : public TGraphicControl {
  QUASAL_CLASS(TImage)
 public:
  explicit TImage(TComponent* owner);
  TPicture& Picture() { return picture_; }
  void Paint(TCanvas& canvas) override;

 private:
  TPicture picture_;
};

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// The two edge colours of a bevel: top-left and bottom-right.
void BevelColorsOf(TBevelCut bevel, TColor& topLeft, TColor& bottomRight);
using BevelColorsFunction = void (*)(TBevelCut bevel, TColor& topLeft, TColor& bottomRight);

// A windowed control with a caption, an inner and an outer bevel and a border between them.
class TCustomPanel : public TCustomControl {
  QUASAL_CLASS(TCustomPanel)
 public:
  explicit TCustomPanel(TComponent* owner);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  // A change of the frame lays the aligned children out again and repaints the panel.
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut bevel);
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut bevel);
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(std::int32_t width);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(std::int32_t width);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  bool FullRepaint() const { return fullRepaint_; }
  // Stored only: it keeps a panel that holds an embedded document from being replaced by the
  // document's own tools, and the platform embeds none.
  bool Locked() const { return locked_; }
  void SetLocked(bool value) { locked_ = value; }

 protected:
  // The plain panel: bevels and border, the face in Color, the caption centred vertically.
  void Paint() override;
  // The outer bevel, the border frame in Color and the inner bevel, each bevel in the colours
  // that bevelColors gives for its kind; shrinks the rectangle.
  void PaintFrames(TCanvas& canvas, TRect& rect, BevelColorsFunction bevelColors = BevelColorsOf);
  // The caption's one line, one text height of the control's font tall and centred
  // vertically in rect, its text ending at its first zero character, aligned by alignFlag
  // (a DT_ flag); the text's background is left untouched.
  void PaintCaption(TCanvas& canvas, TRect rect, const char* text, unsigned alignFlag);
  void MakeCreateParams(CreateParams& params) override;
  bool WndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  // Inside the border and the bevels.
  TRect AlignRect() const override;

 private:
  TAlignment alignment_ = taCenter;
  TBevelCut bevelInner_ = bvNone;
  TBevelCut bevelOuter_ = bvRaised;
  int bevelWidth_ = 1;
  int borderWidth_ = 0;
  TBorderStyle borderStyle_ = bsNone;
  bool fullRepaint_ = true;
  bool locked_ = false;
};
