// Any bytes as a settings value. Where the text is plain decimal ("[+-]digits") or "$" and
// hexadecimal digits, the standard library's std::from_chars reads it too and must agree;
// blanks in front change nothing.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/settings/IntegerText.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

bool IsDigitOf(char c, int base) {
  if (c >= '0' && c <= '9') return true;
  return base == 16 && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'));
}

// The digits as an unsigned number, or nothing when it does not fit in 64 bits.
std::optional<std::uint64_t> FromChars(std::string_view digits, int base) {
  std::uint64_t number = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), number, base);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

using Reading = std::optional<std::int32_t>;

// The value of a plain decimal or "$" hexadecimal text; no answer for any other form.
std::optional<Reading> ReadByStandardLibrary(std::string_view text) {
  const bool hex = !text.empty() && text[0] == '$';
  const bool negative = !hex && !text.empty() && text[0] == '-';
  const bool sign = negative || (!text.empty() && text[0] == '+');
  const std::string_view digits = text.substr(hex || sign ? 1 : 0);
  const int base = hex ? 16 : 10;
  if (digits.empty()) return std::nullopt;
  for (const char c : digits) {
    if (!IsDigitOf(c, base)) return std::nullopt;
  }
  const std::optional<std::uint64_t> number = FromChars(digits, base);
  if (hex) {
    if (!number || *number > UINT32_MAX) return Reading();
    return Reading(static_cast<std::int32_t>(static_cast<std::uint32_t>(*number)));
  }
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (!number || *number > limit) return Reading();
  const auto value = static_cast<std::int64_t>(*number);
  return Reading(static_cast<std::int32_t>(negative ? -value : value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Reading value = IntegerFromText(text);
  if (const std::optional<Reading> expected = ReadByStandardLibrary(text)) {
    Demand(value == *expected, "the value std::from_chars reads");
  }
  const auto first = text.empty() ? 0u : static_cast<unsigned char>(text[0]);
  if (first >= 1 && first <= ' ') {
    Demand(IntegerFromText(text.substr(1)) == value, "blanks in front change nothing");
  }
  return 0;
}
