// The replacement picture "SPLASH.BMP" in the picture folder: in place of the stored one when
// it loads, drawn unscaled and cut at the picture area inside the form's one-pixel frame;
// and the creation that stops at a picture that cannot be read, with the error box serving
// the poll's ticks while it waits.
#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "controls/Wyxpanel.h"
#include "launcher/Diretorios.h"
#include "launcher/Edicao.h"
#include "launcher/Splash.h"
#include "platform/graphics/Bitmap.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "tests/splash/SplashTest.h"

namespace {

using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::Eq;
using ::testing::Gt;
using ::testing::SizeIs;
using ::testing::StartsWith;

// A complete 2 x 2 PNG file.
const std::vector<std::uint8_t> kPng = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xFD, 0xD4, 0x9A,
    0x73, 0x00, 0x00, 0x00, 0x13, 0x49, 0x44, 0x41, 0x54, 0x78, 0xDA, 0x63, 0xF8, 0xCF, 0xC0, 0xC0,
    0x00, 0xC2, 0x40, 0xE2, 0xFF, 0xFF, 0xFF, 0x00, 0x22, 0xEC, 0x05, 0xFB, 0xD2, 0xFB, 0xDD, 0x9B,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

// The version label's place on the form; its text is painted over whatever lies beneath.
bool UnderTheLabel(int x, int y) { return x >= 273 && x < 386 && y >= 109 && y < 124; }

std::string PictureFile() { return DirImg + "SPLASH.BMP"; }

struct PictureCase {
  const char* name;
  std::function<void(SplashTest&)> make;  // what lies at the picture's place
  int width, height;                      // the picture shown; 0 x 0: none
  bool stored;                            // the stored artwork
  friend void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }
};

class PictureTest : public SplashTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(PictureTest, TakesTheReplacementThatLoadsWithNoErrorBox) {
  GetParam().make(*this);
  EXPECT_TRUE(CreateSplash().empty());
  const TPicture& picture = Form1->ImageFundo->Picture();
  EXPECT_EQ(picture.Width(), GetParam().width);
  EXPECT_EQ(picture.Height(), GetParam().height);
  ASSERT_NE(picture.Bitmap(), nullptr);
  if (GetParam().stored) {
    EXPECT_EQ(picture.Bitmap()->Image().Pixels, Artwork());
  }
  // Loading a picture never changes the area's size.
  EXPECT_EQ(Form1->ImageFundo->Width(), 420);
  EXPECT_EQ(Form1->ImageFundo->Height(), 244);
  // The rest of the set-up ran.
  EXPECT_EQ(Form1->GradAguarde->Left(), 127);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PictureTest,
    ::testing::Values(
        PictureCase{"None", [](SplashTest&) {}, 420, 244, true},
        PictureCase{"NoPictureFolder", [](SplashTest& fixture) { fixture.MakeFolder(DirImg); }, 420,
                    244, true},
        PictureCase{"AFolderOfThatName",
                    [](SplashTest& fixture) { fixture.MakeFolder(PictureFile()); }, 420, 244, true},
        PictureCase{
            "Bitmap640x480",
            [](SplashTest& fixture) { fixture.WriteFile(PictureFile(), PatternBitmap(640, 480)); },
            640, 480, false},
        PictureCase{
            "Bitmap200x100",
            [](SplashTest& fixture) { fixture.WriteFile(PictureFile(), PatternBitmap(200, 100)); },
            200, 100, false},
        PictureCase{"ZeroBytes", [](SplashTest& fixture) { fixture.WriteFile(PictureFile(), {}); },
                    0, 0, false}),
    [](const auto& p) { return std::string(p.param.name); });

using PictureDrawingTest = SplashTest;

// Checks every pixel of the form against what should show at it, the label's place apart.
void ExpectPainted(const std::vector<std::uint32_t>& painted,
                   const std::function<std::uint32_t(int x, int y)>& expected) {
  int wrong = 0;
  for (int y = 0; y < 246; ++y) {
    for (int x = 0; x < 422; ++x) {
      if (UnderTheLabel(x, y)) continue;
      const std::uint32_t want = expected(x, y);
      const std::uint32_t got = painted[y * 422 + x];
      if (got != want && ++wrong <= 5) {
        ADD_FAILURE() << "at (" << x << ", " << y << "): " << std::hex << got << " for " << want;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

bool OnTheFrame(int x, int y) { return x == 0 || x == 421 || y == 0 || y == 245; }

TEST_F(PictureDrawingTest, TheStoredPictureShowsInsideAOnePixelFrame) {
  ASSERT_TRUE(CreateSplash().empty());
  const std::vector<std::uint32_t> artwork = Artwork();
  ExpectPainted(PaintedForm(), [&](int x, int y) {
    return OnTheFrame(x, y) ? kFormColor : artwork[(y - 1) * 420 + (x - 1)];
  });
}

TEST_F(PictureDrawingTest, ALargerPictureIsCutAtThePictureArea) {
  WriteFile(PictureFile(), PatternBitmap(640, 480));
  ASSERT_TRUE(CreateSplash().empty());
  ExpectPainted(PaintedForm(), [](int x, int y) {
    return OnTheFrame(x, y) ? kFormColor : PatternColor(x - 1, y - 1);
  });
}

TEST_F(PictureDrawingTest, ASmallerPictureLeavesTheFormsColourAroundIt) {
  WriteFile(PictureFile(), PatternBitmap(200, 100));
  ASSERT_TRUE(CreateSplash().empty());
  ExpectPainted(PaintedForm(), [](int x, int y) {
    const bool onPicture = x >= 1 && x <= 200 && y >= 1 && y <= 100;
    return onPicture ? PatternColor(x - 1, y - 1) : kFormColor;
  });
}

TEST_F(PictureDrawingTest, AnEmptyFileLeavesOnlyTheFormsColour) {
  WriteFile(PictureFile(), {});
  ASSERT_TRUE(CreateSplash().empty());
  const std::vector<std::uint32_t> painted = PaintedForm();
  ExpectPainted(painted, [](int, int) { return kFormColor; });
  // The version label is still painted over it.
  int label = 0;
  for (int y = 109; y < 124; ++y) {
    for (int x = 273; x < 386; ++x) label += painted[y * 422 + x] != kFormColor;
  }
  EXPECT_GT(label, 0);
}

// --- A picture that cannot be read -------------------------------------------------------

struct UnreadableCase {
  const char* name;
  // Puts the file in place; may leave it open, for the test to close after the creation.
  std::function<HANDLE(SplashTest&)> make;
  // What the error box reads.
  std::function<::testing::Matcher<std::string>()> text;
  friend void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }
};

class UnreadablePictureTest : public SplashTest,
                              public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadablePictureTest, TheErrorBoxShowsAndTheSetUpStopsAfterThePictureArea) {
  const HANDLE heldOpen = GetParam().make(*this);
  WriteSettings("[Desktop]\r\nIdioma=1\r\n");  // would make the texts English
  WriteText(Marker(), "");
  SetEnvironmentVariableA("SE_EPHE_PATH", "C:\\inherited\\");
  ContaTempo = 10;

  const std::vector<SeenDialog> seen = CreateSplash();
  if (heldOpen) CloseHandle(heldOpen);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].caption, "Carregando o Quasal Vetrix");
  EXPECT_THAT(seen[0].text, GetParam().text());
  EXPECT_EQ(seen[0].icon, LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_HAND)));

  // Done: the window's size, the ephemeris path, the picture area.
  EXPECT_EQ(Form1->Width(), 422);
  EXPECT_EQ(Form1->Height(), 246);
  EXPECT_EQ(Environment("SE_EPHE_PATH"), Folder() + "0_SEQ\\");
  EXPECT_EQ(EphemerisRecord(), std::vector<std::string>{Folder() + "0_SEQ\\"});
  EXPECT_EQ(Form1->ImageFundo->Left(), 1);
  EXPECT_EQ(Form1->ImageFundo->Width(), 420);
  // The stored picture stays.
  ASSERT_NE(Form1->ImageFundo->Picture().Bitmap(), nullptr);
  EXPECT_EQ(Form1->ImageFundo->Picture().Bitmap()->Image().Pixels, Artwork());

  // Skipped: the panel and the label keep their stored places and texts ...
  EXPECT_EQ(Form1->GradAguarde->Left(), 128);
  EXPECT_EQ(Form1->GradAguarde->Caption(), "Aguarde... Carregando o Quasal Vetrix ");
  EXPECT_EQ(Form1->LabelVersao->Caption(), "Versão 8.0A");
  // ... no edition, no marker removed, no language read, no reset, no help file.
  EXPECT_EQ(NomeEdicao, "");
  EXPECT_EQ(CodVersao, "");
  EXPECT_TRUE(Exists(Marker()));
  EXPECT_EQ(IdiomaSplash, 0);
  EXPECT_EQ(ContaTempo, 10);
  EXPECT_EQ(Application->HelpFile(), "");

  // The construction completed: the splash is the main form, and a could-not-start text
  // would come in language 0.
  EXPECT_FALSE(Form1->Creating());
  EXPECT_EQ(Application->MainForm(), Form1);
  Form1->RodaQuasalError(nullptr);
  EXPECT_EQ(Form1->GradAguarde->Caption(), "Impossível iniciar o Quasal!");
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadablePictureTest,
    ::testing::Values(UnreadableCase{"APng",
                                     [](SplashTest& fixture) -> HANDLE {
                                       fixture.WriteFile(PictureFile(), kPng);
                                       return nullptr;
                                     },
                                     [] { return Eq("Bitmap image is not valid."); }},
                      // Shorter than a bitmap file's header.
                      UnreadableCase{
                          "CutShort",
                          [](SplashTest& fixture) -> HANDLE {
                            fixture.WriteFile(PictureFile(), {'B', 'M', 0x46, 0, 0, 0, 0, 0, 0, 0});
                            return nullptr;
                          },
                          [] { return Eq("Stream read error."); }},
                      // Another program is writing it: it cannot be opened for reading.
                      UnreadableCase{"OpenForWriting",
                                     [](SplashTest& fixture) -> HANDLE {
                                       fixture.WriteFile(PictureFile(), PatternBitmap(20, 10));
                                       return CreateFileA(PictureFile().c_str(), GENERIC_WRITE,
                                                          FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                          nullptr, OPEN_EXISTING,
                                                          FILE_ATTRIBUTE_NORMAL, nullptr);
                                     },
                                     // with the system's reason, and the full stop added
                                     [] {
                                       const std::string start =
                                           "Cannot open file \"" + PictureFile() + "\". ";
                                       return AllOf(StartsWith(start), EndsWith("."),
                                                    SizeIs(Gt(start.size() + 1)));
                                     }}),
    [](const auto& p) { return std::string(p.param.name); });

using TicksDuringTheErrorBoxTest = SplashTest;

TEST_F(TicksDuringTheErrorBoxTest, WhileTheBoxWaitsTheTicksAreServedButCannotCloseTheSplash) {
  WriteFile(PictureFile(), kPng);
  WriteText(Marker(), "");
  // Near its limit, so that the ticks during the box pass 75 and try to close the splash.
  ContaTempo = 74;

  // The box stays up until the ticks have taken the marker and passed 75.
  const std::vector<SeenDialog> seen =
      CreateSplash(Ticks::Running, [&] { return !Exists(Marker()) && ContaTempo > 75; });
  ASSERT_EQ(seen.size(), 1u);
  // The first tick found the stale marker and deleted it, and each later one counted: the
  // one that took the count past 75 tried to close the splash, as the first did.
  EXPECT_FALSE(Exists(Marker()));
  EXPECT_GT(ContaTempo, 75);
  EXPECT_FALSE(QuitPosted());  // closing had no effect during the construction

  // Once constructed, the next tick closes it.
  Form1->Timer1->SetEnabled(false);
  Form1->Timer1Timer(nullptr);
  EXPECT_TRUE(QuitPosted());
}

}  // namespace
