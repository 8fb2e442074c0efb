// Starting the main program Q8.EXE from the installation folder through the shell when the
// splash is activated, and the could-not-start path when the shell reports a failure.
#include <string>

#include "controls/Wyxpanel.h"
#include "launcher/Splash.h"
#include "platform/shell/LMDStarter.h"
#include "platform/ui/Forms.h"
#include "tests/splash/SplashTest.h"
#include "tests/support/KeyValues.h"

namespace {

class StartTest : public SplashTest {
 protected:
  // The stand-in main program, told to exit as soon as it has written its report.
  void InstallMainProgram() {
    ASSERT_TRUE(CopyFileA(FakeMainProgram().c_str(), (Folder() + "Q8.EXE").c_str(), FALSE))
        << FakeMainProgram();
    WriteText(Folder() + "Q8.FIXTURE", "exit_after_ms=0\n");
  }
  // Waits for the started program to end and reads what it reported.
  KeyValues Report() {
    HANDLE process = Form1->RodaQuasal->ProcessHandle();
    EXPECT_NE(process, nullptr);
    if (process) {
      EXPECT_EQ(WaitForSingleObject(process, 10000), WAIT_OBJECT_0);
    }
    const std::string path = Folder() + "Q8.REPORT";
    EXPECT_TRUE(Exists(path));
    return KeyValues::Parse(Exists(path) ? ReadText(path) : "");
  }
  std::string CurrentDirectory() {
    char folder[MAX_PATH * 2] = {};
    const DWORD n = GetCurrentDirectoryA(sizeof folder, folder);
    return std::string(folder, n);
  }
  // The activation handler, run as the run step's activation runs it: with the splash
  // already the program's active form, so that the focus coming back to it from the shell's
  // message does not count as another activation.
  std::vector<SeenDialog> Activate() {
    DialogWatcher watcher;
    Application->SetActiveForm(Form1);
    Form1->FormActivate(nullptr);
    return watcher.Seen();
  }
};

TEST_F(StartTest, StartsQ8FromTheInstallationFolderInTheCurrentDirectory) {
  InstallMainProgram();
  ASSERT_TRUE(CreateSplash().empty());
  EXPECT_TRUE(Activate().empty());
  StartedProcess(Form1->RodaQuasal->ProcessHandle());
  EXPECT_EQ(Form1->RodaQuasal->Command(), Folder() + "Q8.EXE");
  const KeyValues report = Report();
  EXPECT_EQ(report.GetOr("exe", ""), Folder() + "Q8.EXE");
  // No working folder is given: it runs where the launcher runs.
  EXPECT_EQ(report.GetOr("current_dir", ""), CurrentDirectory());
  EXPECT_EQ(report.GetOr("show", ""), std::to_string(SW_SHOW));
  // It inherits the ephemeris path that the creation set.
  EXPECT_EQ(report.GetOr("se_ephe_path", ""), Folder() + "0_SEQ\\");
  // A start: the please-wait text stays and the count goes on from 0.
  EXPECT_EQ(Form1->GradAguarde->Caption(), "Aguarde... Carregando o Quasal Vetrix ");
  EXPECT_EQ(ContaTempo, 0);
  EXPECT_EQ(Form1->RodaQuasal->ErrorCode(), 0);
}

TEST_F(StartTest, ShowingTheSplashCentresItAndItsActivationStartsQ8) {
  InstallMainProgram();
  ASSERT_TRUE(CreateSplash().empty());
  std::vector<SeenDialog> seen;
  {
    DialogWatcher watcher;
    Form1->Show();  // as the run step does
    EXPECT_TRUE(PumpUntil([] { Application->ProcessMessages(); },
                          [] { return Form1->RodaQuasal->ProcessHandle() != nullptr; }))
        << "Q8 was not started";
    seen = watcher.Seen();
  }
  EXPECT_TRUE(seen.empty());
  StartedProcess(Form1->RodaQuasal->ProcessHandle());
  EXPECT_EQ(Report().GetOr("exe", ""), Folder() + "Q8.EXE");
  RECT r;
  GetWindowRect(Form1->Handle(), &r);
  EXPECT_EQ(r.left, (GetSystemMetrics(SM_CXSCREEN) - 422) / 2);
  EXPECT_EQ(r.top, (GetSystemMetrics(SM_CYSCREEN) - 246) / 2);
  EXPECT_EQ(r.right - r.left, 422);
  EXPECT_EQ(r.bottom - r.top, 246);
  char title[64] = {};
  GetWindowTextA(Form1->Handle(), title, sizeof title);
  EXPECT_STREQ(title, "Carregando o Quasal Vetrix");
}

TEST_F(StartTest, WithoutQ8TheShellsMessageComesAndThenTheCouldNotStartText) {
  WriteSettings("[Desktop]\r\nIdioma=1\r\n");
  ASSERT_TRUE(CreateSplash().empty());
  const std::vector<SeenDialog> seen = Activate();
  ASSERT_EQ(seen.size(), 1u);  // the shell's own, owned by the splash
  EXPECT_EQ(seen[0].caption, "Error");
  EXPECT_EQ(seen[0].text.rfind("File not found.", 0), 0u) << seen[0].text;  // Wine's wording
  EXPECT_EQ(Form1->RodaQuasal->ErrorCode(), 2);
  EXPECT_EQ(Form1->GradAguarde->Caption(), "Impossible to run Quasal!");
  EXPECT_EQ(ContaTempo, 20);
  EXPECT_FALSE(QuitPosted());
}

TEST_F(StartTest, AQ8ThatIsNoProgramGivesNoCouldNotStartText) {
  // The shell answers 11, which is not among the failures.
  WriteText(Folder() + "Q8.EXE", "not a program\r\n");
  ASSERT_TRUE(CreateSplash().empty());
  const std::vector<SeenDialog> seen = Activate();
  EXPECT_EQ(seen.size(), 1u);  // the shell's own message
  EXPECT_EQ(Form1->RodaQuasal->ErrorCode(), 0);
  EXPECT_EQ(Form1->GradAguarde->Caption(), "Aguarde... Carregando o Quasal Vetrix ");
  EXPECT_EQ(ContaTempo, 0);
}

}  // namespace
