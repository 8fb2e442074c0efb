#include "platform/ui/ExtCtrls.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Published.h"
#include "platform/sys/ExceptionBoundary.h"

// --- TTimer ------------------------------------------------------------------------------

namespace {
// The running timers by the system's timer number, which is all a tick carries.
std::vector<std::pair<UINT_PTR, TTimer*>>& RunningTimers() {
  static std::vector<std::pair<UINT_PTR, TTimer*>> timers;
  return timers;
}
}  // namespace

const ClassInfo& TTimer::StaticClass() {
  static const ClassInfo info = DescribeClass<TTimer>(
      "TTimer", &TComponent::StaticClass(), CreatorOf<TTimer>(), [](Published<TTimer>& p) {
        p.Boolean("Enabled", &TTimer::SetEnabled)
            .Integer("Interval", &TTimer::SetInterval)
            .Event("OnTimer", &TTimer::SetOnTimer);
      });
  return info;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

TTimer::~TTimer() { Stop(); }

void TTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  Update();
}

void TTimer::SetInterval(std::int32_t value) {
  if (static_cast<unsigned>(value) == interval_) return;
  interval_ = static_cast<unsigned>(value);
  Update();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  OnTimer = std::move(handler);
  Update();
}

void TTimer::Update() {
  Stop();
  if (interval_ != 0 && enabled_ && OnTimer) {
    id_ = SetTimer(nullptr, 0, interval_, Tick);
    if (!id_) throw Exception("Not enough timers available");
    RunningTimers().emplace_back(id_, this);
  }
}

void TTimer::Stop() {
  if (!id_) return;
  KillTimer(nullptr, id_);
  auto& timers = RunningTimers();
  timers.erase(std::remove(timers.begin(), timers.end(), std::make_pair(id_, this)), timers.end());
  id_ = 0;
}

void CALLBACK TTimer::Tick(HWND, UINT, UINT_PTR id, DWORD) {
  // A tick of a timer stopped meanwhile finds none.
  for (const auto& [running, timer] : RunningTimers()) {
    if (running != id) continue;
    if (timer->OnTimer) GuardedCall(timer, [timer] { timer->OnTimer(timer); });
    return;
  }
}

// --- TImage ------------------------------------------------------------------------------

const ClassInfo& TImage::StaticClass() {
  static const ClassInfo info = DescribeClass<TImage>(
      "TImage", &TGraphicControl::StaticClass(), CreatorOf<TImage>(), [](Published<TImage>& p) {
        p.Publish({"Enabled", "Visible", "OnClick"}).Object("Picture", &TImage::Picture);
      });
  return info;
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
  width_ = 105;
  height_ = 105;
  picture_.OnChange = [this] { Invalidate(); };
}

void TImage::Paint(TCanvas& canvas) {
  const TGraphic* graphic = picture_.Graphic();
  if (!graphic) return;
  const RECT area{0, 0, width_, height_};
  graphic->Draw(canvas.Handle(), 0, 0, area);
}

// --- TCustomPanel ------------------------------------------------------------------------

namespace {
constexpr std::pair<const char*, TBevelCut> kBevelNames[] = {
    {"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}};
}  // namespace

const ClassInfo& TCustomPanel::StaticClass() {
  static const ClassInfo info = DescribeClass<TCustomPanel>(
      "TCustomPanel", &TCustomControl::StaticClass(), {}, [](Published<TCustomPanel>& p) {
        // The panels of the class library publish these; the base of its panels does not.
        p.Unpublished()
            .Enum("Alignment", &TCustomPanel::SetAlignment, kAlignmentNames)
            .Enum("BevelInner", &TCustomPanel::SetBevelInner, kBevelNames)
            .Enum("BevelOuter", &TCustomPanel::SetBevelOuter, kBevelNames)
            .Integer("BevelWidth", &TCustomPanel::SetBevelWidth)
            .Integer("BorderWidth", &TCustomPanel::SetBorderWidth)
            .Enum<TBorderStyle>("BorderStyle", &TCustomPanel::SetBorderStyle,
                                {{"bsNone", bsNone}, {"bsSingle", bsSingle}})
            .Boolean("Locked", &TCustomPanel::SetLocked);
      });
  return info;
}

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) {
  width_ = 185;
  height_ = 41;
  color_ = clBtnFace;  // its own colour, not the parent's
}

void TCustomPanel::SetAlignment(TAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Invalidate();
}

// A change of the frame changes the room inside it: the aligned children are laid out again.
void TCustomPanel::SetBevelInner(TBevelCut bevel) {
  bevelInner_ = bevel;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut bevel) {
  bevelOuter_ = bevel;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelWidth(std::int32_t width) {
  if (width < 1) width = 1;
  bevelWidth_ = width;
  Realign();
  Invalidate();
}

void TCustomPanel::SetBorderWidth(std::int32_t width) {
  if (width < 0) width = 0;
  borderWidth_ = width;
  Realign();
  Invalidate();
}

TRect TCustomPanel::AlignRect() const {
  TRect rect = TCustomControl::AlignRect();
  int frame = borderWidth_;
  if (bevelOuter_ != bvNone) frame += bevelWidth_;
  if (bevelInner_ != bvNone) frame += bevelWidth_;
  return TRect{rect.Left + frame, rect.Top + frame, rect.Right - frame, rect.Bottom - frame};
}

void TCustomPanel::SetBorderStyle(TBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  if (HandleAllocated()) {
    // The border belongs to the window's style.
    LONG_PTR s = GetWindowLongPtrA(Handle(), GWL_STYLE);
    s = style == bsSingle ? (s | WS_BORDER) : (s & ~static_cast<LONG_PTR>(WS_BORDER));
    SetWindowLongPtrA(Handle(), GWL_STYLE, s);
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  Invalidate();
}

void TCustomPanel::MakeCreateParams(CreateParams& params) {
  TCustomControl::MakeCreateParams(params);
  if (borderStyle_ == bsSingle) params.style |= WS_BORDER;
}

bool TCustomPanel::WndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_WINDOWPOSCHANGED && fullRepaint_) {
    // Every move or resize paints the whole face again.
    Invalidate();
  }
  return TCustomControl::WndProc(message, wParam, lParam, result);
}

void BevelColorsOf(TBevelCut bevel, TColor& topLeft, TColor& bottomRight) {
  topLeft = bevel == bvLowered ? clBtnShadow : clBtnHighlight;
  bottomRight = bevel == bvLowered ? clBtnHighlight : clBtnShadow;
}

void TCustomPanel::PaintFrames(TCanvas& canvas, TRect& rect, BevelColorsFunction bevelColors) {
  TColor topLeft, bottomRight;
  if (bevelOuter_ != bvNone) {
    bevelColors(bevelOuter_, topLeft, bottomRight);
    DrawBevelFrame(canvas, rect, topLeft, bottomRight, bevelWidth_);
  }
  DrawBevelFrame(canvas, rect, color_, color_, borderWidth_);
  if (bevelInner_ != bvNone) {
    bevelColors(bevelInner_, topLeft, bottomRight);
    DrawBevelFrame(canvas, rect, topLeft, bottomRight, bevelWidth_);
  }
}

void TCustomPanel::PaintCaption(TCanvas& canvas, TRect rect, const char* text, unsigned alignFlag) {
  canvas.Brush().SetStyle(bsClear);
  canvas.Font().Assign(font_);
  const int textHeight = canvas.TextHeight("W");
  // The division truncates toward zero: a line taller than the room, at -4.5, starts at -4.
  rect.Top = (rect.Top + rect.Bottom - textHeight) / 2;
  rect.Bottom = rect.Top + textHeight;
  RECT r = rect.ToRECT();
  // No DT_SINGLELINE, so DT_VCENTER does nothing and a second line falls below the clipped
  // line; no DT_NOPREFIX, so "&&" draws one ampersand.
  DrawTextA(canvas.Handle(), text, -1, &r, alignFlag | DT_EXPANDTABS | DT_VCENTER);
}

void TCustomPanel::Paint() {
  TCanvas& canvas = Canvas();
  TRect rect = ClientRect();
  PaintFrames(canvas, rect);
  canvas.Brush().SetColor(color_);
  canvas.FillRect(rect);
  PaintCaption(canvas, rect, text_.c_str(), kAlignmentTextFlags[alignment_]);
}
