// A replacement picture in 0_IMG\SPLASH.BMP: drawn unscaled from the picture area's
// top-left corner, cut at its edges, the form's colour where it does not reach; the stored
// picture when there is none; and, for a file that is no bitmap, the platform's error box
// before the splash shows and the splash as stored.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/e2e/harness/Dialogs.h"
#include "tests/e2e/harness/LauncherTest.h"
#include "tests/e2e/harness/PictureFiles.h"
#include "tests/e2e/harness/SplashView.h"

namespace {

using e2e::InstallFolder;
using e2e::Pixels;

constexpr const char* kReplacement = "0_IMG\\SPLASH.BMP";

Pixels Artwork() { return e2e::ReadPpm(FixturePath("artwork.ppm")); }

struct PictureCase {
  const char* name;
  std::function<void(const InstallFolder&)> place;  // puts the replacement in place
  std::function<Pixels()> shown;                    // the picture the area then shows
};

// Names the case in test listings.
void PrintTo(const PictureCase& c, std::ostream* out) { *out << c.name; }

PictureCase Copied(const char* name, const std::string& file) {
  return PictureCase{name, [file](const InstallFolder& folder) { folder.CopyIn(file, kReplacement); },
                     [file] { return e2e::ReadPpm(file + ".ppm"); }};
}

PictureCase Variant(const char* name, const char* file) { return Copied(name, FixturePath(file)); }

class SplashPicture : public e2e::LauncherTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(SplashPicture, ShowsInThePictureAreaFromItsTopLeftCorner) {
  InstallAll();
  GetParam().place(Folder());
  const Pixels picture = GetParam().shown();
  ASSERT_NO_FATAL_FAILURE(StartSplash());
  const Pixels shot = Shot("splash");
  // The picture's load stops nothing: the error box would have come before the splash.
  EXPECT_EQ(e2e::TopLevelWindows(run_.Launcher().Id()).size(), 1u) << "another window is up";
  EXPECT_EQ(e2e::BoxOf(run_.PanelBounds()), e2e::kPanelBox);
  const auto difference = e2e::CompareOutside(shot, e2e::ClientShowing(picture), {e2e::kLabelBox, e2e::kPanelBox});
  EXPECT_EQ(difference.count, 0) << difference;
  CloseWithEscape();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplashPicture,
    ::testing::Values(
        Copied("Larger640x480", e2e::E2ePicture("large.bmp")), Copied("Smaller200x100", e2e::E2ePicture("small.bmp")),
        PictureCase{"ZeroBytes", [](const InstallFolder& folder) { folder.WriteText(kReplacement, ""); },
                    [] { return Pixels(); }},
        PictureCase{"FolderOfThatName", [](const InstallFolder& folder) { folder.MakeFolder(kReplacement); }, Artwork},
        PictureCase{"None", [](const InstallFolder&) {}, Artwork},
        // Bitmap variants as ImageMagick writes them, each 69 x 45.
        Variant("Rgb24", "rgb24.bmp"), Variant("Palette8", "pal8.bmp"), Variant("Palette4", "pal4.bmp"),
        Variant("Palette1", "pal1.bmp"), Variant("Rle8", "rle8.bmp"), Variant("Rgb565", "rgb565.bmp"),
        Variant("Rgb32", "rgb32.bmp"), Variant("Argb32", "argb32.bmp"), Variant("CoreHeader24", "core24.bmp")),
    [](const auto& p) { return std::string(p.param.name); });

class SplashPictureTest : public e2e::LauncherTest {};

TEST_F(SplashPictureTest, AFileThatIsNoBitmapGetsTheErrorBoxFirstThenTheSplashAsStored) {
  InstallAll();
  // The label of a run whose set-up went through, to set the stored one against.
  ASSERT_NO_FATAL_FAILURE(StartSplash());
  const Pixels usual = Shot("splash-usual");
  ASSERT_NO_FATAL_FAILURE(CloseWithEscape());

  Folder().CopyIn(e2e::E2ePicture("rose.png"), kReplacement);
  run_ = e2e::LauncherRun::Start(Folder());
  const auto box = e2e::WaitForDialog(run_.Launcher().Id(), kTimeoutMs);
  ASSERT_TRUE(box) << "no error box";
  EXPECT_EQ(box->text, e2e::kSplashTitle);
  EXPECT_EQ(e2e::DialogMessage(box->handle), "Bitmap image is not valid.");
  EXPECT_FALSE(e2e::WaitForWindow(run_.Launcher().Id(), 0, e2e::IsSplash)) << "the splash showed before the box";
  ASSERT_TRUE(e2e::PressOk(box->handle));

  ASSERT_TRUE(run_.WaitForSplash(kTimeoutMs));
  const Pixels shot = Shot("splash-stored");
  EXPECT_EQ(run_.PanelText(), "Aguarde... Carregando o Quasal Vetrix ");
  EXPECT_EQ(e2e::BoxOf(run_.PanelBounds()), e2e::kStoredPanelBox);
  // The stored picture, and the stored label ("Versão 8.0A" where the set-up writes 8.0B).
  const auto difference =
      e2e::CompareOutside(shot, e2e::ClientShowing(Artwork()), {e2e::kLabelBox, e2e::kStoredPanelBox});
  EXPECT_EQ(difference.count, 0) << difference;
  const auto label = [](const Pixels& pixels) {
    return pixels.Crop(e2e::kLabelBox.left, e2e::kLabelBox.top, e2e::kLabelBox.width, e2e::kLabelBox.height);
  };
  EXPECT_NE(label(shot), label(usual));
  EXPECT_TRUE(e2e::ChangedExtent(shot, e2e::ClientShowing(Artwork()), e2e::kLabelBox)) << "no label";
  CloseWithEscape();
}

}  // namespace
