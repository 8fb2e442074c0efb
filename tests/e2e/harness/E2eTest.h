#pragma once
// The GoogleTest fixture of the end-to-end tests: each test gets its own installation
// folder, named after the test, below the build folder. After a test that passed the
// folder is removed; after one that failed it stays, with whatever the programs and the
// test left in it (reports, records, screenshots), for a person to look at. With the
// environment variable E2E_KEEP_FOLDERS set to 1 every folder stays. Programs still
// running from the folder are ended first.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/e2e/harness/InstallFolder.h"

namespace e2e {

// Where the per-test folders go: set by the build (E2E_FIXTURES_ROOT, a host path).
std::string FixturesRoot();

class E2eTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  InstallFolder& Folder() { return *folder_; }
  // A screenshot file name inside the folder, for SaveBmp.
  std::string ShotPath(const std::string& name) const { return folder_->File(name + ".bmp"); }

 private:
  std::unique_ptr<InstallFolder> folder_;
};

}  // namespace e2e
