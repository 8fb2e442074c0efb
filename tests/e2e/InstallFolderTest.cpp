// The per-test installation folder: fresh at the start, gone at the end unless kept.
#include "tests/e2e/harness/InstallFolder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "tests/e2e/harness/BuiltPrograms.h"
#include "tests/e2e/harness/E2eTest.h"
#include "tests/support/TempFolder.h"

namespace {

using e2e::InstallFolder;

bool FolderExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

constexpr const char* kName = "InstallFolderTest.scratch";

TEST(InstallFolder, StartsEmptyWhateverAnEarlierRunLeft) {
  std::string path;
  {
    InstallFolder earlier(e2e::FixturesRoot(), kName);
    earlier.Keep();
    earlier.WriteText("0_CFG\\Q0.INI", "[Desktop]\r\nIdioma=1\r\n");
    earlier.WriteText("locked.txt", "x");
    SetFileAttributesA(earlier.File("locked.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    path = earlier.Path();
  }
  ASSERT_TRUE(FolderExists(path));
  InstallFolder fresh(e2e::FixturesRoot(), kName);
  EXPECT_EQ(fresh.Path(), path);
  EXPECT_TRUE(FolderExists(path));
  EXPECT_FALSE(fresh.HasFile("locked.txt"));
  EXPECT_FALSE(FolderExists(fresh.File("0_CFG")));
}

TEST(InstallFolder, GoesWithItsContentUnlessKept) {
  std::string path;
  {
    InstallFolder folder(e2e::FixturesRoot(), kName);
    folder.WriteText("0_SEQ\\deep\\file.txt", "data");
    SetFileAttributesA(folder.File("0_SEQ\\deep\\file.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    path = folder.Path();
  }
  EXPECT_FALSE(FolderExists(path));
  {
    InstallFolder folder(e2e::FixturesRoot(), kName);
    folder.WriteText("kept.txt", "still here");
    folder.Keep();
  }
  EXPECT_TRUE(FolderExists(path));
  EXPECT_TRUE(RemoveTree(path));
}

TEST(InstallFolder, CopiesFilesWholeUnderTheirOwnOrAGivenName) {
  InstallFolder folder(e2e::FixturesRoot(), kName);
  const std::string source = folder.File("source.bin");
  const std::string bytes("MZ\0\x01\xff\r\n end", 10);
  folder.WriteText("source.bin", bytes);
  const std::string own = folder.CopyIn(e2e::Sw32StandInDll());
  EXPECT_EQ(own, folder.File("Sw32.dll"));
  EXPECT_TRUE(folder.HasFile("Sw32.dll"));
  EXPECT_EQ(folder.CopyIn(source, "0_IMG\\SPLASH.BMP"), folder.File("0_IMG\\SPLASH.BMP"));
  EXPECT_EQ(folder.ReadText("0_IMG\\SPLASH.BMP"), bytes);
  EXPECT_EQ(folder.ReadText("missing"), std::nullopt);
  EXPECT_THROW(folder.CopyIn(folder.File("missing")), std::runtime_error);
}

TEST(InstallFolder, FolderIsNoFile) {
  InstallFolder folder(e2e::FixturesRoot(), kName);
  folder.MakeFolder("SPLASH.FIM");
  EXPECT_FALSE(folder.HasFile("SPLASH.FIM"));
  EXPECT_TRUE(FolderExists(folder.File("SPLASH.FIM")));
}

}  // namespace
