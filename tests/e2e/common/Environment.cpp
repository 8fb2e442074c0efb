/*
 * Builds a child's environment block in three steps: each inherited entry is keyed in a map by its
 * upper-cased name, the overrides then replace or erase keys, and the remaining entries are joined
 * in key order, each ending in a zero.
 */
#include "tests/e2e/common/Environment.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string EnvironmentName(const std::string& entry) {
  // Searching from index 1 keeps a leading "=" in the name, so "=C:=C:\work" gives "=C:"; with no
  // "=" at all, substr returns the whole entry.
  const size_t equals = entry.find('=', entry.empty() ? 0 : 1);
  return entry.substr(0, equals);
}

std::string MergeEnvironment(const std::vector<std::string>& inherited,
                             const EnvironmentOverrides& overrides) {
  // Keyed by the upper-cased name, so an override replaces an inherited entry however
  // either of them is spelt.
  std::map<std::string, std::string> entries;
  for (const std::string& entry : inherited) {
    if (entry.empty()) continue;
    entries.emplace(Upper(EnvironmentName(entry)), entry);
  }
  for (const auto& [name, value] : overrides) {
    if (value)
      entries[Upper(name)] = name + "=" + *value;
    else
      entries.erase(Upper(name));
  }

  std::string block;
  for (const auto& [key, entry] : entries) block.append(entry).push_back('\0');
  // With nothing left the block is just two zeros, the form of an empty block.
  if (entries.empty()) block.push_back('\0');
  block.push_back('\0');
  return block;
}
