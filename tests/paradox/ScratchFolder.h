#pragma once
// Fixture paths of the Paradox tests, and folders of a test's own for the small broken tables
// they write. Paths are as the program under test sees them (Z:\... under Wine).
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// The generated tables (built by the fixture generator) and the real ones (may be missing,
// except in a CI run: see RealTablesRequired).
std::string GeneratedFolder();
std::string RealFolder(const std::string& sub);
// True in a CI run (environment CI=true), where a missing folder of real tables is a failure,
// not a reason to skip.
bool RealTablesRequired();
bool FolderExists(const std::string& path);
// A path in a folder, joined with the program's separator.
std::string Join(const std::string& folder, const std::string& name);
Bytes ReadBytes(const std::string& path);

// A new empty folder under the temporary folder, removed with what it holds when it goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path_; }
  // Writes a file; answers its path.
  std::string Write(const std::string& name, const Bytes& bytes) const;

 private:
  std::string path_;
};
