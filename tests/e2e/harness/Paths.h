#pragma once
// Paths of the build folder, which CMake knows as host paths, in the form a program under
// Wine uses.
#include <string>

namespace e2e {

// "/work/build/x.exe" -> "Z:\work\build\x.exe", through Wine's own mapping when the
// program runs under Wine; a path that is already a Windows path is returned unchanged.
std::string WindowsPathOf(const std::string& hostPath);

// Everything up to and including the last backslash.
std::string FolderOf(const std::string& path);
// Everything after the last backslash.
std::string FileNameOf(const std::string& path);

}  // namespace e2e
