#include "platform/db/paradox/ParadoxValue.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/Bytes.h"
#include "platform/core/Exceptions.h"
#include "platform/db/paradox/CodePage.h"

namespace {

constexpr std::uint16_t kShortSign = 0x8000;
constexpr std::uint32_t kLongSign = 0x80000000u;
constexpr std::uint64_t kNumberSign = 0x8000000000000000ull;

bool AllZero(FieldBytes bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

std::string BigEndian(std::uint64_t value, std::size_t width) {
  std::string bytes(width, '\0');
  for (std::size_t i = 0; i < width; ++i) {
    bytes[width - 1 - i] = static_cast<char>(value >> (8 * i) & 0xFF);
  }
  return bytes;
}

std::string_view WithoutPlus(std::string_view text) {
  // from_chars takes a minus sign only; a text may also say its sign.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  return text;
}

std::int64_t IntegerOfText(std::string_view text, std::int64_t limit,
                           const std::string& fieldName) {
  const std::string_view digits = WithoutPlus(text);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error == std::errc::result_out_of_range ||
      (error == std::errc() && end == digits.data() + digits.size() &&
       (value > limit || value < -limit))) {
    throw EDatabaseError(std::string(text) + " is not a valid value for field '" + fieldName +
                         "'. The allowed range is " + std::to_string(-limit) + " to " +
                         std::to_string(limit));
  }
  if (error != std::errc() || end != digits.data() + digits.size()) {
    throw EDatabaseError("'" + std::string(text) + "' is not a valid integer value for field '" +
                         fieldName + "'");
  }
  return value;
}

double NumberOfText(std::string_view text, const std::string& fieldName) {
  const std::string_view digits = WithoutPlus(text);
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) {
    throw EDatabaseError("'" + std::string(text) +
                         "' is not a valid floating point value for field '" + fieldName + "'");
  }
  return value == 0 ? 0.0 : value;  // -0 is stored as 0
}

std::string EncodeNumber(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  return BigEndian(bits & kNumberSign ? ~bits : bits | kNumberSign, 8);
}

void UpperAlpha(FieldBytes bytes, const CodePage& codePage, bool caseInsensitive,
                std::string& key) {
  key.assign(bytes.begin(), bytes.end());
  if (caseInsensitive) {
    for (char& c : key) c = static_cast<char>(codePage.Upper(static_cast<std::uint8_t>(c)));
  }
}

}  // namespace

bool IsBlankValue(FieldType type, FieldBytes bytes) {
  if (bytes.empty()) return true;
  switch (type) {
    case FieldType::Alpha:
      return bytes[0] == 0;
    case FieldType::Bcd:
      // The engine leaves the number of decimals in a blank value's first byte; a number, even
      // a negative one (stored complemented), has digits or its sign bit set.
      return (bytes[0] & 0x80) == 0 && AllZero(bytes.subspan(1));
    default:
      return AllZero(bytes);
  }
}

FieldBytes AlphaBytes(FieldBytes bytes) {
  const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  return bytes.first(static_cast<std::size_t>(end - bytes.begin()));
}

std::optional<std::int16_t> ShortValue(FieldBytes bytes) {
  if (AllZero(bytes)) return std::nullopt;
  return static_cast<std::int16_t>(ReadU16BE(bytes, 0) ^ kShortSign);
}

std::optional<std::int32_t> LongValue(FieldBytes bytes) {
  if (AllZero(bytes)) return std::nullopt;
  return static_cast<std::int32_t>(ReadU32BE(bytes, 0) ^ kLongSign);
}

std::optional<double> NumberValue(FieldBytes bytes) {
  if (AllZero(bytes)) return std::nullopt;
  const std::uint64_t stored = ReadU64BE(bytes, 0);
  // Non-negative values carry their sign bit set; negative ones are stored inverted.
  return std::bit_cast<double>(stored & kNumberSign ? stored & ~kNumberSign : ~stored);
}

bool IsSearchableType(FieldType type) {
  switch (type) {
    case FieldType::Alpha:
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc:
    case FieldType::Number:
    case FieldType::Money:
      return true;
    default:
      return false;
  }
}

void KeyOfValue(const FieldDescriptor& field, FieldBytes bytes, const CodePage& codePage,
                bool caseInsensitive, std::string& key) {
  if (field.type == FieldType::Alpha) {
    UpperAlpha(AlphaBytes(bytes), codePage, caseInsensitive, key);
  } else {
    key.assign(bytes.begin(), bytes.end());
  }
}

std::optional<std::string> KeyOfText(const FieldDescriptor& field, std::string_view text,
                                     const std::string& fieldName, const CodePage& codePage,
                                     bool caseInsensitive) {
  if (!IsSearchableType(field.type)) {
    throw EDatabaseError(std::string("Cannot find by key on field '") + fieldName + "' of type " +
                         FieldTypeLetter(field.type));
  }
  if (field.type == FieldType::Alpha) {
    const std::optional<std::string> bytes =
        codePage.FromWindows1252(text.substr(0, std::min(text.size(), field.width)));
    if (!bytes) return std::nullopt;
    std::string key;
    UpperAlpha(AlphaBytes(AsBytes(*bytes)), codePage, caseInsensitive, key);
    return key;
  }
  if (text.empty()) return std::string(field.width, '\0');
  switch (field.type) {
    case FieldType::Short: {
      const std::int64_t value =
          IntegerOfText(text, std::numeric_limits<std::int16_t>::max(), fieldName);
      return BigEndian(static_cast<std::uint16_t>(value) ^ kShortSign, 2);
    }
    case FieldType::Long:
    case FieldType::AutoInc: {
      const std::int64_t value =
          IntegerOfText(text, std::numeric_limits<std::int32_t>::max(), fieldName);
      return BigEndian(static_cast<std::uint32_t>(value) ^ kLongSign, 4);
    }
    default:
      return EncodeNumber(NumberOfText(text, fieldName));
  }
}

bool SameStoredValue(FieldType type, FieldBytes a, FieldBytes b) {
  if (type == FieldType::Alpha) {
    a = AlphaBytes(a);
    b = AlphaBytes(b);
  }
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}
