#pragma once
// The GoogleTest fixture of the launcher's end-to-end tests: an installation folder per
// test (E2eTest) with the launcher in it, one run of the launcher and its splash.
#include <windows.h>

#include <string>
#include <string_view>
#include <utility>

#include "tests/e2e/harness/E2eTest.h"
#include "tests/e2e/harness/Launcher.h"
#include "tests/e2e/harness/ScreenCapture.h"

namespace e2e {

class LauncherTest : public E2eTest {
 protected:
  static constexpr double kTimeoutMs = 10000;

  // The launcher, the stand-in library and the stand-in main program, which without
  // instructions reports and ends at once, showing nothing.
  void InstallAll(std::string_view q8Instructions = {});
  // Starts the launcher (the one in the test's folder unless another is given) and waits
  // for its splash; a fatal failure when it does not show.
  void StartSplash(StartOptions options = {}) { StartSplash(Folder(), std::move(options)); }
  void StartSplash(const InstallFolder& folder, StartOptions options = {});
  // The splash's client area once painted, also saved in the folder as name + ".bmp".
  Pixels Shot(const std::string& name);
  // Until the splash is the foreground window with the keyboard focus on one of its
  // controls, as showing it makes it with no help from outside (it may be seen a moment
  // before); true if so in time.
  bool WaitForKeyboard();
  // Esc to the splash, which must have the keyboard; a failure unless the launcher then
  // ends, with exit code 0.
  void CloseWithEscape();
  // The splash's window is centred on the screen and is all client area: no border, no
  // caption bar.
  void ExpectCentredBorderlessWindow();
  // Notes a measured time in the test's XML record and in its output.
  void Note(const std::string& what, double ms);

  LauncherRun run_;
};

// The window that has the keyboard focus in the thread that owns the given window.
HWND FocusOfThreadOf(HWND window);

}  // namespace e2e
