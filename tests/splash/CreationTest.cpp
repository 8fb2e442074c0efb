// What the creation handler leaves behind besides the layout and the texts: the ephemeris
// path in this process and in the ephemeris library, the stale marker removed, the tick
// count reset, the edition selected and the help file named.
#include <ostream>
#include <string>
#include <vector>

#include "launcher/Diretorios.h"
#include "launcher/Edicao.h"
#include "launcher/Efemerides.h"
#include "launcher/Splash.h"
#include "platform/settings/LMDIniCtrl.h"
#include "platform/ui/Forms.h"
#include "tests/splash/SplashTest.h"

namespace {

using CreationTest = SplashTest;

TEST_F(CreationTest, AMarkerLeftByAnEarlierRunIsGoneOnceTheSplashIsCreated) {
  WriteText(Marker(), "");
  ASSERT_TRUE(CreateSplash().empty());
  EXPECT_FALSE(Exists(Marker()));
  EXPECT_FALSE(QuitPosted());  // it does not close the splash
}

TEST_F(CreationTest, ResetsTheTickCountAndNamesTheHelpFile) {
  ContaTempo = 33;
  ASSERT_TRUE(CreateSplash().empty());
  EXPECT_EQ(ContaTempo, 0);
  EXPECT_EQ(Application->HelpFile(), Folder() + "0_HLP\\Q8.HLP");
}

TEST_F(CreationTest, SelectsTheEdition) {
  ASSERT_TRUE(CreateSplash().empty());
  EXPECT_EQ(NomeEdicao, "Vetrix");
  EXPECT_EQ(CodVersao, "80B");
  EXPECT_EQ(PrefixoCfg, "Q0.");
  EXPECT_EQ(Form1->IniQua->IniFile(), Folder() + "0_CFG\\Q0.INI");
}

// --- The ephemeris path ----------------------------------------------------------------------

struct FolderCase {
  const char* name;
  std::size_t installFolderLength;  // 0: the usual temporary folder
  friend void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }
};

class EphemerisPathTest : public SplashTest, public ::testing::WithParamInterface<FolderCase> {
 protected:
  void SetUp() override {
    SplashTest::SetUp();
    if (GetParam().installFolderLength > 0)
      UseInstallFolderOfLength(GetParam().installFolderLength);
    // What the process inherited goes.
    SetEnvironmentVariableA("SE_EPHE_PATH", "C:\\inherited\\0_SEQ\\");
  }
  std::string Expected() const { return Folder() + "0_SEQ\\"; }
};

TEST_P(EphemerisPathTest, TheCreationHandsTheWholeFolderToTheEnvironmentAndTheLibrary) {
  ASSERT_TRUE(CreateSplash().empty());
  EXPECT_EQ(Environment("SE_EPHE_PATH"), Expected());
  EXPECT_EQ(EphemerisRecord(), std::vector<std::string>{Expected()});
  if (GetParam().installFolderLength > 0) {
    EXPECT_EQ(Expected().size(), GetParam().installFolderLength + 6);
  }
}

TEST_P(EphemerisPathTest, IniEfeHandsOnDirSeqAndAnswersTrue) {
  EXPECT_TRUE(IniEfe());
  EXPECT_EQ(Environment("SE_EPHE_PATH"), Expected());
  EXPECT_EQ(EphemerisRecord(), std::vector<std::string>{Expected()});
}

INSTANTIATE_TEST_SUITE_P(Folders, EphemerisPathTest,
                         ::testing::Values(FolderCase{"Temporary", 0},
                                           // 100 characters: the library's whole room
                                           FolderCase{"Of94Characters", 94},
                                           // 126 characters: longer than that room, not cut
                                           FolderCase{"Of120Characters", 120}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CreationTest, DefineDirEfeHandsOnAnyTextUnchanged) {
  // No backslash added or removed; the folder need not exist.
  const std::string text = "D:\\nowhere\\efe";
  DefineDirEfe(text);
  EXPECT_EQ(Environment("SE_EPHE_PATH"), text);
  EXPECT_EQ(EphemerisRecord(), std::vector<std::string>{text});
}

}  // namespace
