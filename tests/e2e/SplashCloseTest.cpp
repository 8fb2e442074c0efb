// How the splash closes, in real time: on the tick that finds the main program's ready
// marker, on the 76th tick without one, 56 ticks after the could-not-start text, at once on
// Enter, Esc, the space bar or a click on the picture -- and not on a click elsewhere.
//
// Times are judged in the launcher's own ticks (e2e::PollClock): the ticks a test expects
// come from what it did between two ticks, and the tick the launcher closed on from the
// moment its process ended. A tick is served when it is due or late, never early: the end
// comes after the test's act (a tick due before it may still take it), and within half a
// tick after the last tick the test expects was due.
#include <windows.h>

#include <gtest/gtest.h>

#include <iomanip>
#include <optional>
#include <ostream>
#include <string>

#include "tests/e2e/harness/Dialogs.h"
#include "tests/e2e/harness/FakeQ8.h"
#include "tests/e2e/harness/Input.h"
#include "tests/e2e/harness/LauncherTest.h"
#include "tests/e2e/harness/PollClock.h"
#include "tests/e2e/harness/SplashView.h"
#include "tests/e2e/harness/Stopwatch.h"
#include "tests/e2e/harness/Wait.h"

namespace {

using e2e::NextTick;
using e2e::Stopwatch;

constexpr double kTickMs = e2e::PollClock::kTickMs;
constexpr const char* kPleaseWait = "Aguarde... Carregando o Quasal Vetrix ";

// Wine's shell ends its messages in a line end (CR LF).
std::string WithoutLineEnd(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

class SplashCloseTest : public e2e::LauncherTest {
 protected:
  bool MarkerThere() { return Folder().HasFile("SPLASH.FIM"); }

  // The main program's ready marker, made as it makes it: an empty file.
  void MakeMarker(DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    HANDLE file = CreateFileA(Folder().File("SPLASH.FIM").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              attributes, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot make the marker (error " << GetLastError() << ")";
    CloseHandle(file);
  }

  // A point of the splash's client area on the screen.
  POINT OnSplash(int x, int y) const {
    const RECT client = e2e::ClientRectOnScreen(run_.Splash());
    return POINT{client.left + x, client.top + y};
  }

  void ExpectStillOpenAfter(double ms) {
    EXPECT_EQ(run_.Launcher().WaitForExit(ms), std::nullopt) << "the splash closed";
  }

  // The launcher, which has ended, closed on a tick served after the moment `after` (in
  // ticks) and due by tick `last`: it ended after that moment and within half a tick after
  // tick `last` was due (ending takes it 10-40 ms).
  void ExpectClosedAfterAndBy(double after, int last) {
    const auto end = run_.EndTick();
    ASSERT_TRUE(end) << "still running";
    Note("ended_after_the_timer_started_ms", *end * kTickMs);
    EXPECT_TRUE(*end > after && *end < last + 0.5)
        << std::fixed << std::setprecision(2) << "ended at tick " << *end << ", expected after "
        << after << " and on tick " << last << " at the latest";
  }
  // On the given tick, counted from the timer's start.
  void ExpectClosedOnTick(int tick) { ExpectClosedAfterAndBy(tick - 0.5, tick); }

  struct MadeMarker {
    double begun;  // the moment the making began: no tick can have found it before
    int due;       // the first tick due after it was done
  };
  // Makes the marker between two ticks.
  MadeMarker MakeMarkerBetweenTicks(DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
    const double begun = run_.Poll().WaitBetweenTicks();
    MakeMarker(attributes);
    const double done = run_.Poll().Now();
    Note("marker_made_after_the_timer_started_ms", begun * kTickMs);
    return {begun, NextTick(done)};
  }
};

TEST_F(SplashCloseTest, AMarkerClosesTheSplashOnTheNextTick) {
  InstallAll();
  ASSERT_NO_FATAL_FAILURE(StartSplash());
  // Made after the splash showed, since the splash removes a marker there at its creation;
  // when the splash shows in time, before its first tick.
  MadeMarker marker;
  ASSERT_NO_FATAL_FAILURE(marker = MakeMarkerBetweenTicks());
  const auto lifetime = run_.WaitForEnd(kTimeoutMs);
  ASSERT_TRUE(lifetime) << "the marker did not close the splash";
  Note("lifetime_ms", *lifetime);
  ExpectClosedAfterAndBy(marker.begun, marker.due);
  EXPECT_FALSE(MarkerThere());
  EXPECT_EQ(run_.ExitCode(), 0u);
}

TEST_F(SplashCloseTest, WithoutAMarkerItClosesOnThe76thTickAndAFolderOfTheMarkersNameIsNone) {
  InstallAll();
  const std::string folder = Folder().MakeFolder("SPLASH.FIM");
  ASSERT_NO_FATAL_FAILURE(StartSplash());
  const auto lifetime = run_.WaitForEnd(76 * kTickMs + kTimeoutMs);
  ASSERT_TRUE(lifetime) << "still open";
  Note("lifetime_ms", *lifetime);
  // 75 ticks leave it open, the 76th closes it.
  ExpectClosedOnTick(76);
  EXPECT_NE(GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES) << "the folder was removed";
  EXPECT_EQ(run_.ExitCode(), 0u);
}

TEST_F(SplashCloseTest, AMissingMainProgramGetsTheShellsErrorThenTheCouldNotStartTextFor56Ticks) {
  e2e::InstallLauncher(Folder());
  ASSERT_NO_FATAL_FAILURE(StartSplash());
  const auto box = e2e::WaitForDialog(run_.Launcher().Id(), kTimeoutMs);
  ASSERT_TRUE(box) << "no error from the shell";
  EXPECT_EQ(box->text, "Error");
  EXPECT_EQ(GetWindow(box->handle, GW_OWNER), run_.Splash());
  EXPECT_EQ(WithoutLineEnd(e2e::DialogMessage(box->handle)), "File not found.");

  // The box waits for the user; the start call, which reports the failure, has not yet
  // returned, and the splash stays as it is.
  Sleep(2000);
  EXPECT_TRUE(IsWindowVisible(box->handle));
  EXPECT_EQ(run_.PanelText(), kPleaseWait);
  ASSERT_TRUE(run_.Launcher().Running());

  // The start call returns, and the could-not-start text comes, once the box has gone.
  const double pressed = run_.Poll().WaitBetweenTicks();
  ASSERT_TRUE(e2e::PressOk(box->handle));
  std::string text;
  EXPECT_TRUE(e2e::WaitFor([&] { return (text = run_.PanelText()) == "Impossível iniciar o Quasal!"; }, kTimeoutMs))
      << text;
  const double shown = run_.Poll().Now();
  Note("could_not_start_after_the_timer_started_ms", shown * kTickMs);
  Shot("could-not-start");
  ASSERT_TRUE(run_.WaitForEnd(56 * kTickMs + kTimeoutMs)) << "still open";
  // From 20 the count passes 75 on the 56th tick served after the text came: 55 ticks after
  // the first tick due after the text came, or, when the tick due before the press is served
  // late, after the text came, 55 ticks after that one, which is more than 54 after the press.
  ExpectClosedAfterAndBy(pressed + 54, NextTick(shown) + 55);
  EXPECT_EQ(run_.ExitCode(), 0u);
}

TEST_F(SplashCloseTest, TheCouldNotStartTextIsInTheUsersLanguageAndEscClosesItAtOnce) {
  e2e::InstallLauncher(Folder());
  Folder().WriteText("0_CFG\\Q0.INI", "[Desktop]\r\nIdioma=1\r\n");
  ASSERT_NO_FATAL_FAILURE(StartSplash());
  const auto box = e2e::WaitForDialog(run_.Launcher().Id(), kTimeoutMs);
  ASSERT_TRUE(box) << "no error from the shell";
  ASSERT_TRUE(e2e::PressOk(box->handle));
  std::string text;
  EXPECT_TRUE(e2e::WaitFor([&] { return (text = run_.PanelText()) == "Impossible to run Quasal!"; }, kTimeoutMs))
      << text;
  ASSERT_TRUE(WaitForKeyboard()) << "the splash did not take the keyboard back";
  const Stopwatch sinceKey;
  // Closed within the harness's time limit, long before the 56 ticks of the text are over.
  CloseWithEscape();
  Note("closed_after_key_ms", sinceKey.ElapsedMs());
}

TEST_F(SplashCloseTest, AMarkerMadeWhileTheShellsErrorIsUpIsTakenByThePoll) {
  e2e::InstallLauncher(Folder());
  ASSERT_NO_FATAL_FAILURE(StartSplash());
  const auto box = e2e::WaitForDialog(run_.Launcher().Id(), kTimeoutMs);
  ASSERT_TRUE(box) << "no error from the shell";
  MadeMarker marker;
  ASSERT_NO_FATAL_FAILURE(marker = MakeMarkerBetweenTicks());
  EXPECT_TRUE(e2e::WaitFor([&] { return !MarkerThere(); }, kTimeoutMs))
      << "the poll stopped under the box";
  // Closing the splash ends the program, the shell's box with it.
  ASSERT_TRUE(run_.WaitForEnd(kTimeoutMs)) << "the splash stayed";
  ExpectClosedAfterAndBy(marker.begun, marker.due);
  EXPECT_EQ(run_.ExitCode(), 0u);
}

TEST_F(SplashCloseTest, AProgramFileThatIsNoProgramGetsTheShellsErrorButNoCouldNotStartText) {
  e2e::InstallLauncher(Folder());
  Folder().WriteText("Q8.EXE", "not a program\r\n");
  ASSERT_NO_FATAL_FAILURE(StartSplash());
  const auto box = e2e::WaitForDialog(run_.Launcher().Id(), kTimeoutMs);
  ASSERT_TRUE(box) << "no error from the shell";
  EXPECT_EQ(e2e::DialogMessage(box->handle).rfind("Bad EXE format", 0), 0u) << e2e::DialogMessage(box->handle);
  ASSERT_TRUE(e2e::PressOk(box->handle));
  ASSERT_TRUE(e2e::WaitForNoWindow(run_.Launcher().Id(), kTimeoutMs,
                                   [](const e2e::WindowInfo& w) { return w.className == e2e::kDialogClass; }));
  // The failure would show at once, as the start call returns.
  Sleep(static_cast<DWORD>(kTickMs));
  EXPECT_EQ(run_.PanelText(), kPleaseWait);
  const auto lifetime = run_.WaitForEnd(76 * kTickMs + kTimeoutMs);
  ASSERT_TRUE(lifetime) << "still open";
  Note("lifetime_ms", *lifetime);
  ExpectClosedOnTick(76);
}

TEST_F(SplashCloseTest, TheSplashHasTheKeyboardOnItsHiddenOkButton) {
  InstallAll();
  ASSERT_NO_FATAL_FAILURE(StartSplash());
  const Stopwatch sinceSeen;
  ASSERT_TRUE(WaitForKeyboard()) << "the splash did not take the keyboard";
  Note("keyboard_after_ms", sinceSeen.ElapsedMs());
  const HWND focus = e2e::FocusOfThreadOf(run_.Splash());
  const e2e::WindowInfo button = e2e::DescribeWindow(focus);
  EXPECT_EQ(GetParent(focus), run_.Splash());
  EXPECT_STRCASEEQ(button.className.c_str(), "Button");
  EXPECT_EQ(button.text, "OK");
  // Below the splash's bottom edge, out of sight.
  EXPECT_GE(button.rect.top, run_.SplashInfo().rect.bottom);
  CloseWithEscape();
}

struct KeyCase {
  const char* name;
  WORD key;
  bool marker;
};

// Names the case in test listings.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class SplashKeys : public SplashCloseTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SplashKeys, CloseTheSplashAtOnceAndTakeAMarkerThereAtThatMoment) {
  InstallAll();
  ASSERT_NO_FATAL_FAILURE(StartSplash());
  ASSERT_TRUE(WaitForKeyboard());
  const Stopwatch sinceKey;
  if (GetParam().marker) {
    // Held still, so that the key comes before any tick that might find the marker.
    e2e::ThreadHold hold(run_.Splash());
    ASSERT_TRUE(hold.Held());
    ASSERT_NO_FATAL_FAILURE(MakeMarker());
    ASSERT_TRUE(e2e::SendKey(GetParam().key));
  } else {
    ASSERT_TRUE(e2e::SendKey(GetParam().key));
  }
  // Without the key the splash would wait for a tick that finds the marker, or without one
  // for its 76th, long after the harness's time limit.
  ASSERT_TRUE(run_.WaitForEnd(kTimeoutMs)) << "the key did not close the splash";
  Note("closed_after_key_ms", sinceKey.ElapsedMs());
  EXPECT_FALSE(MarkerThere());
  EXPECT_EQ(run_.ExitCode(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SplashKeys,
                         ::testing::Values(KeyCase{"Enter", VK_RETURN, false}, KeyCase{"EnterWithMarker", VK_RETURN, true},
                                           KeyCase{"Escape", VK_ESCAPE, false},
                                           KeyCase{"EscapeWithMarker", VK_ESCAPE, true},
                                           KeyCase{"Space", VK_SPACE, false}, KeyCase{"SpaceWithMarker", VK_SPACE, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SplashCloseTest, AClickOnThePictureClosesTheSplashAndLeavesAMarkerInPlace) {
  InstallAll();
  ASSERT_NO_FATAL_FAILURE(StartSplash());
  const POINT picture = OnSplash(60, 60);
  {
    // Held still, so that the click comes before any tick that might find the marker.
    e2e::ThreadHold hold(run_.Splash());
    ASSERT_TRUE(hold.Held());
    ASSERT_NO_FATAL_FAILURE(MakeMarker());
    ASSERT_TRUE(e2e::ClickAt(picture.x, picture.y));
  }
  ASSERT_TRUE(run_.WaitForEnd(kTimeoutMs)) << "the click did not close the splash";
  EXPECT_TRUE(MarkerThere());
  EXPECT_EQ(run_.ExitCode(), 0u);
}

struct ClickCase {
  const char* name;
  int x, y;  // in the splash's client area
};

// Names the case in test listings.
void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class SplashClicksElsewhere : public SplashCloseTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(SplashClicksElsewhere, DoNothing) {
  InstallAll();
  ASSERT_NO_FATAL_FAILURE(StartSplash());
  const POINT target = OnSplash(GetParam().x, GetParam().y);
  ASSERT_TRUE(e2e::ClickAt(target.x, target.y));
  ExpectStillOpenAfter(3 * kTickMs);
  CloseWithEscape();
}

INSTANTIATE_TEST_SUITE_P(Cases, SplashClicksElsewhere,
                         ::testing::Values(ClickCase{"VersionLabel", 340, 116}, ClickCase{"CaptionPanel", 200, 192},
                                           ClickCase{"FrameLeft", 0, 120}, ClickCase{"FrameBottom", 200, 245}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SplashCloseTest, AReadOnlyMarkerCountsAsFoundAndStays) {
  InstallAll();
  ASSERT_NO_FATAL_FAILURE(StartSplash());
  MadeMarker marker;
  ASSERT_NO_FATAL_FAILURE(marker = MakeMarkerBetweenTicks(FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(run_.WaitForEnd(kTimeoutMs)) << "the marker did not close the splash";
  ExpectClosedAfterAndBy(marker.begun, marker.due);
  EXPECT_TRUE(MarkerThere());
  EXPECT_NE(GetFileAttributesA(Folder().File("SPLASH.FIM").c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
}

TEST_F(SplashCloseTest, AMarkerLeftByAnEarlierRunIsGoneBeforeTheSplashShowsAndItWaitsForANewOne) {
  InstallAll();
  Folder().WriteText("SPLASH.FIM", "left by an earlier run");
  ASSERT_NO_FATAL_FAILURE(StartSplash());
  EXPECT_FALSE(MarkerThere()) << "still there when the splash showed";
  ExpectStillOpenAfter(3 * kTickMs);
  CloseWithEscape();
}

}  // namespace
