#pragma once
// The class library's Controls unit: things with bounds on a parent. Windowed controls own a
// window, made lazily the first time it is needed; graphic controls have none and are
// painted by their parent. The classes know each other (a control's parent is a windowed
// control, which paints and clicks its graphic children), so they stand in one unit.
//
//   TControl         bounds, visibility, caption, font, colour and click of every control
//   TGraphicControl  a control that its parent paints on the parent's device context
//   TWinControl      a control with a window of its own: its children, tab order, focus and
//                    window messages
//   TCustomControl   a windowed control that paints itself on a canvas of its own
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Classes.h"
#include "platform/ui/Graphics.h"

class TWinControl;

// The window class of the windowed controls that paint themselves.
inline constexpr char kControlWindowClass[] = "QuasalControl";

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
// The names a stored description gives each TAlignment.
inline constexpr std::pair<const char*, TAlignment> kAlignmentNames[] = {
    {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};
// DrawTextA's horizontal flag for each TAlignment.
inline constexpr std::uint16_t kAlignmentTextFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;  // a control's border: bsNone or bsSingle

class TControl : public TComponent {
  QUASAL_CLASS(TControl)
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  void SetParentComponent(TComponent* parent) override;
  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return TRect{left_, top_, left_ + width_, top_ + height_}; }
  virtual TRect ClientRect() const { return TRect{0, 0, width_, height_}; }

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);

  // The caption (or text) of the control.
  const std::string& Caption() const { return text_; }
  void SetCaption(const std::string& text);

  TFont& Font() { return font_; }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);
  TColor Color() const { return color_; }
  void SetColor(TColor color);

  TNotifyEvent OnClick;
  void SetOnClick(TNotifyEvent handler) { OnClick = std::move(handler); }
  virtual void Click();

  // Asks for the control to be painted again at the next paint cycle.
  virtual void Invalidate();

  // Resolution scaling of a description read at another resolution.
  virtual void ChangeScale(int multiplier, int divisor);

 protected:
  friend class TWinControl;
  virtual void TextChanged() { Invalidate(); }
  virtual void FontChanged() { Invalidate(); }
  virtual void BoundsChanged(const TRect& old);

  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  bool parentFont_ = true;
  TColor color_ = clBtnFace;
  std::string text_;
  TFont font_;
  TWinControl* parent_ = nullptr;
};

// A control painted by its parent onto the parent's canvas.
class TGraphicControl : public TControl {
  QUASAL_CLASS(TGraphicControl)
 public:
  using TControl::TControl;
  // Paints the control with the canvas origin at its top-left corner, clipped to its bounds.
  virtual void Paint(TCanvas& canvas) = 0;
  void Invalidate() override;
};

// A control with a window of its own.
class TWinControl : public TControl {
  QUASAL_CLASS(TWinControl)
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  HWND Handle();  // made on first use (the parent's first)
  bool HandleAllocated() const { return handle_ != nullptr; }
  static TWinControl* FromHandle(HWND window);

  void SetBounds(int left, int top, int width, int height) override;
  TRect ClientRect() const override;
  void ChangeScale(int multiplier, int divisor) override;
  void SetVisible(bool visible) override;
  void Invalidate() override;

  // Child controls in the order they were inserted: the drawing order of graphic controls.
  const std::vector<TControl*>& Controls() const { return controls_; }
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);

  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int order);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value) { tabStop_ = value; }
  bool CanFocus() const;
  void SetFocus();
  // Whether this control takes the dialog key (Enter, Esc), given the focused control.
  virtual bool AnswersDialogKey(int /*key*/, TWinControl* /*focused*/) const { return false; }
  // The windowed children that take the focus, in tab order.
  std::vector<TWinControl*> TabList() const;

 protected:
  struct CreateParams {
    const char* windowClass = kControlWindowClass;
    DWORD style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    DWORD exStyle = 0;
    HWND parent = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
  };
  virtual void MakeCreateParams(CreateParams& params);
  virtual void CreateHandle();
  void DestroyHandle();
  // Handles a window message; answers whether it did, with its result.
  virtual bool WndProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  LRESULT DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam);
  // Paints the window's own face and then the graphic children over it.
  virtual void PaintWindow(HDC dc);
  void PaintControls(HDC dc, const RECT& area);
  void TextChanged() override;
  void BoundsChanged(const TRect& old) override;

  static LRESULT CALLBACK StandardWindowProc(HWND, UINT, WPARAM, LPARAM);

 private:
  friend class TGraphicControl;
  void MouseButton(UINT message, LPARAM lParam);
  TGraphicControl* GraphicControlAt(POINT point) const;

  HWND handle_ = nullptr;
  WNDPROC defaultProc_ = nullptr;  // the window class's own procedure, for system classes
  std::vector<TControl*> controls_;
  int tabOrder_ = -1;
  bool tabStop_ = false;
  TGraphicControl* pressed_ = nullptr;  // the graphic control a left button went down on
};

// A windowed control that paints itself on a canvas bound to its paint device context.
class TCustomControl : public TWinControl {
  QUASAL_CLASS(TCustomControl)
 public:
  explicit TCustomControl(TComponent* owner) : TWinControl(owner) {}
  TCanvas& Canvas() { return canvas_; }

 protected:
  virtual void Paint() {}
  void PaintWindow(HDC dc) override;

 private:
  TCanvas canvas_;
};
