#pragma once
// The language form made in this process the way the module's start-up step makes it, from the
// launcher's own resources, in an installation folder of each test's own, into whose language
// and time-zone folders a test copies the generated table sets it needs (LanguageTables.h).
// What a test changes of the module (its form, its language, its name tables) is put back
// afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/language/LanguageTables.h"
#include "tests/support/ErrorOf.h"
#include "tests/support/TempFolder.h"

class LngTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

 public:
  // Copies a generated table set into the installation's language folder ("0_LNG\") or, for
  // the time-zone set fuso-<set>, its time-zone folder ("0_ARQ\"), making the folder.
  void InstallLng(const std::string& set);
  void InstallFusos(const std::string& set);
  // Points the module's language or time-zone folder at another installation's (a new one
  // holding the set), as if the folder set held another value.
  void MoveLngTo(const std::string& set);
  void MoveFusosTo(const std::string& set);

  // The folder-set values that the module was handed.
  std::string dirLng_;
  std::string dirArq_;

 private:
  std::unique_ptr<TempFolder> folder_;
  std::vector<std::unique_ptr<TempFolder>> others_;
};

// The folder of a generated table set, as this program sees it.
std::string TableSet(const std::string& set);
// Copies every file of a generated table set into a folder (made if missing).
void CopySet(const std::string& set, const std::string& folder);

// The lines of fLng's time-zone list.
std::vector<std::string> ListLines();

// The text of a code in a language as the generator wrote it into "lng".
std::string TextOf(const std::string& code, int language);
// The title of the time-zone list in a language: its text cut to 12 characters.
std::string TitleIn(int language);
