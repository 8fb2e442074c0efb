#include "tests/language/LngTest.h"

#include <windows.h>

#include <stdexcept>
#include <type_traits>

#include "language/Lng.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/StdCtrls.h"
#include "tests/support/Messages.h"

namespace {

// Every entry of the eight name tables back to the empty text.
void EmptyNameTables() {
  auto empty = [](auto& table) {
    for (int n = 1; n <= std::decay_t<decltype(table)>::kEntradas; ++n) table[n] = "";
  };
  empty(TabSig);
  empty(TabSigE);
  empty(TabPL);
  empty(TabPLE);
  empty(TabMesA);
  empty(TabMesE);
  empty(TabDSemA);
  empty(TabDSemE);
}

}  // namespace

std::string TableSet(const std::string& set) { return QUASAL_LANGUAGE_TABLES "\\" + set + "\\"; }

void CopySet(const std::string& set, const std::string& folder) {
  CreateDirectoryA(folder.c_str(), nullptr);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((TableSet(set) + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) throw std::runtime_error("no table set " + set);
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::string name = found.cFileName;
    if (!CopyFileA((TableSet(set) + name).c_str(), (folder + "\\" + name).c_str(), FALSE)) {
      FindClose(search);
      throw std::runtime_error("cannot copy " + name + " of " + set);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

void LngTest::SetUp() {
  IniPlataforma();
  folder_ = std::make_unique<TempFolder>("lng");
  dirLng_ = folder_->Path() + "0_LNG\\";
  dirArq_ = folder_->Path() + "0_ARQ\\";
  InicializaModuloLng(dirLng_, dirArq_);
}

void LngTest::TearDown() {
  DonePlataforma();  // frees the forms, and the tables' files with them
  QuitPosted();
  IdiomaLng = 0;
  EmptyNameTables();
  others_.clear();
  folder_.reset();
}

void LngTest::InstallLng(const std::string& set) { CopySet(set, dirLng_); }

void LngTest::InstallFusos(const std::string& set) { CopySet("fuso-" + set, dirArq_); }

void LngTest::MoveLngTo(const std::string& set) {
  others_.push_back(std::make_unique<TempFolder>("lng-other"));
  dirLng_ = others_.back()->Path() + "0_LNG\\";
  CopySet(set, dirLng_);
}

void LngTest::MoveFusosTo(const std::string& set) {
  others_.push_back(std::make_unique<TempFolder>("lng-other"));
  dirArq_ = others_.back()->Path() + "0_ARQ\\";
  CopySet("fuso-" + set, dirArq_);
}

std::vector<std::string> ListLines() {
  const TStrings& lines = fLng->MFusos->Lines();
  std::vector<std::string> all;
  for (int i = 0; i < lines.Count(); ++i) all.push_back(lines.Get(i));
  return all;
}

std::string TextOf(const std::string& code, int language) {
  for (const language_tables::LngRow& row : language_tables::LanguageRows()) {
    if (row.code == code) return row.texts.at(static_cast<std::size_t>(language));
  }
  throw std::runtime_error("no row " + code);
}

std::string TitleIn(int language) {
  return language_tables::kTitles.at(static_cast<std::size_t>(language)).substr(0, 12);
}
