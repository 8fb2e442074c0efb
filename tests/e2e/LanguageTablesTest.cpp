// The language module's start-up opens no table: the launcher starts, shows its splash, starts
// the main program once and shows no error box whether the language and time-zone tables are
// there, missing, garbage, or held open by another process that lets no one else open them.
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/harness/Dialogs.h"
#include "tests/e2e/harness/FakeQ8.h"
#include "tests/e2e/harness/LauncherTest.h"
#include "tests/e2e/harness/Paths.h"
#include "tests/e2e/harness/Wait.h"

namespace {

enum class Tables { Present, Absent, Garbage, HeldExclusively };
const char* const kTablesNames[] = {"Present", "Absent", "Garbage", "HeldExclusively"};

void PrintTo(Tables tables, std::ostream* out) { *out << kTablesNames[static_cast<int>(tables)]; }

const char* const kTableFiles[] = {"0_LNG\\Lng.DB", "0_LNG\\Lng.XG0", "0_ARQ\\TabFuso.DB"};

class LanguageTablesTest : public e2e::LauncherTest, public ::testing::WithParamInterface<Tables> {
 protected:
  void TearDown() override {
    for (HANDLE file : held_) CloseHandle(file);
    LauncherTest::TearDown();
  }

  void InstallTables() {
    const std::string generated = E2E_LANGUAGE_TABLES;
    Folder().CopyIn(e2e::WindowsPathOf(generated + "/lng/Lng.DB"), kTableFiles[0]);
    Folder().CopyIn(e2e::WindowsPathOf(generated + "/lng/Lng.XG0"), kTableFiles[1]);
    Folder().CopyIn(e2e::WindowsPathOf(generated + "/fuso-3/TabFuso.DB"), kTableFiles[2]);
  }

  std::vector<HANDLE> held_;
};

TEST_P(LanguageTablesTest, TheLauncherStartsAndRunsAsWithoutThem) {
  InstallAll();
  switch (GetParam()) {
    case Tables::Present:
      InstallTables();
      break;
    case Tables::Absent:
      break;
    case Tables::Garbage:
      for (const char* file : kTableFiles) Folder().WriteText(file, "not a Paradox table\r\n");
      break;
    case Tables::HeldExclusively:
      InstallTables();
      for (const char* file : kTableFiles) {
        held_.push_back(CreateFileA(Folder().File(file).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_NE(held_.back(), INVALID_HANDLE_VALUE) << file;
      }
      break;
  }
  ASSERT_NO_FATAL_FAILURE(StartSplash());
  const auto report = e2e::WaitForQ8Report(Folder(), "pid", kTimeoutMs);
  ASSERT_TRUE(report) << "the main program did not come up";
  // Two more ticks of the poll: a second start would have written a report of its own.
  const double reported = run_.Poll().Now();
  ASSERT_TRUE(e2e::WaitFor([&] { return run_.Poll().Now() > reported + 2; }, kTimeoutMs));
  EXPECT_EQ(e2e::ReadQ8Report(Folder())->Get("pid"), report->Get("pid"));
  EXPECT_FALSE(e2e::WaitForDialog(run_.Launcher().Id(), 0)) << "an error box came up";
  CloseWithEscape();
}

std::string NameOf(const ::testing::TestParamInfo<Tables>& info) {
  return kTablesNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Tables, LanguageTablesTest,
                         ::testing::Values(Tables::Present, Tables::Absent, Tables::Garbage,
                                           Tables::HeldExclusively),
                         NameOf);

}  // namespace
