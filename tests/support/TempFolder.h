#pragma once
// Folders of a test's own under the temporary folder.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Removes a folder (named with or without its final backslash) and all it holds, read-only
// files and folders included; true when it is gone.
bool RemoveTree(const std::string& folder);

// A new, empty folder, removed with all it holds when it goes.
class TempFolder {
 public:
  // Named after the prefix, the process and a count; a length other than 0 pads the path,
  // its final backslash included, to that many characters.
  explicit TempFolder(const std::string& prefix, std::size_t length = 0);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }  // ends in a backslash
  // Writes a file of these bytes into the folder; answers its path.
  std::string File(const std::string& name, std::span<const std::uint8_t> bytes = {});
  // Makes a folder inside; answers its path, with no backslash at the end.
  std::string Folder(const std::string& name);

 private:
  std::string path_;
};
