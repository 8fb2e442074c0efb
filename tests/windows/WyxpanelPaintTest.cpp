// The gradient panel painting on real GDI: its window asked to paint into a memory bitmap
// (pixels) or into an enhanced metafile (the fills and shapes that the paint made).
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/ExtendedPrecision.h"
#include "controls/Wyxpanel.h"
#include "platform/ui/Forms.h"
#include "tests/support/GdiCapture.h"

namespace {

// What the memory bitmap holds before the paint; no gradient here produces it.
constexpr COLORREF kUntouched = RGB(0x5A, 0xA5, 0x3C);

constexpr TColor kSplashStart = 6601975, kSplashEnd = 8711165;

using Box = PaintRecording::Box;

class GradientPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetBorderStyle(bsNone);
    panel_ = form_->Make<TWYXGradient>();
    panel_->SetParent(form_.get());
  }

  // The panel at this size, with its window.
  TWYXGradient& Panel(int width, int height) {
    panel_->SetBounds(0, 0, width, height);
    panel_->Handle();
    return *panel_;
  }

  // The panel painted into a bitmap of its own size, or larger to show what falls outside.
  std::unique_ptr<PixelBuffer> Paint(int extraWidth = 0, int extraHeight = 0) {
    auto buffer = std::make_unique<PixelBuffer>(panel_->Width() + extraWidth,
                                                panel_->Height() + extraHeight, kUntouched);
    buffer->Print(panel_->Handle());
    return buffer;
  }

  // Checks that every pixel of the columns [from, to) has the colour.
  static void ExpectColumns(const PixelBuffer& pixels, int from, int to, COLORREF color) {
    for (int x = from; x < to; ++x) {
      for (int y = 0; y < pixels.Height(); ++y) {
        ASSERT_EQ(pixels.Pixel(x, y), color) << "x " << x << ", y " << y;
      }
    }
  }

  std::unique_ptr<TForm> form_;
  TWYXGradient* panel_ = nullptr;
};

// --- Bands -------------------------------------------------------------------------------

TEST_F(GradientPaintTest, TheSplashPanelPaints49BandsOf6Pixels) {
  TWYXGradient& panel = Panel(293, 17);
  panel.SetColorStart(kSplashStart);
  panel.SetColorEnd(kSplashEnd);
  panel.SetMinIncrement(1);

  const PaintRecording recording = PaintRecording::Of(panel.Handle());
  ASSERT_EQ(recording.fills.size(), 49u);
  for (size_t i = 0; i < recording.fills.size(); ++i) {
    const int left = 6 * static_cast<int>(i);
    EXPECT_EQ(recording.fills[i].rect, (Box{left, 0, left + 6, 17})) << i;
  }
  EXPECT_TRUE(recording.ellipses.empty());

  // Painted wider than the panel, so that the last band shows one pixel past the edge.
  const auto pixels = Paint(7);
  struct Columns {
    int from, to;
    COLORREF color;
  };
  const Columns table[] = {
      {0, 6, RGB(247, 188, 100)},     {6, 12, RGB(247, 189, 101)},
      {12, 18, RGB(247, 190, 101)},   {78, 90, RGB(249, 201, 109)},  // two bands alike
      {144, 150, RGB(250, 211, 116)}, {234, 246, RGB(252, 226, 126)},
      {288, 294, RGB(253, 234, 131)}, {294, 300, kUntouched},
  };
  for (const Columns& c : table) {
    SCOPED_TRACE(c.from);
    ExpectColumns(*pixels, c.from, c.to, c.color);
  }
}

TEST_F(GradientPaintTest, ANewPanelPaints47BandsFromBlackTowardBlue) {
  TWYXGradient& panel = Panel(185, 41);
  const PaintRecording recording = PaintRecording::Of(panel.Handle());
  ASSERT_EQ(recording.fills.size(), 47u);
  EXPECT_EQ(recording.fills.back().rect, (Box{184, 0, 188, 41}));

  const auto pixels = Paint(5);
  const int blues[] = {0, 6, 11, 17, 22, 28, 33, 39};
  for (int band = 0; band < 8; ++band) {
    SCOPED_TRACE(band);
    ExpectColumns(*pixels, 4 * band, 4 * band + 4, RGB(0, 0, blues[band]));
  }
  ExpectColumns(*pixels, 184, 188, RGB(0, 0, 254));  // the end colour itself is never painted
  ExpectColumns(*pixels, 188, 190, kUntouched);
}

struct OneColourCase {
  const char* name;
  TColor start, end;
  COLORREF painted;
};

class OneBandTest : public GradientPaintTest,
                    public ::testing::WithParamInterface<OneColourCase> {};

TEST_P(OneBandTest, FillsTheWholeWidthInTheStartColoursLowBytes) {
  TWYXGradient& panel = Panel(100, 10);
  panel.SetColorStart(GetParam().start);
  panel.SetColorEnd(GetParam().end);
  const PaintRecording recording = PaintRecording::Of(panel.Handle());
  ASSERT_EQ(recording.fills.size(), 1u);
  EXPECT_EQ(recording.fills[0].rect, (Box{0, 0, 100, 10}));
  const auto pixels = Paint();
  EXPECT_EQ(pixels->CountOf(GetParam().painted), 100 * 10);
}

INSTANTIATE_TEST_SUITE_P(Cases, OneBandTest,
                         ::testing::Values(OneColourCase{"equal_colours", kSplashStart,
                                                         kSplashStart, RGB(247, 188, 100)},
                                           // Not the button face that the system colour stands for.
                                           OneColourCase{"system_colour", clBtnFace, 15,
                                                         RGB(15, 0, 0)}),
                         [](const auto& p) { return std::string(p.param.name); });

struct BandColoursCase {
  const char* name;
  TGradientType type;
  int width, height;
  TColor start, end;
  int minIncrement;
  std::vector<COLORREF> bands;  // one per pixel column (horizontal) or row (vertical)
};

std::ostream& operator<<(std::ostream& out, const BandColoursCase& c) { return out << c.name; }

class BandColoursTest : public GradientPaintTest,
                        public ::testing::WithParamInterface<BandColoursCase> {
 protected:
  void Check() {
    const BandColoursCase& c = GetParam();
    TWYXGradient& panel = Panel(c.width, c.height);
    panel.SetGradientType(c.type);
    panel.SetColorStart(c.start);
    panel.SetColorEnd(c.end);
    panel.SetMinIncrement(c.minIncrement);
    const auto pixels = Paint();
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const size_t along = static_cast<size_t>(c.type == gtVertical ? y : x);
        ASSERT_EQ(pixels->Pixel(x, y), c.bands[along]) << "x " << x << ", y " << y;
      }
    }
  }
};

TEST_P(BandColoursTest, EachPixelHasItsBandsColour) { Check(); }

// With the unit rounding to 53 bits when the paint begins, as on a thread made with
// CreateThread: the colours may not change.
TEST_P(BandColoursTest, EachPixelHasItsBandsColourWhenPaintingStartsAt53Bits) {
  const std::uint16_t saved = ExtendedPrecision::ControlWord();
  const std::uint16_t double53 = 0x027F;
  __asm__ __volatile__("fldcw %0" : : "m"(double53));
  Check();
  __asm__ __volatile__("fldcw %0" : : "m"(saved));
}

const COLORREF kBlack = RGB(0, 0, 0);

// Two bands of four pixels.
std::vector<COLORREF> TwoBands(COLORREF first, COLORREF second) {
  return {first, first, first, first, second, second, second, second};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BandColoursTest,
    ::testing::Values(
        // Exact halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
        BandColoursCase{"half_red", gtHorizontal, 8, 3, 0, 5, 4, TwoBands(kBlack, RGB(2, 0, 0))},
        BandColoursCase{"half_green", gtHorizontal, 8, 3, 0, 7 << 8, 4,
                        TwoBands(kBlack, RGB(0, 4, 0))},
        BandColoursCase{"half_red_top_down", gtVertical, 3, 8, 0, 5, 4,
                        TwoBands(kBlack, RGB(2, 0, 0))},
        // At x 1 the exact value is 1.5, but 1/6 as a double lies below a sixth.
        BandColoursCase{"extended_precision", gtHorizontal, 6, 3, 1, 1540, 1,
                        {RGB(1, 0, 0), RGB(1, 1, 0), RGB(2, 2, 0), RGB(2, 3, 0), RGB(3, 4, 0),
                         RGB(4, 5, 0)}}),
    [](const auto& p) { return std::string(p.param.name); });

// --- Circles -----------------------------------------------------------------------------

TEST_F(GradientPaintTest, ConcentricCirclesOn100x50) {
  TWYXGradient& panel = Panel(100, 50);
  panel.SetGradientType(gtConical);
  panel.Canvas().Pen().SetStyle(psDash);

  const PaintRecording recording = PaintRecording::Of(panel.Handle());
  ASSERT_EQ(recording.ellipses.size(), 14u);
  EXPECT_TRUE(recording.fills.empty());
  // The metafile keeps an ellipse's box with its right and bottom edges inclusive.
  EXPECT_EQ(recording.ellipses.front().rect, (Box{-6, -31, 106 - 1, 81 - 1}));
  EXPECT_EQ(recording.ellipses.back().rect, (Box{46, 21, 54 - 1, 29 - 1}));
  for (size_t i = 0; i < recording.ellipses.size(); ++i) {
    const int radius = 56 - 4 * static_cast<int>(i);
    EXPECT_EQ(recording.ellipses[i].rect,
              (Box{50 - radius, 25 - radius, 50 + radius - 1, 25 + radius - 1}));
  }
  EXPECT_EQ(recording.ellipses[0].brush, kBlack);
  EXPECT_EQ(recording.ellipses[1].brush, RGB(0, 0, 18));
  EXPECT_EQ(recording.ellipses[2].brush, RGB(0, 0, 36));
  EXPECT_EQ(recording.ellipses[12].brush, RGB(0, 0, 219));
  EXPECT_EQ(recording.ellipses[13].brush, RGB(0, 0, 237));
  EXPECT_EQ(panel.Canvas().Pen().Style(), psDash);  // put back after the circles

  const auto pixels = Paint();
  struct Ring {
    int x, y;
    COLORREF color;
  };
  // Each point lies inside its circle and outside the next smaller one.
  const Ring rings[] = {
      {0, 0, kBlack},           {99, 0, kBlack},
      {0, 49, kBlack},          {99, 49, kBlack},          // radius 56
      {0, 25, RGB(0, 0, 18)},                              // radius 52
      {4, 25, RGB(0, 0, 36)},                              // radius 48
      {44, 25, RGB(0, 0, 219)},                            // radius 8
      {50, 25, RGB(0, 0, 237)}, {48, 23, RGB(0, 0, 237)},  // radius 4
  };
  for (const Ring& r : rings) {
    EXPECT_EQ(pixels->Pixel(r.x, r.y), r.color) << r.x << ", " << r.y;
  }
  EXPECT_EQ(pixels->CountOf(kUntouched), 0);
}

struct SizeCase {
  const char* name;
  int width, height;
};

class NoCentreTest : public GradientPaintTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(NoCentreTest, DrawsNothingAtAllNotEvenFramesOrCaption) {
  TWYXGradient& panel = Panel(GetParam().width, GetParam().height);
  panel.SetGradientType(gtConical);
  panel.SetBevelOuter(bvRaised);
  panel.SetBorderWidth(1);
  panel.SetCaption("W");
  const PaintRecording recording = PaintRecording::Of(panel.Handle());
  EXPECT_TRUE(recording.ellipses.empty());
  EXPECT_TRUE(recording.fills.empty());
  EXPECT_EQ(recording.lines, 0);
  EXPECT_EQ(recording.texts, 0);
  const auto pixels = Paint(2, 2);
  EXPECT_EQ(pixels->CountOf(kUntouched), pixels->Width() * pixels->Height());
}

INSTANTIATE_TEST_SUITE_P(Sizes, NoCentreTest,
                         ::testing::Values(SizeCase{"one_wide", 1, 50}, SizeCase{"one_high", 50, 1},
                                           SizeCase{"one_by_one", 1, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

class OneCircleTest : public GradientPaintTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(OneCircleTest, HasRadius1InTheStartColour) {
  TWYXGradient& panel = Panel(GetParam().width, GetParam().height);
  panel.SetGradientType(gtConical);
  panel.SetColorStart(kSplashStart);
  const PaintRecording recording = PaintRecording::Of(panel.Handle());
  ASSERT_EQ(recording.ellipses.size(), 1u);
  EXPECT_EQ(recording.ellipses[0].rect, (Box{0, 0, 2 - 1, 2 - 1}));
  EXPECT_EQ(recording.ellipses[0].brush, RGB(247, 188, 100));
}

INSTANTIATE_TEST_SUITE_P(Sizes, OneCircleTest,
                         ::testing::Values(SizeCase{"two", 2, 2}, SizeCase{"three", 3, 3}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- No gradient ---------------------------------------------------------------------------

struct NoGradientCase {
  const char* name;
  int width;
  TGradientType type;
};

class NoGradientTest : public GradientPaintTest,
                       public ::testing::WithParamInterface<NoGradientCase> {};

TEST_P(NoGradientTest, StillDrawsTheFramesAndTheCaption) {
  TWYXGradient& panel = Panel(GetParam().width, 20);
  panel.SetGradientType(GetParam().type);
  panel.SetBevelOuter(bvRaised);
  panel.SetCaption("W");
  const PaintRecording recording = PaintRecording::Of(panel.Handle());
  EXPECT_TRUE(recording.fills.empty());
  EXPECT_TRUE(recording.ellipses.empty());
  EXPECT_EQ(recording.lines, 2);  // one frame: two polylines
  EXPECT_EQ(recording.texts, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoGradientTest,
                         ::testing::Values(NoGradientCase{"width_0", 0, gtHorizontal},
                                           NoGradientCase{"unknown_kind", 30,
                                                          static_cast<TGradientType>(3)}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- Frames --------------------------------------------------------------------------------

struct FrameCase {
  const char* name;
  TBevelCut outer, inner;
  int bevelWidth, borderWidth;
  // Per ring from the outside: the system colours of the top-left and bottom-right sides.
  std::vector<std::pair<int, int>> rings;
};

std::ostream& operator<<(std::ostream& out, const FrameCase& c) { return out << c.name; }

class FramesTest : public GradientPaintTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FramesTest, DrawsEachRingWithTheCornerRule) {
  const FrameCase& c = GetParam();
  TWYXGradient& panel = Panel(10, 10);
  panel.SetColorStart(RGB(0x12, 0x34, 0x56));
  panel.SetColorEnd(RGB(0x12, 0x34, 0x56));
  panel.SetBevelOuter(c.outer);
  panel.SetBevelInner(c.inner);
  panel.SetBevelWidth(c.bevelWidth);
  panel.SetBorderWidth(c.borderWidth);
  const auto pixels = Paint();
  const int n = static_cast<int>(c.rings.size());
  for (int i = 0; i < n; ++i) {
    const COLORREF first = GetSysColor(c.rings[i].first);
    const COLORREF second = GetSysColor(c.rings[i].second);
    const int last = 9 - i;
    for (int k = i; k <= last; ++k) {
      SCOPED_TRACE(testing::Message() << "ring " << i << ", " << k);
      // Left column and top row in the first colour, except the bottom-left and top-right
      // corners; right column and bottom row in the second.
      EXPECT_EQ(pixels->Pixel(i, k), k == last ? second : first);
      EXPECT_EQ(pixels->Pixel(k, i), k == last ? second : first);
      EXPECT_EQ(pixels->Pixel(last, k), second);
      EXPECT_EQ(pixels->Pixel(k, last), second);
    }
  }
  for (int y = n; y < 10 - n; ++y) {
    for (int x = n; x < 10 - n; ++x) EXPECT_EQ(pixels->Pixel(x, y), RGB(0x12, 0x34, 0x56));
  }
}

constexpr int kHighlight = COLOR_BTNHIGHLIGHT, kShadow = COLOR_BTNSHADOW, kFace = COLOR_BTNFACE;

using Ring = std::pair<int, int>;
const Ring kRaised{kHighlight, kShadow}, kLowered{kShadow, kHighlight}, kBorder{kFace, kFace};

INSTANTIATE_TEST_SUITE_P(
    Cases, FramesTest,
    ::testing::Values(FrameCase{"raised", bvRaised, bvNone, 2, 1, {kRaised, kRaised, kBorder}},
                      FrameCase{"lowered", bvLowered, bvNone, 2, 1, {kLowered, kLowered, kBorder}},
                      FrameCase{"space", bvSpace, bvNone, 2, 1, {kRaised, kRaised, kBorder}},
                      FrameCase{"border_then_inner", bvNone, bvLowered, 1, 1, {kBorder, kLowered}},
                      FrameCase{"outer_border_inner", bvRaised, bvRaised, 1, 2,
                                {kRaised, kBorder, kBorder, kRaised}},
                      FrameCase{"none", bvNone, bvNone, 3, 0, {}}),
    [](const auto& p) { return std::string(p.param.name); });

// --- Caption -------------------------------------------------------------------------------

struct CaptionCase {
  const char* name;
  int width, height;
  TBevelCut outer;  // with BevelWidth 2 and BorderWidth 1 when not bvNone
  const char* fontName;
  std::int32_t fontHeight;
  int textHeight;  // what the font gives for "W"
  std::string caption;
  TAlignment alignment;
  RECT line;          // where the caption's line must lie
  std::string shown;  // what must show there, drawn by GDI directly
  UINT shownFlags;
};

std::ostream& operator<<(std::ostream& out, const CaptionCase& c) { return out << c.name; }

// Where each alignment puts the line, in DrawText's terms.
UINT DrawTextAlignment(TAlignment alignment) {
  switch (alignment) {
    case taLeftJustify:
      return DT_LEFT;
    case taRightJustify:
      return DT_RIGHT;
    case taCenter:
      return DT_CENTER;
  }
  ADD_FAILURE() << "alignment " << alignment;
  return DT_LEFT;
}

class CaptionTest : public GradientPaintTest, public ::testing::WithParamInterface<CaptionCase> {
 protected:
  TWYXGradient& Prepare() {
    const CaptionCase& c = GetParam();
    TWYXGradient& panel = Panel(c.width, c.height);
    panel.SetColorStart(kSplashStart);
    panel.SetColorEnd(kSplashEnd);
    panel.SetMinIncrement(1);
    panel.SetAlignment(c.alignment);
    if (c.outer != bvNone) {
      panel.SetBevelOuter(c.outer);
      panel.SetBevelWidth(2);
      panel.SetBorderWidth(1);
    }
    panel.Font().SetName(c.fontName);
    panel.Font().SetHeight(c.fontHeight);
    panel.Font().SetColor(clMaroon);
    return panel;
  }

  // The panel painted without its caption, and the expected text drawn over it in the line.
  std::unique_ptr<PixelBuffer> Expected(TWYXGradient& panel, const RECT& line) {
    const CaptionCase& c = GetParam();
    panel.SetCaption("");
    auto pixels = Paint();
    HDC dc = pixels->Dc();
    HGDIOBJ old = SelectObject(dc, panel.Font().Handle());
    SetTextColor(dc, ColorToRGB(panel.Font().Color()));
    SetBkMode(dc, TRANSPARENT);
    RECT r = line;
    DrawTextA(dc, c.shown.c_str(), -1, &r,
              DrawTextAlignment(c.alignment) | DT_EXPANDTABS | DT_VCENTER | c.shownFlags);
    SelectObject(dc, old);
    panel.SetCaption(c.caption);
    return pixels;
  }
};

TEST_P(CaptionTest, ShowsInItsLineOnly) {
  const CaptionCase& c = GetParam();
  TWYXGradient& panel = Prepare();
  {
    PixelBuffer probe(1, 1, kUntouched);
    HGDIOBJ old = SelectObject(probe.Dc(), panel.Font().Handle());
    SIZE size;
    GetTextExtentPoint32A(probe.Dc(), "W", 1, &size);
    SelectObject(probe.Dc(), old);
    ASSERT_EQ(size.cy, c.textHeight);
  }
  panel.SetCaption(c.caption);
  const auto painted = Paint();
  const auto expected = Expected(panel, c.line);
  EXPECT_TRUE(painted->SamePixels(*expected));

  // The comparison can tell the line a pixel off, and there is text to see.
  RECT lower = c.line;
  OffsetRect(&lower, 0, 1);
  EXPECT_FALSE(painted->SamePixels(*Expected(panel, lower)));
  panel.SetCaption("");
  EXPECT_FALSE(painted->SamePixels(*Paint()));
}

const std::string kSplashCaption = "Aguarde... Carregando o Quasal Vetrix ";

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionTest,
    ::testing::Values(
        // The splash's caption ends at the panel's right edge, in maroon.
        CaptionCase{"splash", 293, 17, bvNone, "Arial", -11, 12, kSplashCaption, taRightJustify,
                    {0, 2, 293, 14}, kSplashCaption, 0},
        CaptionCase{"height_17_text_13", 60, 17, bvNone, "DejaVu Sans", 13, 13, "Wg",
                    taLeftJustify, {0, 2, 60, 15}, "Wg", 0},
        // (5 - 14) / 2 is -4.5: truncated to -4, not -5.
        CaptionCase{"height_5_text_14", 60, 5, bvNone, "Arial", 14, 14, "Wg", taLeftJustify,
                    {0, -4, 60, 10}, "Wg", 0},
        // Frames on rings 0, 1 and 2 leave (3, 3, 7, 7); (3 + 7 - 12) / 2 is -1.
        CaptionCase{"inside_frames", 10, 10, bvRaised, "Arial", -11, 12, "W", taCenter,
                    {3, -1, 7, 11}, "W", 0},
        CaptionCase{"line_break", 80, 30, bvNone, "Arial", -11, 12, "AB\r\nCD", taCenter,
                    {0, 9, 80, 21}, "AB", 0},
        CaptionCase{"zero_character", 80, 17, bvNone, "Arial", -11, 12, std::string("AB\0CD", 5),
                    taLeftJustify, {0, 2, 80, 14}, "AB", 0},
        CaptionCase{"two_ampersands", 80, 17, bvNone, "Arial", -11, 12, "A&&B", taLeftJustify,
                    {0, 2, 80, 14}, "A&B", DT_NOPREFIX},
        // Cut to the 255 characters that the caption buffer holds.
        CaptionCase{"long_caption", 1000, 17, bvNone, "Arial", -11, 12,
                    std::string(255, 'l') + "WWW", taLeftJustify, {0, 2, 1000, 14},
                    std::string(255, 'l'), 0}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
