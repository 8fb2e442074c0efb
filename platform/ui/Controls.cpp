#include "platform/ui/Controls.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/Published.h"
#include "platform/sys/ExceptionBoundary.h"
#include "platform/sys/Handles.h"

namespace {
// The window property that leads from a window to its control, on our own windows and on
// those of system classes alike.
constexpr const char* kControlProperty = kControlWindowClass;

void RegisterControlClass() {
  static const bool registered = [] {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcA;  // replaced per window by the standard procedure
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hIcon = LoadIconA(GetModuleHandleA(nullptr), "MAINICON");
    wc.lpszClassName = kControlWindowClass;
    return RegisterClassExA(&wc) != 0;
  }();
  (void)registered;
}
}  // namespace

// --- TControl ----------------------------------------------------------------------------

const ClassInfo& TControl::StaticClass() {
  static const ClassInfo info = DescribeClass<TControl>(
      "TControl", &TComponent::StaticClass(), {}, [](Published<TControl>& p) {
        p.Integer("Left", &TControl::SetLeft)
            .Integer("Top", &TControl::SetTop)
            .Integer("Width", &TControl::SetWidth)
            .Integer("Height", &TControl::SetHeight)
            .Boolean("Visible", &TControl::SetVisible)
            .Boolean("Enabled", &TControl::SetEnabled)
            .Object("Font", &TControl::Font)
            .Boolean("ParentFont", &TControl::SetParentFont)
            .Event("OnClick", &TControl::SetOnClick);
      });
  return info;
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
  font_.OnChange = [this] {
    parentFont_ = false;
    FontChanged();
  };
}

TControl::~TControl() {
  if (parent_) parent_->RemoveControl(this);
}

void TControl::SetParentComponent(TComponent* parent) {
  if (auto* container = dynamic_cast<TWinControl*>(parent)) SetParent(container);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent_) parent_->RemoveControl(this);
  parent_ = parent;
  if (parent_) {
    parent_->InsertControl(this);
    if (parentFont_) SetParentFont(true);
  }
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  const TRect old = BoundsRect();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  BoundsChanged(old);
}

void TControl::BoundsChanged(const TRect& old) {
  // A graphic control's old and new places both need painting again.
  if (parent_ && parent_->HandleAllocated()) {
    RECT r = old.ToRECT();
    InvalidateRect(parent_->Handle(), &r, TRUE);
  }
  Invalidate();
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (parent_ && parent_->HandleAllocated()) {
    RECT r = BoundsRect().ToRECT();
    InvalidateRect(parent_->Handle(), &r, TRUE);
  }
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Invalidate();
}

void TControl::SetCaption(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  TextChanged();
}

void TControl::SetParentFont(bool value) {
  if (value && parent_) {
    font_.Assign(parent_->Font());  // announces a change, which clears the flag ...
  }
  parentFont_ = value;  // ... so it is set afterwards
}

void TControl::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Invalidate();
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::Invalidate() {}

void TControl::ChangeScale(int multiplier, int divisor) {
  const int x = MulDiv(left_, multiplier, divisor);
  const int y = MulDiv(top_, multiplier, divisor);
  const int w = MulDiv(left_ + width_, multiplier, divisor) - x;
  const int h = MulDiv(top_ + height_, multiplier, divisor) - y;
  SetBounds(x, y, w, h);
  if (!parentFont_) {
    font_.SetHeight(MulDiv(font_.Height(), multiplier, divisor));
    parentFont_ = false;
  }
}

// --- TGraphicControl ---------------------------------------------------------------------

const ClassInfo& TGraphicControl::StaticClass() {
  static const ClassInfo info("TGraphicControl", &TControl::StaticClass());
  return info;
}

void TGraphicControl::Invalidate() {
  if (!parent_ || !parent_->HandleAllocated() || !visible_) return;
  RECT r = BoundsRect().ToRECT();
  InvalidateRect(parent_->Handle(), &r, TRUE);
}

// --- TWinControl -------------------------------------------------------------------------

const ClassInfo& TWinControl::StaticClass() {
  static const ClassInfo info = DescribeClass<TWinControl>(
      "TWinControl", &TControl::StaticClass(), {}, [](Published<TWinControl>& p) {
        p.Integer("TabOrder", &TWinControl::SetTabOrder)
            .Boolean("TabStop", &TWinControl::SetTabStop);
      });
  return info;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // What this control owns goes first, while the control is still whole.
  DestroyComponents();
  for (TControl* child : controls_) child->parent_ = nullptr;
  controls_.clear();
  DestroyHandle();
}

TWinControl* TWinControl::FromHandle(HWND window) {
  return window ? static_cast<TWinControl*>(GetPropA(window, kControlProperty)) : nullptr;
}

HWND TWinControl::Handle() {
  if (!handle_) CreateHandle();
  return handle_;
}

void TWinControl::MakeCreateParams(CreateParams& params) {
  params.x = left_;
  params.y = top_;
  params.width = width_;
  params.height = height_;
  if (visible_) params.style |= WS_VISIBLE;
  if (parent_) params.parent = parent_->Handle();
}

void TWinControl::CreateHandle() {
  RegisterControlClass();
  CreateParams params;
  MakeCreateParams(params);
  if (handle_) return;  // made meanwhile, by the parent's making its children
  HWND window = CreateWindowExA(params.exStyle, params.windowClass, text_.c_str(), params.style,
                                params.x, params.y, params.width, params.height, params.parent,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!window) throw Exception("Error creating window");
  handle_ = window;
  SetPropA(window, kControlProperty, this);
  // Our own class runs through the standard procedure; a system class (a button) keeps its
  // own procedure, and its notifications reach us through its parent.
  if (std::string_view(params.windowClass) == kControlWindowClass) {
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StandardWindowProc));
  }
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Handle()), FALSE);
  for (TControl* child : controls_) {
    if (auto* windowed = dynamic_cast<TWinControl*>(child)) windowed->Handle();
  }
}

void TWinControl::DestroyHandle() {
  for (TControl* child : controls_) {
    if (auto* windowed = dynamic_cast<TWinControl*>(child)) windowed->DestroyHandle();
  }
  if (!handle_) return;
  HWND window = handle_;
  RemovePropA(window, kControlProperty);
  handle_ = nullptr;
  DestroyWindow(window);
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (handle_) {
    SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TWinControl::BoundsChanged(const TRect&) {}

void TWinControl::ChangeScale(int multiplier, int divisor) {
  TControl::ChangeScale(multiplier, divisor);
  for (TControl* child : controls_) child->ChangeScale(multiplier, divisor);
}

TRect TWinControl::ClientRect() const {
  if (handle_) {
    RECT r;
    GetClientRect(handle_, &r);
    return TRect::From(r);
  }
  return TControl::ClientRect();
}

void TWinControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (handle_) ShowWindow(handle_, visible ? SW_SHOWNA : SW_HIDE);
}

void TWinControl::Invalidate() {
  if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

void TWinControl::TextChanged() {
  if (handle_) SetWindowTextA(handle_, text_.c_str());
  Invalidate();
}

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
  auto* windowed = dynamic_cast<TWinControl*>(control);
  if (!windowed) return;
  if (windowed->tabOrder_ < 0) {
    // A new windowed control comes last in the tab order.
    int last = -1;
    for (TWinControl* sibling : TabList()) {
      if (sibling != windowed) last = std::max(last, sibling->tabOrder_);
    }
    windowed->tabOrder_ = last + 1;
  }
  if (handle_) windowed->Handle();
}

void TWinControl::RemoveControl(TControl* control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

void TWinControl::SetTabOrder(int order) {
  if (!parent_) {
    tabOrder_ = order;
    return;
  }
  // Keep the sibling orders a permutation: the control moves to its new place and those
  // between shift by one.
  std::vector<TWinControl*> list = parent_->TabList();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  order = std::clamp(order, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + order, this);
  for (size_t i = 0; i < list.size(); ++i) list[i]->tabOrder_ = static_cast<int>(i);
}

std::vector<TWinControl*> TWinControl::TabList() const {
  std::vector<TWinControl*> list;
  for (TControl* c : controls_) {
    if (auto* w = dynamic_cast<TWinControl*>(c)) list.push_back(w);
  }
  std::stable_sort(list.begin(), list.end(), [](const TWinControl* a, const TWinControl* b) {
    return a->tabOrder_ < b->tabOrder_;
  });
  return list;
}

bool TWinControl::CanFocus() const { return visible_ && enabled_; }

void TWinControl::SetFocus() { ::SetFocus(Handle()); }

LRESULT TWinControl::DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(handle_, message, wParam, lParam);
}

LRESULT CALLBACK TWinControl::StandardWindowProc(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
  TWinControl* control = FromHandle(window);
  if (!control) return DefWindowProcA(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    RemovePropA(window, kControlProperty);
    control->handle_ = nullptr;
    return DefWindowProcA(window, message, wParam, lParam);
  }
  LRESULT result = 0;
  const bool handled = GuardedCall(control, [&] {
    if (!control->WndProc(message, wParam, lParam, result)) {
      result = control->DefaultHandler(message, wParam, lParam);
    }
  });
  return handled ? result : 0;
}

bool TWinControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_ERASEBKGND:
      result = 1;  // every face is painted whole in WM_PAINT
      return true;
    case WM_PAINT: {
      const PaintDC paint(handle_);
      PaintWindow(paint.Get());
      PaintControls(paint.Get(), paint.Area());
      result = 0;
      return true;
    }
    case WM_PRINTCLIENT: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      RECT all;
      GetClientRect(handle_, &all);
      PaintWindow(dc);
      PaintControls(dc, all);
      result = 0;
      return true;
    }
    case WM_COMMAND:
      // A button's click arrives at its parent.
      if (HIWORD(wParam) == BN_CLICKED) {
        if (TWinControl* child = FromHandle(reinterpret_cast<HWND>(lParam))) child->Click();
        result = 0;
        return true;
      }
      return false;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      MouseButton(message, lParam);
      return false;
    case WM_SIZE:
      Invalidate();
      return false;
    default:
      (void)wParam;
      return false;
  }
}

void TWinControl::PaintWindow(HDC dc) {
  RECT all;
  GetClientRect(handle_, &all);
  const UniqueGdiObject<HBRUSH> brush(CreateSolidBrush(ColorToRGB(color_)));
  FillRect(dc, &all, brush.Get());
}

void TWinControl::PaintControls(HDC dc, const RECT& area) {
  for (TControl* child : controls_) {
    auto* graphic = dynamic_cast<TGraphicControl*>(child);
    if (!graphic || !graphic->Visible()) continue;
    const RECT bounds = graphic->BoundsRect().ToRECT();
    RECT overlap;
    if (!IntersectRect(&overlap, &bounds, &area)) continue;
    const SavedDCState saved(dc);
    IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);
    OffsetViewportOrgEx(dc, bounds.left, bounds.top, nullptr);
    TCanvas canvas;
    const CanvasBinding binding(canvas, dc);
    graphic->Paint(canvas);
  }
}

TGraphicControl* TWinControl::GraphicControlAt(POINT point) const {
  // The last one inserted lies on top.
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    auto* graphic = dynamic_cast<TGraphicControl*>(*it);
    if (!graphic || !graphic->Visible() || !graphic->Enabled()) continue;
    const RECT bounds = graphic->BoundsRect().ToRECT();
    if (PtInRect(&bounds, point)) return graphic;
  }
  return nullptr;
}

void TWinControl::MouseButton(UINT message, LPARAM lParam) {
  const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  if (message == WM_LBUTTONDOWN) {
    pressed_ = GraphicControlAt(point);
    if (pressed_) SetCapture(handle_);
    return;
  }
  TGraphicControl* pressed = pressed_;
  pressed_ = nullptr;
  if (!pressed) return;
  if (GetCapture() == handle_) ReleaseCapture();
  // A click is a press and a release on the same control.
  if (GraphicControlAt(point) == pressed) pressed->Click();
}

// --- TCustomControl ----------------------------------------------------------------------

const ClassInfo& TCustomControl::StaticClass() {
  static const ClassInfo info("TCustomControl", &TWinControl::StaticClass());
  return info;
}

void TCustomControl::PaintWindow(HDC dc) {
  const CanvasBinding binding(canvas_, dc);
  Paint();
}
