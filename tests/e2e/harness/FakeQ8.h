#pragma once
// Working with the stand-in main program (tests/e2e/q8/FakeQ8.cpp describes its
// instructions and its report) in a test's installation folder.
#include <optional>
#include <string>
#include <string_view>

#include "tests/e2e/harness/InstallFolder.h"
#include "tests/support/KeyValues.h"

namespace e2e {

// Copies the stand-in into the folder as Q8.EXE and writes its instructions beside it
// (key=value lines; nothing written when empty).
void InstallFakeQ8(const InstallFolder& folder, std::string_view instructions = {});

// Its report as it stands, if it has written one.
std::optional<KeyValues> ReadQ8Report(const InstallFolder& folder);
// Its report once it holds the key, polled for until timeoutMs have passed.
std::optional<KeyValues> WaitForQ8Report(const InstallFolder& folder, const std::string& key,
                                         double timeoutMs);

}  // namespace e2e
