/*
 * Reads and writes a plain text format of one "key=value" pair per line, held in a sorted map.
 * Parse cuts the text at each LF, drops one trailing CR, splits at the first "=" and stores the
 * pair through Set. Because Set overwrites, a later line with the same key wins. Get, GetOr and
 * GetNumber all read that map, and Line builds one line that Parse reads back.
 */
#include "tests/support/KeyValues.h"

#include <charconv>

KeyValues KeyValues::Parse(std::string_view text) {
  KeyValues result;
  size_t start = 0;
  // Only text that ends in an LF is visited, so "a=1\nb=2" gives only a; the unfinished "b=2" is
  // never reached.
  for (size_t end = text.find('\n'); end != std::string_view::npos;
       start = end + 1, end = text.find('\n', start)) {
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    // Splitting at the first "=" keeps any later ones in the value: "k=a=b" gives key "k" and
    // value "a=b", and "=x" gives the empty key.
    result.Set(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
  }
  return result;
}

bool KeyValues::Has(const std::string& key) const { return values_.count(key) != 0; }

std::optional<std::string> KeyValues::Get(const std::string& key) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

std::string KeyValues::GetOr(const std::string& key, const std::string& fallback) const {
  return Get(key).value_or(fallback);
}

long long KeyValues::GetNumber(const std::string& key, long long fallback) const {
  const auto value = Get(key);
  // An empty value returns here, before the first character is read through first.
  if (!value || value->empty()) return fallback;
  const char* first = value->data();
  const char* last = first + value->size();
  // from_chars takes no "+", and must not be handed "+-5".
  if (*first == '+' && ++first != last && *first == '-') return fallback;
  long long number = 0;
  const auto [end, error] = std::from_chars(first, last, number);
  // A nonzero error covers no digits and values outside long long; end != last rejects trailing
  // text such as "12ms".
  if (error != std::errc() || end != last) return fallback;
  return number;
}

void KeyValues::Set(const std::string& key, const std::string& value) { values_[key] = value; }

std::string KeyValues::Line(std::string_view key, std::string_view value) {
  std::string line;
  // The two extra characters are the "=" and the "\n". Parse reads the line back unchanged only
  // when the key has no "=" and neither part holds a line break.
  line.reserve(key.size() + value.size() + 2);
  line.append(key).append("=").append(value).append("\n");
  return line;
}
