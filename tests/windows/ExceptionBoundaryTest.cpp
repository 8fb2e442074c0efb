// The exception boundary on real windows: what escapes a paint, a click or a tick is shown in
// one error box, the rest of that event is skipped, and the program goes on; with no
// application object the exception still reaches the user, in a plain message box.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/sys/Handles.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "tests/support/DialogWatcher.h"
#include "tests/support/Messages.h"

namespace {

using namespace std::chrono_literals;

// Serves this thread's messages until the condition holds.
bool PumpUntil(const std::function<bool()>& done) {
  return ::PumpUntil(
      [] {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
          TranslateMessage(&message);
          DispatchMessageA(&message);
        }
      },
      done, 20s);
}

const HICON kStopIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_HAND));

// A control's paints: the first fails; the ones after it are counted, those that come while
// its error box is up apart.
struct PaintLog {
  std::function<bool()> boxUp = [] { return false; };
  bool failed = false;
  int painted = 0;
  int paintedUnderTheBox = 0;

  void Paint() {
    if (!failed) {
      failed = true;
      throw EInvalidGraphic("Bitmap image is not valid");
    }
    ++painted;
    if (boxUp()) ++paintedUnderTheBox;
  }
};

class FailingCustomControl : public TCustomControl {
 public:
  FailingCustomControl(TComponent* owner, PaintLog& log) : TCustomControl(owner), log_(log) {}

 protected:
  void Paint() override {
    // Something on the canvas first, so that the failure leaves objects selected.
    Canvas().Brush().SetColor(clBlue);
    Canvas().FillRect(ClientRect());
    log_.Paint();
  }

 private:
  PaintLog& log_;
};

class FailingGraphicControl : public TGraphicControl {
 public:
  FailingGraphicControl(TComponent* owner, PaintLog& log) : TGraphicControl(owner), log_(log) {}
  void Paint(TCanvas& canvas) override {
    canvas.Brush().SetColor(clBlue);
    canvas.FillRect(TRect{0, 0, width_, height_});
    log_.Paint();
  }

 private:
  PaintLog& log_;
};

class ExceptionBoundaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    IniPlataforma();
    Application->SetTitle("Carregando o Quasal Vetrix");
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetBorderStyle(bsNone);
    form_->SetBounds(0, 0, 200, 100);
  }
  void TearDown() override {
    form_.reset();
    DonePlataforma();
  }

  template <class Control, class... Args>
  Control* Place(int left, int top, Args&&... args) {
    auto* control = form_->Make<Control>(std::forward<Args>(args)...);
    control->SetParent(form_.get());
    control->SetBounds(left, top, 60, 30);
    return control;
  }

  static void ExpectOneErrorBox(const std::vector<SeenDialog>& seen) {
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, "Carregando o Quasal Vetrix");
    EXPECT_EQ(seen[0].text, "Bitmap image is not valid.");
    EXPECT_EQ(seen[0].icon, kStopIcon);
  }

  std::unique_ptr<TForm> form_;
};

// --- Paint -------------------------------------------------------------------------------

struct PaintCase {
  const char* name;
  bool windowed;  // a control with a window of its own, or one its parent paints
  friend void PrintTo(const PaintCase& c, std::ostream* out) { *out << c.name; }
};

class FailingPaintTest : public ExceptionBoundaryTest,
                         public ::testing::WithParamInterface<PaintCase> {
 protected:
  // The failing control, and the window whose paint paints it: its own, or its parent's.
  TControl* PlaceFailing(PaintLog& log) {
    if (GetParam().windowed) return windowed_ = Place<FailingCustomControl>(10, 10, log);
    return Place<FailingGraphicControl>(10, 10, log);
  }
  HWND PaintedWindow() { return windowed_ ? windowed_->Handle() : form_->Handle(); }

  FailingCustomControl* windowed_ = nullptr;
};

TEST_P(FailingPaintTest, GivesOneErrorBoxAndIsNotPaintedAgainWhileItIsUp) {
  PaintLog log;
  TControl* control = PlaceFailing(log);
  auto* timer = form_->Make<TTimer>();
  timer->SetInterval(20);
  int ticksUnderTheBox = 0;
  std::vector<SeenDialog> seen;
  {
    // The box stays up until its own loop has served a tick. A tick is handed out only when
    // no paint is pending, so by then the box's loop has painted whatever was left to paint.
    DialogWatcher watcher([&] { return ticksUnderTheBox > 0; }, 10s);
    log.boxUp = [&] { return log.failed && watcher.Seen().empty(); };
    timer->SetOnTimer([&](TObject*) {
      if (log.boxUp()) ++ticksUnderTheBox;
    });
    form_->Show();
    ASSERT_TRUE(PumpUntil([&] { return log.failed && !watcher.Seen().empty(); }));
    EXPECT_GT(ticksUnderTheBox, 0) << "the box was answered before its loop served a tick";
    if (windowed_) {
      EXPECT_FALSE(windowed_->Canvas().HandleAllocated());
    }
    // The failed paint's region was validated, so the box's loop did not paint it again.
    EXPECT_EQ(log.paintedUnderTheBox, 0);

    // The program goes on: the next paint is an ordinary one.
    control->Invalidate();
    ASSERT_TRUE(PumpUntil([&] { return log.painted > 0; }));
    timer->SetEnabled(false);
    seen = watcher.Seen();
  }
  ExpectOneErrorBox(seen);
}

// What a device context holds that a paint may change.
struct DeviceContextState {
  int saved;  // states saved with SaveDC
  POINT viewport;
  bool clipped;
  HGDIOBJ brush, pen, font;

  static DeviceContextState Of(HDC dc) {
    DeviceContextState state{};
    state.saved = SaveDC(dc) - 1;
    RestoreDC(dc, -1);
    GetViewportOrgEx(dc, &state.viewport);
    const UniqueGdiObject<HRGN> clip(CreateRectRgn(0, 0, 0, 0));
    state.clipped = GetClipRgn(dc, clip.Get()) == 1;
    state.brush = GetCurrentObject(dc, OBJ_BRUSH);
    state.pen = GetCurrentObject(dc, OBJ_PEN);
    state.font = GetCurrentObject(dc, OBJ_FONT);
    return state;
  }
  bool operator==(const DeviceContextState& o) const {
    return saved == o.saved && viewport.x == o.viewport.x && viewport.y == o.viewport.y &&
           clipped == o.clipped && brush == o.brush && pen == o.pen && font == o.font;
  }
  friend std::ostream& operator<<(std::ostream& out, const DeviceContextState& s) {
    return out << "{saved " << s.saved << ", viewport (" << s.viewport.x << ", " << s.viewport.y
               << "), " << (s.clipped ? "clipped" : "not clipped") << ", brush " << s.brush
               << ", pen " << s.pen << ", font " << s.font << "}";
  }
};

// A paint into a device context the caller owns (WM_PRINTCLIENT, as a capture asks for it)
// gives it back as it came, whatever the paint left selected, clipped or moved.
TEST_P(FailingPaintTest, GivesOneErrorBoxAndLeavesTheCallersDeviceContextAsItWas) {
  PaintLog log;
  PlaceFailing(log);
  const WindowDC screen(nullptr);
  const MemoryDC memory(screen.Get());
  const UniqueGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen.Get(), 200, 100));
  const SelectedObject selected(memory.Get(), bitmap.Get());
  const DeviceContextState before = DeviceContextState::Of(memory.Get());
  std::vector<SeenDialog> seen;
  {
    DialogWatcher watcher;
    SendMessageA(PaintedWindow(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.Get()),
                 PRF_CLIENT);
    seen = watcher.Seen();
  }
  EXPECT_TRUE(log.failed);
  ExpectOneErrorBox(seen);
  EXPECT_EQ(DeviceContextState::Of(memory.Get()), before);
  if (windowed_) {
    EXPECT_FALSE(windowed_->Canvas().HandleAllocated());
  }
}

INSTANTIATE_TEST_SUITE_P(Controls, FailingPaintTest,
                         ::testing::Values(PaintCase{"Windowed", true},
                                           PaintCase{"Graphic", false}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- Click -------------------------------------------------------------------------------

struct ClickCase {
  const char* name;
  bool button;  // a button's click, or a press and release on a label
};

class FailingClickTest : public ExceptionBoundaryTest,
                         public ::testing::WithParamInterface<ClickCase> {};

TEST_P(FailingClickTest, GivesOneErrorBoxAndTheNextClickWorks) {
  TControl* control = GetParam().button ? static_cast<TControl*>(Place<TBitBtn>(10, 10))
                                        : static_cast<TControl*>(Place<TLabel>(10, 10));
  int clicks = 0;
  control->SetOnClick([&](TObject*) {
    if (++clicks == 1) throw EInvalidGraphic("Bitmap image is not valid");
  });
  form_->Show();
  auto click = [&] {
    if (GetParam().button) {
      PostMessageA(static_cast<TWinControl*>(control)->Handle(), BM_CLICK, 0, 0);
    } else {
      PostMessageA(form_->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
      PostMessageA(form_->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(20, 20));
    }
  };
  std::vector<SeenDialog> seen;
  {
    DialogWatcher watcher;
    click();
    ASSERT_TRUE(PumpUntil([&] { return clicks == 1 && !watcher.Seen().empty(); }));
    click();
    ASSERT_TRUE(PumpUntil([&] { return clicks == 2; }));
    seen = watcher.Seen();
  }
  ExpectOneErrorBox(seen);
}

INSTANTIATE_TEST_SUITE_P(Controls, FailingClickTest,
                         ::testing::Values(ClickCase{"Label", false}, ClickCase{"Button", true}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- Timer -------------------------------------------------------------------------------

TEST_F(ExceptionBoundaryTest, AFailingTickGivesOneErrorBoxAndTheTicksGoOn) {
  auto* timer = form_->Make<TTimer>();
  timer->SetInterval(20);
  int ticks = 0;
  int ticksUnderTheBox = 0;  // served by the box's own loop, before the box was answered
  std::vector<SeenDialog> seen;
  {
    // The box stays up for five ticks under it, or until the watcher gives up.
    DialogWatcher watcher([&] { return ticksUnderTheBox >= 5; }, 10s);
    timer->SetOnTimer([&](TObject*) {
      if (++ticks == 1) throw EInvalidGraphic("Bitmap image is not valid");
      if (watcher.Seen().empty()) ++ticksUnderTheBox;
    });
    ASSERT_TRUE(PumpUntil([&] { return !watcher.Seen().empty(); }));
    EXPECT_GE(ticksUnderTheBox, 5);
    // And after it.
    const int answered = ticks;
    EXPECT_TRUE(PumpUntil([&] { return ticks > answered; })) << "no tick after the box";
    timer->SetEnabled(false);
    seen = watcher.Seen();
  }
  ExpectOneErrorBox(seen);
}

// --- No application object ---------------------------------------------------------------

TEST(ExceptionBoundaryWithoutApplication, ShowsTheErrorInAPlainMessageBox) {
  ASSERT_EQ(Application, nullptr);
  TTimer timer(nullptr);
  timer.SetInterval(20);
  int ticks = 0;
  std::vector<SeenDialog> seen;
  {
    DialogWatcher watcher;
    timer.SetOnTimer([&](TObject*) {
      if (++ticks == 1) throw EInvalidGraphic("Bitmap image is not valid");
    });
    ASSERT_TRUE(PumpUntil([&] { return ticks >= 3 && !watcher.Seen().empty(); }));
    seen = watcher.Seen();
  }
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Error");  // the system's caption for a box that names none
  EXPECT_EQ(seen[0].text, "Bitmap image is not valid.");
  EXPECT_EQ(seen[0].icon, kStopIcon);
}

}  // namespace
