#pragma once
// The text format shared by the end-to-end test equipment (the stand-in main program's
// instructions and report): one "key=value" per line. The key runs up to the first "=",
// the value to the end of the line (a CR before the LF is dropped). Only complete lines
// count, so a file that is still being written is read up to its last line end. A line
// with no "=" is skipped; a later line replaces an earlier one with the same key.
#include <map>
#include <optional>
#include <string>
#include <string_view>

class KeyValues {
 public:
  KeyValues() = default;
  static KeyValues Parse(std::string_view text);

  bool Has(const std::string& key) const;
  std::optional<std::string> Get(const std::string& key) const;
  std::string GetOr(const std::string& key, const std::string& fallback) const;
  // The value as a whole decimal number (optionally signed); fallback when the key is
  // missing or its value is anything else.
  long long GetNumber(const std::string& key, long long fallback) const;

  void Set(const std::string& key, const std::string& value);
  const std::map<std::string, std::string>& All() const { return values_; }

  // One line of the format, ending in "\n".
  static std::string Line(std::string_view key, std::string_view value);

 private:
  std::map<std::string, std::string> values_;
};
