// Functions of system libraries looked up on first use: found in the library of the system
// folder, nothing for a library or a function that is not there.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/sys/SystemLibrary.h"

namespace {

// The file a function's code was loaded from.
std::string ModuleFileOf(FARPROC function) {
  HMODULE module = nullptr;
  GetModuleHandleExA(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      reinterpret_cast<LPCSTR>(function), &module);
  char path[MAX_PATH * 2] = {};
  return std::string(path, GetModuleFileNameA(module, path, sizeof path));
}

std::string SystemFolder() {
  char path[MAX_PATH] = {};
  return std::string(path, GetSystemDirectoryA(path, sizeof path)) + "\\";
}

struct Lookup {
  const char* name;
  const char* library;
  const char* function;
  bool found;
};

class SystemLibraryTest : public ::testing::TestWithParam<Lookup> {};

TEST_P(SystemLibraryTest, FindsTheFunctionInTheSystemFoldersLibraryOrNothing) {
  const Lookup& lookup = GetParam();
  const FARPROC function = SystemLibraryFunction(lookup.library, lookup.function);
  if (!lookup.found) {
    EXPECT_EQ(function, nullptr);
    return;
  }
  ASSERT_NE(function, nullptr);
  EXPECT_TRUE(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, ModuleFileOf(function).c_str(), -1,
                             (SystemFolder() + lookup.library).c_str(), -1) == CSTR_EQUAL)
      << ModuleFileOf(function);
}

INSTANTIATE_TEST_SUITE_P(
    Lookups, SystemLibraryTest,
    ::testing::Values(
        // One the program imports, and ones it only looks up: the shell and the common controls.
        Lookup{"Imported", "user32.dll", "MessageBoxA", true},
        Lookup{"Shell", "shell32.dll", "ShellExecuteExA", true},
        Lookup{"CommonControls", "comctl32.dll", "InitCommonControlsEx", true},
        Lookup{"MissingFunction", "user32.dll", "NoSuchFunction", false},
        Lookup{"MissingLibrary", "nosuchlibrary.dll", "NoSuchFunction", false}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
