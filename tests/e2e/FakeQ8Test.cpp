// The stand-in main program, started the way the tests start programs: what it reports
// and what it does on instruction. The launcher's end-to-end tests build on both.
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/e2e/harness/E2eTest.h"
#include "tests/e2e/harness/FakeQ8.h"
#include "tests/e2e/harness/Process.h"
#include "tests/e2e/harness/Stopwatch.h"
#include "tests/e2e/harness/Wait.h"

namespace {

using e2e::E2eTest;
using e2e::Process;
using e2e::StartOptions;

constexpr double kTimeoutMs = 10000;

bool SamePath(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }

std::string WithoutBackslash(std::string folder) {
  if (folder.size() > 3 && folder.back() == '\\') folder.pop_back();
  return folder;
}

class FakeQ8Test : public E2eTest {
 protected:
  Process StartQ8(StartOptions options = {}) {
    options.program = Folder().File("Q8.EXE");
    return Process::Start(options);
  }
};

TEST_F(FakeQ8Test, ReportsItsFolderCommandLineEnvironmentAndProcess) {
  e2e::InstallFakeQ8(Folder());
  const std::string work = Folder().MakeFolder("elsewhere");
  StartOptions options;
  options.arguments = "/x \"two words\"";
  options.currentDir = work;
  options.environment = {{"SE_EPHE_PATH", "C:\\Apps\\Sky\\0_SEQ\\"}};
  Process q8 = StartQ8(options);

  // Without instructions it reports and exits at once.
  ASSERT_EQ(q8.WaitForExit(kTimeoutMs), 0u);
  const auto report = e2e::ReadQ8Report(Folder());
  ASSERT_TRUE(report);
  EXPECT_EQ(report->GetNumber("pid", 0), static_cast<long long>(q8.Id()));
  EXPECT_PRED2(SamePath, report->GetOr("exe", ""), Folder().File("Q8.EXE"));
  EXPECT_PRED2(SamePath, report->GetOr("current_dir", ""), WithoutBackslash(work));
  EXPECT_EQ(report->Get("command_line"), "\"" + Folder().File("Q8.EXE") + "\" /x \"two words\"");
  EXPECT_EQ(report->Get("se_ephe_path"), "C:\\Apps\\Sky\\0_SEQ\\");
  EXPECT_EQ(report->Get("se_ephe_path_set"), "1");
  EXPECT_EQ(report->Get("fixture"), "absent");
  EXPECT_GT(report->GetNumber("started_qpc", 0), q8.StartTicks());
  EXPECT_EQ(report->Get("exit_code"), "0");
  EXPECT_FALSE(Folder().HasFile("SPLASH.FIM"));
}

struct EnvironmentCase {
  const char* name;
  EnvironmentOverrides overrides;
  const char* expectedSet;
  const char* expectedValue;
};

// Names the case in test listings.
void PrintTo(const EnvironmentCase& c, std::ostream* out) { *out << c.name; }

class FakeQ8Environment : public FakeQ8Test, public ::testing::WithParamInterface<EnvironmentCase> {
 protected:
  // The variable as the test runner's environment would hand it down.
  void SetUp() override {
    FakeQ8Test::SetUp();
    SetEnvironmentVariableA("SE_EPHE_PATH", "C:\\inherited\\");
  }
  void TearDown() override {
    SetEnvironmentVariableA("SE_EPHE_PATH", nullptr);
    FakeQ8Test::TearDown();
  }
};

TEST_P(FakeQ8Environment, ReportsTheEphemerisVariableItGot) {
  e2e::InstallFakeQ8(Folder());
  StartOptions options;
  options.environment = GetParam().overrides;
  Process q8 = StartQ8(options);
  ASSERT_EQ(q8.WaitForExit(kTimeoutMs), 0u);
  const auto report = e2e::ReadQ8Report(Folder());
  ASSERT_TRUE(report);
  EXPECT_EQ(report->Get("se_ephe_path_set"), GetParam().expectedSet);
  EXPECT_EQ(report->Get("se_ephe_path"), GetParam().expectedValue);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FakeQ8Environment,
    ::testing::Values(EnvironmentCase{"Inherited", {}, "1", "C:\\inherited\\"},
                      EnvironmentCase{"ReplacedUnderAnotherCase", {{"se_ephe_path", "D:\\x\\"}}, "1", "D:\\x\\"},
                      EnvironmentCase{"Removed", {{"SE_EPHE_PATH", std::nullopt}}, "0", ""}),
    [](const auto& p) { return std::string(p.param.name); });

struct ShowCase {
  const char* name;
  std::optional<WORD> show;
  int expected;
};

// Names the case in test listings.
void PrintTo(const ShowCase& c, std::ostream* out) { *out << c.name; }

class FakeQ8Show : public FakeQ8Test, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(FakeQ8Show, ReportsTheShowCommandItReceived) {
  e2e::InstallFakeQ8(Folder());
  StartOptions options;
  options.show = GetParam().show;
  Process q8 = StartQ8(options);
  ASSERT_EQ(q8.WaitForExit(kTimeoutMs), 0u);
  const auto report = e2e::ReadQ8Report(Folder());
  ASSERT_TRUE(report);
  EXPECT_EQ(report->GetNumber("show", -1), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FakeQ8Show,
                         ::testing::Values(ShowCase{"NotGivenIsTheDefault", std::nullopt, SW_SHOWDEFAULT},
                                           ShowCase{"Shown", WORD{SW_SHOW}, SW_SHOW},
                                           ShowCase{"MinimisedInactive", WORD{SW_SHOWMINNOACTIVE},
                                                    SW_SHOWMINNOACTIVE}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(FakeQ8Test, CreatesTheReadyMarkerNoEarlierThanToldThenExits) {
  e2e::InstallFakeQ8(Folder(), "marker_after_ms=300\nexit_code=3\n");
  Process q8 = StartQ8();

  ASSERT_TRUE(e2e::WaitFor([&] { return Folder().HasFile("SPLASH.FIM"); }, kTimeoutMs));
  const double seenAfterMs = e2e::Stopwatch::MsBetween(q8.StartTicks(), e2e::Stopwatch::Now());
  EXPECT_GE(seenAfterMs, 300);
  // With nothing else to do it ends once the marker is there.
  EXPECT_EQ(q8.WaitForExit(kTimeoutMs), 3u);
  const auto report = e2e::ReadQ8Report(Folder());
  ASSERT_TRUE(report);
  EXPECT_EQ(report->Get("fixture"), "read");
  const double writtenAfterMs = e2e::Stopwatch::MsBetween(report->GetNumber("started_qpc", 0),
                                                          report->GetNumber("marker_written_qpc", 0));
  EXPECT_GE(writtenAfterMs, 300);
  EXPECT_EQ(Folder().ReadText("SPLASH.FIM"), "");
}

TEST_F(FakeQ8Test, ExitsOnTimeWithTheGivenCodeAndNoMarkerUnlessTold) {
  e2e::InstallFakeQ8(Folder(), "window=1\nexit_after_ms=250\nexit_code=7\n");
  Process q8 = StartQ8();
  ASSERT_EQ(q8.WaitForExit(kTimeoutMs), 7u);
  EXPECT_GE(e2e::Stopwatch::MsBetween(q8.StartTicks(), e2e::Stopwatch::Now()), 250);
  const auto report = e2e::ReadQ8Report(Folder());
  ASSERT_TRUE(report);
  EXPECT_EQ(report->Get("closed_by"), "timer");
  EXPECT_EQ(report->Get("exit_code"), "7");
  EXPECT_TRUE(report->Has("window"));
  EXPECT_FALSE(Folder().HasFile("SPLASH.FIM"));
}

TEST_F(FakeQ8Test, ExitTimeCutsAPendingMarkerShort) {
  e2e::InstallFakeQ8(Folder(), "marker_after_ms=5000\nexit_after_ms=100\n");
  Process q8 = StartQ8();
  ASSERT_EQ(q8.WaitForExit(kTimeoutMs), 0u);
  EXPECT_FALSE(Folder().HasFile("SPLASH.FIM"));
  const auto report = e2e::ReadQ8Report(Folder());
  ASSERT_TRUE(report);
  EXPECT_EQ(report->Get("closed_by"), "timer");
  EXPECT_FALSE(report->Has("marker_written_qpc"));
}

}  // namespace
