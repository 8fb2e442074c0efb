#pragma once
// The splash made in this process the way the program's main block makes it, in an
// installation folder of its own per test, with its handlers driven directly: no test waits
// for 76 real ticks. What a test changes in the process (the module state of the launcher,
// the environment, the quit message) is put back afterwards.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/DialogWatcher.h"
#include "tests/support/Messages.h"
#include "tests/support/TempFolder.h"

class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:  // the helpers, for the cases of parameterised tests too
  enum class Ticks { Stopped, Running };
  // Application title, then Application->CreateForm(Form1), with every box that comes up
  // meanwhile answered with OK at once, or once answerWhen holds (it runs on this thread,
  // which the box's loop serves; after ten seconds the box is answered all the same);
  // answers what the boxes showed. The poll timer is stopped afterwards unless the test
  // wants it, so nothing ticks behind a test's back.
  std::vector<SeenDialog> CreateSplash(Ticks ticks = Ticks::Stopped,
                                       std::function<bool()> answerWhen = nullptr);

  // Moves the installation to a new empty folder whose path, final backslash included, is
  // exactly this long, and builds the folder set for it.
  void UseInstallFolderOfLength(std::size_t length);

  const std::string& Folder() const { return folder_->Path(); }  // ends in a backslash
  std::string Marker() const { return Folder() + "SPLASH.FIM"; }
  // Creates the folders on the way, as the installation would have them.
  void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
  void WriteText(const std::string& path, const std::string& text);
  // The settings file that the splash reads its language from.
  void WriteSettings(const std::string& text);
  void MakeFolder(const std::string& path);
  void StartedProcess(HANDLE process) { started_ = process; }

  // The form painted the way a window asks for it (WM_PRINTCLIENT), as 0x00RRGGBB pixels
  // of its 422 x 246 client area, top row first. The graphic controls (picture, version
  // label) are painted with it; the windowed ones are not.
  std::vector<std::uint32_t> PaintedForm();

 private:
  void BuildFolderSet();
  void RemoveInstallFolder();

  std::unique_ptr<TempFolder> folder_;
  std::optional<std::string> savedEphePath_;
  std::optional<std::string> savedRecord_;
  HANDLE started_ = nullptr;
};

bool Exists(const std::string& path);  // a file or a folder
std::string ReadText(const std::string& path);
std::optional<std::string> Environment(const char* name);
// The lines that the stand-in ephemeris library noted, one per call.
std::vector<std::string> EphemerisRecord();
// The launcher's splash artwork as ImageMagick reads the file that the build stores among
// the program's resources: 420 x 244 pixels, 0x00RRGGBB, top row first.
std::vector<std::uint32_t> Artwork();
// A 24-bit bitmap file whose pixel (x, y) is the colour PatternColor(x, y).
std::vector<std::uint8_t> PatternBitmap(int width, int height);
std::uint32_t PatternColor(int x, int y);

// The form's colour (red 174, green 108, blue 11) as 0x00RRGGBB.
constexpr std::uint32_t kFormColor = 0xAE6C0B;
// The stand-in main program and the fixture that makes it exit at once.
std::string FakeMainProgram();
