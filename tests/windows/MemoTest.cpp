// The memo on a real window: the lines it keeps without one, shown by its edit window once it
// is made and after every change; WordWrap as the window's way of showing a long line.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

namespace {

std::string WindowText(HWND window) {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(window)) + 1, '\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

class MemoTest : public ::testing::Test {
 protected:
  void SetUp() override { IniPlataforma(); }
  void TearDown() override { DonePlataforma(); }

  // A memo on a form of its own, 60 pixels wide.
  TMemo* MakeMemo(bool wordWrap) {
    TMemo* memo = form_.Make<TMemo>();
    memo->SetParent(&form_);
    memo->SetBounds(0, 0, 60, 80);
    memo->SetWordWrap(wordWrap);
    return memo;
  }

  TForm form_{nullptr};
};

TEST_F(MemoTest, TheLinesKeptWithoutAWindowAreWhatTheWindowShows) {
  TMemo* memo = MakeMemo(false);
  memo->Lines().Put(0, "first");
  EXPECT_EQ(memo->Lines().Add("second"), 1);
  EXPECT_FALSE(memo->HandleAllocated());
  form_.Handle();
  ASSERT_TRUE(memo->HandleAllocated());
  char className[16] = {};
  GetClassNameA(memo->Handle(), className, sizeof className);
  EXPECT_STRCASEEQ(className, "Edit");
  EXPECT_EQ(WindowText(memo->Handle()), "first\r\nsecond");

  memo->Lines().Put(1, "changed");
  EXPECT_EQ(WindowText(memo->Handle()), "first\r\nchanged");
  memo->Lines().Clear();
  EXPECT_EQ(WindowText(memo->Handle()), "");
}

TEST_F(MemoTest, WithoutWordWrapALongLineStaysOneLineOfTheWindow) {
  const std::string longLine(200, 'w');
  TMemo* unwrapped = MakeMemo(false);
  TMemo* wrapped = MakeMemo(true);
  for (TMemo* memo : {unwrapped, wrapped}) memo->Lines().Add(longLine);
  form_.Handle();
  EXPECT_EQ(SendMessageA(unwrapped->Handle(), EM_GETLINECOUNT, 0, 0), 1);
  EXPECT_GT(SendMessageA(wrapped->Handle(), EM_GETLINECOUNT, 0, 0), 1);
  // Either way the memo's own lines are the lines it was given.
  EXPECT_EQ(wrapped->Lines().Count(), 1);
}

}  // namespace
