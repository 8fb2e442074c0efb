#include "platform/ui/Graphics.h"

#include "platform/core/Published.h"

COLORREF ColorToRGB(TColor color) {
  if ((color & 0xFF000000u) == 0xFF000000u) return GetSysColor(static_cast<int>(color & 0xFF));
  return color & 0x00FFFFFFu;
}

// --- TFont -------------------------------------------------------------------------------

const ClassInfo& TFont::StaticClass() {
  static const ClassInfo info =
      DescribeClass<TFont>("TFont", &TPersistent::StaticClass(), {}, [](Published<TFont>& p) {
        p.Custom("Charset",
                 [](TFont& f, const FormValue& v, LoadContext&) {
                   if (v.kind == FormValue::Kind::Integer) return f.SetCharset(ValueAsInteger(v));
                   f.SetCharset(ValueAsIdentifier(v, {{"ANSI_CHARSET", ANSI_CHARSET},
                                                      {"DEFAULT_CHARSET", DEFAULT_CHARSET},
                                                      {"SYMBOL_CHARSET", SYMBOL_CHARSET},
                                                      {"OEM_CHARSET", OEM_CHARSET},
                                                      {"EASTEUROPE_CHARSET", EASTEUROPE_CHARSET}}));
                 })
            .Color("Color", &TFont::SetColor)
            .Integer("Height", &TFont::SetHeight)
            .String("Name", &TFont::SetName)
            .Custom("Style", [](TFont& f, const FormValue& v, LoadContext&) {
              f.SetStyle(ValueAsSet(v, {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}));
            });
      });
  return info;
}

TFont::TFont() = default;

void TFont::Assign(const TFont& other) {
  Modify(handle_, [&] {
    name_ = other.name_;
    height_ = other.height_;
    color_ = other.color_;
    style_ = other.style_;
    charset_ = other.charset_;
  });
}

void TFont::SetName(const std::string& name) {
  if (name != name_) Modify(handle_, [&] { name_ = name; });
}
void TFont::SetHeight(std::int32_t height) {
  if (height != height_) Modify(handle_, [&] { height_ = height; });
}
void TFont::SetColor(TColor color) {
  if (color != color_) Modify(handle_, [&] { color_ = color; });
}
void TFont::SetStyle(TFontStyles style) {
  if (style != style_) Modify(handle_, [&] { style_ = style; });
}
void TFont::SetCharset(std::int32_t charset) {
  if (charset != charset_) Modify(handle_, [&] { charset_ = charset; });
}

HFONT TFont::Handle() {
  if (!handle_) {
    LOGFONTA lf{};
    lf.lfHeight = height_;
    lf.lfWeight = (style_ & fsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (style_ & fsItalic) ? TRUE : FALSE;
    lf.lfUnderline = (style_ & fsUnderline) ? TRUE : FALSE;
    lf.lfStrikeOut = (style_ & fsStrikeOut) ? TRUE : FALSE;
    lf.lfCharSet = static_cast<BYTE>(charset_);
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH;
    lstrcpynA(lf.lfFaceName, name_.c_str(), LF_FACESIZE);
    handle_.Reset(CreateFontIndirectA(&lf));
  }
  return handle_.Get();
}

// --- TPen --------------------------------------------------------------------------------

void TPen::SetColor(TColor color) {
  if (color == color_) return;
  Modify(handle_, [&] { color_ = color; });
}

void TPen::SetStyle(TPenStyle style) {
  if (style == style_) return;
  Modify(handle_, [&] { style_ = style; });
}

void TPen::SetWidth(int width) {
  if (width == width_) return;
  Modify(handle_, [&] { width_ = width; });
}

HPEN TPen::Handle() {
  if (!handle_) {
    static constexpr int kStyles[] = {PS_SOLID,      PS_DASH, PS_DOT,        PS_DASHDOT,
                                      PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};
    handle_.Reset(CreatePen(kStyles[style_], width_, ColorToRGB(color_)));
  }
  return handle_.Get();
}

// --- TBrush ------------------------------------------------------------------------------

void TBrush::SetColor(TColor color) {
  if (color == color_ && style_ == bsSolid) return;
  Modify(handle_, [&] {
    color_ = color;
    style_ = bsSolid;
  });
}

void TBrush::SetStyle(TBrushStyle style) {
  if (style == style_) return;
  Modify(handle_, [&] { style_ = style; });
}

HBRUSH TBrush::Handle() {
  if (style_ == bsClear) return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  if (!handle_) handle_.Reset(CreateSolidBrush(ColorToRGB(color_)));
  return handle_.Get();
}

// --- TCanvas -----------------------------------------------------------------------------

TCanvas::TCanvas() {
  font_.OnChanging = [this] { Deselect(kFont); };
  pen_.OnChanging = [this] { Deselect(kPen); };
  brush_.OnChanging = [this] { Deselect(kBrush); };
}

TCanvas::~TCanvas() { SetHandle(nullptr); }

void TCanvas::SetHandle(HDC dc) {
  if (dc == dc_) return;
  Deselect(kFont | kPen | kBrush);
  dc_ = dc;
}

void TCanvas::Deselect(unsigned state) {
  if (state & kFont) selectedFont_.reset();
  if (state & kPen) selectedPen_.reset();
  if (state & kBrush) selectedBrush_.reset();
}

void TCanvas::Require(unsigned state) {
  if (!dc_) return;
  if ((state & kFont) && !selectedFont_) {
    selectedFont_.emplace(dc_, font_.Handle());
    SetTextColor(dc_, ColorToRGB(font_.Color()));
  }
  if ((state & kPen) && !selectedPen_) selectedPen_.emplace(dc_, pen_.Handle());
  if ((state & kBrush) && !selectedBrush_) selectedBrush_.emplace(dc_, brush_.Handle());
  if (state & kBrush) {
    // Text drawn on a cleared brush leaves its background untouched.
    SetBkMode(dc_, brush_.Style() == bsClear ? TRANSPARENT : OPAQUE);
    SetBkColor(dc_, ColorToRGB(brush_.Color()));
  }
}

HDC TCanvas::Handle() {
  Require(kFont | kPen | kBrush);
  return dc_;
}

void TCanvas::FillRect(const TRect& rect) {
  Require(kBrush);
  const RECT r = rect.ToRECT();
  ::FillRect(dc_, &r, brush_.Handle());
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  Require(kPen | kBrush);
  ::Ellipse(dc_, x1, y1, x2, y2);
}

void TCanvas::Polyline(const POINT* points, int count) {
  Require(kPen | kBrush);
  ::Polyline(dc_, points, count);
}

SIZE TCanvas::TextExtent(const std::string& text) {
  Require(kFont);
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc_, text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

void DrawBevelFrame(TCanvas& canvas, TRect& rect, TColor topLeft, TColor bottomRight, int width) {
  canvas.Pen().SetWidth(1);
  --rect.Bottom;
  --rect.Right;
  for (; width > 0; --width) {
    // Polyline leaves out each line's last point, so the second line paints the top-right
    // and bottom-left corners.
    const POINT first[] = {{rect.Left, rect.Bottom}, {rect.Left, rect.Top}, {rect.Right, rect.Top}};
    canvas.Pen().SetColor(topLeft);
    canvas.Polyline(first, 3);
    const POINT second[] = {
        {rect.Right, rect.Top}, {rect.Right, rect.Bottom}, {rect.Left - 1, rect.Bottom}};
    canvas.Pen().SetColor(bottomRight);
    canvas.Polyline(second, 3);
    ++rect.Left;
    ++rect.Top;
    --rect.Right;
    --rect.Bottom;
  }
  ++rect.Bottom;
  ++rect.Right;
}
