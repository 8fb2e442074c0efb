/*
 * Gives each test a new temporary installation folder with its folder set built, and afterwards
 * frees the splash, resets the launcher's module state and restores the two environment variables
 * saved in SetUp. CreateSplash runs the form's creation under a dialog watcher that records and
 * answers any box, then stops the poll timer unless asked not to. The file helpers create folders
 * and files below the installation folder, and PaintedForm, Artwork and PatternBitmap give the
 * 0x00RRGGBB pixels that the drawing tests compare.
 */
#include "tests/splash/SplashTest.h"

#include <algorithm>
#include <utility>

#include "launcher/Diretorios.h"
#include "launcher/Edicao.h"
#include "launcher/Splash.h"
#include "platform/sys/Resources.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "tests/support/BitmapFiles.h"
#include "tests/support/GdiCapture.h"
#include "tests/support/PictureFixtures.h"

namespace {

// An absent value (nullopt) removes the variable instead of setting it empty.
void SetEnvironment(const char* name, const std::optional<std::string>& value) {
  SetEnvironmentVariableA(name, value ? value->c_str() : nullptr);
}

}  // namespace

void SplashTest::SetUp() {
  // Read before anything can change them, so TearDown can restore them exactly, an unset variable
  // included.
  savedEphePath_ = Environment("SE_EPHE_PATH");
  savedRecord_ = Environment("SW32_RECORD");
  IniPlataforma();
  UseInstallFolderOfLength(0);
}

void SplashTest::TearDown() {
  DonePlataforma();  // frees the splash with its components and windows
  Form1 = nullptr;
  QuitPosted();  // leave no quit message to the next test
  IdiomaSplash = 0;
  ContaTempo = 0;
  DoneEdicao();
  DoneDiretorios();
  SetEnvironment("SE_EPHE_PATH", savedEphePath_);
  SetEnvironment("SW32_RECORD", savedRecord_);
  // A process handed to StartedProcess may still hold files in the installation folder, so it gets
  // up to ten seconds to end before the folder is removed.
  if (started_) {
    WaitForSingleObject(started_, 10000);  // its folder goes next
  }
  RemoveInstallFolder();
}

void SplashTest::UseInstallFolderOfLength(std::size_t length) {
  RemoveInstallFolder();
  folder_ = std::make_unique<TempFolder>("splash", length);
  // Runs after the new folder exists, so the launcher's folders point into it.
  BuildFolderSet();
  // The stand-in ephemeris library notes what it is handed in the installation folder.
  SetEnvironmentVariableA("SW32_RECORD", (Folder() + "Sw32.record").c_str());
}

void SplashTest::BuildFolderSet() {
  MontaDiretorios(Folder() + "Quasal.exe", LeDirWindows(), LeDirSistema());
}

void SplashTest::RemoveInstallFolder() { folder_.reset(); }

std::vector<SeenDialog> SplashTest::CreateSplash(Ticks ticks, std::function<bool()> answerWhen) {
  Application->Initialize();
  Application->SetTitle("Carregando o Quasal Vetrix");
  std::vector<SeenDialog> seen;
  {
    // The watcher records only the boxes shown while the form is being created; Seen is copied
    // before the watcher goes out of scope.
    DialogWatcher watcher(std::move(answerWhen), std::chrono::seconds(10));
    Application->CreateForm(Form1);
    seen = watcher.Seen();
  }
  // The timer is stopped only when both the form and its timer exist.
  if (ticks == Ticks::Stopped && Form1 && Form1->Timer1) Form1->Timer1->SetEnabled(false);
  return seen;
}

void SplashTest::MakeFolder(const std::string& path) {
  // Every folder on the way below the installation folder.
  for (std::size_t at = Folder().size(); at <= path.size(); ++at) {
    if (at == path.size() || path[at] == '\\')
      CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
  }
}

void SplashTest::WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  MakeFolder(path.substr(0, path.find_last_of('\\')));
  // CREATE_ALWAYS empties a file that is already there, so empty bytes leave a zero-length file.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  ASSERT_EQ(written, bytes.size()) << path;
}

void SplashTest::WriteText(const std::string& path, const std::string& text) {
  WriteFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void SplashTest::WriteSettings(const std::string& text) { WriteText(DirCfg + "Q0.INI", text); }

std::vector<std::uint32_t> SplashTest::PaintedForm() {
  // Every pixel starts as RGB(1, 2, 3), which is not kFormColor, so a pixel the form leaves
  // unpainted fails the comparison.
  PixelBuffer buffer(422, 246, RGB(1, 2, 3));
  buffer.Print(Form1->Handle());
  std::vector<std::uint32_t> pixels;
  pixels.reserve(422 * 246);
  for (int y = 0; y < 246; ++y) {
    for (int x = 0; x < 422; ++x) {
      const COLORREF c = buffer.Pixel(x, y);
      // A COLORREF keeps red in its low byte; the bytes are repacked so that red is highest.
      pixels.push_back(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
    }
  }
  return pixels;
}

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ReadText(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
  return std::string(bytes.begin(), bytes.end());
}

std::optional<std::string> Environment(const char* name) {
  // Cleared first, so that a zero answer can only be told apart by an error set by this call:
  // unset gives nullopt, set but empty gives "".
  SetLastError(0);
  const DWORD room = GetEnvironmentVariableA(name, nullptr, 0);
  if (room == 0) {
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::string();
  }
  std::string value(room, '\0');
  // The first call counts the terminating null and the second does not: for "abc", room is 4 and
  // the string ends at 3.
  value.resize(GetEnvironmentVariableA(name, value.data(), room));
  return value;
}

std::vector<std::string> EphemerisRecord() {
  const std::optional<std::string> file = Environment("SW32_RECORD");
  std::vector<std::string> lines;
  if (!file || !Exists(*file)) return lines;
  const std::string text = ReadText(*file);
  std::size_t start = 0;
  // Only text ended by '\n' makes a line: "a\nb" gives {"a"}, and a '\r' before the '\n' would
  // stay in the line.
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

std::vector<std::uint32_t> Artwork() {
  RgbImage artwork = ReadPpmFile(FixturePath("artwork.ppm"));
  EXPECT_EQ(artwork.width, 420);
  EXPECT_EQ(artwork.height, 244);
  return std::move(artwork.pixels);
}

std::uint32_t PatternColor(int x, int y) {
  // Every pixel of a 640 x 480 picture differs from its neighbours and from the form's colour.
  return static_cast<std::uint32_t>((x & 0xFF) << 16 | (y & 0xFF) << 8 | (x >> 8) << 6 |
                                    (y >> 8) << 4 | 0x05);
}

std::vector<std::uint8_t> PatternBitmap(int width, int height) {
  std::vector<std::vector<std::uint32_t>> rows(height, std::vector<std::uint32_t>(width));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) rows[y][x] = PatternColor(x, y);
  }
  BitmapFields fields;
  fields.width = width;
  fields.height = height;
  fields.pixelData = PackRows(rows, 24, false);
  return MakeBitmapFile(fields);
}

std::string FakeMainProgram() {
  std::string path = QUASAL_FAKE_Q8;
  // The build gives the path with forward slashes.
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}
