#include "platform/core/Published.h"

#include <limits>

#include "platform/core/Colors.h"
#include "platform/core/Exceptions.h"

void ThrowInvalidPropertyValue() { throw EReadError("Invalid property value"); }

std::int32_t ValueAsInteger(const FormValue& value) {
  if (value.kind != FormValue::Kind::Integer ||
      value.integer < std::numeric_limits<std::int32_t>::min() ||
      value.integer > std::numeric_limits<std::int32_t>::max()) {
    ThrowInvalidPropertyValue();
  }
  return static_cast<std::int32_t>(value.integer);
}

bool ValueAsBoolean(const FormValue& value) {
  if (value.kind == FormValue::Kind::Identifier) {
    if (SameText(value.text, "True")) return true;
    if (SameText(value.text, "False")) return false;
  }
  ThrowInvalidPropertyValue();
}

std::string ValueAsString(const FormValue& value) {
  if (value.kind != FormValue::Kind::String) ThrowInvalidPropertyValue();
  return value.text;
}

std::uint32_t ValueAsColor(const FormValue& value) {
  if (value.kind == FormValue::Kind::Integer) {
    // Any 32-bit pattern, written signed or unsigned.
    if (value.integer < std::numeric_limits<std::int32_t>::min() ||
        value.integer > std::numeric_limits<std::uint32_t>::max()) {
      ThrowInvalidPropertyValue();
    }
    return static_cast<std::uint32_t>(value.integer);
  }
  if (value.kind == FormValue::Kind::Identifier) {
    for (const auto& [name, color] : kColorNames) {
      if (SameText(name, value.text)) return color;
    }
  }
  ThrowInvalidPropertyValue();
}

std::int32_t ValueAsIdentifier(const FormValue& value,
                               std::initializer_list<std::pair<const char*, std::int32_t>> names) {
  if (value.kind == FormValue::Kind::Identifier) {
    for (const auto& [name, number] : names) {
      if (SameText(name, value.text)) return number;
    }
  }
  ThrowInvalidPropertyValue();
}

std::uint32_t ValueAsSet(const FormValue& value, std::initializer_list<const char*> names) {
  if (value.kind != FormValue::Kind::Set) ThrowInvalidPropertyValue();
  std::uint32_t mask = 0;
  for (const std::string& element : value.set) {
    std::uint32_t bit = 1;
    bool found = false;
    for (const char* name : names) {
      if (SameText(name, element)) {
        mask |= bit;
        found = true;
        break;
      }
      bit <<= 1;
    }
    if (!found) ThrowInvalidPropertyValue();
  }
  return mask;
}
