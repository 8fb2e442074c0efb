#pragma once
// The folder that holds a table's files, with file names matched as Windows matches them:
// without regard to case, in the native build too (an installation may hold "LNG.DB" beside
// "Lng.xg0"). Paths are Windows-1252 texts, used as given. Portable: no Windows call.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TableFolder {
 public:
  // Lists the folder ("" is the current folder). Nothing is thrown: a folder that cannot be
  // listed is reported by Exists().
  explicit TableFolder(std::string path);

  bool Exists() const { return exists_; }
  // The path of a file in the folder: the folder as given, a separator unless it ends in one.
  std::string PathOf(std::string_view name) const;
  // The name under which the folder holds a file, matched without regard to case.
  std::optional<std::string> Find(std::string_view name) const;
  const std::vector<std::string>& Names() const { return names_; }

 private:
  std::string path_;
  std::vector<std::string> names_;
  bool exists_ = false;
};

// Whether two names (of files, indexes) are the same for Windows: the same but for the case of
// letters, Windows-1252 letters included.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);
