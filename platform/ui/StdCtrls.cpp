#include "platform/ui/StdCtrls.h"

#include "platform/core/Published.h"
#include "platform/sys/Handles.h"

const ClassInfo& TLabel::StaticClass() {
  static const ClassInfo info = DescribeClass<TLabel>(
      "TLabel", &TGraphicControl::StaticClass(), CreatorOf<TLabel>(), [](Published<TLabel>& p) {
        p.Publish({"Caption", "Color", "Enabled", "Font", "ParentFont", "Visible", "OnClick"})
            .Enum("Alignment", &TLabel::SetAlignment, kAlignmentNames)
            .Boolean("AutoSize", &TLabel::SetAutoSize)
            .Boolean("Transparent", &TLabel::SetTransparent);
      });
  return info;
}

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  width_ = 65;
  height_ = 17;
}

void TLabel::SetAlignment(TAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Invalidate();
}

void TLabel::SetAutoSize(bool value) {
  if (value == autoSize_) return;
  autoSize_ = value;
  AdjustBounds();
}

void TLabel::SetTransparent(bool value) {
  if (value == transparent_) return;
  transparent_ = value;
  Invalidate();
}

unsigned TLabel::TextFlags() const { return DT_EXPANDTABS | kAlignmentTextFlags[alignment_]; }

void TLabel::Paint(TCanvas& canvas) {
  RECT r{0, 0, width_, height_};
  if (!transparent_) {
    canvas.Brush().SetColor(color_);
    canvas.FillRect(TRect::From(r));
  }
  canvas.Brush().SetStyle(bsClear);
  canvas.Font().Assign(font_);
  DrawTextA(canvas.Handle(), text_.c_str(), static_cast<int>(text_.size()), &r, TextFlags());
}

void TLabel::TextChanged() {
  AdjustBounds();
  Invalidate();
}

void TLabel::FontChanged() {
  AdjustBounds();
  Invalidate();
}

void TLabel::Loaded() { AdjustBounds(); }

void TLabel::AdjustBounds() {
  if (!autoSize_ || Loading()) return;
  // The text's own size, measured on a screen-compatible device context.
  RECT r{0, 0, width_, 0};
  {
    const MemoryDC dc;
    TCanvas canvas;
    const CanvasBinding binding(canvas, dc.Get());
    canvas.Font().Assign(font_);
    const std::string text = text_.empty() ? std::string(" ") : text_;
    DrawTextA(canvas.Handle(), text.c_str(), static_cast<int>(text.size()), &r,
              TextFlags() | DT_CALCRECT);
  }
  // A right-justified label keeps its right edge.
  const int left = alignment_ == taRightJustify ? left_ + width_ - r.right : left_;
  SetBounds(left, top_, r.right, r.bottom);
}

const ClassInfo& TMemo::StaticClass() {
  static const ClassInfo info = DescribeClass<TMemo>(
      "TMemo", &TWinControl::StaticClass(), CreatorOf<TMemo>(), [](Published<TMemo>& p) {
        p.Publish({"Enabled", "Font", "ParentFont", "TabOrder", "TabStop", "Visible", "OnClick"})
            .Object("Lines", &TMemo::Lines)
            .Boolean("WordWrap", &TMemo::SetWordWrap);
      });
  return info;
}

TMemo::TMemo(TComponent* owner) : TWinControl(owner) {
  width_ = 185;
  height_ = 89;
  SetTabStop(true);
  lines_.OnChange = [this] {
    if (HandleAllocated()) ShowLines();
  };
}

void TMemo::MakeCreateParams(CreateParams& params) {
  TWinControl::MakeCreateParams(params);
  params.windowClass = "EDIT";
  params.style |= WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | (TabStop() ? WS_TABSTOP : 0) |
                  (wordWrap_ ? 0 : ES_AUTOHSCROLL);
}

void TMemo::CreateHandle() {
  TWinControl::CreateHandle();
  ShowLines();
}

void TMemo::ShowLines() {
  std::string text;
  for (int i = 0; i < lines_.Count(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines_.Get(i);
  }
  SetWindowTextA(Handle(), text.c_str());
}
