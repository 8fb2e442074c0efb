// The poll for the main program's ready marker and the ways the splash closes: the marker
// test, the tick count and its two limits, the buttons and the click on the picture.
#include <functional>
#include <ostream>
#include <string>

#include "launcher/Splash.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ExtCtrls.h"
#include "tests/splash/SplashTest.h"

namespace {

// --- The marker test -----------------------------------------------------------------------

struct MarkerCase {
  const char* name;
  std::function<void(SplashTest&, const std::string& marker)> make;
  bool found;
  bool stays;
  friend void PrintTo(const MarkerCase& c, std::ostream* out) { *out << c.name; }
};

class ChecaFimSplashTest : public SplashTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(ChecaFimSplashTest, AnswersWhetherAMarkerFileExistedAndDeletesItIfItCan) {
  GetParam().make(*this, Marker());
  EXPECT_EQ(ChecaFimSplash(), GetParam().found);
  EXPECT_EQ(Exists(Marker()), GetParam().stays);
}

INSTANTIATE_TEST_SUITE_P(
    Markers, ChecaFimSplashTest,
    ::testing::Values(
        MarkerCase{"None", [](SplashTest&, const std::string&) {}, false, false},
        MarkerCase{"EmptyFile",
                   [](SplashTest& fixture, const std::string& m) { fixture.WriteText(m, ""); },
                   true, false},
        MarkerCase{
            "FileWithText",
            [](SplashTest& fixture, const std::string& m) { fixture.WriteText(m, "ready\r\n"); },
            true, false},
        // A folder of that name is no marker, and stays.
        MarkerCase{"Folder",
                   [](SplashTest&, const std::string& m) { CreateDirectoryA(m.c_str(), nullptr); },
                   false, true},
        // One that cannot be deleted counts as found all the same, and stays.
        MarkerCase{"ReadOnlyFile",
                   [](SplashTest& fixture, const std::string& m) {
                     fixture.WriteText(m, "");
                     SetFileAttributesA(m.c_str(), FILE_ATTRIBUTE_READONLY);
                   },
                   true, true}),
    [](const auto& p) { return std::string(p.param.name); });

// --- Ticks ---------------------------------------------------------------------------------

using PollTest = SplashTest;

struct TickCase {
  const char* name;
  bool startFailed;  // the could-not-start path ran before the ticks
  int openTicks;     // ticks without a marker that leave the splash open
  friend void PrintTo(const TickCase& c, std::ostream* out) { *out << c.name; }
};

class TickTest : public SplashTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TickTest, WithoutAMarkerTheSplashClosesOnTheTickThatPasses75) {
  ASSERT_TRUE(CreateSplash().empty());
  if (GetParam().startFailed) Form1->RodaQuasalError(nullptr);
  const int start = ContaTempo;
  for (int tick = 0; tick < GetParam().openTicks; ++tick) Form1->Timer1Timer(nullptr);
  EXPECT_EQ(ContaTempo, 75);
  EXPECT_FALSE(QuitPosted()) << "closed after " << GetParam().openTicks << " ticks from " << start;
  Form1->Timer1Timer(nullptr);
  EXPECT_EQ(ContaTempo, 76);
  EXPECT_TRUE(QuitPosted());
}

INSTANTIATE_TEST_SUITE_P(Counts, TickTest,
                         ::testing::Values(TickCase{"FromCreation", false, 75},
                                           TickCase{"AfterAFailedStart", true, 55}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PollTest, AMarkerPresentAtATickClosesTheSplashOnThatTickAndGoes) {
  ASSERT_TRUE(CreateSplash().empty());
  Form1->Timer1Timer(nullptr);
  Form1->Timer1Timer(nullptr);
  ASSERT_FALSE(QuitPosted());
  WriteText(Marker(), "");
  Form1->Timer1Timer(nullptr);
  EXPECT_TRUE(QuitPosted());
  EXPECT_FALSE(Exists(Marker()));
  EXPECT_EQ(ContaTempo, 2);  // a tick that finds the marker does not count
}

TEST_F(PollTest, AFolderNamedLikeTheMarkerNeverClosesTheSplashEarly) {
  ASSERT_TRUE(CreateSplash().empty());
  MakeFolder(Marker());
  for (int tick = 0; tick < 75; ++tick) Form1->Timer1Timer(nullptr);
  EXPECT_FALSE(QuitPosted());
  Form1->Timer1Timer(nullptr);
  EXPECT_TRUE(QuitPosted());
  EXPECT_TRUE(Exists(Marker()));
}

TEST_F(PollTest, AReadOnlyMarkerClosesTheSplashAndStays) {
  ASSERT_TRUE(CreateSplash().empty());
  WriteText(Marker(), "");
  SetFileAttributesA(Marker().c_str(), FILE_ATTRIBUTE_READONLY);
  Form1->Timer1Timer(nullptr);
  EXPECT_TRUE(QuitPosted());
  EXPECT_TRUE(Exists(Marker()));
  EXPECT_EQ(ContaTempo, 0);
}

TEST_F(PollTest, TheTimerRunsTheSplashsPoll) {
  ASSERT_TRUE(CreateSplash().empty());
  WriteText(Marker(), "");
  Form1->Timer1->OnTimer(Form1->Timer1);
  EXPECT_TRUE(QuitPosted());
  EXPECT_FALSE(Exists(Marker()));
}

TEST_F(PollTest, TheCouldNotStartTextSetsTheCountTo20WhateverItWas) {
  ASSERT_TRUE(CreateSplash().empty());
  Form1->RodaQuasalError(nullptr);
  for (int tick = 0; tick < 5; ++tick) Form1->Timer1Timer(nullptr);
  ASSERT_EQ(ContaTempo, 25);
  Form1->RodaQuasalError(nullptr);
  EXPECT_EQ(ContaTempo, 20);
}

// --- Closing by hand -----------------------------------------------------------------------

struct CloseCase {
  const char* name;
  std::function<void()> close;
  bool markerStays;
  friend void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }
};

class CloseTest : public SplashTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, ClosesTheSplash) {
  ASSERT_TRUE(CreateSplash().empty());
  WriteText(Marker(), "");
  GetParam().close();
  EXPECT_TRUE(QuitPosted());
  EXPECT_EQ(Exists(Marker()), GetParam().markerStays);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CloseTest,
    ::testing::Values(
        // Enter and Esc click the two buttons, which delete a marker that is present.
        CloseCase{"FechaClick", [] { Form1->FechaClick(nullptr); }, false},
        CloseCase{"OkButton", [] { Form1->BtnOKDefault->Click(); }, false},
        CloseCase{"CancelButton", [] { Form1->BtnCancelDefault->Click(); }, false},
        // A click on the picture leaves it for the next splash's creation to remove.
        CloseCase{"ImageFundoClick", [] { Form1->ImageFundoClick(nullptr); }, true},
        CloseCase{"PictureClicked", [] { Form1->ImageFundo->Click(); }, true}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
