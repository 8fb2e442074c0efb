// Controls on real windows: aligned and anchored children laid out in their parent, size
// constraints, the mouse, focus and resize events raised from the windows' messages, the
// tooltip of a hint and the mouse pointer over a control.
#include <gtest/gtest.h>
#include <windows.h>
// The tooltip's messages, which need <windows.h> first.
#include <commctrl.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "tests/support/Foreground.h"
#include "tests/support/Messages.h"
#include "tests/support/WindowPlace.h"

namespace {

Bounds BoundsOf(const TControl& control) {
  return Bounds{control.Left(), control.Top(), control.Width(), control.Height()};
}

// Where the control's window really is, in its parent's client area.
Bounds WindowPlaceOf(TWinControl& control) { return WindowPlaceOf(control.Handle()); }

void Pump() { Application->ProcessMessages(); }

bool PumpUntil(const std::function<bool()>& done) { return ::PumpUntil(Pump, done); }

// A borderless form shown at (50, 50), its client area 300 x 200.
class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pointer out of the form's way: a window that appears under it gets a mouse move.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    IniPlataforma();
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetBorderStyle(bsNone);
    form_->SetBounds(50, 50, 300, 200);
  }
  void TearDown() override {
    form_.reset();
    DonePlataforma();
    QuitPosted();
  }

  TCustomPanel* AddPanel(TWinControl& parent, const Bounds& b) {
    auto* panel = form_->Make<TCustomPanel>();
    panel->SetParent(&parent);
    panel->SetBounds(b.left, b.top, b.width, b.height);
    return panel;
  }

  void Show() {
    form_->Show();
    Pump();
  }

  void ResizeForm(int width, int height) {
    form_->SetBounds(form_->Left(), form_->Top(), width, height);
    Pump();
  }

  std::unique_ptr<TForm> form_;
};

// --- Alignment ---------------------------------------------------------------------------

struct AlignedChild {
  TAlign align;
  Bounds bounds;
  bool visible = true;
  int maxWidth = 0;
};

struct LayoutCase {
  const char* name;
  std::vector<AlignedChild> children;
  std::vector<Bounds> laidOut;      // in the 300 x 200 client area
  std::vector<Bounds> afterResize;  // in 400 x 260
};

std::ostream& operator<<(std::ostream& out, const LayoutCase& c) { return out << c.name; }

class AlignTest : public ControlsTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(AlignTest, TheChildrenTakeTheirEdgesAndFollowTheParentsResize) {
  const LayoutCase& c = GetParam();
  std::vector<TCustomPanel*> panels;
  // Laid out once all are there, as after reading a description: in the order they stand.
  form_->DisableAlign();
  for (const AlignedChild& child : c.children) {
    TCustomPanel* panel = AddPanel(*form_, child.bounds);
    panel->Constraints().SetMaxWidth(child.maxWidth);
    panel->SetVisible(child.visible);
    panel->SetAlign(child.align);
    panels.push_back(panel);
  }
  form_->EnableAlign();
  Show();
  for (std::size_t i = 0; i < panels.size(); ++i) {
    EXPECT_EQ(BoundsOf(*panels[i]), c.laidOut[i]) << "child " << i;
    if (panels[i]->Visible()) {
      EXPECT_EQ(WindowPlaceOf(*panels[i]), c.laidOut[i]) << "child " << i;
    }
  }
  ResizeForm(400, 260);
  for (std::size_t i = 0; i < panels.size(); ++i) {
    EXPECT_EQ(BoundsOf(*panels[i]), c.afterResize[i]) << "child " << i;
    if (panels[i]->Visible()) {
      EXPECT_EQ(WindowPlaceOf(*panels[i]), c.afterResize[i]) << "child " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, AlignTest,
    ::testing::Values(
        // Top and bottom take the whole width, left and right what height they leave, the
        // client what remains.
        LayoutCase{"EveryEdge",
                   {{alTop, {5, 5, 10, 20}},
                    {alBottom, {5, 5, 10, 30}},
                    {alLeft, {5, 5, 40, 10}},
                    {alRight, {5, 5, 50, 10}},
                    {alClient, {5, 5, 10, 10}}},
                   {{0, 0, 300, 20},
                    {0, 170, 300, 30},
                    {0, 20, 40, 150},
                    {250, 20, 50, 150},
                    {40, 20, 210, 150}},
                   {{0, 0, 400, 20},
                    {0, 230, 400, 30},
                    {0, 20, 40, 210},
                    {350, 20, 50, 210},
                    {40, 20, 310, 210}}},
        // Two at one edge keep the order they stand in, whatever order they were made in.
        LayoutCase{"TwoAtTheTop",
                   {{alTop, {0, 50, 10, 20}}, {alTop, {0, 10, 10, 30}}},
                   {{0, 30, 300, 20}, {0, 0, 300, 30}},
                   {{0, 30, 400, 20}, {0, 0, 400, 30}}},
        LayoutCase{"TwoAtTheRight",
                   {{alRight, {100, 0, 20, 10}}, {alRight, {200, 0, 30, 10}}},
                   {{250, 0, 20, 200}, {270, 0, 30, 200}},
                   {{350, 0, 20, 260}, {370, 0, 30, 260}}},
        // A hidden control takes no room.
        LayoutCase{"HiddenAtTheTop",
                   {{alTop, {0, 0, 10, 20}, false}, {alClient, {0, 0, 10, 10}}},
                   {{0, 0, 10, 20}, {0, 0, 300, 200}},
                   {{0, 0, 10, 20}, {0, 0, 400, 260}}},
        // A width the constraints refuse leaves the room to the others.
        LayoutCase{"LeftNoWiderThanItsLimit",
                   {{alLeft, {0, 0, 150, 10}, true, 100}, {alClient, {0, 0, 10, 10}}},
                   {{0, 0, 100, 200}, {100, 0, 200, 200}},
                   {{0, 0, 100, 260}, {100, 0, 300, 260}}},
        LayoutCase{"ClientNoWiderThanItsLimit",
                   {{alClient, {0, 0, 10, 10}, true, 120}},
                   {{0, 0, 120, 200}},
                   {{0, 0, 120, 260}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ControlsTest, APanelsChildrenShareWhatItsBorderAndBevelsLeave) {
  TCustomPanel* outer = AddPanel(*form_, {0, 0, 100, 50});
  outer->SetBorderWidth(2);
  outer->SetBevelOuter(bvRaised);  // width 1
  TCustomPanel* inner = AddPanel(*outer, {0, 0, 10, 10});
  inner->SetAlign(alClient);
  Show();
  EXPECT_EQ(BoundsOf(*inner), (Bounds{3, 3, 94, 44}));
  outer->SetBevelInner(bvLowered);
  EXPECT_EQ(BoundsOf(*inner), (Bounds{4, 4, 92, 42}));
  outer->SetBevelWidth(3);
  EXPECT_EQ(WindowPlaceOf(*inner), (Bounds{8, 8, 84, 34}));
}

TEST_F(ControlsTest, SettingAnAlignmentSetsTheAnchorsThatGoWithIt) {
  TCustomPanel* panel = AddPanel(*form_, {0, 0, 10, 10});
  const std::pair<TAlign, TAnchors> expected[] = {{alTop, akLeft | akTop | akRight},
                                                  {alBottom, akLeft | akRight | akBottom},
                                                  {alLeft, akLeft | akTop | akBottom},
                                                  {alRight, akRight | akTop | akBottom},
                                                  {alClient, akLeft | akTop | akRight | akBottom},
                                                  {alNone, akLeft | akTop}};
  for (const auto& [align, anchors] : expected) {
    panel->SetAlign(align);
    EXPECT_EQ(panel->Anchors(), anchors) << align;
  }
}

TEST_F(ControlsTest, AnAlignedChildFollowsAResizeOfItsParentsWindowMadeOutsideThePlatform) {
  TCustomPanel* panel = AddPanel(*form_, {0, 0, 10, 40});
  panel->SetAlign(alBottom);
  Show();
  SetWindowPos(form_->Handle(), nullptr, 0, 0, 250, 150,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(WindowPlaceOf(*panel), (Bounds{0, 110, 250, 40}));
}

// --- Anchors -----------------------------------------------------------------------------

struct AnchorCase {
  const char* name;
  TAnchors anchors;
  Bounds after;  // of the child at (200, 50, 60 x 40) once 300 x 200 becomes 400 x 260
};

std::ostream& operator<<(std::ostream& out, const AnchorCase& c) { return out << c.name; }

class AnchorTest : public ControlsTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTest, TheChildKeepsItsDistanceToTheAnchoredEdges) {
  const Bounds designed{200, 50, 60, 40};
  TCustomPanel* panel = AddPanel(*form_, designed);
  panel->SetAnchors(GetParam().anchors);
  Show();
  ResizeForm(400, 260);
  EXPECT_EQ(BoundsOf(*panel), GetParam().after);
  EXPECT_EQ(WindowPlaceOf(*panel), GetParam().after);
  // The rules hold the designed place, so resizing back finds it again, with no drift.
  ResizeForm(300, 200);
  EXPECT_EQ(WindowPlaceOf(*panel), designed);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorTest,
    ::testing::Values(AnchorCase{"LeftTop", akLeft | akTop, {200, 50, 60, 40}},
                      AnchorCase{"RightTop", akRight | akTop, {300, 50, 60, 40}},
                      AnchorCase{"LeftRightTop", akLeft | akRight | akTop, {200, 50, 160, 40}},
                      AnchorCase{"LeftBottom", akLeft | akBottom, {200, 110, 60, 40}},
                      // Neither side: the centre keeps its share of the width (230 of 300 is
                      // 307 of 400, rounded).
                      AnchorCase{"TopBottom", akTop | akBottom, {277, 50, 60, 100}},
                      AnchorCase{"None", 0, {277, 71, 60, 40}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ControlsTest, AMovedChildIsAnchoredWhereItWasPut) {
  TCustomPanel* panel = AddPanel(*form_, {200, 50, 60, 40});
  panel->SetAnchors(akRight | akTop);
  Show();
  panel->SetLeft(100);  // 140 from the right edge from now on
  ResizeForm(400, 200);
  EXPECT_EQ(BoundsOf(*panel), (Bounds{200, 50, 60, 40}));
}

TEST_F(ControlsTest, ScalingKeepsTheScaledPlaceAndThenTheScaledDistance) {
  TCustomPanel* panel = AddPanel(*form_, {200, 50, 60, 40});
  panel->SetAnchors(akRight | akTop);
  form_->ScaleBy(3, 2);
  EXPECT_EQ(BoundsOf(*form_), (Bounds{50, 50, 450, 300}));
  EXPECT_EQ(BoundsOf(*panel), (Bounds{300, 75, 90, 60}));  // scaled once, not moved as well
  Show();
  ResizeForm(500, 300);
  EXPECT_EQ(WindowPlaceOf(*panel), (Bounds{350, 75, 90, 60}));
}

// --- Constraints -------------------------------------------------------------------------

TEST_F(ControlsTest, ConstraintsLimitEverySizeTheControlIsGiven) {
  TCustomPanel* panel = AddPanel(*form_, {0, 0, 100, 50});
  Show();
  panel->Constraints().SetMinWidth(120);  // applies at once
  EXPECT_EQ(WindowPlaceOf(*panel), (Bounds{0, 0, 120, 50}));
  panel->Constraints().SetMaxHeight(30);
  EXPECT_EQ(WindowPlaceOf(*panel), (Bounds{0, 0, 120, 30}));
  panel->SetBounds(5, 5, 50, 10);
  EXPECT_EQ(BoundsOf(*panel), (Bounds{5, 5, 120, 10}));
  panel->Constraints().SetMaxWidth(110);  // below the smallest: the smallest follows
  EXPECT_EQ(panel->Constraints().MinWidth(), 110);
  EXPECT_EQ(BoundsOf(*panel), (Bounds{5, 5, 110, 10}));
  panel->Constraints().SetMaxWidth(0);  // no limit
  panel->SetWidth(500);
  EXPECT_EQ(panel->Width(), 500);
}

// --- Mouse, click and resize events ------------------------------------------------------

std::string ShiftText(TShiftState shift) {
  std::string text;
  const std::pair<TShiftState, const char*> names[] = {
      {ssShift, "Shift"}, {ssAlt, "Alt"},       {ssCtrl, "Ctrl"},    {ssLeft, "Left"},
      {ssRight, "Right"}, {ssMiddle, "Middle"}, {ssDouble, "Double"}};
  for (const auto& [flag, name] : names) {
    if (shift & flag) text += std::string(text.empty() ? "" : "+") + name;
  }
  return "[" + text + "]";
}

const char* ButtonText(TMouseButton button) {
  return button == mbLeft ? "left" : button == mbRight ? "right" : "middle";
}

// Every mouse event of a control, written down as it arrives.
void Record(TControl& control, std::vector<std::string>& log) {
  control.OnClick = [&log](TObject*) { log.push_back("click"); };
  control.OnDblClick = [&log](TObject*) { log.push_back("dblclick"); };
  control.OnMouseDown = [&log](TObject*, TMouseButton b, TShiftState s, int x, int y) {
    log.push_back(std::string("down ") + ButtonText(b) + " " + ShiftText(s) + " " +
                  std::to_string(x) + "," + std::to_string(y));
  };
  control.OnMouseUp = [&log](TObject*, TMouseButton b, TShiftState s, int x, int y) {
    log.push_back(std::string("up ") + ButtonText(b) + " " + ShiftText(s) + " " +
                  std::to_string(x) + "," + std::to_string(y));
  };
  control.OnMouseMove = [&log](TObject*, TShiftState s, int x, int y) {
    log.push_back("move " + ShiftText(s) + " " + std::to_string(x) + "," + std::to_string(y));
  };
}

struct PostedMessage {
  UINT message;
  WPARAM keys;
  int x, y;
};

struct MouseCase {
  const char* name;
  std::vector<PostedMessage> messages;  // to the panel at (20, 30) of the form
  std::vector<std::string> log;
};

std::ostream& operator<<(std::ostream& out, const MouseCase& c) { return out << c.name; }

class MouseEventTest : public ControlsTest, public ::testing::WithParamInterface<MouseCase> {};

TEST_P(MouseEventTest, TheMessagesRaiseTheEventsWithButtonShiftAndPosition) {
  TCustomPanel* panel = AddPanel(*form_, {20, 30, 100, 50});
  std::vector<std::string> log;
  Record(*panel, log);
  Show();
  for (const PostedMessage& m : GetParam().messages) {
    PostMessageA(panel->Handle(), m.message, m.keys, MAKELPARAM(m.x, m.y));
  }
  ASSERT_TRUE(PumpUntil([&] { return log.size() >= GetParam().log.size(); }));
  Pump();
  EXPECT_EQ(log, GetParam().log);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, MouseEventTest,
    ::testing::Values(
        // The click comes before the release's own event, as in the class library.
        MouseCase{
            "Click",
            {{WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 10, 5},
             {WM_MOUSEMOVE, MK_LBUTTON, 12, 6},
             {WM_LBUTTONUP, MK_SHIFT, 12, 6}},
            {"down left [Shift+Left] 10,5", "move [Left] 12,6", "click", "up left [Shift] 12,6"}},
        MouseCase{"ReleasedOutside",
                  {{WM_LBUTTONDOWN, MK_LBUTTON, 10, 5}, {WM_LBUTTONUP, 0, 150, -3}},
                  {"down left [Left] 10,5", "up left [] 150,-3"}},
        // The second press of a double click raises OnDblClick and a press marked Double,
        // and its release no second click.
        MouseCase{"DoubleClick",
                  {{WM_LBUTTONDOWN, MK_LBUTTON, 4, 4},
                   {WM_LBUTTONUP, 0, 4, 4},
                   {WM_LBUTTONDBLCLK, MK_LBUTTON, 4, 4},
                   {WM_LBUTTONUP, 0, 4, 4}},
                  {"down left [Left] 4,4", "click", "up left [] 4,4", "dblclick",
                   "down left [Left+Double] 4,4", "up left [] 4,4"}},
        MouseCase{
            "RightButton",
            {{WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, 7, 8}, {WM_RBUTTONUP, MK_CONTROL, 7, 8}},
            {"down right [Ctrl+Right] 7,8", "up right [Ctrl] 7,8"}},
        MouseCase{"RightDoubleClick",
                  {{WM_RBUTTONDBLCLK, MK_RBUTTON, 7, 8}},
                  {"down right [Right+Double] 7,8"}},
        MouseCase{"MiddleButton",
                  {{WM_MBUTTONDOWN, MK_MBUTTON, 1, 2}, {WM_MBUTTONUP, 0, 1, 2}},
                  {"down middle [Middle] 1,2", "up middle [] 1,2"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(ControlsTest, AGraphicControlGetsTheMouseOverItInItsOwnCoordinatesUntilTheButtonIsUp) {
  auto* label = form_->Make<TLabel>();
  label->SetParent(form_.get());
  label->SetAutoSize(false);
  label->SetBounds(40, 10, 80, 20);
  std::vector<std::string> formLog, labelLog;
  Record(*form_, formLog);
  Record(*label, labelLog);
  Show();
  HWND window = form_->Handle();
  PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(45, 15));
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 12));
  PostMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 100));  // off the label
  PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(5, 100));
  PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(5, 100));
  ASSERT_TRUE(PumpUntil([&] { return labelLog.size() >= 4 && !formLog.empty(); }));
  Pump();
  EXPECT_EQ(labelLog, (std::vector<std::string>{"move [] 5,5", "down left [Left] 10,2",
                                                "move [Left] -35,90", "up left [] -35,90"}));
  EXPECT_EQ(formLog, std::vector<std::string>{"move [] 5,100"});
}

TEST_F(ControlsTest, ADisabledControlRaisesNoMouseEvent) {
  TCustomPanel* disabled = AddPanel(*form_, {20, 30, 100, 50});
  TCustomPanel* enabled = AddPanel(*form_, {150, 30, 100, 50});
  std::vector<std::string> disabledLog, enabledLog;
  Record(*disabled, disabledLog);
  Record(*enabled, enabledLog);
  disabled->SetEnabled(false);
  Show();
  for (TCustomPanel* panel : {disabled, enabled}) {
    PostMessageA(panel->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(panel->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  }
  // The messages arrive in the order posted: once the enabled panel has its click, the
  // disabled one has had its messages.
  ASSERT_TRUE(PumpUntil([&] { return enabledLog.size() >= 3; }));
  EXPECT_TRUE(disabledLog.empty()) << ::testing::PrintToString(disabledLog);
}

// Input as a user makes it: the system sees two presses in quick succession on the same spot
// and makes the second a double click.
TEST_F(ControlsTest, ARealDoubleClickRaisesOnDblClick) {
  TCustomPanel* panel = AddPanel(*form_, {20, 30, 100, 50});
  std::vector<std::string> log;
  Record(*panel, log);
  Show();
  SetWindowPos(form_->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  POINT centre{70, 55};
  ClientToScreen(form_->Handle(), &centre);
  INPUT inputs[5] = {};
  for (INPUT& input : inputs) input.type = INPUT_MOUSE;
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN),
            screenHeight = GetSystemMetrics(SM_CYSCREEN);
  inputs[0].mi.dx = MulDiv(centre.x, 65536, screenWidth) + 1;
  inputs[0].mi.dy = MulDiv(centre.y, 65536, screenHeight) + 1;
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  inputs[1].mi.dwFlags = inputs[3].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[2].mi.dwFlags = inputs[4].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  ASSERT_EQ(SendInput(5, inputs, sizeof(INPUT)), 5u);
  const auto presses = [&] {
    std::vector<std::string> seen;
    for (const std::string& entry : log) {
      if (entry.rfind("move", 0) != 0) seen.push_back(entry);
    }
    return seen;
  };
  EXPECT_TRUE(PumpUntil([&] { return presses().size() >= 6; }));
  EXPECT_EQ(presses(), (std::vector<std::string>{
                           "down left [Left] 50,25", "click", "up left [] 50,25", "dblclick",
                           "down left [Left+Double] 50,25", "up left [] 50,25"}));
}

TEST_F(ControlsTest, OnResizeComesWithEverySizeChangeOfTheWindow) {
  TCustomPanel* panel = AddPanel(*form_, {0, 0, 100, 50});
  int resizes = 0;
  panel->OnResize = [&](TObject* sender) {
    EXPECT_EQ(sender, panel);
    ++resizes;
  };
  int formResizes = 0;
  form_->OnResize = [&](TObject*) { ++formResizes; };
  Show();
  resizes = 0;
  formResizes = 0;
  panel->SetWidth(120);
  EXPECT_EQ(resizes, 1);
  panel->SetLeft(10);  // a move is no resize
  EXPECT_EQ(resizes, 1);
  panel->SetAlign(alClient);  // the alignment gives it the form's size
  EXPECT_EQ(resizes, 2);
  ResizeForm(250, 150);
  EXPECT_EQ(resizes, 3);
  EXPECT_EQ(formResizes, 1);
}

TEST_F(ControlsTest, AGraphicControlsOnResizeComesWithItsSizeChanges) {
  auto* label = form_->Make<TLabel>();
  label->SetParent(form_.get());
  label->SetAutoSize(false);
  int resizes = 0;
  label->OnResize = [&](TObject*) { ++resizes; };
  label->SetBounds(0, 0, 50, 20);
  label->SetBounds(5, 5, 50, 20);
  EXPECT_EQ(resizes, 1);
}

// --- Focus -------------------------------------------------------------------------------

TEST_F(ControlsTest, EnterAndExitFollowTheFocusThroughTheControlsThatHoldIt) {
  TCustomPanel* outer = AddPanel(*form_, {0, 0, 150, 100});
  TCustomPanel* inner = AddPanel(*outer, {10, 10, 50, 50});
  TCustomPanel* other = AddPanel(*form_, {160, 0, 100, 100});
  auto* button = form_->Make<TBitBtn>();
  button->SetParent(form_.get());
  button->SetBounds(160, 120, 70, 25);
  std::vector<std::string> log;
  for (auto [control, name] :
       {std::pair<TWinControl*, const char*>{outer, "outer"}, {inner, "inner"}, {other, "other"}}) {
    control->OnEnter = [&log, name = std::string(name)](TObject*) {
      log.push_back("enter " + name);
    };
    control->OnExit = [&log, name = std::string(name)](TObject*) { log.push_back("exit " + name); };
  }
  Show();
  ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == form_->Handle(); }));
  log.clear();

  inner->SetFocus();
  Pump();
  EXPECT_EQ(log, (std::vector<std::string>{"enter outer", "enter inner"}));
  log.clear();
  other->SetFocus();
  Pump();
  EXPECT_EQ(log, (std::vector<std::string>{"exit inner", "exit outer", "enter other"}));
  log.clear();
  // The system's button says nothing when it takes the focus; the control that loses it does.
  button->SetFocus();
  Pump();
  EXPECT_EQ(log, std::vector<std::string>{"exit other"});
  log.clear();
  outer->SetFocus();
  Pump();
  EXPECT_EQ(log, std::vector<std::string>{"enter outer"});
  log.clear();

  // Another program's window takes the focus and gives it back: the control never left.
  HWND stranger = CreateWindowExA(0, "STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50,
                                  nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(MakeForeground(stranger, Pump, [&] { return GetFocus() == stranger; }));
  EXPECT_TRUE(MakeForeground(form_->Handle(), Pump, [&] { return GetFocus() == outer->Handle(); }));
  DestroyWindow(stranger);
  EXPECT_TRUE(log.empty()) << ::testing::PrintToString(log);
}

// --- Hints -------------------------------------------------------------------------------

BOOL CALLBACK CollectTooltip(HWND window, LPARAM found) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  if (std::string(name) == TOOLTIPS_CLASSA) {
    reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
  }
  return TRUE;
}

// The tooltip windows of this thread.
std::vector<HWND> Tooltips() {
  std::vector<HWND> tooltips;
  EnumThreadWindows(GetCurrentThreadId(), CollectTooltip, reinterpret_cast<LPARAM>(&tooltips));
  return tooltips;
}

// The texts of the tools of this thread's tooltips.
std::vector<std::string> ToolTexts() {
  const std::vector<HWND> tooltips = Tooltips();
  std::vector<std::string> texts;
  for (HWND tooltip : tooltips) {
    const auto count = SendMessageA(tooltip, TTM_GETTOOLCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
      char text[256] = {};
      TTTOOLINFOA tool{};
      tool.cbSize = TTTOOLINFOA_V1_SIZE;
      tool.lpszText = text;
      SendMessageA(tooltip, TTM_ENUMTOOLSA, i, reinterpret_cast<LPARAM>(&tool));
      texts.push_back(text);
    }
  }
  return texts;
}

TEST_F(ControlsTest, AHintShowsInATooltipWhileShowHintIsOn) {
  TCustomPanel* panel = AddPanel(*form_, {20, 30, 100, 50});
  panel->SetHint("Aguarde|Carregando o programa");
  Show();
  EXPECT_TRUE(ToolTexts().empty());  // ShowHint is off
  panel->SetShowHint(true);
  EXPECT_EQ(ToolTexts(), std::vector<std::string>{"Aguarde"});  // the part before the bar
  panel->SetHint("Espere");
  EXPECT_EQ(ToolTexts(), std::vector<std::string>{"Espere"});
  panel->SetHint("");
  EXPECT_TRUE(ToolTexts().empty());
}

TEST_F(ControlsTest, AControlFollowsItsParentsShowHintUntilItSetsItsOwn) {
  TCustomPanel* panel = AddPanel(*form_, {20, 30, 100, 50});
  auto* label = form_->Make<TLabel>();
  label->SetParent(panel);
  label->SetHint("Rotulo");
  panel->SetHint("Painel");
  Show();
  form_->SetShowHint(true);
  EXPECT_TRUE(panel->ShowHint());
  EXPECT_TRUE(label->ShowHint());
  EXPECT_EQ(ToolTexts().size(), 2u);
  label->SetShowHint(false);
  EXPECT_FALSE(label->ParentShowHint());
  form_->SetShowHint(false);
  form_->SetShowHint(true);
  EXPECT_EQ(ToolTexts(), std::vector<std::string>{"Painel"});
  label->SetParentShowHint(true);
  EXPECT_EQ(ToolTexts().size(), 2u);
}

TEST_F(ControlsTest, TheTooltipAppearsWhenThePointerRestsOnTheControl) {
  TCustomPanel* panel = AddPanel(*form_, {20, 30, 100, 50});
  panel->SetHint("Aguarde");
  panel->SetShowHint(true);
  Show();
  SetWindowPos(form_->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  POINT over{50, 20};
  ClientToScreen(panel->Handle(), &over);
  SetCursorPos(over.x, over.y);
  PostMessageA(panel->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(50, 20));
  // One move, then the pointer rests; each further move would start the wait again.
  HWND shown = nullptr;
  EXPECT_TRUE(PumpUntil([&] {
    for (HWND tooltip : Tooltips()) {
      if (IsWindowVisible(tooltip)) shown = tooltip;
    }
    return shown != nullptr;
  })) << "no tooltip shown";
  if (shown) {
    char text[64] = {};
    GetWindowTextA(shown, text, sizeof text);
    EXPECT_STREQ(text, "Aguarde");
  }
}

// --- Mouse pointer -----------------------------------------------------------------------

struct CursorCase {
  const char* name;
  TCursor panelCursor;
  TCursor labelCursor;
  POINT at;         // in the panel
  LPCSTR expected;  // the system's pointer; nullptr for none
};

std::ostream& operator<<(std::ostream& out, const CursorCase& c) { return out << c.name; }

class CursorTest : public ControlsTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(CursorTest, ThePointerOverTheControlIsItsCursor) {
  const CursorCase& c = GetParam();
  TCustomPanel* panel = AddPanel(*form_, {20, 30, 100, 50});
  auto* label = form_->Make<TLabel>();
  label->SetParent(panel);
  label->SetAutoSize(false);
  label->SetBounds(60, 0, 40, 20);
  panel->SetCursor(c.panelCursor);
  label->SetCursor(c.labelCursor);
  Show();
  POINT at = c.at;
  ClientToScreen(panel->Handle(), &at);
  SetCursorPos(at.x, at.y);
  ::SetCursor(LoadCursorA(nullptr, IDC_CROSS));  // something else first
  SendMessageA(panel->Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(panel->Handle()),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), c.expected ? LoadCursorA(nullptr, c.expected) : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Pointers, CursorTest,
    ::testing::Values(
        CursorCase{"HandPoint", crHandPoint, crDefault, {10, 10}, IDC_HAND},
        CursorCase{"IBeam", crIBeam, crDefault, {10, 10}, IDC_IBEAM},
        CursorCase{"HourGlass", crHourGlass, crDefault, {10, 10}, IDC_WAIT},
        CursorCase{"None", crNone, crDefault, {10, 10}, nullptr},
        // The window class's own pointer.
        CursorCase{"Default", crDefault, crDefault, {10, 10}, IDC_ARROW},
        // A pointer of the class library's own pictures, which the platform does not have.
        CursorCase{"Drag", crDrag, crDefault, {10, 10}, IDC_ARROW},
        CursorCase{"OverAGraphicChild", crHandPoint, crSizeWE, {70, 10}, IDC_SIZEWE}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
