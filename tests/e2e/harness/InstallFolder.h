#pragma once
// A fresh installation folder for one test: made empty when the test starts (whatever an
// earlier run left there), filled with copies of the programs the test needs, removed when
// the object goes unless the test asked to keep it for inspection.
#include <optional>
#include <string>
#include <string_view>

namespace e2e {

class InstallFolder {
 public:
  // root and name form the folder's path; root is made if missing.
  InstallFolder(const std::string& root, const std::string& name);
  ~InstallFolder();
  InstallFolder(const InstallFolder&) = delete;
  InstallFolder& operator=(const InstallFolder&) = delete;

  // The folder's full Windows path, ending in a backslash.
  const std::string& Path() const { return path_; }
  // Path() + relative.
  std::string File(std::string_view relative) const;

  // Copies a file into the folder (or a sub-folder of it), under asName when given, else
  // under its own name; answers the copy's full path. Throws std::runtime_error on failure.
  std::string CopyIn(const std::string& source, std::string_view asName = {}) const;
  // Makes a sub-folder (and its parents); answers its full path with a backslash.
  std::string MakeFolder(std::string_view relative) const;
  // Writes a file whole, making its folder first. Throws std::runtime_error on failure.
  void WriteText(std::string_view relative, std::string_view content) const;
  // The file's whole content, or nothing when it cannot be opened.
  std::optional<std::string> ReadText(std::string_view relative) const;
  bool HasFile(std::string_view relative) const;

  // Leaves the folder in place when the object goes.
  void Keep() { keep_ = true; }
  bool Kept() const { return keep_; }

 private:
  std::string path_;
  bool keep_ = false;
};

// Makes a folder and its missing parents; true when it exists afterwards.
bool MakeFolders(const std::string& folder);

}  // namespace e2e
