#include "platform/settings/IntegerText.h"

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The length of a hexadecimal prefix at the start of text, 0 if there is none.
std::size_t HexPrefixLength(std::string_view text) {
  if (text.empty()) return 0;
  if (text[0] == '$' || text[0] == 'x' || text[0] == 'X') return 1;
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return 2;
  return 0;
}

std::optional<std::uint32_t> HexPattern(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t pattern = 0;
  int significant = 0;
  for (const char c : digits) {
    const int value = HexDigitValue(c);
    if (value < 0) return std::nullopt;
    if (pattern == 0 && value == 0) continue;  // leading zeros do not count
    if (++significant > 8) return std::nullopt;
    pattern = (pattern << 4) | static_cast<std::uint32_t>(value);
  }
  return pattern;
}

// The magnitude of a run of decimal digits, capped just above the largest one a signed
// 32-bit integer can take, so any length of digits is read without overflow.
std::optional<std::uint64_t> DecimalMagnitude(std::string_view digits) {
  constexpr std::uint64_t kBeyond = std::uint64_t{1} << 31 | 1;  // 2147483649
  if (digits.empty()) return std::nullopt;
  std::uint64_t magnitude = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    if (magnitude > kBeyond) magnitude = kBeyond;
  }
  return magnitude;
}

}  // namespace

std::optional<std::int32_t> IntegerFromText(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && text[start] == ' ') ++start;
  text.remove_prefix(start);

  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }

  if (const std::size_t prefix = HexPrefixLength(text); prefix != 0) {
    const auto pattern = HexPattern(text.substr(prefix));
    if (!pattern) return std::nullopt;
    const std::uint32_t signedPattern = negative ? 0u - *pattern : *pattern;
    return static_cast<std::int32_t>(signedPattern);  // two's complement, as C++20 defines it
  }

  const auto magnitude = DecimalMagnitude(text);
  if (!magnitude) return std::nullopt;
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (*magnitude > limit) return std::nullopt;
  const auto value = static_cast<std::int64_t>(*magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}
