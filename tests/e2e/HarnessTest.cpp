// The harness against a program of our own, the stand-in main program with its window:
// finding windows and controls, reading their texts, screen pixels, keys and clicks,
// message boxes, and the end of a process.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/e2e/harness/Dialogs.h"
#include "tests/e2e/harness/E2eTest.h"
#include "tests/e2e/harness/FakeQ8.h"
#include "tests/e2e/harness/Input.h"
#include "tests/e2e/harness/Process.h"
#include "tests/e2e/harness/ScreenCapture.h"
#include "tests/e2e/harness/Stopwatch.h"
#include "tests/e2e/harness/Wait.h"
#include "tests/e2e/harness/WindowQuery.h"

namespace {

using e2e::Pixels;
using e2e::Process;
using e2e::WindowInfo;

constexpr double kTimeoutMs = 10000;
constexpr int kStatusId = 101;
constexpr int kEditId = 102;
constexpr int kButtonId = 103;

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The stand-in with its window, up and found, for each test.
class HarnessTest : public e2e::E2eTest {
 protected:
  void StartWithWindow(const std::string& moreInstructions = {}) {
    e2e::InstallFakeQ8(Folder(), "window=1\n" + moreInstructions);
    e2e::StartOptions options;
    options.program = Folder().File("Q8.EXE");
    q8_ = Process::Start(options);
    const auto window = e2e::WaitForWindow(q8_.Id(), kTimeoutMs, [](const WindowInfo& w) {
      return w.className == "FakeQ8Window";
    });
    ASSERT_TRUE(window) << "no window within " << kTimeoutMs << " ms";
    window_ = *window;
    RecordProperty("window_after_ms",
                   std::to_string(e2e::Stopwatch::MsBetween(q8_.StartTicks(), e2e::Stopwatch::Now())));
  }

  WindowInfo Control(int id) {
    const auto control = e2e::ChildWithId(window_.handle, id);
    EXPECT_TRUE(control) << "no control " << id;
    return control.value_or(WindowInfo{});
  }

  // Until the control's text is the expected one; the text it ended with.
  std::string WaitForText(int id, const std::string& expected) {
    const HWND control = Control(id).handle;
    std::string text;
    e2e::WaitFor([&] { return (text = e2e::WindowText(control)) == expected; }, kTimeoutMs);
    return text;
  }

  Process q8_;
  WindowInfo window_;
};

TEST_F(HarnessTest, FindsTheWindowAndItsControls) {
  ASSERT_NO_FATAL_FAILURE(StartWithWindow());
  EXPECT_EQ(window_.text, "Q8 stand-in");
  EXPECT_TRUE(window_.visible);
  EXPECT_EQ(window_.rect.left, 0);
  EXPECT_EQ(window_.rect.top, 0);
  const RECT client = e2e::ClientRectOnScreen(window_.handle);
  EXPECT_EQ(client.right - client.left, 240);
  EXPECT_EQ(client.bottom - client.top, 150);
  EXPECT_TRUE(Inside(client, window_.rect));
  const auto report = e2e::WaitForQ8Report(Folder(), "window", kTimeoutMs);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->GetNumber("window", 0), static_cast<long long>(reinterpret_cast<UINT_PTR>(window_.handle)));

  const auto children = e2e::ChildWindows(window_.handle);
  ASSERT_EQ(children.size(), 3u);
  struct Expected {
    int id;
    const char* className;
    const char* text;
  };
  for (const Expected& expected : {Expected{kStatusId, "Static", "Q8 stand-in"}, Expected{kEditId, "Edit", ""},
                                   Expected{kButtonId, "Button", "Press"}}) {
    const WindowInfo child = Control(expected.id);
    EXPECT_STRCASEEQ(child.className.c_str(), expected.className);
    EXPECT_EQ(child.text, expected.text);
    EXPECT_TRUE(child.visible);
    EXPECT_TRUE(Inside(child.rect, e2e::ClientRectOnScreen(window_.handle))) << expected.className;
  }
}

TEST_F(HarnessTest, CapturesExactScreenPixelsAndSavesThem) {
  ASSERT_NO_FATAL_FAILURE(StartWithWindow());
  const RECT client = e2e::ClientRectOnScreen(window_.handle);
  // The blocks lie at client (10,100)-(60,140) and (60,100)-(110,140); a margin of one
  // pixel around them shows where they end.
  const RECT area{client.left + 9, client.top + 99, client.left + 111, client.top + 141};
  Pixels shot;
  const uint32_t blockA = e2e::Rgb(0x12, 0x34, 0x56);
  const uint32_t blockB = e2e::Rgb(0xC8, 0x64, 0x19);
  // The window may be up before its first paint has reached the screen.
  e2e::WaitFor([&] { shot = e2e::CaptureScreen(area); return shot.At(1, 1) == blockA; }, kTimeoutMs);
  ASSERT_EQ(shot.Width(), 102);
  ASSERT_EQ(shot.Height(), 42);
  EXPECT_EQ(shot.Crop(1, 1, 50, 40).Count(blockA), 2000);
  EXPECT_EQ(shot.Crop(51, 1, 50, 40).Count(blockB), 2000);
  EXPECT_EQ(shot.Count(blockA) + shot.Count(blockB), 4000) << "colour outside the blocks";
  EXPECT_EQ(e2e::HexRgb(shot.At(1, 1)), "123456");
  EXPECT_EQ(e2e::HexRgb(shot.At(100, 40)), "C86419");

  // The saved file, read back by Windows' own loader, holds the same pixels.
  const std::string file = ShotPath("blocks");
  ASSERT_TRUE(shot.SaveBmp(file));
  HBITMAP loaded = static_cast<HBITMAP>(
      LoadImageA(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  ASSERT_NE(loaded, nullptr);
  DIBSECTION section{};
  ASSERT_EQ(GetObjectA(loaded, sizeof section, &section), static_cast<int>(sizeof section));
  EXPECT_EQ(section.dsBm.bmWidth, 102);
  EXPECT_EQ(section.dsBm.bmHeight, 42);
  EXPECT_EQ(section.dsBmih.biBitCount, 24);
  const auto* bits = static_cast<const unsigned char*>(section.dsBm.bmBits);
  const int rowBytes = section.dsBm.bmWidthBytes;
  int differing = 0;
  for (int y = 0; y < shot.Height(); ++y)
    for (int x = 0; x < shot.Width(); ++x) {
      const unsigned char* p = bits + (shot.Height() - 1 - y) * rowBytes + x * 3;
      differing += e2e::Rgb(p[2], p[1], p[0]) != shot.At(x, y);
    }
  EXPECT_EQ(differing, 0);
  DeleteObject(loaded);
}

struct TypingCase {
  const char* name;
  std::function<bool(HWND edit)> type;
  const char* expected;
};

// Names the case in test listings.
void PrintTo(const TypingCase& c, std::ostream* out) { *out << c.name; }

class HarnessTyping : public HarnessTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(HarnessTyping, ReachesTheFocusedEditField) {
  ASSERT_NO_FATAL_FAILURE(StartWithWindow());
  const HWND edit = Control(kEditId).handle;
  ASSERT_TRUE(GetParam().type(edit));
  EXPECT_EQ(WaitForText(kEditId, GetParam().expected), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HarnessTyping,
    ::testing::Values(TypingCase{"SendText", [](HWND) { return e2e::SendText("Hello, 42!"); }, "Hello, 42!"},
                      TypingCase{"SendKey",
                                 [](HWND) { return e2e::SendKey('Q') && e2e::SendKey('8'); }, "q8"},
                      TypingCase{"PostKey",
                                 [](HWND edit) { return e2e::PostKey(edit, 'Z') && e2e::PostKey(edit, '5'); },
                                 "z5"}),
    [](const auto& p) { return std::string(p.param.name); });

struct EscapeCase {
  const char* name;
  std::function<bool(HWND window)> press;
};

// Names the case in test listings.
void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.name; }

class HarnessEscape : public HarnessTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(HarnessEscape, ClosesTheWindowAndEndsTheProgram) {
  ASSERT_NO_FATAL_FAILURE(StartWithWindow());
  ASSERT_TRUE(GetParam().press(window_.handle));
  EXPECT_EQ(q8_.WaitForExit(kTimeoutMs), 0u);
  EXPECT_FALSE(IsWindow(window_.handle));
  const auto report = e2e::ReadQ8Report(Folder());
  ASSERT_TRUE(report);
  EXPECT_EQ(report->Get("closed_by"), "escape");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HarnessEscape,
    ::testing::Values(EscapeCase{"SendKey", [](HWND) { return e2e::SendKey(VK_ESCAPE); }},
                      EscapeCase{"PostKey", [](HWND window) { return e2e::PostKey(window, VK_ESCAPE); }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(HarnessTest, ClickLandsOnTheButtonUnderThePointer) {
  ASSERT_NO_FATAL_FAILURE(StartWithWindow());
  const WindowInfo button = Control(kButtonId);
  const int x = (button.rect.left + button.rect.right) / 2;
  const int y = (button.rect.top + button.rect.bottom) / 2;
  ASSERT_TRUE(e2e::ClickAt(x, y));
  EXPECT_EQ(WaitForText(kStatusId, "clicked"), "clicked");
  POINT pointer{};
  ASSERT_TRUE(GetCursorPos(&pointer));
  EXPECT_EQ(pointer.x, x);
  EXPECT_EQ(pointer.y, y);
  EXPECT_TRUE(e2e::WaitForQ8Report(Folder(), "button_clicked", kTimeoutMs));
}

TEST_F(HarnessTest, AHeldThreadHandlesQueuedInputOnlyOnceReleased) {
  ASSERT_NO_FATAL_FAILURE(StartWithWindow());
  const WindowInfo button = Control(kButtonId);
  {
    e2e::ThreadHold hold(window_.handle);
    ASSERT_TRUE(hold.Held());
    ASSERT_TRUE(e2e::ClickAt((button.rect.left + button.rect.right) / 2, (button.rect.top + button.rect.bottom) / 2));
    EXPECT_FALSE(e2e::WaitForQ8Report(Folder(), "button_clicked", 500)) << "handled while held";
  }
  EXPECT_TRUE(e2e::WaitForQ8Report(Folder(), "button_clicked", kTimeoutMs));
}

TEST_F(HarnessTest, ClickOnTheScreenCornersLandsOnThoseExactPixels) {
  // Where the absolute coordinates' rounding would show: the first and the last pixel.
  const int right = GetSystemMetrics(SM_CXSCREEN) - 1;
  const int bottom = GetSystemMetrics(SM_CYSCREEN) - 1;
  for (const POINT target : {POINT{0, 0}, POINT{right, bottom}, POINT{right / 2, 1}}) {
    ASSERT_TRUE(e2e::ClickAt(target.x, target.y));
    POINT pointer{};
    ASSERT_TRUE(GetCursorPos(&pointer));
    EXPECT_EQ(pointer.x, target.x);
    EXPECT_EQ(pointer.y, target.y);
  }
}

TEST_F(HarnessTest, MessageBoxIsFoundReadAndAnswered) {
  ASSERT_NO_FATAL_FAILURE(StartWithWindow("message_box=Hello there\n"));
  const auto dialog = e2e::WaitForDialog(q8_.Id(), kTimeoutMs);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->text, "Q8");
  EXPECT_EQ(GetWindow(dialog->handle, GW_OWNER), window_.handle);
  EXPECT_EQ(e2e::DialogMessage(dialog->handle), "Hello there");
  ASSERT_TRUE(e2e::PressOk(dialog->handle));
  const auto report = e2e::WaitForQ8Report(Folder(), "message_box_result", kTimeoutMs);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->GetNumber("message_box_result", 0), IDOK);
  EXPECT_TRUE(e2e::WaitForNoWindow(q8_.Id(), kTimeoutMs,
                                   [](const WindowInfo& w) { return w.className == e2e::kDialogClass; }));
  EXPECT_TRUE(q8_.Running()) << "the message box ends, the program goes on";
}

TEST_F(HarnessTest, WaitForExitTimesOutWhileTheProgramRunsAndKillEndsIt) {
  ASSERT_NO_FATAL_FAILURE(StartWithWindow());
  EXPECT_EQ(q8_.WaitForExit(50), std::nullopt);
  EXPECT_TRUE(q8_.Running());
  q8_.Kill(5);
  EXPECT_FALSE(q8_.Running());
  EXPECT_EQ(q8_.WaitForExit(0), 5u);
}

TEST_F(HarnessTest, ProcessOpenedByIdCanBeWatchedAndEnded) {
  ASSERT_NO_FATAL_FAILURE(StartWithWindow());
  Process other = Process::Open(q8_.Id());
  ASSERT_TRUE(other.Valid());
  EXPECT_TRUE(other.Running());
  other.Kill(9);
  EXPECT_EQ(q8_.WaitForExit(kTimeoutMs), 9u);
  EXPECT_FALSE(Process::Open(0).Valid());
}

TEST_F(HarnessTest, ProgramsRunningFromTheFolderAreFoundAndEnded) {
  ASSERT_NO_FATAL_FAILURE(StartWithWindow());
  Process watcher = Process::Open(q8_.Id());
  q8_.Detach();
  EXPECT_EQ(e2e::KillProcessesUnder(Folder().Path()), 1);
  EXPECT_EQ(watcher.WaitForExit(kTimeoutMs), 0xDEADu);
  EXPECT_EQ(e2e::KillProcessesUnder(Folder().Path()), 0);
}

}  // namespace
