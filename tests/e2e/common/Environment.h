#pragma once
// An environment block for a child process: the inherited variables with some replaced,
// added or removed. Names compare without regard to case, as Windows compares them.
#include <map>
#include <optional>
#include <string>
#include <vector>

// A name mapped to std::nullopt removes that variable.
using EnvironmentOverrides = std::map<std::string, std::optional<std::string>>;

// The "name=value" entries of an environment block in the form CreateProcessA takes: each
// entry zero-terminated, one more zero at the end, sorted by name without regard to case.
// Entries whose name begins with "=" (the per-drive current folders) are kept as they are.
std::string MergeEnvironment(const std::vector<std::string>& inherited,
                             const EnvironmentOverrides& overrides);

// The name of one "name=value" entry; a leading "=" belongs to the name.
std::string EnvironmentName(const std::string& entry);
