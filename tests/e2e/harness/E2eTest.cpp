#include "tests/e2e/harness/E2eTest.h"

#include <windows.h>

#include <cstdio>

#include "tests/e2e/harness/Paths.h"
#include "tests/e2e/harness/Process.h"

namespace e2e {

std::string FixturesRoot() { return WindowsPathOf(E2E_FIXTURES_ROOT); }

namespace {

// "Suite.Name/0" -> "Suite.Name-0": one folder per test, parameterised ones included.
std::string FolderNameOfCurrentTest() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : name)
    if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '<' || c == '>' || c == '|' ||
        c == '"')
      c = '-';
  return name;
}

bool KeepEveryFolder() {
  char value[8];
  const DWORD n = GetEnvironmentVariableA("E2E_KEEP_FOLDERS", value, sizeof value);
  return n == 1 && value[0] == '1';
}

}  // namespace

void E2eTest::SetUp() {
  folder_ = std::make_unique<InstallFolder>(FixturesRoot(), FolderNameOfCurrentTest());
}

void E2eTest::TearDown() {
  KillProcessesUnder(folder_->Path());
  if (HasFailure() || KeepEveryFolder()) {
    folder_->Keep();
    std::printf("kept for inspection: %s\n", folder_->Path().c_str());
  }
  folder_.reset();
}

}  // namespace e2e
