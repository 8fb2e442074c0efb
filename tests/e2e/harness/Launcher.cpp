#include "tests/e2e/harness/Launcher.h"

#include "tests/e2e/harness/BuiltPrograms.h"
#include "tests/e2e/harness/Dialogs.h"
#include "tests/e2e/harness/Stopwatch.h"
#include "tests/e2e/harness/Wait.h"

namespace e2e {

void InstallLauncher(const InstallFolder& folder, bool withLibrary) {
  folder.CopyIn(QuasalExe(), "Quasal.exe");
  if (withLibrary) folder.CopyIn(Sw32StandInDll(), "Sw32.dll");
}

bool IsSplash(const WindowInfo& window) {
  return window.text == kSplashTitle && window.className != kDialogClass;
}

LauncherRun LauncherRun::Start(const InstallFolder& folder, StartOptions options) {
  options.program = folder.File("Quasal.exe");
  LauncherRun run;
  const auto named = options.environment.find("SW32_RECORD");
  run.record_ = named != options.environment.end() && named->second ? *named->second
                                                                    : folder.File("Sw32.record");
  options.environment.try_emplace("SW32_RECORD", std::nullopt);
  run.process_ = Process::Start(options);
  return run;
}

bool LauncherRun::WaitForSplash(double timeoutMs) {
  const auto found = WaitForWindow(process_.Id(), timeoutMs, IsSplash);
  if (!found) return false;
  splashSeenTicks_ = Stopwatch::Now();
  splash_ = *found;
  // The creation handler, which called the library, ran before the splash showed.
  poll_ = PollClock::FromRecord(record_);
  return true;
}

double LauncherRun::SinceSplashMs() const {
  return Stopwatch::MsBetween(splashSeenTicks_, Stopwatch::Now());
}

std::optional<WindowInfo> LauncherRun::Panel() const {
  return FindChild(splash_.handle, [](const WindowInfo& child) { return child.className == kPanelClass; });
}

std::string LauncherRun::PanelText() const {
  const auto panel = Panel();
  return panel ? panel->text : std::string();
}

RECT LauncherRun::PanelBounds() const {
  const auto panel = Panel();
  if (!panel) return RECT{};
  RECT bounds = panel->rect;
  MapWindowPoints(HWND_DESKTOP, splash_.handle, reinterpret_cast<POINT*>(&bounds), 2);
  return bounds;
}

Pixels LauncherRun::CaptureSettled(double timeoutMs) const {
  Pixels previous = CaptureClient(splash_.handle);
  Pixels current;
  WaitFor(
      [&] {
        Sleep(50);
        current = CaptureClient(splash_.handle);
        const bool settled = !current.Empty() && current == previous;
        previous = current;
        return settled;
      },
      timeoutMs);
  return current;
}

std::optional<double> LauncherRun::WaitForEnd(double timeoutMs) {
  if (!process_.WaitForExit(timeoutMs)) return std::nullopt;
  return Stopwatch::MsBetween(splashSeenTicks_, Stopwatch::Now());
}

}  // namespace e2e
