#pragma once
// The class library's Controls unit: things with bounds on a parent. Windowed controls own a
// window, made lazily the first time it is needed; graphic controls have none and are
// painted by their parent. The classes know each other (a control's parent is a windowed
// control, which lays out, paints and passes the mouse to its children), so they stand in
// one unit.
//
//   TSizeConstraints  the smallest and largest size a control may take
//   TControl          bounds, alignment and anchors, visibility, caption, font, colour, hint,
//                     cursor, and the mouse, click and resize events of every control
//   TGraphicControl   a control that its parent paints on the parent's device context
//   TWinControl       a control with a window of its own: its children and their layout, tab
//                     order, focus and its enter and exit events, window messages
//   TCustomControl    a windowed control that paints itself on a canvas of its own
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Classes.h"
#include "platform/sys/Handles.h"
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

// Where a control lies in its parent's client area: at an edge, over what the edges left,
// or where its bounds say.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
// The edges of its parent that a control keeps its distance to when the parent is resized.
enum TAnchorKind : std::uint32_t { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = std::uint32_t;

// A mouse pointer: one of the system's by the names below, or crDefault for the window's own.
using TCursor = std::int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

enum THelpType { htKeyword, htContext };
using THelpContext = std::int32_t;
enum TBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };
enum TDragMode { dmManual, dmAutomatic };
enum TDragKind { dkDrag, dkDock };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };
enum TMouseButton { mbLeft, mbRight, mbMiddle };

using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TDragOverEvent = std::function<void(TObject* Sender, TObject* Source, int X, int Y,
                                          TDragState State, bool& Accept)>;
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, int X, int Y)>;

// The smallest and largest width and height a control may take; 0 sets no limit. A limit that
// crosses its partner moves the partner along, so the smallest never exceeds the largest.
class TSizeConstraints : public TPersistent {
  QUASAL_CLASS(TSizeConstraints)
 public:
  std::int32_t MaxHeight() const { return maxHeight_; }
  void SetMaxHeight(std::int32_t value);
  std::int32_t MaxWidth() const { return maxWidth_; }
  void SetMaxWidth(std::int32_t value);
  std::int32_t MinHeight() const { return minHeight_; }
  void SetMinHeight(std::int32_t value);
  std::int32_t MinWidth() const { return minWidth_; }
  void SetMinWidth(std::int32_t value);

  // A size within the limits.
  void Apply(int& width, int& height) const;
  // Resolution scaling, with no announcement: the control's bounds are scaled next.
  void ChangeScale(int multiplier, int divisor);

  std::function<void()> OnChange;

 private:
  // Sets one limit of an axis; the other follows where they would cross.
  void SetLargest(std::int32_t& largest, std::int32_t& smallest, std::int32_t value);
  void SetSmallest(std::int32_t& smallest, std::int32_t& largest, std::int32_t value);
  void Changed();

  std::int32_t maxHeight_ = 0, maxWidth_ = 0, minHeight_ = 0, minWidth_ = 0;
};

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
  // Within the constraints; an aligned control's parent may place it again at once.
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return TRect{left_, top_, left_ + width_, top_ + height_}; }
  virtual TRect ClientRect() const { return TRect{0, 0, width_, height_}; }

  // Setting an alignment also sets the anchors that go with it.
  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors anchors);
  TSizeConstraints& Constraints() { return constraints_; }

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

  // The mouse pointer over the control.
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor) { cursor_ = cursor; }
  // The tooltip: the hint's text up to its first '|', shown while ShowHint is on. A control
  // whose ParentShowHint is on follows its parent's ShowHint.
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint);
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool value);
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool value);

  // Stored only: the platform has no help system, no right-to-left layout, no drag and drop and
  // no pop-up menus. The help keyword and context each make their kind the help type.
  THelpType HelpType() const { return helpType_; }
  void SetHelpType(THelpType type) { helpType_ = type; }
  const std::string& HelpKeyword() const { return helpKeyword_; }
  void SetHelpKeyword(const std::string& keyword);
  THelpContext HelpContext() const { return helpContext_; }
  void SetHelpContext(THelpContext context);
  TBiDiMode BiDiMode() const { return biDiMode_; }
  void SetBiDiMode(TBiDiMode mode);
  bool ParentBiDiMode() const { return parentBiDiMode_; }
  void SetParentBiDiMode(bool value);
  TDragMode DragMode() const { return dragMode_; }
  void SetDragMode(TDragMode mode) { dragMode_ = mode; }
  TDragKind DragKind() const { return dragKind_; }
  void SetDragKind(TDragKind kind) { dragKind_ = kind; }
  TCursor DragCursor() const { return dragCursor_; }
  void SetDragCursor(TCursor cursor) { dragCursor_ = cursor; }
  // The name of the pop-up menu component a description gave; empty for none.
  const std::string& PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(const std::string& name) { popupMenu_ = name; }

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnResize;
  // Never raised: the platform starts no drag.
  TDragDropEvent OnDragDrop;
  TDragOverEvent OnDragOver;
  TEndDragEvent OnEndDrag;
  void SetOnClick(TNotifyEvent handler) { OnClick = std::move(handler); }
  void SetOnDblClick(TNotifyEvent handler) { OnDblClick = std::move(handler); }
  void SetOnMouseDown(TMouseEvent handler) { OnMouseDown = std::move(handler); }
  void SetOnMouseMove(TMouseMoveEvent handler) { OnMouseMove = std::move(handler); }
  void SetOnMouseUp(TMouseEvent handler) { OnMouseUp = std::move(handler); }
  void SetOnResize(TNotifyEvent handler) { OnResize = std::move(handler); }
  void SetOnDragDrop(TDragDropEvent handler) { OnDragDrop = std::move(handler); }
  void SetOnDragOver(TDragOverEvent handler) { OnDragOver = std::move(handler); }
  void SetOnEndDrag(TEndDragEvent handler) { OnEndDrag = std::move(handler); }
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
  // The events, raised from the window messages of the control or of its parent.
  virtual void DblClick();
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void Resize();

  // Takes the parent's ShowHint and BiDiMode where the control follows its parent's.
  virtual void AdoptParentValues();
  // What the anchors keep, taken from the control's place in its parent as it is now.
  void UpdateAnchorRules();
  // Lets the parent lay its children out again.
  void RequestAlign();

  // The window that the tooltip tool showing the hint lies on: a windowed control's own, a
  // graphic control's parent's (the tool then covers the control's bounds); null while there
  // is none.
  virtual HWND HintToolWindow() const;
  // Adds, updates or removes the tool as the hint, ShowHint and the windows now stand.
  void UpdateHintTool();
  void RemoveHintTool();

  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  bool parentFont_ = true;
  TColor color_ = clBtnFace;
  std::string text_;
  TFont font_;
  TWinControl* parent_ = nullptr;

 private:
  TWinControl* RootControl();
  void ApplyConstraints();
  void ChildrenAdoptParentValues();

  TAlign align_ = alNone;
  TAnchors anchors_ = akLeft | akTop;
  // Per axis: the width (both edges anchored), the near edge (the far edge only) or the
  // centre (neither) at the last placement, and the parent's client size then; no size when
  // the anchors are the left and top edges, which need no rule.
  POINT anchorRules_{};
  SIZE originalParentSize_{};
  bool anchorMove_ = false;  // the anchors are placing the control: keep the rules
  TSizeConstraints constraints_;
  TCursor cursor_ = crDefault;
  std::string hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  THelpType helpType_ = htContext;
  std::string helpKeyword_;
  THelpContext helpContext_ = 0;
  TBiDiMode biDiMode_ = bdLeftToRight;
  bool parentBiDiMode_ = true;
  TDragMode dragMode_ = dmManual;
  TDragKind dragKind_ = dkDrag;
  TCursor dragCursor_ = crDrag;
  std::string popupMenu_;
  bool clicked_ = false;        // a left button went down on the control and is not up yet
  HWND hintTooltip_ = nullptr;  // the tooltip that holds the control's tool, if one does
  HWND hintToolWindow_ = nullptr;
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

  // Lays the aligned children out in the client area (top, bottom, left and right edges
  // first, then what remains) and moves the anchored ones; waits while the control is being
  // read from a description or its layout is held.
  void Realign();
  // Holds the layout; the last EnableAlign lays the children out.
  void DisableAlign() { ++alignLevel_; }
  void EnableAlign();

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

  // Stored only: the platform draws no three-dimensional look of its own.
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool value);
  bool ParentCtl3D() const { return parentCtl3D_; }
  void SetParentCtl3D(bool value);

  // The keyboard focus came to this control or one inside it, or left for another control of
  // the same form: raised once per move, also when the focus went to another program and back
  // in between.
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  void SetOnEnter(TNotifyEvent handler) { OnEnter = std::move(handler); }
  void SetOnExit(TNotifyEvent handler) { OnExit = std::move(handler); }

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
  void Loaded() override;
  void AdoptParentValues() override;
  HWND HintToolWindow() const override { return handle_; }
  // The part of the client area that aligned children share out.
  virtual TRect AlignRect() const { return ClientRect(); }
  // Scales the children, then runs resize (the control's own scaling); the layout waits until
  // both are done, and the anchors keep the children's scaled places.
  void ScaleChildren(int multiplier, int divisor, const std::function<void()>& resize);
  virtual void DoEnter();
  virtual void DoExit();

  static LRESULT CALLBACK StandardWindowProc(HWND, UINT, WPARAM, LPARAM);

 private:
  friend class TControl;
  // Lays the children out; the one that asked wins a tie for a place at an edge.
  void AlignControl(TControl* requester);
  void AlignEdge(TAlign align, TControl* requester, TRect& rect);
  void AnchorChildren();
  void MouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
  bool SetCursorOver();
  TGraphicControl* GraphicControlAt(POINT point) const;
  // Root only: the focus came to `control`, a windowed control of this form.
  void FocusMovedTo(TWinControl* control);
  // Root only: `control` leaves the form; the tracking of the focus forgets it.
  void ControlLeaving(TControl* control);
  // Root only: the tooltip of the form's hints, made on first need.
  HWND HintTooltip();

  HWND handle_ = nullptr;
  WNDPROC defaultProc_ = nullptr;  // the window class's own procedure, for system classes
  std::vector<TControl*> controls_;
  int tabOrder_ = -1;
  bool tabStop_ = false;
  bool ctl3D_ = true;
  bool parentCtl3D_ = true;
  int alignLevel_ = 0;
  TControl* mouseControl_ = nullptr;      // the graphic control a mouse button went down on
  TWinControl* activeControl_ = nullptr;  // root only: the control that last had the focus
  UniqueHandle<NullableHandleTraits<HWND, &DestroyWindow>> tooltip_;  // root only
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
