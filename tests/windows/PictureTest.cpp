// Loading a picture file: the kind by extension, the open, the empty file, the errors that
// leave the picture as it was; and drawing a bitmap cut to a rectangle.
#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/Picture.h"
#include "tests/support/BitmapFiles.h"
#include "tests/support/GdiCapture.h"
#include "tests/support/PictureFixtures.h"
#include "tests/support/TempFolder.h"

namespace {

// Builds a 24-bit bitmap file of noise pixels. The same width, height and seed always give the
// same pixels, so Written24 can rebuild what was written.
Bytes Bitmap24(int width, int height, std::uint32_t seed) {
  BitmapFields s;
  s.width = width;
  s.height = height;
  s.pixelData = PackRows(NoiseRows(width, height, 24, seed), 24, false);
  return MakeBitmapFile(s);
}

// The picture that Bitmap24 writes, row by row from the top: each value, stored as blue,
// green and red bytes, is the pixel's 0x00RRGGBB.
std::vector<std::uint32_t> Written24(int width, int height, std::uint32_t seed) {
  // Joins the noise rows in order into one row-major vector, the form Image().Pixels is compared
  // against.
  std::vector<std::uint32_t> pixels;
  for (const auto& row : NoiseRows(width, height, 24, seed))
    pixels.insert(pixels.end(), row.begin(), row.end());
  return pixels;
}

// Takes the file by value, so the caller's bytes stay whole. A bitmap one byte short of its pixel
// data reads as "Stream read error".
Bytes WithoutLastByte(Bytes file) {
  file.pop_back();
  return file;
}

// Bytes that the bitmap, icon and metafile readers all reject, as the bad-content cases show. They
// serve as a file under each of those extensions and as a memory image.
const Bytes kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0,    0,    0,
                    13,   'I', 'H', 'D', 'R',  0,    0,    0,    1,    0,    0,
                    0,    1,   8,   2,   0,    0,    0,    0x90, 0x77, 0x53, 0xDE};

// The system's text for an error code, found here on its own: FormatMessageA without what
// ends it.
std::string SystemReason(DWORD code) {
  char text[512] = {};
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                 sizeof text, nullptr);
  std::string reason = text;
  // Trailing points, blanks, tabs and line ends are cut off. A reason ending in ".\r\n" loses all
  // three, which matches how the error message joins it after "\". ".
  reason.erase(reason.find_last_not_of(" .\r\n\t") + 1);
  return reason;
}

// Each test starts with BEFORE.BMP, 3 x 2, already loaded. Tests that fail a load can therefore
// check the old picture is still there.
class PictureTest : public ::testing::Test {
 protected:
  // A picture already holding a 3 x 2 bitmap, to see that failed loads keep it.
  void SetUp() override {
    picture.LoadFromFile(folder.File("BEFORE.BMP", Bitmap24(3, 2, 1)));
    // The pointer is kept so ExpectUnchanged checks for the very same bitmap object, not just the
    // same size.
    before = picture.Bitmap();
    ASSERT_NE(before, nullptr);
  }
  void ExpectUnchanged() {
    EXPECT_EQ(picture.Bitmap(), before);
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(picture.Height(), 2);
  }
  // Members are destroyed in reverse order, so the picture is gone before the temporary folder is
  // removed.
  TempFolder folder{"picture"};
  TPicture picture;
  const TBitmap* before = nullptr;
};

TEST_F(PictureTest, LoadsABitmapFile) {
  picture.LoadFromFile(folder.File("SPLASH.BMP", Bitmap24(13, 7, 2)));
  ASSERT_NE(picture.Bitmap(), nullptr);
  EXPECT_EQ(picture.Width(), 13);
  EXPECT_EQ(picture.Height(), 7);
  EXPECT_FALSE(picture.Empty());
  // The loaded pixels must equal the seeded noise row for row, not just the size.
  EXPECT_EQ(picture.Bitmap()->Image().Pixels, Written24(13, 7, 2));
}

TEST_F(PictureTest, ExtensionIgnoresCase) {
  picture.LoadFromFile(folder.File("splash.bMp", Bitmap24(5, 4, 3)));
  EXPECT_EQ(picture.Width(), 5);
}

// An empty file is no error. It puts a new, empty bitmap in place of the old one.
TEST_F(PictureTest, ZeroByteFileGivesAnEmptyPicture) {
  picture.LoadFromFile(folder.File("SPLASH.BMP", {}));
  EXPECT_TRUE(picture.Empty());
  EXPECT_EQ(picture.Width(), 0);
  EXPECT_EQ(picture.Height(), 0);
  ASSERT_NE(picture.Bitmap(), nullptr);  // an empty bitmap, which replaced the old one
  EXPECT_NE(picture.Bitmap(), before);
}

TEST_F(PictureTest, LargePictureKeepsItsSize) {
  picture.LoadFromFile(folder.File("SPLASH.BMP", Bitmap24(640, 480, 4)));
  EXPECT_EQ(picture.Width(), 640);
  EXPECT_EQ(picture.Height(), 480);
}

// The memory loader takes the whole file bytes, header included, and gives the same pixels as a
// file load.
TEST_F(PictureTest, LoadsFromMemory) {
  picture.LoadBitmapFromMemory(Bitmap24(13, 7, 5));
  ASSERT_NE(picture.Bitmap(), nullptr);
  EXPECT_EQ(picture.Bitmap()->Image().Pixels, Written24(13, 7, 5));
}

TEST_F(PictureTest, DamagedMemoryImageKeepsThePicture) {
  EXPECT_THROW(picture.LoadBitmapFromMemory(kPng), EInvalidGraphic);
  ExpectUnchanged();
}

// The other handle shares reading only. The load can succeed only if its own open asks for no
// write access.
TEST_F(PictureTest, AnotherReaderDoesNotStopTheLoad) {
  const std::string path = folder.File("SPLASH.BMP", Bitmap24(5, 4, 6));
  HANDLE reader =
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  picture.LoadFromFile(path);
  CloseHandle(reader);
  EXPECT_EQ(picture.Width(), 5);
}

// Damaged contents: the reader's errors come out, and the picture stays.
struct BadContent {
  const char* name;
  Bytes file;
  const char* message;
};
void PrintTo(const BadContent& c, std::ostream* out) { *out << c.name; }

// The parameters ride on PictureTest, so each bad file is tried against a picture already holding
// BEFORE.BMP.
class PictureBadContent : public PictureTest, public ::testing::WithParamInterface<BadContent> {};

TEST_P(PictureBadContent, GivesTheErrorAndKeepsThePicture) {
  const std::string path = folder.File(GetParam().name, GetParam().file);
  try {
    picture.LoadFromFile(path);
    // ADD_FAILURE does not return, so ExpectUnchanged still runs when no error comes.
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), GetParam().message);
  }
  ExpectUnchanged();
}

// The extension picks the reader, and each reader has its own message. SHORT.BMP holds only 4
// bytes, and CUT.BMP lacks its last byte.
INSTANTIATE_TEST_SUITE_P(
    Files, PictureBadContent,
    ::testing::Values(BadContent{"PNG.BMP", kPng, "Bitmap image is not valid"},
                      BadContent{"SHORT.BMP", {'B', 'M', 0, 0}, "Stream read error"},
                      BadContent{"CUT.BMP", WithoutLastByte(Bitmap24(13, 7, 7)),
                                 "Stream read error"},
                      BadContent{"PNG.ICO", kPng, "Icon image is not valid"},
                      BadContent{"PNG.EMF", kPng, "Metafile is not valid"},
                      BadContent{"PNG.WMF", kPng, "Metafile is not valid"}),
    [](const auto& p) { return TestName(p.param.name); });

// None of the files exists, so these messages show the extension is checked before any open. The
// extension is what follows the last point of the last path part: "pictures.bmp\SPLASH" has none,
// "SPLASH.BMP.txt" gives "txt", and "SPLASH." gives an empty one.
TEST_F(PictureTest, UnknownExtensionIsRefusedBeforeTheFileIsOpened) {
  const struct {
    std::string name;
    std::string extension;
  } cases[] = {{"SPLASH.PNG", "PNG"},
               {"SPLASH", ""},
               {"pictures.bmp\\SPLASH", ""},
               {"SPLASH.BMP.txt", "txt"},
               {"SPLASH.", ""}};
  for (const auto& c : cases) {
    try {
      picture.LoadFromFile(folder.Path() + c.name);  // none of them exists
      ADD_FAILURE() << c.name << ": no error";
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(e.Message(), "Unknown picture file extension (." + c.extension + ")") << c.name;
    }
    ExpectUnchanged();
  }
}

// The file cannot be opened: the full path as given and the system's reason.
TEST_F(PictureTest, FileThatCannotBeOpened) {
  const std::string heldPath = folder.File("HELD.BMP", Bitmap24(3, 3, 8));
  // This handle holds write access. An open that does not allow other writers then fails with a
  // sharing violation, as the last case expects.
  HANDLE writer = CreateFileA(heldPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  const struct {
    std::string path;
    DWORD error;
  } cases[] = {
      {folder.Path() + "MISSING.BMP", ERROR_FILE_NOT_FOUND},
      {folder.Path() + "NO FOLDER\\SPLASH.BMP", ERROR_PATH_NOT_FOUND},
      {folder.Folder("X.BMP"), ERROR_ACCESS_DENIED},
      {heldPath, ERROR_SHARING_VIOLATION},
  };
  for (const auto& c : cases) {
    try {
      picture.LoadFromFile(c.path);
      ADD_FAILURE() << c.path << ": no error";
    } catch (const EFOpenError& e) {
      EXPECT_EQ(e.Message(), "Cannot open file \"" + c.path + "\". " + SystemReason(c.error));
      // A non-empty reason makes the comparison check more than the message's opening words.
      EXPECT_FALSE(SystemReason(c.error).empty());
    }
    ExpectUnchanged();
  }
  CloseHandle(writer);
}

// No fixed room for the name: a path as long as the system's ANSI file functions take loads,
// and a longer one fails with the whole path in the message.
TEST_F(PictureTest, LongPaths) {
  const std::string deep = folder.Folder(std::string(100, 'd')) + "\\";
  // If deep were 150 characters, 260 - 1 - 150 - 4 = 105 'f's plus ".BMP" would give 259, which is
  // MAX_PATH less one for the terminator.
  const std::string longest = deep + std::string(MAX_PATH - 1 - deep.size() - 4, 'f') + ".BMP";
  ASSERT_EQ(longest.size(), MAX_PATH - 1u);
  // folder.File takes a name relative to the folder, so the folder part is cut off first.
  picture.LoadFromFile(folder.File(longest.substr(folder.Path().size()), Bitmap24(6, 5, 9)));
  EXPECT_EQ(picture.Width(), 6);

  // deep already holds more than 100 characters, so 200 more plus ".BMP" goes past MAX_PATH.
  const std::string tooLong = deep + std::string(200, 'f') + ".BMP";
  try {
    picture.LoadFromFile(tooLong);
    ADD_FAILURE() << "no error";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(e.Message(),
              "Cannot open file \"" + tooLong + "\". " + SystemReason(ERROR_FILENAME_EXCED_RANGE));
  }
  // The width is still 6 from the longest path, so the failed load kept that picture.
  EXPECT_EQ(picture.Width(), 6);
}

// --- Drawing into a 32-bit DIB section, read back ---------------------------------------------

// The splash's layout: a 422 x 246 window in the form's colour, the picture area inside a
// one-pixel frame.
constexpr std::uint32_t kFormColour = 0xAE6C0B;
// RGB puts red in the low byte, while At reads pixels as 0x00RRGGBB. These two constants therefore
// name the same colour.
constexpr COLORREF kFormColourRef = RGB(0xAE, 0x6C, 0x0B);
// A 420 x 244 area starting at (1, 1), inside the one-pixel frame.
constexpr RECT kPictureArea{1, 1, 421, 245};

TEST(BitmapDraw, LargePictureIsCutAtTheArea) {
  const std::vector<std::uint32_t> written = Written24(640, 480, 10);
  const TBitmap bitmap(BitmapImage{640, 480, written});
  PixelBuffer canvas(422, 246, kFormColourRef);
  // Drawn at (1, 1) and cut to the area: canvas (1, 1) shows written[0], and (420, 244) shows
  // written[243 * 640 + 419]. The frame keeps the form colour.
  bitmap.Draw(canvas.Dc(), 1, 1, kPictureArea);
  int wrong = 0;
  for (int y = 0; y < 246; ++y)
    for (int x = 0; x < 422; ++x) {
      const bool inside = x >= 1 && x < 421 && y >= 1 && y < 245;
      const std::uint32_t expected = inside ? written[(y - 1) * 640 + (x - 1)] : kFormColour;
      // Every wrong pixel is counted, but only the first five are reported.
      if (canvas.At(x, y) != expected && wrong++ < 5) ADD_FAILURE() << "(" << x << ", " << y << ")";
    }
  EXPECT_EQ(wrong, 0);
}

TEST(BitmapDraw, SmallPictureLeavesTheRestOfTheArea) {
  const std::vector<std::uint32_t> written = Written24(200, 100, 11);
  const TBitmap bitmap(BitmapImage{200, 100, written});
  PixelBuffer canvas(422, 246, kFormColourRef);
  bitmap.Draw(canvas.Dc(), 1, 1, kPictureArea);
  int wrong = 0;
  for (int y = 0; y < 246; ++y)
    for (int x = 0; x < 422; ++x) {
      // The 200 x 100 picture covers x 1 to 200 and y 1 to 100. The rest of the area keeps the
      // form colour, which shows Draw fills nothing beyond the bitmap.
      const bool inside = x >= 1 && x < 201 && y >= 1 && y < 101;
      const std::uint32_t expected = inside ? written[(y - 1) * 200 + (x - 1)] : kFormColour;
      if (canvas.At(x, y) != expected && wrong++ < 5) ADD_FAILURE() << "(" << x << ", " << y << ")";
    }
  EXPECT_EQ(wrong, 0);
}

TEST(BitmapDraw, EmptyBitmapDrawsNothing) {
  const TBitmap bitmap;
  PixelBuffer canvas(4, 4, kFormColourRef);
  bitmap.Draw(canvas.Dc(), 0, 0, RECT{0, 0, 4, 4});
  // An empty bitmap holds no handle and leaves the canvas untouched.
  EXPECT_EQ(bitmap.Handle(), nullptr);
  EXPECT_EQ(canvas.At(0, 0), kFormColour);
}

// --- The other registered kinds, through the system -------------------------------------------

int ScreenDpi(int index) {
  // The screen's DC is released right after the one query; index is a GetDeviceCaps value such as
  // LOGPIXELSX.
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, index);
  ReleaseDC(nullptr, screen);
  return dpi;
}

TEST_F(PictureTest, LoadsAnIconFile) {
  picture.LoadFromFile(FixturePath("icon.ico"));
  const auto* icon = dynamic_cast<const TIcon*>(picture.Graphic());
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(picture.Width(), 32);
  EXPECT_EQ(picture.Height(), 32);
  // The picture holds an icon, so there is no bitmap to give.
  EXPECT_EQ(picture.Bitmap(), nullptr);
  // Drawn, it shows ImageMagick's reading of the same file.
  const RgbImage imageMagick = ReadPpmFile(FixturePath("icon.ico.ppm"));
  ASSERT_EQ(imageMagick.width, 32);
  ASSERT_EQ(imageMagick.height, 32);
  PixelBuffer canvas(34, 34, RGB(0, 0, 0));
  // Drawn at (1, 1) on black, so the icon's 32 x 32 pixels sit one pixel in and (0, 0) must stay
  // black.
  icon->Draw(canvas.Dc(), 1, 1, RECT{0, 0, 34, 34});
  int wrong = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      if (canvas.At(x + 1, y + 1) != imageMagick.pixels[y * 32 + x] && wrong++ < 5)
        ADD_FAILURE() << "(" << x << ", " << y << ")";
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(canvas.At(0, 0), 0u);
}

TEST_F(PictureTest, LoadsAnEnhancedMetafile) {
  const std::string path = folder.Path() + "PICTURE.EMF";
  const RECT frame{0, 0, 2540, 1270};  // 1 by 1/2 inch, in 0.01 mm
  HDC recorder = CreateEnhMetaFileA(nullptr, path.c_str(), &frame, nullptr);
  ASSERT_NE(recorder, nullptr);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  // One inch by half an inch in screen pixels, filling the recorded frame.
  const RECT all{0, 0, ScreenDpi(LOGPIXELSX), ScreenDpi(LOGPIXELSY) / 2};
  FillRect(recorder, &all, red);
  DeleteObject(red);
  DeleteEnhMetaFile(CloseEnhMetaFile(recorder));
  picture.LoadFromFile(path);
  ASSERT_NE(dynamic_cast<const TMetafile*>(picture.Graphic()), nullptr);
  // The frame in 0.01 mm comes out as screen pixels: 2540 is one inch, giving LOGPIXELSX, and 1270
  // gives half of LOGPIXELSY.
  EXPECT_EQ(picture.Width(), ScreenDpi(LOGPIXELSX));
  EXPECT_EQ(picture.Height(), ScreenDpi(LOGPIXELSY) / 2);
  PixelBuffer canvas(200, 100, RGB(0, 0, 0));
  picture.Graphic()->Draw(canvas.Dc(), 0, 0, RECT{0, 0, 200, 100});
  // The centre is red, and 20 pixels right of the picture the canvas is still black, so the
  // drawing keeps to its size.
  EXPECT_EQ(canvas.At(picture.Width() / 2, picture.Height() / 2), 0xFF0000u);
  EXPECT_EQ(canvas.At(picture.Width() + 20, picture.Height() / 2), 0u);
  DeleteFileA(path.c_str());
}

TEST_F(PictureTest, LoadsAPlaceableWindowsMetafile) {
  HDC recorder = CreateMetaFileA(nullptr);
  SetWindowOrgEx(recorder, 0, 0, nullptr);
  // A 100 x 50 logical extent, matching the bounds in the header below.
  SetWindowExtEx(recorder, 100, 50, nullptr);
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  const RECT all{0, 0, 100, 50};
  FillRect(recorder, &all, blue);
  DeleteObject(blue);
  HMETAFILE recorded = CloseMetaFile(recorder);
  // The first call, with no buffer, returns the size needed for the records.
  const UINT size = GetMetaFileBitsEx(recorded, 0, nullptr);
  Bytes records(size);
  GetMetaFileBitsEx(recorded, size, records.data());
  DeleteMetaFile(recorded);
  // The placeable header: key, no handle, bounds 0, 0, 100, 50 in units of which 100 make an
  // inch, nothing reserved, and the checksum of the ten words before it.
  const std::uint16_t words[10] = {0xCDD7, 0x9AC6, 0, 0, 0, 100, 50, 100, 0, 0};
  std::uint16_t checksum = 0;
  Bytes file;
  // Each word is written low byte first and XORed into the checksum, which follows the ten words
  // in the same order.
  for (std::uint16_t w : words) {
    checksum ^= w;
    file.push_back(static_cast<std::uint8_t>(w));
    file.push_back(static_cast<std::uint8_t>(w >> 8));
  }
  file.push_back(static_cast<std::uint8_t>(checksum));
  file.push_back(static_cast<std::uint8_t>(checksum >> 8));
  // The recorded metafile follows directly after the 22-byte header.
  file.insert(file.end(), records.begin(), records.end());
  picture.LoadFromFile(folder.File("PICTURE.WMF", file));
  ASSERT_NE(dynamic_cast<const TMetafile*>(picture.Graphic()), nullptr);
  // Bounds of 100 x 50 at 100 units per inch make one inch by half an inch, shown as LOGPIXELSX by
  // half of LOGPIXELSY.
  EXPECT_EQ(picture.Width(), ScreenDpi(LOGPIXELSX));
  EXPECT_EQ(picture.Height(), ScreenDpi(LOGPIXELSY) / 2);
  PixelBuffer canvas(200, 100, RGB(0, 0, 0));
  picture.Graphic()->Draw(canvas.Dc(), 0, 0, RECT{0, 0, 200, 100});
  EXPECT_EQ(canvas.At(picture.Width() / 2, picture.Height() / 2), 0x0000FFu);
  EXPECT_EQ(canvas.At(picture.Width() + 20, picture.Height() / 2), 0u);
}

}  // namespace
