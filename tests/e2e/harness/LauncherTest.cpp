#include "tests/e2e/harness/LauncherTest.h"

#include <cstdio>
#include <utility>

#include "tests/e2e/harness/FakeQ8.h"
#include "tests/e2e/harness/Input.h"
#include "tests/e2e/harness/SplashView.h"
#include "tests/e2e/harness/Wait.h"

namespace e2e {

void LauncherTest::InstallAll(std::string_view q8Instructions) {
  InstallLauncher(Folder());
  InstallFakeQ8(Folder(), q8Instructions);
}

void LauncherTest::StartSplash(const InstallFolder& folder, StartOptions options) {
  run_ = LauncherRun::Start(folder, std::move(options));
  ASSERT_TRUE(run_.WaitForSplash(kTimeoutMs)) << "no splash within " << kTimeoutMs << " ms";
}

Pixels LauncherTest::Shot(const std::string& name) {
  Pixels shot = run_.CaptureSettled(kTimeoutMs);
  EXPECT_TRUE(shot.SaveBmp(ShotPath(name))) << ShotPath(name);
  return shot;
}

bool LauncherTest::WaitForKeyboard() {
  return WaitFor(
      [&] {
        const HWND focus = FocusOfThreadOf(run_.Splash());
        return GetForegroundWindow() == run_.Splash() && focus && IsChild(run_.Splash(), focus);
      },
      kTimeoutMs);
}

void LauncherTest::CloseWithEscape() {
  ASSERT_TRUE(WaitForKeyboard()) << "the splash does not have the keyboard";
  ASSERT_TRUE(SendKey(VK_ESCAPE));
  ASSERT_TRUE(run_.WaitForEnd(kTimeoutMs)) << "Esc did not close the splash";
  EXPECT_EQ(run_.ExitCode(), 0u);
}

void LauncherTest::ExpectCentredBorderlessWindow() {
  EXPECT_EQ(BoxOf(run_.SplashInfo().rect), kCentredOnScreen);
  EXPECT_EQ(BoxOf(ClientRectOnScreen(run_.Splash())), kCentredOnScreen)
      << "a border or caption bar";
}

void LauncherTest::Note(const std::string& what, double ms) {
  RecordProperty(what, std::to_string(ms));
  std::printf("%s: %.1f ms\n", what.c_str(), ms);
}

HWND FocusOfThreadOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

}  // namespace e2e
