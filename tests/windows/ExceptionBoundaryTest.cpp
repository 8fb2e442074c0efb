// The exception boundary on real windows: what escapes a paint, a click or a tick is shown in
// one error box, the rest of that event is skipped, and the program goes on; with no
// application object the exception still reaches the user, in a plain message box.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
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

// Paints that fail for as long as no error box has been answered, as a fault that persists
// would: whatever paints again while the box is open fails again.
struct PaintLog {
  std::function<bool()> failing;
  int failed = 0;
  int painted = 0;

  void Paint() {
    if (failing()) {
      ++failed;
      throw EInvalidGraphic("Bitmap image is not valid");
    }
    ++painted;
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
};

class FailingPaintTest : public ExceptionBoundaryTest,
                         public ::testing::WithParamInterface<PaintCase> {};

TEST_P(FailingPaintTest, GivesOneErrorBoxAndTheDeviceContextIsGivenBack) {
  PaintLog log;
  FailingCustomControl* windowed = nullptr;
  TControl* control = nullptr;
  if (GetParam().windowed) {
    control = windowed = Place<FailingCustomControl>(10, 10, log);
  } else {
    control = Place<FailingGraphicControl>(10, 10, log);
  }
  std::vector<SeenDialog> seen;
  {
    // Up long enough for the box's own loop to paint again, if anything were left to paint;
    // nothing is awaited, so a slow machine only shortens the look.
    DialogWatcher watcher([] { return false; }, 300ms);
    log.failing = [&] { return watcher.Seen().empty(); };
    form_->Show();
    ASSERT_TRUE(PumpUntil([&] { return log.failed > 0 && !watcher.Seen().empty(); }));
    // The control's canvas let go of the paint's device context.
    if (windowed) {
      EXPECT_FALSE(windowed->Canvas().HandleAllocated());
    }

    // The program goes on: the next paint is an ordinary one.
    control->Invalidate();
    ASSERT_TRUE(PumpUntil([&] { return log.painted > 0; }));
    seen = watcher.Seen();
  }
  // The failed paint's region was validated, so the box's loop did not paint it again.
  EXPECT_EQ(log.failed, 1);
  ExpectOneErrorBox(seen);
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
  std::vector<SeenDialog> seen;
  {
    // The box stays up while the ticks go on under it.
    DialogWatcher watcher([&] { return ticks >= 5; }, 10s);
    timer->SetOnTimer([&](TObject*) {
      if (++ticks == 1) throw EInvalidGraphic("Bitmap image is not valid");
    });
    ASSERT_TRUE(PumpUntil([&] { return ticks >= 5 && !watcher.Seen().empty(); }));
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
