// The running splash as the user sees it: a borderless window centred on the screen, the
// stored picture framed by one pixel of the form's colour, the version label and the
// caption panel over it. (At other screen resolutions: SplashResolutionTest.cpp.)
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/harness/LauncherTest.h"
#include "tests/e2e/harness/PictureFiles.h"
#include "tests/e2e/harness/SplashView.h"

namespace {

using e2e::Box;
using e2e::BoxOf;
using e2e::Pixels;

int CountInBox(const Pixels& shot, const Box& box, uint32_t rgb) {
  return shot.Crop(box.left, box.top, box.width, box.height).Count(rgb);
}

using SplashLayoutTest = e2e::LauncherTest;

TEST_F(SplashLayoutTest, ShowsTheFramedPictureWithTheLabelAndThePanelCentredOnTheScreen) {
  InstallAll();
  ASSERT_NO_FATAL_FAILURE(StartSplash());
  ExpectCentredBorderlessWindow();
  EXPECT_EQ(BoxOf(run_.PanelBounds()), e2e::kPanelBox);

  const Pixels shot = Shot("splash");
  ASSERT_EQ(shot.Width(), e2e::kSplashWidth);
  ASSERT_EQ(shot.Height(), e2e::kSplashHeight);
  const Pixels artwork = e2e::ReadPpm(FixturePath("artwork.ppm"));
  ASSERT_EQ(artwork.Width(), 420);
  ASSERT_EQ(artwork.Height(), 244);
  const Pixels expected = e2e::ClientShowing(artwork);

  // The stored picture at (1,1), pixel for pixel, wherever the label and the panel leave it.
  const auto difference = e2e::CompareOutside(shot, expected, {e2e::kLabelBox, e2e::kPanelBox});
  EXPECT_EQ(difference.count, 0) << difference;
  // The frame, one pixel wide all round.
  EXPECT_EQ(CountInBox(shot, Box{0, 0, 1, 246}, e2e::kFormColour), 246);
  EXPECT_EQ(CountInBox(shot, Box{421, 0, 1, 246}, e2e::kFormColour), 246);
  EXPECT_EQ(CountInBox(shot, Box{0, 0, 422, 1}, e2e::kFormColour), 422);
  EXPECT_EQ(CountInBox(shot, Box{0, 245, 422, 1}, e2e::kFormColour), 422);

  // The version label: right-justified text in its colour over the picture, inside its box.
  const auto label = e2e::ChangedExtent(shot, expected, e2e::kLabelBox);
  ASSERT_TRUE(label) << "no text in the label's box";
  EXPECT_GE(label->Right(), e2e::kLabelBox.Right() - 3) << *label << " is not right-justified";
  EXPECT_GT(CountInBox(shot, e2e::kLabelBox, e2e::kLabelColour), 60);

  // The panel's bands, where the caption leaves them: every pixel of these columns
  // outside the caption's text, its top and bottom rows always among them.
  const auto caption = e2e::CaptionExtent(shot);
  ASSERT_TRUE(caption) << "no caption on the panel";
  EXPECT_GT(caption->top, e2e::kPanelBox.top);
  EXPECT_LT(caption->Bottom(), e2e::kPanelBox.Bottom());
  struct Band {
    int column;  // in the panel
    uint32_t colour;
  };
  for (const Band band : {Band{0, e2e::Rgb(247, 188, 100)}, Band{6, e2e::Rgb(247, 189, 101)},
                          Band{12, e2e::Rgb(247, 190, 101)}, Band{144, e2e::Rgb(250, 211, 116)},
                          Band{288, e2e::Rgb(253, 234, 131)}}) {
    const int x = e2e::kPanelBox.left + band.column;
    int other = 0;
    for (int y = e2e::kPanelBox.top; y < e2e::kPanelBox.Bottom(); ++y)
      if (!caption->Contains(x, y)) other += shot.At(x, y) != band.colour;
    EXPECT_EQ(other, 0) << "column " << band.column << " is not " << e2e::HexRgb(band.colour);
  }
  // The maroon caption, right-aligned: it ends a blank's width short of the panel's edge.
  EXPECT_GT(CountInBox(shot, e2e::kPanelBox, e2e::kCaptionColour), 200);
  EXPECT_GE(caption->Right(), e2e::kPanelBox.Right() - 8) << *caption;

  CloseWithEscape();
}

}  // namespace
