// The import library and the stand-in ephemeris library together: a program linked the way
// the launcher is links to swe_set_ephe_path by name, gets the stand-in's recording, and
// does not start at all without Sw32.dll.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/common/CommandLine.h"
#include "tests/e2e/harness/BuiltPrograms.h"
#include "tests/e2e/harness/E2eTest.h"
#include "tests/e2e/harness/Process.h"

namespace {

using e2e::Process;

constexpr double kTimeoutMs = 10000;
constexpr DWORD kStatusDllNotFound = 0xC0000135;

class Sw32Test : public e2e::E2eTest {
 protected:
  Process StartProbe(const std::string& path, EnvironmentOverrides environment = {}) {
    e2e::StartOptions options;
    options.program = Folder().CopyIn(e2e::EphePathProbeExe(), "probe.exe");
    options.arguments = QuoteArgument(path);
    // The record's place must not come from the test runner's own environment.
    environment.try_emplace("SW32_RECORD", std::nullopt);
    options.environment = environment;
    return Process::Start(options);
  }
};

class Sw32Paths : public Sw32Test, public ::testing::WithParamInterface<std::string> {};

TEST_P(Sw32Paths, TheLibraryGetsThePathAsGiven) {
  Folder().CopyIn(e2e::Sw32StandInDll());
  Process probe = StartProbe(GetParam());
  ASSERT_EQ(probe.WaitForExit(kTimeoutMs), 0u);
  EXPECT_EQ(Folder().ReadText("Sw32.record"), GetParam() + "\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, Sw32Paths,
                         ::testing::Values("C:\\Apps\\Sky\\0_SEQ\\", "C:\\Program Files\\Quasal Vetrix\\0_SEQ\\",
                                           "C:\\" + std::string(88, 'p') + "\\0_SEQ\\", std::string()));

TEST_F(Sw32Test, RecordGoesWhereTheEnvironmentSays) {
  Folder().CopyIn(e2e::Sw32StandInDll());
  const std::string record = Folder().File("elsewhere\\calls.txt");
  Folder().MakeFolder("elsewhere");
  Process probe = StartProbe("C:\\Apps\\Sky\\0_SEQ\\", {{"SW32_RECORD", record}});
  ASSERT_EQ(probe.WaitForExit(kTimeoutMs), 0u);
  EXPECT_EQ(Folder().ReadText("elsewhere\\calls.txt"), "C:\\Apps\\Sky\\0_SEQ\\\n");
  EXPECT_FALSE(Folder().HasFile("Sw32.record"));
}

TEST_F(Sw32Test, WithoutTheLibraryTheProgramNeverStarts) {
  Process probe = StartProbe("C:\\Apps\\Sky\\0_SEQ\\");
  EXPECT_EQ(probe.WaitForExit(kTimeoutMs), kStatusDllNotFound);
  EXPECT_FALSE(Folder().HasFile("Sw32.record"));
}

}  // namespace
