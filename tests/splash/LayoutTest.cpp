// The fixed layout that the creation handler gives the splash, in pixels, and the order in
// which the layout setters assign a control's bounds and font.
#include <string>
#include <vector>

#include "controls/Wyxpanel.h"
#include "launcher/Posiciona.h"
#include "launcher/Splash.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "tests/splash/SplashTest.h"
#include "tests/support/WindowPlace.h"

namespace {

Bounds BoundsOf(const TControl& control) {
  return {control.Left(), control.Top(), control.Width(), control.Height()};
}

using LayoutTest = SplashTest;

TEST_F(LayoutTest, TheCreationHandlerLaysTheSplashOutInPixels) {
  ASSERT_TRUE(CreateSplash().empty());
  EXPECT_EQ(Form1->Width(), 422);  // stored client area 421 x 283
  EXPECT_EQ(Form1->Height(), 246);
  EXPECT_EQ(BoundsOf(*Form1->ImageFundo), (Bounds{1, 1, 420, 244}));
  EXPECT_EQ(BoundsOf(*Form1->GradAguarde), (Bounds{127, 184, 293, 17}));  // stored left 128
  EXPECT_EQ(Form1->GradAguarde->Font().Height(), -11);
  EXPECT_EQ(BoundsOf(*Form1->LabelVersao), (Bounds{273, 109, 113, 15}));
  EXPECT_EQ(Form1->LabelVersao->Font().Height(), -13);
  // The buttons stay where they were stored, below the bottom edge.
  EXPECT_EQ(BoundsOf(*Form1->BtnOKDefault), (Bounds{281, 250, 70, 25}));
  EXPECT_EQ(BoundsOf(*Form1->BtnCancelDefault), (Bounds{351, 250, 70, 25}));
}

TEST_F(LayoutTest, TheWindowsGetTheLaidOutSizes) {
  ASSERT_TRUE(CreateSplash().empty());
  RECT client;
  GetClientRect(Form1->Handle(), &client);
  RECT window;
  GetWindowRect(Form1->Handle(), &window);
  // No border and no caption bar: all of the window is client area.
  EXPECT_EQ(client.right, 422);
  EXPECT_EQ(client.bottom, 246);
  EXPECT_EQ(window.right - window.left, 422);
  EXPECT_EQ(window.bottom - window.top, 246);
  EXPECT_EQ(WindowPlaceOf(Form1->GradAguarde->Handle()), (Bounds{127, 184, 293, 17}));
  EXPECT_EQ(WindowPlaceOf(Form1->BtnOKDefault->Handle()), (Bounds{281, 250, 70, 25}));
}

// Controls that note each change of their bounds and of their font as the setters make it.
template <class Control>
class Noting : public Control {
 public:
  explicit Noting(std::vector<std::string>& log) : Control(nullptr), log_(log) {}
  void SetBounds(int left, int top, int width, int height) override {
    log_.push_back("bounds " + std::to_string(left) + " " + std::to_string(top) + " " +
                   std::to_string(width) + " " + std::to_string(height));
    Control::SetBounds(left, top, width, height);
  }

 protected:
  void FontChanged() override {
    log_.push_back("font " + std::to_string(this->Font().Height()));
    Control::FontChanged();
  }

 private:
  std::vector<std::string>& log_;
};

TEST(LayoutSetters, AssignLeftTopWidthAndHeightOneByOneThenTheFontHeight) {
  std::vector<std::string> log;
  Noting<TWYXGradient> panel(log);  // 185 x 41 at (0, 0)
  panel.Font().SetHeight(-20);
  log.clear();
  PosGrad(&panel, 127, 184, 293, 17, -11);
  EXPECT_EQ(log, (std::vector<std::string>{"bounds 127 0 185 41", "bounds 127 184 185 41",
                                           "bounds 127 184 293 41", "bounds 127 184 293 17",
                                           "font -11"}));

  log.clear();
  Noting<TLabel> label(log);  // 65 x 17 at (0, 0)
  label.SetAutoSize(false);   // as stored: a new font does not resize it
  log.clear();
  PosLabel(&label, 273, 109, 113, 15, -13);
  EXPECT_EQ(log, (std::vector<std::string>{"bounds 273 0 65 17", "bounds 273 109 65 17",
                                           "bounds 273 109 113 17", "bounds 273 109 113 15",
                                           "font -13"}));
}

TEST(LayoutSetters, ThePictureAreaGetsNoFont) {
  std::vector<std::string> log;
  Noting<TImage> image(log);  // 105 x 105 at (0, 0)
  PosImage(&image, 1, 1, 420, 244);
  EXPECT_EQ(log, (std::vector<std::string>{"bounds 1 0 105 105", "bounds 1 1 105 105",
                                           "bounds 1 1 420 105", "bounds 1 1 420 244"}));
  EXPECT_EQ(BoundsOf(image), (Bounds{1, 1, 420, 244}));
}

}  // namespace
