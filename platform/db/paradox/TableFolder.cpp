#include "platform/db/paradox/TableFolder.h"

#include <dirent.h>

#include <algorithm>
#include <memory>

#include "platform/db/paradox/CodePage.h"

namespace {
#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

struct DirCloser {
  void operator()(DIR* d) const { closedir(d); }
};
}  // namespace

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  static const CodePage windows1252(1252);
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return windows1252.Upper(static_cast<std::uint8_t>(x)) ==
           windows1252.Upper(static_cast<std::uint8_t>(y));
  });
}

TableFolder::TableFolder(std::string path) : path_(std::move(path)) {
  // The C runtime's directory listing: narrow names in the program's code page on Windows.
  std::unique_ptr<DIR, DirCloser> dir(opendir(path_.empty() ? "." : path_.c_str()));
  if (!dir) return;
  exists_ = true;
  while (const dirent* entry = readdir(dir.get())) {
    names_.emplace_back(entry->d_name);
  }
  std::sort(names_.begin(), names_.end());
}

std::string TableFolder::PathOf(std::string_view name) const {
  std::string path = path_;
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += kSeparator;
  path += name;
  return path;
}

std::optional<std::string> TableFolder::Find(std::string_view name) const {
  const auto exact = std::find(names_.begin(), names_.end(), name);
  if (exact != names_.end()) return *exact;
  for (const std::string& candidate : names_) {
    if (SameNameIgnoringCase(candidate, name)) return candidate;
  }
  return std::nullopt;
}
