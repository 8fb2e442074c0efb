#include "platform/ui/Controls.h"

#include <commctrl.h>

#include <algorithm>
#include <limits>

#include "platform/core/Exceptions.h"
#include "platform/core/Published.h"
#include "platform/sys/ExceptionBoundary.h"
#include "platform/sys/Handles.h"
#include "platform/sys/StartupTimeline.h"
#include "platform/sys/SystemLibrary.h"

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
    // No icon: a form's window is given the program's icon when it is shown, the main form's
    // only after its first paint (TApplication::Run), which the icon has no part in.
    wc.lpszClassName = kControlWindowClass;
    return RegisterClassExA(&wc) != 0;
  }();
  (void)registered;
}

constexpr std::pair<const char*, TAlign> kAlignNames[] = {
    {"alNone", alNone}, {"alTop", alTop},     {"alBottom", alBottom},
    {"alLeft", alLeft}, {"alRight", alRight}, {"alClient", alClient}};
constexpr std::pair<const char*, THelpType> kHelpTypeNames[] = {{"htKeyword", htKeyword},
                                                                {"htContext", htContext}};
constexpr std::pair<const char*, TBiDiMode> kBiDiModeNames[] = {
    {"bdLeftToRight", bdLeftToRight},
    {"bdRightToLeft", bdRightToLeft},
    {"bdRightToLeftNoAlign", bdRightToLeftNoAlign},
    {"bdRightToLeftReadingOnly", bdRightToLeftReadingOnly}};
constexpr std::pair<const char*, TDragMode> kDragModeNames[] = {{"dmManual", dmManual},
                                                                {"dmAutomatic", dmAutomatic}};
constexpr std::pair<const char*, TDragKind> kDragKindNames[] = {{"dkDrag", dkDrag},
                                                                {"dkDock", dkDock}};

// The pointers a description names, and the system's picture of each that has one; the class
// library's own pictures (drag, splitters ...) the platform does not have, so those show the
// window's default pointer.
struct CursorName {
  const char* name;
  TCursor cursor;
  LPCSTR picture;
};
const CursorName kCursorNames[] = {
    {"crDefault", crDefault, nullptr},
    {"crNone", crNone, nullptr},
    {"crArrow", crArrow, IDC_ARROW},
    {"crCross", crCross, IDC_CROSS},
    {"crIBeam", crIBeam, IDC_IBEAM},
    {"crSizeNESW", crSizeNESW, IDC_SIZENESW},
    {"crSizeNS", crSizeNS, IDC_SIZENS},
    {"crSizeNWSE", crSizeNWSE, IDC_SIZENWSE},
    {"crSizeWE", crSizeWE, IDC_SIZEWE},
    {"crUpArrow", crUpArrow, IDC_UPARROW},
    {"crHourGlass", crHourGlass, IDC_WAIT},
    {"crDrag", crDrag, nullptr},
    {"crNoDrop", crNoDrop, nullptr},
    {"crHSplit", crHSplit, nullptr},
    {"crVSplit", crVSplit, nullptr},
    {"crMultiDrag", crMultiDrag, nullptr},
    {"crSQLWait", crSQLWait, nullptr},
    {"crNo", crNo, IDC_NO},
    {"crAppStart", crAppStart, IDC_APPSTARTING},
    {"crHelp", crHelp, IDC_HELP},
    {"crHandPoint", crHandPoint, IDC_HAND},
    {"crSizeAll", crSizeAll, IDC_SIZEALL},
};

// A cursor by its name or its number.
TCursor ValueAsCursor(const FormValue& value) {
  if (value.kind == FormValue::Kind::Identifier) {
    for (const CursorName& c : kCursorNames) {
      if (SameText(c.name, value.text)) return c.cursor;
    }
    ThrowInvalidPropertyValue();
  }
  const std::int32_t number = ValueAsInteger(value);
  if (number < std::numeric_limits<TCursor>::min() ||
      number > std::numeric_limits<TCursor>::max()) {
    ThrowInvalidPropertyValue();
  }
  return static_cast<TCursor>(number);
}

// A reference to another component: its name as written, or nil for none.
std::string ValueAsComponentName(const FormValue& value) {
  if (value.kind != FormValue::Kind::Identifier) ThrowInvalidPropertyValue();
  return SameText(value.text, "nil") ? std::string() : value.text;
}

// The anchors that keep an aligned control at its edges.
TAnchors AnchorsOfAlign(TAlign align) {
  switch (align) {
    case alTop:
      return akLeft | akTop | akRight;
    case alBottom:
      return akLeft | akRight | akBottom;
    case alLeft:
      return akLeft | akTop | akBottom;
    case alRight:
      return akRight | akTop | akBottom;
    case alClient:
      return akLeft | akTop | akRight | akBottom;
    default:
      return akLeft | akTop;
  }
}

// One axis of an anchored control: both edges anchored keep the distance to each, the far
// edge alone keeps the distance to it, neither keeps the centre's share of the parent.
void AnchorAxis(bool nearEdge, bool farEdge, int rule, int originalSize, int size, int& position,
                int& extent) {
  if (farEdge) {
    if (nearEdge) {
      extent = size - (originalSize - rule);
    } else {
      position = size - (originalSize - rule);
    }
  } else if (!nearEdge) {
    position = MulDiv(rule, size, originalSize) - extent / 2;
  }
}

// The keys and buttons a mouse message says are down, and Alt, which it does not say.
TShiftState KeysToShiftState(WPARAM keys) {
  TShiftState shift = 0;
  if (keys & MK_SHIFT) shift |= ssShift;
  if (keys & MK_CONTROL) shift |= ssCtrl;
  if (keys & MK_LBUTTON) shift |= ssLeft;
  if (keys & MK_RBUTTON) shift |= ssRight;
  if (keys & MK_MBUTTON) shift |= ssMiddle;
  if (GetKeyState(VK_MENU) < 0) shift |= ssAlt;
  return shift;
}

// A value that a control may take from its parent (ShowHint, BiDiMode, Ctl3D). Setting its own
// ends the following; true when the value changed.
template <class Value>
bool SetOwnValue(Value& value, Value wanted, bool& followsParent) {
  if (wanted == value) return false;
  value = wanted;
  followsParent = false;
  return true;
}

// Whether the control follows its parent's value; true when it starts to now.
bool SetFollowsParent(bool& followsParent, bool wanted) {
  if (wanted == followsParent) return false;
  followsParent = wanted;
  return wanted;
}

// Counts a scope in for as long as it lives.
class ScopeCount {
 public:
  explicit ScopeCount(int& count) : count_(++count) {}
  ~ScopeCount() { --count_; }
  ScopeCount(const ScopeCount&) = delete;
  ScopeCount& operator=(const ScopeCount&) = delete;

 private:
  int& count_;
};
}  // namespace

// --- TSizeConstraints --------------------------------------------------------------------

const ClassInfo& TSizeConstraints::StaticClass() {
  static const ClassInfo info = DescribeClass<TSizeConstraints>(
      "TSizeConstraints", &TPersistent::StaticClass(), {}, [](Published<TSizeConstraints>& p) {
        p.Integer("MaxHeight", &TSizeConstraints::SetMaxHeight)
            .Integer("MaxWidth", &TSizeConstraints::SetMaxWidth)
            .Integer("MinHeight", &TSizeConstraints::SetMinHeight)
            .Integer("MinWidth", &TSizeConstraints::SetMinWidth);
      });
  return info;
}

void TSizeConstraints::SetMaxHeight(std::int32_t value) {
  SetLargest(maxHeight_, minHeight_, value);
}
void TSizeConstraints::SetMaxWidth(std::int32_t value) { SetLargest(maxWidth_, minWidth_, value); }
void TSizeConstraints::SetMinHeight(std::int32_t value) {
  SetSmallest(minHeight_, maxHeight_, value);
}
void TSizeConstraints::SetMinWidth(std::int32_t value) { SetSmallest(minWidth_, maxWidth_, value); }

// A limit below 0 is none, as 0 is.
void TSizeConstraints::SetLargest(std::int32_t& largest, std::int32_t& smallest,
                                  std::int32_t value) {
  value = std::max(value, 0);
  if (value == largest) return;
  largest = value;
  if (value > 0 && value < smallest) smallest = value;
  Changed();
}

void TSizeConstraints::SetSmallest(std::int32_t& smallest, std::int32_t& largest,
                                   std::int32_t value) {
  value = std::max(value, 0);
  if (value == smallest) return;
  smallest = value;
  if (largest > 0 && value > largest) largest = value;
  Changed();
}

void TSizeConstraints::Apply(int& width, int& height) const {
  if (minWidth_ > 0 && width < minWidth_) width = minWidth_;
  if (maxWidth_ > 0 && width > maxWidth_) width = maxWidth_;
  if (minHeight_ > 0 && height < minHeight_) height = minHeight_;
  if (maxHeight_ > 0 && height > maxHeight_) height = maxHeight_;
}

void TSizeConstraints::ChangeScale(int multiplier, int divisor) {
  for (std::int32_t* limit : {&maxHeight_, &maxWidth_, &minHeight_, &minWidth_}) {
    *limit = MulDiv(*limit, multiplier, divisor);
  }
}

void TSizeConstraints::Changed() {
  if (OnChange) OnChange();
}

// --- TControl ----------------------------------------------------------------------------

const ClassInfo& TControl::StaticClass() {
  static const ClassInfo info = DescribeClass<TControl>(
      "TControl", &TComponent::StaticClass(), {}, [](Published<TControl>& p) {
        p.Integer("Left", &TControl::SetLeft)
            .Integer("Top", &TControl::SetTop)
            .Integer("Width", &TControl::SetWidth)
            .Integer("Height", &TControl::SetHeight)
            .Custom("Cursor", [](TControl& c, const FormValue& v,
                                 LoadContext&) { c.SetCursor(ValueAsCursor(v)); })
            .String("Hint", &TControl::SetHint)
            .Enum("HelpType", &TControl::SetHelpType, kHelpTypeNames)
            .String("HelpKeyword", &TControl::SetHelpKeyword)
            .Integer("HelpContext", &TControl::SetHelpContext)
            // What each kind of control publishes of the rest, it publishes itself.
            .Unpublished()
            .Enum("Align", &TControl::SetAlign, kAlignNames)
            .Custom("Anchors",
                    [](TControl& c, const FormValue& v, LoadContext&) {
                      c.SetAnchors(ValueAsSet(v, {"akLeft", "akTop", "akRight", "akBottom"}));
                    })
            .Enum("BiDiMode", &TControl::SetBiDiMode, kBiDiModeNames)
            .String("Caption", &TControl::SetCaption)
            .Color("Color", &TControl::SetColor)
            .Object("Constraints", &TControl::Constraints)
            .Custom("DragCursor", [](TControl& c, const FormValue& v,
                                     LoadContext&) { c.SetDragCursor(ValueAsCursor(v)); })
            .Enum("DragKind", &TControl::SetDragKind, kDragKindNames)
            .Enum("DragMode", &TControl::SetDragMode, kDragModeNames)
            .Boolean("Enabled", &TControl::SetEnabled)
            .Object("Font", &TControl::Font)
            .Boolean("ParentBiDiMode", &TControl::SetParentBiDiMode)
            .Boolean("ParentFont", &TControl::SetParentFont)
            .Boolean("ParentShowHint", &TControl::SetParentShowHint)
            .Custom("PopupMenu", [](TControl& c, const FormValue& v,
                                    LoadContext&) { c.SetPopupMenu(ValueAsComponentName(v)); })
            .Boolean("ShowHint", &TControl::SetShowHint)
            .Boolean("Visible", &TControl::SetVisible)
            .Event("OnClick", &TControl::SetOnClick)
            .Event("OnDblClick", &TControl::SetOnDblClick)
            .Event("OnDragDrop", &TControl::SetOnDragDrop)
            .Event("OnDragOver", &TControl::SetOnDragOver)
            .Event("OnEndDrag", &TControl::SetOnEndDrag)
            .Event("OnMouseDown", &TControl::SetOnMouseDown)
            .Event("OnMouseMove", &TControl::SetOnMouseMove)
            .Event("OnMouseUp", &TControl::SetOnMouseUp)
            .Event("OnResize", &TControl::SetOnResize);
      });
  return info;
}

TControl::TControl(TComponent* owner) : TComponent(owner) {
  font_.OnChange = [this] {
    parentFont_ = false;
    FontChanged();
  };
  constraints_.OnChange = [this] { ApplyConstraints(); };
}

TControl::~TControl() {
  RemoveHintTool();
  if (parent_) parent_->RemoveControl(this);
}

void TControl::SetParentComponent(TComponent* parent) {
  if (auto* container = dynamic_cast<TWinControl*>(parent)) SetParent(container);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  RemoveHintTool();
  if (parent_) parent_->RemoveControl(this);
  parent_ = parent;
  if (parent_) {
    parent_->InsertControl(this);
    if (parentFont_) SetParentFont(true);
    AdoptParentValues();
    UpdateAnchorRules();
    UpdateHintTool();
    RequestAlign();
  }
}

TWinControl* TControl::RootControl() {
  TControl* control = this;
  while (control->parent_) control = control->parent_;
  return dynamic_cast<TWinControl*>(control);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  constraints_.Apply(width, height);
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  const TRect old = BoundsRect();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  UpdateAnchorRules();
  BoundsChanged(old);
  UpdateHintTool();  // a graphic control's tool covers its bounds
  RequestAlign();
  if ((old.Width() != width_ || old.Height() != height_) && !Loading()) Resize();
}

void TControl::BoundsChanged(const TRect& old) {
  // A graphic control's old and new places both need painting again.
  if (parent_ && parent_->HandleAllocated()) {
    RECT r = old.ToRECT();
    InvalidateRect(parent_->Handle(), &r, TRUE);
  }
  Invalidate();
}

void TControl::ApplyConstraints() { SetBounds(left_, top_, width_, height_); }

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  SetAnchors(AnchorsOfAlign(align));
  RequestAlign();
}

void TControl::SetAnchors(TAnchors anchors) {
  if (anchors == anchors_) return;
  anchors_ = anchors;
  UpdateAnchorRules();
}

void TControl::UpdateAnchorRules() {
  if (anchorMove_) return;
  if (anchors_ == (akLeft | akTop) || !parent_) {
    originalParentSize_ = SIZE{};
    return;
  }
  anchorRules_.x =
      (anchors_ & akRight) ? ((anchors_ & akLeft) ? width_ : left_) : left_ + width_ / 2;
  anchorRules_.y =
      (anchors_ & akBottom) ? ((anchors_ & akTop) ? height_ : top_) : top_ + height_ / 2;
  const TRect client = parent_->ClientRect();
  originalParentSize_ = SIZE{client.Width(), client.Height()};
}

void TControl::RequestAlign() {
  if (parent_) parent_->AlignControl(this);
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (parent_ && parent_->HandleAllocated()) {
    RECT r = BoundsRect().ToRECT();
    InvalidateRect(parent_->Handle(), &r, TRUE);
  }
  RequestAlign();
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

void TControl::SetHint(const std::string& hint) {
  if (hint == hint_) return;
  hint_ = hint;
  UpdateHintTool();
}

void TControl::SetShowHint(bool value) {
  if (!SetOwnValue(showHint_, value, parentShowHint_)) return;
  UpdateHintTool();
  ChildrenAdoptParentValues();
}

void TControl::SetParentShowHint(bool value) {
  if (SetFollowsParent(parentShowHint_, value)) AdoptParentValues();
}

void TControl::SetBiDiMode(TBiDiMode mode) {
  if (SetOwnValue(biDiMode_, mode, parentBiDiMode_)) ChildrenAdoptParentValues();
}

void TControl::SetParentBiDiMode(bool value) {
  if (SetFollowsParent(parentBiDiMode_, value)) AdoptParentValues();
}

void TControl::AdoptParentValues() {
  if (!parent_) return;
  if (parentBiDiMode_) biDiMode_ = parent_->biDiMode_;
  if (parentShowHint_ && showHint_ != parent_->showHint_) {
    showHint_ = parent_->showHint_;
    UpdateHintTool();
  }
}

void TControl::ChildrenAdoptParentValues() {
  if (auto* container = dynamic_cast<TWinControl*>(this)) {
    for (TControl* child : container->controls_) child->AdoptParentValues();
  }
}

// While a description is read, the help type it gives stands whatever order it comes in.
void TControl::SetHelpKeyword(const std::string& keyword) {
  if (!Loading()) helpType_ = htKeyword;
  helpKeyword_ = keyword;
}

void TControl::SetHelpContext(THelpContext context) {
  if (!Loading()) helpType_ = htContext;
  helpContext_ = context;
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

void TControl::Invalidate() {}

void TControl::ChangeScale(int multiplier, int divisor) {
  constraints_.ChangeScale(multiplier, divisor);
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

// --- Hints -------------------------------------------------------------------------------

HWND TControl::HintToolWindow() const {
  return parent_ && parent_->HandleAllocated() ? parent_->handle_ : nullptr;
}

void TControl::UpdateHintTool() {
  std::string text = hint_.substr(0, hint_.find('|'));
  HWND window = HintToolWindow();
  TWinControl* root = RootControl();
  if (!showHint_ || text.empty() || !window || !root || !root->HandleAllocated()) {
    RemoveHintTool();
    return;
  }
  HWND tooltip = root->HintTooltip();
  if (tooltip != hintTooltip_ || window != hintToolWindow_) RemoveHintTool();
  const bool windowed = dynamic_cast<const TWinControl*>(this) != nullptr;
  TTTOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V1_SIZE;
  tool.uFlags = TTF_SUBCLASS | (windowed ? TTF_IDISHWND : 0);
  tool.hwnd = window;
  tool.uId = windowed ? reinterpret_cast<UINT_PTR>(window) : reinterpret_cast<UINT_PTR>(this);
  if (!windowed) tool.rect = BoundsRect().ToRECT();
  tool.lpszText = text.data();
  if (!SendMessageA(tooltip, hintTooltip_ ? TTM_SETTOOLINFOA : TTM_ADDTOOLA, 0,
                    reinterpret_cast<LPARAM>(&tool)) &&
      !hintTooltip_) {
    throw Exception("Error creating window");
  }
  hintTooltip_ = tooltip;
  hintToolWindow_ = window;
}

void TControl::RemoveHintTool() {
  if (!hintTooltip_) return;
  const bool windowed = dynamic_cast<const TWinControl*>(this) != nullptr;
  TTTOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V1_SIZE;
  tool.hwnd = hintToolWindow_;
  tool.uId =
      windowed ? reinterpret_cast<UINT_PTR>(hintToolWindow_) : reinterpret_cast<UINT_PTR>(this);
  SendMessageA(hintTooltip_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
  hintTooltip_ = nullptr;
  hintToolWindow_ = nullptr;
}

HWND TWinControl::HintTooltip() {
  if (!tooltip_) {
    // The common controls are loaded only now: nothing shows a hint before the first paint.
    // Without them the tooltip's class is missing, and the window below is not made.
    static const bool classes = [] {
      const auto initCommonControlsEx = SystemFunction<BOOL WINAPI(const INITCOMMONCONTROLSEX*)>(
          "comctl32.dll", "InitCommonControlsEx");
      INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES};
      return initCommonControlsEx && initCommonControlsEx(&icc) != FALSE;
    }();
    (void)classes;
    // Owned by the form, so that it stays above it; TTS_ALWAYSTIP shows it also while the form
    // is not the active window.
    HWND tooltip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                                   WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                                   GetModuleHandleA(nullptr), nullptr);
    if (!tooltip) throw Exception("Error creating window");
    tooltip_.Reset(tooltip);
  }
  return tooltip_.Get();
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
        p.Unpublished()
            .Boolean("Ctl3D", &TWinControl::SetCtl3D)
            .Boolean("ParentCtl3D", &TWinControl::SetParentCtl3D)
            .Integer("TabOrder", &TWinControl::SetTabOrder)
            .Boolean("TabStop", &TWinControl::SetTabStop)
            .Event("OnEnter", &TWinControl::SetOnEnter)
            .Event("OnExit", &TWinControl::SetOnExit);
      });
  return info;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

TWinControl::~TWinControl() {
  // What this control owns goes first, while the control is still whole.
  DestroyComponents();
  if (parent_) {
    if (TWinControl* root = RootControl()) root->ControlLeaving(this);
  }
  for (TControl* child : controls_) {
    child->RemoveHintTool();
    child->parent_ = nullptr;
  }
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
    if (auto* windowed = dynamic_cast<TWinControl*>(child)) {
      windowed->Handle();
    } else {
      child->UpdateHintTool();
    }
    // The client size is the window's own from now on, where it was the bounds before: the
    // anchors keep the distances the children have now.
    child->UpdateAnchorRules();
  }
  UpdateHintTool();
}

void TWinControl::DestroyHandle() {
  for (TControl* child : controls_) {
    if (auto* windowed = dynamic_cast<TWinControl*>(child)) {
      windowed->DestroyHandle();
    } else {
      child->RemoveHintTool();
    }
  }
  RemoveHintTool();
  if (!handle_) return;
  tooltip_.Reset();  // before its owner, which would take it along
  HWND window = handle_;
  RemovePropA(window, kControlProperty);
  handle_ = nullptr;
  DestroyWindow(window);
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  constraints_.Apply(width, height);
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  const bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  UpdateAnchorRules();
  if (handle_) {
    // The window's WM_SIZE lays the children out and raises OnResize.
    SetWindowPos(handle_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  } else if (resized) {
    Realign();
  }
  RequestAlign();
}

void TWinControl::BoundsChanged(const TRect&) {}

void TWinControl::ChangeScale(int multiplier, int divisor) {
  ScaleChildren(multiplier, divisor, [&] { TControl::ChangeScale(multiplier, divisor); });
}

void TWinControl::ScaleChildren(int multiplier, int divisor, const std::function<void()>& resize) {
  {
    const ScopeCount held(alignLevel_);
    for (TControl* child : controls_) child->ChangeScale(multiplier, divisor);
    resize();
    // The scaled places are the ones the anchors keep from now on.
    for (TControl* child : controls_) child->UpdateAnchorRules();
  }
  if (alignLevel_ == 0) Realign();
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
  RequestAlign();
}

void TWinControl::Invalidate() {
  if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

void TWinControl::TextChanged() {
  if (handle_) SetWindowTextA(handle_, text_.c_str());
  Invalidate();
}

void TWinControl::Loaded() {
  // The layout waited for the whole description.
  Realign();
}

void TWinControl::SetCtl3D(bool value) {
  if (SetOwnValue(ctl3D_, value, parentCtl3D_)) ChildrenAdoptParentValues();
}

void TWinControl::SetParentCtl3D(bool value) {
  if (SetFollowsParent(parentCtl3D_, value)) AdoptParentValues();
}

void TWinControl::AdoptParentValues() {
  TControl::AdoptParentValues();
  if (parentCtl3D_ && parent_) ctl3D_ = parent_->ctl3D_;
  ChildrenAdoptParentValues();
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
  if (mouseControl_ == control) mouseControl_ = nullptr;
  if (TWinControl* root = RootControl()) root->ControlLeaving(control);
  controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
  // The place an aligned control leaves goes to the others.
  if (control->align_ != alNone) Realign();
}

// --- Layout ------------------------------------------------------------------------------

void TWinControl::Realign() { AlignControl(nullptr); }

void TWinControl::EnableAlign() {
  if (--alignLevel_ == 0) Realign();
}

void TWinControl::AlignControl(TControl* requester) {
  if (alignLevel_ > 0 || Loading()) return;
  for (const TControl* c = this; c; c = c->parent_) {
    if (c->Destroying()) return;
  }
  // The children's own moves ask for a layout again, which this one already is.
  const ScopeCount busy(alignLevel_);
  TRect rect = AlignRect();
  for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient})
    AlignEdge(align, requester, rect);
  AnchorChildren();
}

void TWinControl::AlignEdge(TAlign align, TControl* requester, TRect& rect) {
  // Along the edge in the order the controls stand now; a tie goes to the control that asked.
  const auto before = [align](const TControl* a, const TControl* b) {
    switch (align) {
      case alTop:
        return a->top_ < b->top_;
      case alBottom:
        return a->top_ + a->height_ >= b->top_ + b->height_;
      case alLeft:
        return a->left_ < b->left_;
      case alRight:
        return a->left_ + a->width_ >= b->left_ + b->width_;
      default:
        return false;
    }
  };
  std::vector<TControl*> list;
  if (requester && requester->align_ == align && requester->visible_) list.push_back(requester);
  for (TControl* control : controls_) {
    if (control == requester || control->align_ != align || !control->visible_) continue;
    const auto at = std::find_if(list.begin(), list.end(),
                                 [&](const TControl* placed) { return before(control, placed); });
    list.insert(at, control);
  }
  for (TControl* control : list) {
    int width = rect.Width();
    if (width < 0 || align == alLeft || align == alRight) width = control->width_;
    int height = rect.Height();
    if (height < 0 || align == alTop || align == alBottom) height = control->height_;
    int left = rect.Left;
    int top = rect.Top;
    switch (align) {
      case alTop:
        rect.Top += height;
        break;
      case alBottom:
        rect.Bottom -= height;
        top = rect.Bottom;
        break;
      case alLeft:
        rect.Left += width;
        break;
      case alRight:
        rect.Right -= width;
        left = rect.Right;
        break;
      default:
        break;
    }
    control->SetBounds(left, top, width, height);
    // A size the constraints refused leaves the others what the control did not take.
    const int narrower = width - control->width_;
    const int lower = height - control->height_;
    switch (align) {
      case alTop:
        rect.Top -= lower;
        break;
      case alBottom:
        rect.Bottom += lower;
        break;
      case alLeft:
        rect.Left -= narrower;
        break;
      case alRight:
        rect.Right += narrower;
        break;
      default:
        break;
    }
  }
}

void TWinControl::AnchorChildren() {
  const TRect client = ClientRect();
  for (TControl* control : controls_) {
    const SIZE original = control->originalParentSize_;
    if (control->align_ != alNone || original.cx == 0 || original.cy == 0) continue;
    const TAnchors anchors = control->anchors_;
    const POINT rules = control->anchorRules_;
    int left = control->left_, top = control->top_;
    int width = control->width_, height = control->height_;
    AnchorAxis(anchors & akLeft, anchors & akRight, rules.x, original.cx, client.Width(), left,
               width);
    AnchorAxis(anchors & akTop, anchors & akBottom, rules.y, original.cy, client.Height(), top,
               height);
    control->anchorMove_ = true;
    control->SetBounds(left, top, width, height);
    control->anchorMove_ = false;
  }
}

// --- Tab order and focus -----------------------------------------------------------------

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

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::FocusMovedTo(TWinControl* control) {
  TWinControl* old = activeControl_;
  if (old == control) return;
  activeControl_ = control;
  const auto holds = [](const TControl* outer, const TControl* inner) {
    for (const TControl* c = inner; c; c = c->parent_) {
      if (c == outer) return true;
    }
    return false;
  };
  // The focus leaves the controls from the old one out to the first that also holds the new
  // one, and enters those from there in to the new one; the form itself neither.
  std::vector<TWinControl*> left, entered;
  for (TWinControl* c = old; c && c != this && !holds(c, control); c = c->parent_)
    left.push_back(c);
  for (TWinControl* c = control; c && c != this && !(old && holds(c, old)); c = c->parent_) {
    entered.push_back(c);
  }
  for (TWinControl* c : left) c->DoExit();
  for (auto c = entered.rbegin(); c != entered.rend(); ++c) (*c)->DoEnter();
}

void TWinControl::ControlLeaving(TControl* control) {
  for (const TControl* c = activeControl_; c; c = c->parent_) {
    if (c == control) {
      activeControl_ = nullptr;
      return;
    }
  }
}

// --- Messages ----------------------------------------------------------------------------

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
    control->tooltip_.Release();  // went with its owner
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
      {
        const PaintDC paint(handle_);
        PaintWindow(paint.Get());
        PaintControls(paint.Get(), paint.Area());
      }
      NoteStartupStep("painted", ClassType().Name().c_str());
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
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      MouseMessage(message, wParam, lParam);
      return false;
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wParam) == handle_ && LOWORD(lParam) == HTCLIENT &&
          SetCursorOver()) {
        result = TRUE;
        return true;
      }
      return false;
    case WM_SETFOCUS:
      if (TWinControl* root = RootControl()) root->FocusMovedTo(this);
      return false;
    case WM_KILLFOCUS: {
      // The system's button tells nobody when it takes the focus; the control that loses it
      // does. The focus may go to another program, whose window can carry a property of the
      // same name: only this thread's windows are ours.
      HWND gaining = reinterpret_cast<HWND>(wParam);
      if (gaining && GetWindowThreadProcessId(gaining, nullptr) != GetCurrentThreadId())
        return false;
      if (TWinControl* next = FromHandle(gaining)) {
        TWinControl* root = RootControl();
        if (next != this && root && next->RootControl() == root) root->FocusMovedTo(next);
      }
      return false;
    }
    case WM_SIZE:
      Invalidate();
      Realign();
      if (!Loading()) Resize();
      return false;
    default:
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

void TWinControl::MouseMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  // A graphic child that a button went down on keeps the mouse until the button comes up.
  TControl* target = mouseControl_ ? mouseControl_ : GraphicControlAt(point);
  if (!target) target = this;
  if (!target->enabled_) return;
  const int x = target == this ? point.x : point.x - target->left_;
  const int y = target == this ? point.y : point.y - target->top_;
  const TShiftState shift = KeysToShiftState(wParam);
  TMouseButton button = mbLeft;
  bool down = false, twice = false;
  switch (message) {
    case WM_MOUSEMOVE:
      target->MouseMove(shift, x, y);
      return;
    case WM_LBUTTONDBLCLK:
      twice = true;
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      down = true;
      break;
    case WM_RBUTTONDBLCLK:
      twice = true;
      [[fallthrough]];
    case WM_RBUTTONDOWN:
      down = true;
      [[fallthrough]];
    case WM_RBUTTONUP:
      button = mbRight;
      break;
    case WM_MBUTTONDBLCLK:
      twice = true;
      [[fallthrough]];
    case WM_MBUTTONDOWN:
      down = true;
      [[fallthrough]];
    case WM_MBUTTONUP:
      button = mbMiddle;
      break;
    default:
      break;
  }
  if (down) {
    if (target != this) mouseControl_ = target;
    SetCapture(handle_);
    // The second press of a double click is no press of a click of its own.
    if (button == mbLeft) {
      target->clicked_ = !twice;
      if (twice) target->DblClick();
    }
    target->MouseDown(button, twice ? shift | ssDouble : shift, x, y);
    return;
  }
  mouseControl_ = nullptr;
  if (GetCapture() == handle_) ReleaseCapture();
  if (button == mbLeft && target->clicked_) {
    target->clicked_ = false;
    // A click is a press and a release on the same control.
    TControl* under = GraphicControlAt(point);
    RECT client;
    GetClientRect(handle_, &client);
    if (!under && PtInRect(&client, point)) under = this;
    if (under == target) target->Click();
  }
  target->MouseUp(button, shift, x, y);
}

bool TWinControl::SetCursorOver() {
  POINT point;
  GetCursorPos(&point);
  ScreenToClient(handle_, &point);
  const TControl* over = GraphicControlAt(point);
  const TCursor cursor = (over ? over : this)->cursor_;
  if (cursor == crDefault) return false;
  for (const CursorName& c : kCursorNames) {
    if (c.cursor != cursor) continue;
    if (cursor == crNone) {
      ::SetCursor(nullptr);
      return true;
    }
    if (!c.picture) return false;
    ::SetCursor(LoadCursorA(nullptr, c.picture));
    return true;
  }
  return false;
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
