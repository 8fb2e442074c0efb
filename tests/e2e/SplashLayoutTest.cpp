// The running splash as the user sees it: a borderless window centred on the screen, the
// stored picture framed by one pixel of the form's colour, the version label and the
// caption panel over it -- at the same pixel sizes whatever the screen's resolution.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/e2e/harness/Dialogs.h"
#include "tests/e2e/harness/LauncherTest.h"
#include "tests/e2e/harness/PictureFiles.h"
#include "tests/e2e/harness/SplashView.h"

namespace {

using e2e::Box;
using e2e::BoxOf;
using e2e::Pixels;

// The screen is 1024 x 768 (scripts/wine-session.sh).
constexpr RECT kCentred{301, 261, 301 + e2e::kSplashWidth, 261 + e2e::kSplashHeight};

int CountInBox(const Pixels& shot, const Box& box, uint32_t rgb) {
  return shot.Crop(box.left, box.top, box.width, box.height).Count(rgb);
}

class SplashLayoutTest : public e2e::LauncherTest {
 protected:
  void ExpectCentredBorderlessWindow() {
    EXPECT_EQ(BoxOf(run_.SplashInfo().rect), BoxOf(kCentred));
    EXPECT_EQ(BoxOf(e2e::ClientRectOnScreen(run_.Splash())), BoxOf(kCentred)) << "a border or caption bar";
  }
};

TEST_F(SplashLayoutTest, ShowsTheFramedPictureWithTheLabelAndThePanelCentredOnTheScreen) {
  InstallAll();
  ASSERT_NO_FATAL_FAILURE(StartSplash());
  ExpectCentredBorderlessWindow();
  EXPECT_EQ(BoxOf(run_.PanelBounds()), e2e::kPanelBox);

  const Pixels shot = Shot("splash");
  ASSERT_EQ(shot.Width(), e2e::kSplashWidth);
  ASSERT_EQ(shot.Height(), e2e::kSplashHeight);
  const Pixels artwork = e2e::ReadPpm(FixturePath("artwork.ppm"));
  ASSERT_EQ(artwork.Width(), 420);
  ASSERT_EQ(artwork.Height(), 244);
  const Pixels expected = e2e::ClientShowing(artwork);

  // The stored picture at (1,1), pixel for pixel, wherever the label and the panel leave it.
  const auto difference = e2e::CompareOutside(shot, expected, {e2e::kLabelBox, e2e::kPanelBox});
  EXPECT_EQ(difference.count, 0) << difference;
  // The frame, one pixel wide all round.
  EXPECT_EQ(CountInBox(shot, Box{0, 0, 1, 246}, e2e::kFormColour), 246);
  EXPECT_EQ(CountInBox(shot, Box{421, 0, 1, 246}, e2e::kFormColour), 246);
  EXPECT_EQ(CountInBox(shot, Box{0, 0, 422, 1}, e2e::kFormColour), 422);
  EXPECT_EQ(CountInBox(shot, Box{0, 245, 422, 1}, e2e::kFormColour), 422);

  // The version label: right-justified text in its colour over the picture, inside its box.
  const auto label = e2e::ChangedExtent(shot, expected, e2e::kLabelBox);
  ASSERT_TRUE(label) << "no text in the label's box";
  EXPECT_GE(label->Right(), e2e::kLabelBox.Right() - 3) << *label << " is not right-justified";
  EXPECT_GT(CountInBox(shot, e2e::kLabelBox, e2e::kLabelColour), 60);

  // The panel's bands, where the caption leaves them: every pixel of these columns
  // outside the caption's text, its top and bottom rows always among them.
  const auto caption = e2e::CaptionExtent(shot);
  ASSERT_TRUE(caption) << "no caption on the panel";
  EXPECT_GT(caption->top, e2e::kPanelBox.top);
  EXPECT_LT(caption->Bottom(), e2e::kPanelBox.Bottom());
  struct Band {
    int column;  // in the panel
    uint32_t colour;
  };
  for (const Band band : {Band{0, e2e::Rgb(247, 188, 100)}, Band{6, e2e::Rgb(247, 189, 101)},
                          Band{12, e2e::Rgb(247, 190, 101)}, Band{144, e2e::Rgb(250, 211, 116)},
                          Band{288, e2e::Rgb(253, 234, 131)}}) {
    const int x = e2e::kPanelBox.left + band.column;
    int other = 0;
    for (int y = e2e::kPanelBox.top; y < e2e::kPanelBox.Bottom(); ++y)
      if (!caption->Contains(x, y)) other += shot.At(x, y) != band.colour;
    EXPECT_EQ(other, 0) << "column " << band.column << " is not " << e2e::HexRgb(band.colour);
  }
  // The maroon caption, right-aligned: it ends a blank's width short of the panel's edge.
  EXPECT_GT(CountInBox(shot, e2e::kPanelBox, e2e::kCaptionColour), 200);
  EXPECT_GE(caption->Right(), e2e::kPanelBox.Right() - 8) << *caption;

  CloseWithEscape();
}

// The screen's resolution for the programs started while it is in place, as the session's
// registry holds it (HKCU\Control Panel\Desktop, LogPixels); the earlier value, or none,
// comes back when it goes, whatever the test's outcome.
class ScopedLogPixels {
 public:
  explicit ScopedLogPixels(DWORD pixelsPerInch) {
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_, nullptr) != ERROR_SUCCESS) {
      key_ = nullptr;
      return;
    }
    DWORD type = 0;
    DWORD size = sizeof earlier_;
    if (RegQueryValueExA(key_, kValue, nullptr, &type, reinterpret_cast<BYTE*>(&earlier_), &size) ==
            ERROR_SUCCESS &&
        type == REG_DWORD)
      hadEarlier_ = true;
    set_ = RegSetValueExA(key_, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&pixelsPerInch),
                          sizeof pixelsPerInch) == ERROR_SUCCESS;
  }
  ~ScopedLogPixels() {
    if (!key_) return;
    if (hadEarlier_)
      RegSetValueExA(key_, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&earlier_), sizeof earlier_);
    else
      RegDeleteValueA(key_, kValue);
    RegCloseKey(key_);
  }
  ScopedLogPixels(const ScopedLogPixels&) = delete;
  ScopedLogPixels& operator=(const ScopedLogPixels&) = delete;

  bool Set() const { return set_; }

 private:
  static constexpr const char* kValue = "LogPixels";
  HKEY key_ = nullptr;
  DWORD earlier_ = 0;
  bool hadEarlier_ = false;
  bool set_ = false;
};

TEST_F(SplashLayoutTest, KeepsItsPixelLayoutAndCharacterHeightsAt144PixelsPerInch) {
  InstallAll();
  ASSERT_NO_FATAL_FAILURE(StartSplash());
  const Pixels at96 = Shot("splash-96dpi");
  ASSERT_NO_FATAL_FAILURE(CloseWithEscape());
  const auto caption96 = e2e::CaptionExtent(at96);
  const auto label96 = e2e::ChangedExtent(at96, e2e::ClientShowing(e2e::ReadPpm(FixturePath("artwork.ppm"))),
                                          e2e::kLabelBox);
  ASSERT_TRUE(caption96 && label96);

  const ScopedLogPixels dpi(144);
  ASSERT_TRUE(dpi.Set());
  ASSERT_NO_FATAL_FAILURE(StartSplash());
  ExpectCentredBorderlessWindow();
  EXPECT_EQ(BoxOf(run_.PanelBounds()), e2e::kPanelBox);
  const Pixels at144 = Shot("splash-144dpi");
  const Pixels expected = e2e::ClientShowing(e2e::ReadPpm(FixturePath("artwork.ppm")));
  const auto difference = e2e::CompareOutside(at144, expected, {e2e::kLabelBox, e2e::kPanelBox});
  EXPECT_EQ(difference.count, 0) << difference;
  // The same characters at the same heights: the text's extents as at 96 pixels per inch.
  const auto caption144 = e2e::CaptionExtent(at144);
  const auto label144 = e2e::ChangedExtent(at144, expected, e2e::kLabelBox);
  ASSERT_TRUE(caption144 && label144);
  EXPECT_EQ(*caption144, *caption96);
  EXPECT_EQ(*label144, *label96);
  ASSERT_NO_FATAL_FAILURE(CloseWithEscape());

  // When the set-up stops early, the stored layout shows as the platform scaled it: proof
  // that the launcher ran at 144 pixels per inch.
  Folder().CopyIn(e2e::E2ePicture("rose.png"), "0_IMG\\SPLASH.BMP");
  run_ = e2e::LauncherRun::Start(Folder());
  const auto box = e2e::WaitForDialog(run_.Launcher().Id(), kTimeoutMs);
  ASSERT_TRUE(box) << "no error box for the PNG";
  ASSERT_TRUE(e2e::PressOk(box->handle));
  ASSERT_TRUE(run_.WaitForSplash(kTimeoutMs));
  EXPECT_EQ(BoxOf(run_.PanelBounds()), (Box{192, 276, 440, 26}));
  ExpectCentredBorderlessWindow();
  CloseWithEscape();
}

}  // namespace
