// The gradient panel's own properties on a real window: what a new panel holds, and which
// changes ask for a repaint (the window's update region after it was validated).
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "controls/ExtendedPrecision.h"
#include "controls/Gradient.h"
#include "controls/Wyxpanel.h"
#include "platform/ui/Forms.h"

namespace {

TEST(GradientPanel, ANewPanelHoldsTheDefaults) {
  TWYXGradient panel(nullptr);
  EXPECT_EQ(panel.ColorStart(), 0u);
  EXPECT_EQ(panel.ColorEnd(), 16711680u);
  EXPECT_EQ(panel.GradientType(), gtHorizontal);
  EXPECT_EQ(panel.MinIncrement(), 4);
  EXPECT_EQ(panel.BevelInner(), bvNone);
  EXPECT_EQ(panel.BevelOuter(), bvNone);
  EXPECT_EQ(panel.BevelWidth(), 1);
  EXPECT_EQ(panel.BorderWidth(), 0);
  EXPECT_EQ(panel.BorderStyle(), bsNone);
  EXPECT_EQ(panel.Alignment(), taCenter);
  EXPECT_EQ(panel.Width(), 185);
  EXPECT_EQ(panel.Height(), 41);
  EXPECT_EQ(panel.Color(), clBtnFace);
  EXPECT_EQ(panel.Caption(), "");
  EXPECT_TRUE(panel.FullRepaint());
}

struct ThreadColours {
  std::uint16_t controlWordAtStart = 0;
  TColor colours[6] = {};
};

DWORD WINAPI ComputeColours(void* data) {
  auto& result = *static_cast<ThreadColours*>(data);
  result.controlWordAtStart = ExtendedPrecision::ControlWord();
  for (int x = 0; x < 6; ++x) {
    result.colours[x] = TWYXGradient::GradientColor(1, 1540, GradientFraction(x, 6));
  }
  return 0;
}

TEST(GradientPanel, ColoursComeOutAlikeOnAThreadThatStartsWith53Bits) {
  ThreadColours result;
  HANDLE thread = CreateThread(nullptr, 0, ComputeColours, &result, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  EXPECT_EQ(result.controlWordAtStart & 0x0300, 0x0200);  // 53 bits: what makes the case bite
  // Red 1, 1, 2, 2, 3, 4; green 0 to 5.
  const TColor expected[] = {0x000001, 0x000101, 0x000202, 0x000302, 0x000403, 0x000504};
  for (int x = 0; x < 6; ++x) EXPECT_EQ(result.colours[x], expected[x]) << x;
}

struct ChangeCase {
  const char* name;
  std::function<void(TWYXGradient&)> before;  // done before the window is validated
  std::function<void(TWYXGradient&)> change;
  bool repaints;
  std::function<void(TWYXGradient&)> check;  // what the panel holds afterwards
};

std::ostream& operator<<(std::ostream& out, const ChangeCase& c) { return out << c.name; }

class RepaintRequestTest : public ::testing::TestWithParam<ChangeCase> {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetBorderStyle(bsNone);
    panel_ = form_->Make<TWYXGradient>();
    panel_->SetParent(form_.get());
    form_->Show();
  }
  std::unique_ptr<TForm> form_;
  TWYXGradient* panel_ = nullptr;
};

TEST_P(RepaintRequestTest, AsksForAWholeRepaintOnlyWhenTheValueChanges) {
  const ChangeCase& c = GetParam();
  if (c.before) c.before(*panel_);
  HWND window = panel_->Handle();
  ValidateRect(window, nullptr);
  RECT update;
  ASSERT_FALSE(GetUpdateRect(window, &update, FALSE));

  c.change(*panel_);
  EXPECT_EQ(GetUpdateRect(window, &update, FALSE) != FALSE, c.repaints);
  if (c.repaints) {
    EXPECT_EQ(update.left, 0);
    EXPECT_EQ(update.top, 0);
    EXPECT_EQ(update.right, 185);
    EXPECT_EQ(update.bottom, 41);
  }
  c.check(*panel_);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepaintRequestTest,
    ::testing::Values(
        ChangeCase{"min_increment_0", nullptr, [](TWYXGradient& p) { p.SetMinIncrement(0); }, false,
                   [](TWYXGradient& p) { EXPECT_EQ(p.MinIncrement(), 4); }},
        ChangeCase{"min_increment_negative", nullptr,
                   [](TWYXGradient& p) { p.SetMinIncrement(-1); }, false,
                   [](TWYXGradient& p) { EXPECT_EQ(p.MinIncrement(), 4); }},
        ChangeCase{"min_increment_1", nullptr, [](TWYXGradient& p) { p.SetMinIncrement(1); }, true,
                   [](TWYXGradient& p) { EXPECT_EQ(p.MinIncrement(), 1); }},
        ChangeCase{"min_increment_same", nullptr, [](TWYXGradient& p) { p.SetMinIncrement(4); },
                   false, [](TWYXGradient& p) { EXPECT_EQ(p.MinIncrement(), 4); }},
        ChangeCase{"color_start", nullptr, [](TWYXGradient& p) { p.SetColorStart(6601975); }, true,
                   [](TWYXGradient& p) { EXPECT_EQ(p.ColorStart(), 6601975u); }},
        ChangeCase{"color_start_same", nullptr, [](TWYXGradient& p) { p.SetColorStart(0); }, false,
                   [](TWYXGradient& p) { EXPECT_EQ(p.ColorStart(), 0u); }},
        // The same low bytes, but another 32-bit value.
        ChangeCase{"color_start_system_colour", [](TWYXGradient& p) { p.SetColorStart(15); },
                   [](TWYXGradient& p) { p.SetColorStart(0xFF00000F); }, true,
                   [](TWYXGradient& p) { EXPECT_EQ(p.ColorStart(), 0xFF00000Fu); }},
        ChangeCase{"color_end", nullptr, [](TWYXGradient& p) { p.SetColorEnd(8711165); }, true,
                   [](TWYXGradient& p) { EXPECT_EQ(p.ColorEnd(), 8711165u); }},
        ChangeCase{"color_end_same", nullptr, [](TWYXGradient& p) { p.SetColorEnd(0xFF0000); },
                   false, [](TWYXGradient& p) { EXPECT_EQ(p.ColorEnd(), 0xFF0000u); }},
        ChangeCase{"gradient_type", nullptr, [](TWYXGradient& p) { p.SetGradientType(gtConical); },
                   true, [](TWYXGradient& p) { EXPECT_EQ(p.GradientType(), gtConical); }},
        ChangeCase{"gradient_type_same", nullptr,
                   [](TWYXGradient& p) { p.SetGradientType(gtHorizontal); }, false,
                   [](TWYXGradient& p) { EXPECT_EQ(p.GradientType(), gtHorizontal); }},
        ChangeCase{"caption", [](TWYXGradient& p) { p.SetCaption("Aguarde "); },
                   [](TWYXGradient& p) { p.SetCaption("Erro"); }, true,
                   [](TWYXGradient& p) { EXPECT_EQ(p.Caption(), "Erro"); }},
        ChangeCase{"caption_same", [](TWYXGradient& p) { p.SetCaption("Aguarde "); },
                   [](TWYXGradient& p) { p.SetCaption("Aguarde "); }, false,
                   [](TWYXGradient& p) { EXPECT_EQ(p.Caption(), "Aguarde "); }}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
