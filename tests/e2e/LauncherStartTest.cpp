// What the launcher hands on: one start of the main program from the installation folder,
// in the launcher's own current folder and with no parameters, and the ephemeris folder, in
// "SE_EPHE_PATH" for the main program and to the ephemeris library. Without the library the
// launcher does not start at all.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/e2e/harness/E2eTest.h"
#include "tests/e2e/harness/FakeQ8.h"
#include "tests/e2e/harness/LauncherTest.h"
#include "tests/e2e/harness/Wait.h"
#include "tests/e2e/harness/WindowQuery.h"
#include "tests/support/Foreground.h"

namespace {

constexpr DWORD kStatusDllNotFound = 0xC0000135;
constexpr double kTickMs = 400;

bool SamePath(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

std::string WithoutBackslash(std::string folder) {
  if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  return folder;
}

// Handles what Windows sends this thread's own windows while a test waits.
void PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

// A window of the test program itself, away from the splash, to take the focus from it.
class OwnWindow {
 public:
  OwnWindow()
      : handle_(CreateWindowExA(0, "STATIC", "e2e test window", WS_POPUP | WS_BORDER | WS_VISIBLE, 0, 560, 200, 100,
                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr)) {}
  ~OwnWindow() {
    if (handle_) DestroyWindow(handle_);
  }
  OwnWindow(const OwnWindow&) = delete;
  OwnWindow& operator=(const OwnWindow&) = delete;
  HWND Handle() const { return handle_; }

 private:
  HWND handle_;
};

class LauncherStartTest : public e2e::LauncherTest {};

TEST_F(LauncherStartTest, StartsTheMainProgramOnceFromTheInstallationFolderInItsOwnCurrentFolder) {
  InstallAll("window=1\n");
  const std::string elsewhere = Folder().MakeFolder("elsewhere");
  e2e::StartOptions options;
  options.currentDir = elsewhere;
  options.environment = {{"SE_EPHE_PATH", "C:\\old\\"}};
  ASSERT_NO_FATAL_FAILURE(StartSplash(options));

  const auto report = e2e::WaitForQ8Report(Folder(), "window", kTimeoutMs);
  ASSERT_TRUE(report) << "the main program did not come up";
  EXPECT_PRED2(SamePath, report->GetOr("exe", ""), Folder().File("Q8.EXE"));
  EXPECT_PRED2(SamePath, report->GetOr("current_dir", ""), WithoutBackslash(elsewhere));
  EXPECT_EQ(report->Get("command_line"), "\"" + Folder().File("Q8.EXE") + "\"") << "parameters were given";
  EXPECT_EQ(report->GetNumber("show", -1), SW_SHOW);
  // The inherited value replaced, for the main program and for the library alike.
  const std::string ephemeris = Folder().Path() + "0_SEQ\\";
  EXPECT_EQ(report->Get("se_ephe_path"), ephemeris);
  EXPECT_EQ(Folder().ReadText("Sw32.record"), ephemeris + "\n");

  // Away to the main program, then to a window of this program, and back to the splash
  // each time.
  const OwnWindow own;
  ASSERT_NE(own.Handle(), nullptr);
  const auto q8Window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(report->GetNumber("window", 0)));
  for (const HWND other : {q8Window, own.Handle()}) {
    ASSERT_TRUE(MakeForeground(other, PumpMessages)) << "no focus for the other window";
    ASSERT_TRUE(MakeForeground(run_.Splash(), PumpMessages)) << "no focus back for the splash";
  }
  Sleep(static_cast<DWORD>(2 * kTickMs));
  const auto running = e2e::ProcessesOf(Folder().File("Q8.EXE"));
  ASSERT_EQ(running.size(), 1u);
  EXPECT_EQ(running[0], static_cast<DWORD>(report->GetNumber("pid", 0)));
  // A second start would have written a report of its own.
  EXPECT_EQ(e2e::ReadQ8Report(Folder())->Get("pid"), report->Get("pid"));
  CloseWithEscape();
}

TEST_F(LauncherStartTest, WithoutTheEphemerisLibraryItDoesNotStart) {
  e2e::InstallLauncher(Folder(), /*withLibrary=*/false);
  e2e::InstallFakeQ8(Folder());
  run_ = e2e::LauncherRun::Start(Folder());
  bool window = false;
  e2e::WaitFor(
      [&] {
        window = window || !e2e::TopLevelWindows(run_.Launcher().Id(), false).empty();
        return !run_.Launcher().Running();
      },
      kTimeoutMs);
  EXPECT_EQ(run_.Launcher().WaitForExit(0), kStatusDllNotFound);
  EXPECT_FALSE(window);
  EXPECT_FALSE(Folder().HasFile("Q8.REPORT")) << "the main program was started";
}

// An installation folder of a given length, made beside the tests' own folders (which lie
// too deep for it) and looked after as they are.
class LongFolderTest : public e2e::LauncherTest {
 protected:
  void MakeFolderOfLength(size_t length) {
    const std::string root = e2e::FixturesRoot() + "\\";
    const std::string name = "LongFolderTest-";
    ASSERT_LT(root.size() + name.size(), length) << "the fixtures lie too deep for this test";
    deep_ = std::make_unique<e2e::InstallFolder>(root, name + std::string(length - root.size() - name.size() - 1, 'q'));
  }
  const e2e::InstallFolder& Deep() const { return *deep_; }

  void TearDown() override {
    if (deep_) {
      e2e::KillProcessesUnder(deep_->Path());
      if (HasFailure()) deep_->Keep();
      deep_.reset();
    }
    LauncherTest::TearDown();
  }

 private:
  std::unique_ptr<e2e::InstallFolder> deep_;
};

TEST_F(LongFolderTest, AnInstallationFolderOf120CharactersIsHandedOnWhole) {
  ASSERT_NO_FATAL_FAILURE(MakeFolderOfLength(120));
  const e2e::InstallFolder& deep = Deep();
  ASSERT_EQ(deep.Path().size(), 120u);
  e2e::InstallLauncher(deep);
  e2e::InstallFakeQ8(deep);
  ASSERT_NO_FATAL_FAILURE(StartSplash(deep));

  const auto report = e2e::WaitForQ8Report(deep, "pid", kTimeoutMs);
  ASSERT_TRUE(report) << "the main program did not come up";
  EXPECT_PRED2(SamePath, report->GetOr("exe", ""), deep.File("Q8.EXE"));
  const std::string ephemeris = deep.Path() + "0_SEQ\\";
  ASSERT_EQ(ephemeris.size(), 126u);
  EXPECT_EQ(report->Get("se_ephe_path"), ephemeris);
  EXPECT_EQ(deep.ReadText("Sw32.record"), ephemeris + "\n");
  CloseWithEscape();
}

}  // namespace
