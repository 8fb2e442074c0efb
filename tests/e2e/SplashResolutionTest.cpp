// The running splash at another screen resolution: the same pixel layout and character
// heights as at 96 pixels per inch.
//
// The resolution is a setting of the Wine prefix that every program started afterwards
// reads, so this program runs in a Wine session of its own (tests/e2e/CMakeLists.txt): a
// run killed half-way leaves no other test at 144 pixels per inch, and this test sets each
// resolution it needs itself.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/e2e/harness/Dialogs.h"
#include "tests/e2e/harness/LauncherTest.h"
#include "tests/e2e/harness/PictureFiles.h"
#include "tests/e2e/harness/SplashView.h"

namespace {

using e2e::Box;
using e2e::BoxOf;
using e2e::Pixels;

// The screen's resolution for the programs started while it is in place, as the session's
// registry holds it (HKCU\Control Panel\Desktop, LogPixels); the earlier value, or none,
// comes back when it goes.
class ScopedLogPixels {
 public:
  explicit ScopedLogPixels(DWORD pixelsPerInch) {
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_,
                        nullptr) != ERROR_SUCCESS) {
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
      RegSetValueExA(key_, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&earlier_),
                     sizeof earlier_);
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

using SplashResolutionTest = e2e::LauncherTest;

TEST_F(SplashResolutionTest, KeepsItsPixelLayoutAndCharacterHeightsAt144PixelsPerInch) {
  InstallAll();
  const Pixels expected = e2e::ClientShowing(e2e::ReadPpm(FixturePath("artwork.ppm")));
  const ScopedLogPixels at96(96);
  ASSERT_TRUE(at96.Set());
  ASSERT_NO_FATAL_FAILURE(StartSplash());
  const Pixels shot96 = Shot("splash-96dpi");
  ASSERT_NO_FATAL_FAILURE(CloseWithEscape());
  const auto caption96 = e2e::CaptionExtent(shot96);
  const auto label96 = e2e::ChangedExtent(shot96, expected, e2e::kLabelBox);
  ASSERT_TRUE(caption96 && label96);

  const ScopedLogPixels at144(144);
  ASSERT_TRUE(at144.Set());
  ASSERT_NO_FATAL_FAILURE(StartSplash());
  ExpectCentredBorderlessWindow();
  EXPECT_EQ(BoxOf(run_.PanelBounds()), e2e::kPanelBox);
  const Pixels shot144 = Shot("splash-144dpi");
  const auto difference = e2e::CompareOutside(shot144, expected, {e2e::kLabelBox, e2e::kPanelBox});
  EXPECT_EQ(difference.count, 0) << difference;
  // The same characters at the same heights: the text's extents as at 96 pixels per inch.
  const auto caption144 = e2e::CaptionExtent(shot144);
  const auto label144 = e2e::ChangedExtent(shot144, expected, e2e::kLabelBox);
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
