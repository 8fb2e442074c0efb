#pragma once
// The launcher under test, Quasal.exe, installed in a test's folder, started from outside
// and watched through its splash window.
#include <windows.h>

#include <optional>
#include <string>

#include "tests/e2e/harness/InstallFolder.h"
#include "tests/e2e/harness/PollClock.h"
#include "tests/e2e/harness/Process.h"
#include "tests/e2e/harness/ScreenCapture.h"
#include "tests/e2e/harness/WindowQuery.h"

namespace e2e {

// The splash's window text: the application title, the same in every language.
constexpr const char* kSplashTitle = "Carregando o Quasal Vetrix";
// The class of the caption panel's window (the platform's own controls).
constexpr const char* kPanelClass = "QuasalControl";

// Copies the launcher into the folder, with the stand-in ephemeris library beside it
// unless told otherwise.
void InstallLauncher(const InstallFolder& folder, bool withLibrary = true);

// The splash window: the launcher's top-level window with the title, which its error box
// (same caption, dialog class) is not.
bool IsSplash(const WindowInfo& window);

class LauncherRun {
 public:
  LauncherRun() = default;
  // Starts the folder's Quasal.exe. The stand-in library records beside itself: a
  // SW32_RECORD of the test runner's environment is not handed down.
  static LauncherRun Start(const InstallFolder& folder, StartOptions options = {});

  Process& Launcher() { return process_; }
  const Process& Launcher() const { return process_; }

  // Polls for the splash to show; the moment it was first seen is kept, and the poll's
  // clock started from the stand-in library's record.
  bool WaitForSplash(double timeoutMs);
  HWND Splash() const { return splash_.handle; }
  const WindowInfo& SplashInfo() const { return splash_; }
  // Milliseconds since the splash was first seen.
  double SinceSplashMs() const;

  // The caption panel's window and its text (its caption), read from outside.
  std::optional<WindowInfo> Panel() const;
  std::string PanelText() const;
  // The panel's bounds in the splash's client area.
  RECT PanelBounds() const;

  // The splash's client area once its painting has settled: two captures in a row alike.
  Pixels CaptureSettled(double timeoutMs) const;

  // The launcher's poll, counted in ticks from the start of its timer.
  const PollClock& Poll() const { return poll_; }

  // Waits for the launcher to end; answers the splash's lifetime in milliseconds, from
  // its first sight to the end of the process, or nothing when it still runs.
  std::optional<double> WaitForEnd(double timeoutMs);
  // When the launcher ended, in ticks of its poll; nothing while it runs.
  std::optional<double> EndTick() const { return poll_.EndOf(process_); }
  std::optional<DWORD> ExitCode() const { return process_.WaitForExit(0); }

 private:
  Process process_;
  std::string record_;  // the stand-in library's
  PollClock poll_;
  WindowInfo splash_;
  long long splashSeenTicks_ = 0;
};

}  // namespace e2e
